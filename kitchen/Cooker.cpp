// The cooker's belt, feeding and saved contents.
#include "kitchen/Cooker.h"

#include <algorithm>

#include "boosters/NewBoostersABManager.h"
#include "economy/Upgradable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "flags/ABTestManager.h"
#include "flow/SaveKeys.h"
#include "items/FoodLinker.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/ScrollTexture.h"
#include "kitchen/StationSupport.h"

// Runs a conveyor station that turns raw items into dishes and keeps its stack counts in Prefs. At
// start it builds the key prefix, restores the stacks, then derives speed, feed interval and stack
// maxima from the level. An update moves the belt items, cooks raw ones that pass the station's
// origin, stacks dishes that reach the far end, and then feeds the next raw item if the timer has
// run out. These steps share movingItems: feeding adds an entry, cooking swaps a raw item for its
// dish, and stacking removes it.
std::string Cooker::BuildSavePrefix() const { return kitchen::StationSavePrefix(*this); }

void Cooker::OnStart() {
    savePrefix = BuildSavePrefix();
    if (kitchen::IsCurrentLevelRoot(*this)) Load();
    // The interval divides by the speed field, so speed has to be set first. At level 2 speed is 2
    // * 0.0075 + 0.015 = 0.03 and the interval is 0.04 / 0.03, about 1.33 s.
    speed = GetSpeed();
    timeBetweenItems = GetTimeBetweenItems();
    SetScrollTexSpeed();
    SetStackSizes();
    ShowIcon();
    if (Stack* cooked = cookedStack.Get())
        if (StackItem* dish = kitchen::TemplateItem(world(), cookedItemPrefab)) cooked->itemHeight = dish->height;
}

void Cooker::ShowIcon() {
    engine::Image* icon = iconeRenderer.Get();
    if (!icon) return;
    if (StackItem* dish = kitchen::TemplateItem(world(), cookedItemPrefab)) icon->sprite = dish->icone;
}

void Cooker::Load() {
    savePrefix = BuildSavePrefix();
    const int rawCount = engine::Prefs::GetInt(savePrefix + "raw", 0);
    const int cookedCount = engine::Prefs::GetInt(savePrefix + "cooked", 0);
    const std::string owner = "Cooker " + name();
    const int cookedCut = kitchen::RestoreItems(world(), cookedItemPrefab, cookedStack.Get(), cookedCount, 1.0f, owner);
    const int rawCut = kitchen::RestoreItems(world(), rawItemPrefab, rawStack.Get(), rawCount, 1.0f, owner);
    // The keys keep the stored counts until the cooker next stores them (a change of the raw stack, a dish landing).
    std::string cut;
    // With 7 dishes stored and 2 cut, and 9 raw items stored and 4 cut, the text becomes "cooked 7
    // (2 over), raw 9 (4 over)"; with nothing cut it stays empty and nothing is logged.
    if (cookedCut > 0) cut = "cooked " + std::to_string(cookedCount) + " (" + std::to_string(cookedCut) + " over)";
    if (rawCut > 0)
        cut += (cut.empty() ? "" : ", ") + std::string("raw ") + std::to_string(rawCount) + " (" +
               std::to_string(rawCut) + " over)";
    if (!cut.empty()) kitchen::LogCutRestore(owner, cut);
}

// A level outside a table, or an empty table, leaves that stack's maximum as it was.
void Cooker::SetStackSizes() {
    Stack* raw = rawStack.Get();
    Stack* cooked = cookedStack.Get();
    if (raw && level >= 0 && level < static_cast<int>(rawStackLevelMax.size()))
        raw->maxNumItems = rawStackLevelMax[static_cast<size_t>(level)];
    if (cooked && level >= 0 && level < static_cast<int>(cookedStackLevelMax.size()))
        cooked->maxNumItems = cookedStackLevelMax[static_cast<size_t>(level)];
    if (ABTestManager::TestingNewBoosters) {
        NewBoostersABManager* boosters = NewBoostersABManager::Instance.Get();
        if (boosters && boosters->infiniteStackEnabled) boosters->ReportUpgrade(this);
    }
}

void Cooker::SetScrollTexSpeed() {
    if (ScrollTexture* tex = scrollTex.Get()) tex->speed = GetSpeed() * -3.1f;
}

// From level 0 to 1 the speed rises from 0.015 to 0.0225 and the interval drops from 2.67 s to
// 1.78 s. A countdown already running is not shortened; the new interval applies from the next
// restart.
void Cooker::Upgrade() {
    ++level;
    speed = GetSpeed();
    timeBetweenItems = GetTimeBetweenItems();
    SetScrollTexSpeed();
}

void Cooker::OnUpdate() {
    const float dt = world().time().deltaTime;
    const float wheelAngle = speed * -120.0f * dt * 60.0f;
    for (auto& wheel : treadWheels)
        if (engine::Transform* t = wheel.Get()) t->Rotate({wheelAngle, 0, 0});

    // Items leave the list while it is walked (cooked, stacked); the snapshot keeps the walk stable.
    const std::vector<engine::Handle<StackItem>> snapshot = movingItems;
    const engine::Vector3 forward = transform().forward();
    const engine::Vector3 origin = transform().position();
    for (const auto& handle : snapshot) {
        StackItem* item = handle.Get();
        if (!item || item->IsDestroying() || item->sceneObject().IsDestroying()) {
            // Taken off the belt by something else (a mouse, a clear): forget it.
            std::erase(movingItems, handle);
            continue;
        }
        engine::Transform& t = item->transform();
        t.Translate(-forward * (speed * dt * 60.0f));
        // Signed distance from the station along forward, which shrinks as items ride against it.
        // A raw item at -0.1 is cooked, while a dish there rides on until it is past -3. The raw
        // test comes first, so a raw item that one long frame carries beyond -3 is still cooked,
        // not stacked.
        const float d = engine::Vector3::Dot(t.position() - origin, forward);
        if (d < 0 && item->itemType == StackItem::ItemType::Raw)
            CookItem(item);
        else if (d < -3.0f)
            StackCookedItem(item);
    }

    Stack* raw = rawStack.Get();
    Stack* cooked = cookedStack.Get();
    if (raw && raw->Count() >= 1 && timer <= 0) {
        // Belt items count as slots already taken, so what is fed now has room when it lands: with
        // a maximum of 5, 3 dishes stacked and 2 items riding, nothing is fed. The timer restarts
        // even then, so the next try comes a full interval later.
        if (cooked && static_cast<int>(movingItems.size()) + cooked->Count() < cooked->maxNumItems)
            StartMovingRawItem();
        timer = timeBetweenItems;
    }
    timer = std::max(0.0f, timer - dt);

    const int rawCount = raw ? raw->Count() : 0;
    if (rawCount != lastRawCount) engine::Prefs::SetInt(savePrefix + "raw", rawCount);
    lastRawCount = rawCount;
}

void Cooker::StartMovingRawItem() {
    Stack* raw = rawStack.Get();
    if (!raw) return;
    StackItem* item = raw->RemoveItemOfType(StackItem::ItemType::Raw);
    if (!item) return;
    // A slot move still running would drag the item back toward the raw stack while the belt
    // carries it.
    engine::KillTweens(item->transform());
    if (engine::Transform* start = startPos.Get()) item->transform().SetPosition(start->position());
    movingItems.emplace_back(item);
}

void Cooker::CookItem(StackItem* item) {
    if (!item) return;
    engine::Transform& t = item->transform();
    engine::SceneObject* dishTemplate = cookedItemPrefab.Load(world());
    std::erase(movingItems, engine::Handle<StackItem>(item));
    if (dishTemplate) {
        engine::SceneObject* dish = world().Spawn(*dishTemplate, t.position(), t.rotation(), t.parent());
        dish->transform().Rotate({0, 180, 0});
        // The dish joins the belt where the raw item was and first moves on the next update, as
        // the caller walks a snapshot. Its item type must not be Raw, or it would be cooked again
        // there.
        if (auto* dishItem = dish->GetComponent<StackItem>())
            movingItems.emplace_back(dishItem);
        else
            engine::Log::Error("Cooker " + name() + ": cooked item template has no StackItem");
    } else {
        engine::Log::Error("Cooker " + name() + ": no cooked item template; a raw item was lost");
    }
    // Destroyed last, because the spawn above still reads position, rotation and parent through
    // the raw item's transform.
    world().Destroy(&item->sceneObject());
}

void Cooker::StackCookedItem(StackItem* item) {
    if (!item) return;
    std::erase(movingItems, engine::Handle<StackItem>(item));
    Stack* cooked = cookedStack.Get();
    // Checked again on landing, since the stack may have gained items or lost capacity after the
    // feed; a dish without room is destroyed.
    if (cooked && cooked->Count() < cooked->maxNumItems) {
        cooked->AddItem(item);
    } else {
        world().Destroy(&item->sceneObject());
    }
    engine::Prefs::SetInt(savePrefix + "cooked", cooked ? cooked->Count() : 0);
}

void Cooker::Clear() {
    savePrefix = BuildSavePrefix();
    engine::Prefs::DeleteKey(savePrefix + "raw");
    engine::Prefs::DeleteKey(savePrefix + "cooked");
    kitchen::DestroyAll(world(), cookedStack.Get());
    kitchen::DestroyAll(world(), rawStack.Get());
    // Items already on the belt would land later and write the cooked count again.
    for (auto& handle : movingItems)
        if (StackItem* item = handle.Get()) world().Destroy(&item->sceneObject());
    movingItems.clear();
    // Matches the emptied raw stack, so the next update sees no change and does not write the
    // deleted key again.
    lastRawCount = 0;
}

Food* Cooker::GetFood() const { return FoodLinker::FoodOf(world(), cookedItemPrefab); }

bool Cooker::IsActive() const { return sceneObject().activeInHierarchy(); }

engine::Vector3 Cooker::GetWaiterTarget() const { return kitchen::ChildPosition(*this, "WaiterTarget"); }

int Cooker::GetReadyItemsCount() const { return cookedStack ? cookedStack->Count() : 0; }

int Cooker::GetTotalItemsCount() const {
    return (rawStack ? rawStack->Count() : 0) + (cookedStack ? cookedStack->Count() : 0) +
           static_cast<int>(movingItems.size());
}
