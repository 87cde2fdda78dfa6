// The skin browser: the rings' figures and cards, the choose button, the emote modes and the touch forwards.
#include "cosmetics/Skins.h"

#include <algorithm>
#include <string>
#include <utility>

#include "channel/SDKManager.h"
#include "cosmetics/EmoteManager.h"
#include "cosmetics/ScrollRing.h"
#include "cosmetics/SkinManager.h"
#include "cosmetics/SkinShopButton.h"
#include "cosmetics/SkinShopItem.h"
#include "cosmetics/SkinsUI.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Camera.h"
#include "engine/view/Texture.h"
#include "player/MainPlayer.h"
#include "player/Skin.h"
#include "ui/FaceDirection.h"
#include "ui/TextLabel.h"

namespace {

// Runs a browser with a ring of skins and a ring of emotes, both filmed by one camera into a
// texture, while their cards are laid out separately on the panel. The skin ring is filled at
// start and topped up by Refresh; the emote ring is rebuilt whenever its tab or another kind is
// opened. The current state decides which ring takes touches, feeds the choose button and shows
// its cards. Each update sets the button from the item in front, and each late update places the
// cards under the figures.
constexpr const char* EmoteNames[] = {"庆祝", "失败", "待机"};

// One emote kind's numbers in a common shape, so spawning and the choose button need not tell the
// three kinds apart to read them.
struct EmoteKind {
    int count = 0;
    int chosen = 0;
    std::vector<int> order;
    std::function<bool(int)> unlocked;
};

// The unlock test refers to the manager itself, so the result must not outlive it; the callers
// here use it and drop it within one call. The order is a list of its own, while the test asks the
// manager afresh at each call.
EmoteKind KindOf(const EmoteManager& e, Skins::EmotesState s) {
    switch (s) {
        case Skins::EmotesState::Celebrate:
            return {e.celebrateCount, e.celebrateIndex, e.GetSortedCelebrateUnlockedIndices(),
                    [&e](int i) { return e.IsCelebrateUnlocked(i); }};
        case Skins::EmotesState::Defeat:
            return {e.defeatCount, e.defeatIndex, e.GetSortedDefeatUnlockedIndices(),
                    [&e](int i) { return e.IsDefeatUnlocked(i); }};
        case Skins::EmotesState::Idle:
            break;
    }
    return {e.idleCount, e.idleIndex, e.GetSortedIdleUnlockedIndices(), [&e](int i) { return e.IsIdleUnlocked(i); }};
}

}  // namespace

void Skins::OnCreate() { Instance = this; }

void Skins::OnDestroy() {
    StopFilming();
    // Reset only while it still names this browser, so one opened before this one is gone keeps
    // its place.
    if (Instance.Get() == this) Instance.Reset();
}

void Skins::StartFilming() {
    engine::Camera* camera = rendererCamera.Get();
    // Without a camera no texture is made, and PanelX then reports failure, so the cards fall back
    // to their place on the ring.
    if (!camera) return;
    texture_ = std::make_shared<engine::RenderTexture>(std::max(renderTextureWidth, 1),
                                                       std::max(renderTextureHeight, 1), 16);
    texture_->name = "SkinsRing";
    camera->targetTexture = texture_;
    if (engine::RawImage* image = rawImage.Get()) image->texture = texture_;
}

void Skins::StopFilming() {
    // Nothing else holds the picture: once the browser goes, the window frees its framebuffer that frame.
    if (engine::Camera* camera = rendererCamera.Get()) camera->targetTexture.reset();
    if (engine::RawImage* image = rawImage.Get()) image->texture.reset();
    texture_.reset();
}

// Turns a world position into an x on the panel by way of the picture's width. With the picture at
// x = 10 and 800 wide, a viewport x of 0.75 gives 10 + 0.25 * 800 = 210. On failure x keeps the
// value the caller put there.
bool Skins::PanelX(engine::Vector3 world, float& x) const {
    const engine::Camera* camera = rendererCamera.Get();
    engine::RawImage* image = rawImage.Get();
    auto* rect = image ? image->GetComponent<engine::RectTransform>() : nullptr;
    if (!camera || !rect || !texture_) return false;
    x = rect->anchoredPosition().x + (camera->WorldToViewportPoint(world).x - 0.5f) * rect->sizeDelta.x;
    return true;
}

void Skins::OnStart() {
    StartFilming();
    SpawnSkinsSorted();
    if (ScrollRing* ring = skinsScrollRing.Get()) ring->ShowInstant();
    if (ScrollRing* ring = emotesScrollRing.Get()) ring->HideInstant();
    // The emote tab only leads somewhere when there are emotes to show.
    const EmoteManager* emotes = EmoteManager::Instance.Get();
    if (SkinsUI* ui = skinsUI.Get(); ui && emotes &&
                                     emotes->celebrateCount + emotes->defeatCount + emotes->idleCount > 0)
        ui->ShowTopNavBar();
    // Placed once here as well, so the cards do not wait for the first late update to get their
    // positions, and the emote cards start hidden.
    LayoutCards(skinsScrollRing.Get(), true);
    LayoutCards(emotesScrollRing.Get(), false);
}

ScrollRing* Skins::CurrentRing() const {
    return state == State::Skins ? skinsScrollRing.Get() : emotesScrollRing.Get();
}

// The result is used as a skin or emote index, not as a place on the ring, since the rings are
// filled in sorted order. Without a ring it is 0.
int Skins::FrontIndex() const {
    const ScrollRing* ring = CurrentRing();
    return ring ? ring->GetClosestItemIndex() : 0;
}

// The first entry found for the skin wins. Null is a normal answer: the card then shows the
// fallback name and no price.
SkinShopItem* Skins::FindShopItem(int skinIdx) const {
    // The gem shop's panel is inactive while closed; its entries still sell.
    for (SkinShopItem* item : world().FindAll<SkinShopItem>(true))
        if (item->skinIdx == skinIdx) return item;
    return nullptr;
}

// Builds one place on a ring: an object under the ring, the figure inside it, and a card. A null
// figure is allowed and leaves a place with only its card, so a missing body does not shift the
// indices of the others.
ScrollRingItem* Skins::AddFigure(ScrollRing& ring, engine::SceneObject* figure, int index, const std::string& name) {
    engine::SceneObject* slot = world().CreateObject(name, &ring.transform());
    auto* item = slot->AddComponent<ScrollRingItem>();
    item->itemIndex = index;
    if (figure) {
        figure->transform().SetParent(&slot->transform(), false);
        figure->transform().SetLocalPosition({});
        // Negative z is the front of the ring, the side where LayoutCards gives a card its full
        // size.
        figure->AddComponent<FaceDirection>()->direction = {0, 0, -1};
        if (Skin* skin = figure->GetComponent<Skin>()) {
            skin->ResetVelocities();
            // No floor stands under the rings: a loose ragdoll would fall for ever.
            if (!addForces) skin->SetKinematic(true);
            skin->DisableRollerSkates();
            skin->DisableMagnet();
        }
    }
    // The card hangs under the panel's card holder, not under the figure's slot, so removing the
    // slot does not remove it; ShowEmoteKind destroys the cards itself.
    if (engine::SceneObject* prefab = cardPrefab.Load(world()); prefab && cards)
        item->card = world().Spawn(*prefab, &cards->transform());
    ring.AddItem(item, skinLocalScale);
    return item;
}

// Adds the skins that are not on the ring yet and tells whether there were some, so it can be
// called again after the list has changed.
bool Skins::SpawnSkinsSorted() {
    SkinManager* manager = SkinManager::Instance.Get();
    ScrollRing* ring = skinsScrollRing.Get();
    if (!manager || !ring) return false;
    // Only an unset spacing is filled in: 8 skins give 45 degrees each, and a later call keeps
    // that value.
    const int count = manager->GetSkinsCount();
    // An unset spacing spreads the skins evenly round the whole ring.
    if (ring->angleSpacing <= 0 && count > 0) ring->angleSpacing = 360.0f / static_cast<float>(count);
    bool added = false;
    for (int i : manager->GetSortedUnlockedIndices()) {
        if (std::find(spawnedSkinIndices.begin(), spawnedSkinIndices.end(), i) != spawnedSkinIndices.end())
            continue;
        ScrollRingItem* item =
            AddFigure(*ring, manager->InstantiateSkin(i), i, "Skin" + std::to_string(i));
        if (engine::SceneObject* card = item->card.Get()) {
            card->SetName("Card" + std::to_string(i));
            if (auto* face = card->GetComponent<SkinShopButton>()) {
                SkinShopItem* sold = FindShopItem(i);
                // The entry must be set before ShowSkin, which sets the card up from it when there
                // is one and uses the given name otherwise. Skin 0 has a name of its own; skin 4
                // falls back to "皮肤 5", as the shown numbers start at 1.
                face->shopItem = sold;
                face->ShowSkin(i, i == 0 ? "经典厨师" : "皮肤 " + std::to_string(i + 1));
            }
        }
        // Recorded even when no body could be spawned, so a later Refresh does not add a second
        // place for the same skin.
        spawnedSkinIndices.push_back(i);
        added = true;
    }
    return added;
}

void Skins::Refresh() {
    // The ring scrolls only when something was added, so a Refresh that finds nothing new leaves
    // the player's view where it was.
    if (SpawnSkinsSorted())
        if (ScrollRing* ring = skinsScrollRing.Get()) ring->ScrollToEnd();
}

// Adds to the ring without emptying it; ShowEmoteKind resets it beforehand. The emotes are shown
// on copies of the worn skin, and without a skin manager the places still get their cards.
void Skins::SpawnEmotes() {
    const EmoteManager* emotes = EmoteManager::Instance.Get();
    SkinManager* manager = SkinManager::Instance.Get();
    ScrollRing* ring = emotesScrollRing.Get();
    if (!emotes || !ring) return;
    const EmoteKind kind = KindOf(*emotes, emotesState);
    if (ring->angleSpacing <= 0 && kind.count > 0) ring->angleSpacing = 360.0f / static_cast<float>(kind.count);
    // Indexed by the enum's value, so the names must stand in the same order as the EmotesState
    // values.
    const char* kindName = EmoteNames[static_cast<int>(emotesState)];
    for (int i : kind.order) {
        engine::SceneObject* figure = manager ? manager->InstantiateSkin() : nullptr;
        const bool locked = !kind.unlocked(i);
        if (Skin* skin = figure ? figure->GetComponent<Skin>() : nullptr) {
            if (emotesState == EmotesState::Celebrate) skin->Celebrate(i);
            else if (emotesState == EmotesState::Defeat) skin->Defeat(i);
            else skin->Idle();
            if (locked) skin->DimAllMaterials(0.15f);
        }
        ScrollRingItem* item = AddFigure(*ring, figure, i, std::string("Emote") + std::to_string(i));
        if (engine::SceneObject* card = item->card.Get()) {
            if (auto* face = card->GetComponent<SkinShopButton>()) {
                if (TextLabel* name = face->itemNameText.Get())
                    name->SetText(std::string(kindName) + " " + std::to_string(i + 1));
                if (engine::SceneObject* badge = face->lockedBadge.Get()) badge->SetActive(locked);
                if (engine::SceneObject* price = face->priceGroup.Get()) price->SetActive(false);
                if (engine::SceneObject* worn = face->wornBadge.Get()) worn->SetActive(i == kind.chosen);
                // An emote card has no shop entry: its name, lock and badge are set by hand above,
                // so the shop button behind it is switched off.
                face->SetEnabled(false);
            }
        }
    }
}

void Skins::ShowSkins() {
    if (state != State::Emotes) return;
    state = State::Skins;
    if (SkinsUI* ui = skinsUI.Get()) ui->HideEmotesNavBar();
    if (ScrollRing* ring = skinsScrollRing.Get()) ring->ShowInstant();
    if (ScrollRing* ring = emotesScrollRing.Get()) ring->HideInstant();
}

void Skins::ShowEmotes() {
    if (state != State::Skins) return;
    state = State::Emotes;
    if (SkinsUI* ui = skinsUI.Get()) ui->ShowEmotesNavBar();
    if (ScrollRing* ring = emotesScrollRing.Get()) ring->Show();
    if (ScrollRing* ring = skinsScrollRing.Get()) ring->Hide();
    // Called after the state has changed, because ShowEmoteKind refuses to work outside the emote
    // tab. It is forced since the kind is usually the one already stored; without that the ring
    // would not be filled. Rebuilding also picks up a skin or an unlock that changed meanwhile.
    ShowEmoteKind(emotesState, true);
}

void Skins::ShowEmoteKind(EmotesState kind, bool forceShow) {
    if (state != State::Emotes) return;
    if (!forceShow && kind == emotesState) return;
    emotesState = kind;
    if (ScrollRing* ring = emotesScrollRing.Get()) {
        // The cards go with their figures.
        for (const auto& h : ring->GetItems())
            if (ScrollRingItem* item = h.Get(); item && item->card) world().Destroy(item->card.Get());
        // The cards are reached through the ring's items, so the ring is reset only after the loop
        // above.
        ring->Reset();
    }
    SpawnEmotes();
}

void Skins::ShowEmotesCelebrate(bool forceShow) { ShowEmoteKind(EmotesState::Celebrate, forceShow); }
void Skins::ShowEmotesDefeat(bool forceShow) { ShowEmoteKind(EmotesState::Defeat, forceShow); }
void Skins::ShowEmotesIdle(bool forceShow) { ShowEmoteKind(EmotesState::Idle, forceShow); }

void Skins::Select() {
    const int index = FrontIndex();
    if (state == State::Emotes) {
        EmoteManager* emotes = EmoteManager::Instance.Get();
        if (!emotes) return;
        if (emotesState == EmotesState::Celebrate) emotes->SetCelebrateIndex(index);
        else if (emotesState == EmotesState::Defeat) emotes->SetDefeatIndex(index);
        else emotes->SetIdleIndex(index);
        return;
    }
    SkinManager* manager = SkinManager::Instance.Get();
    // The button is off for a locked card; a stray call must not dress the cook in a skin nobody bought.
    if (!manager || !manager->IsUnlocked(index)) return;
    // The manager stores the choice for later sessions; the cook on stage is dressed separately,
    // and only if there is one.
    manager->SetSkinIndex(index);
    if (MainPlayer* cook = MainPlayer::Instance.Get()) cook->SetSkinIndex(index);
    // Reached only once a skin has been put on, so picking an emote or a refused skin shows no
    // interstitial.
    SDKManager::ShowInterstitial("level_up", false, 0.5f, false, false);
}

void Skins::Back() {
    // In the restaurant the browser just closes over the level still being played; elsewhere (the town) closing
    // it goes on to the restaurant.
    if (world().activeSceneName() == "SampleScene") {
        if (SkinManager* manager = SkinManager::Instance.Get()) manager->HideUI();
        return;
    }
    world().LoadScene("SampleScene");
}

void Skins::StartedTouching(engine::Vector3) {
    if (ScrollRing* ring = CurrentRing()) ring->StartedTouching();
}

void Skins::Touching(engine::Vector3, engine::Vector3 deltaLast) {
    // Only the sideways part of the movement since the last touch event turns the ring.
    if (ScrollRing* ring = CurrentRing()) ring->Scroll(deltaLast.x * ScrollPerTouch);
}

void Skins::StoppedTouching() {
    if (ScrollRing* ring = CurrentRing()) ring->StoppedTouching();
}

void Skins::UpdateButton() {
    SkinsUI* ui = skinsUI.Get();
    const ScrollRing* ring = CurrentRing();
    // An empty ring has no front item to judge, so the button stays as it was.
    if (!ui || !ring || !ring->GetClosestItem()) return;
    const int index = ring->GetClosestItemIndex();
    // Locked until a manager says otherwise, so the button does not offer a choice that Select
    // could not carry out.
    bool locked = true;
    bool chosen = false;
    if (state == State::Skins) {
        if (const SkinManager* manager = SkinManager::Instance.Get()) {
            locked = !manager->IsUnlocked(index);
            chosen = manager->skinIndex == index;
        }
    } else if (const EmoteManager* emotes = EmoteManager::Instance.Get()) {
        const EmoteKind kind = KindOf(*emotes, emotesState);
        locked = !kind.unlocked(index);
        chosen = kind.chosen == index;
    }
    // The lock is tested first, so an item that is both locked and chosen still shows as locked.
    if (locked) ui->SetButtonLocked();
    else if (chosen) ui->SetButtonSelected();
    else ui->SetButtonSelect();
}

// Pushes each ragdoll against the way its place on the ring has just moved, so the limbs trail
// behind. The push is five times the distance, capped at 3: a move of 0.2 gives 1, while a move of
// 1 would give 5 and is cut to 3.
void Skins::ApplyBoneForces() {
    const ScrollRing* ring = skinsScrollRing.Get();
    if (!ring) return;
    for (int i = 0; i < static_cast<int>(ring->GetItems().size()); ++i) {
        ScrollRingItem* item = ring->GetItem(i);
        Skin* skin = item ? item->GetComponentInChildren<Skin>() : nullptr;
        if (!skin) continue;
        const engine::Vector3 f =
            engine::Vector3::ClampMagnitude((ring->GetLastItemPosition(i) - ring->GetItemPosition(i)) * 5.0f, 3.0f);
        for (engine::Rigidbody* rb : skin->RagdollBodies()) {
            rb->AddForce(f, engine::ForceMode::Impulse);
            // The head gets an upward force on top of the shared push, even when the ring stands
            // still.
            if (rb->name() == "Head") rb->AddForce({0, 30, 0});
        }
    }
}

void Skins::OnUpdate() {
    UpdateButton();
    // Needs the same flag that leaves the ragdolls loose in AddFigure; with the flag off they are
    // kinematic there. The forces also wait until the counter has passed the delay.
    if (addForces && counter > ForceDelayFrames) ApplyBoneForces();
    ++counter;
}

void Skins::OnLateUpdate() {
    // Filmed only while the picture shows: a panel not shown (before it first slides in) costs no offscreen pass.
    if (engine::Camera* camera = rendererCamera.Get()) {
        const engine::RawImage* image = rawImage.Get();
        const bool shown = image && image->isActiveAndEnabled();
        // Switched only on a change, not set again every frame.
        if (camera->enabled() != shown) camera->SetEnabled(shown);
    }
    // Both rings are laid out every frame, because the pass over the ring not in use is what hides
    // its cards.
    LayoutCards(skinsScrollRing.Get(), state == State::Skins);
    LayoutCards(emotesScrollRing.Get(), state == State::Emotes);
}

void Skins::LayoutCards(ScrollRing* ring, bool visible) {
    if (!ring) return;
    const engine::Vector3 centre = ring->transform().position();
    // The cards are collected first and reordered after the loop, once the front value of each
    // shown card is known.
    std::vector<std::pair<float, engine::SceneObject*>> shown;
    for (const auto& h : ring->GetItems()) {
        ScrollRingItem* item = h.Get();
        engine::SceneObject* card = item ? item->card.Get() : nullptr;
        if (!card) continue;
        const engine::Vector3 p = item->transform().position() - centre;
        // 1 straight in front, 0 straight behind.
        const float front = std::clamp((1.0f - p.z / ScrollRing::Radius) * 0.5f, 0.0f, 1.0f);
        // A card level with the centre has a front value of 0.5, so the cut at 0.4 keeps the sides
        // and a little beyond: it falls where z is 0.2 of the radius behind the centre.
        const bool show = visible && front > 0.4f;
        card->SetActive(show);
        if (!show) continue;
        // Under its figure as the camera sees it; without a camera, spread by the figure's place on the ring.
        float x = p.x / ScrollRing::Radius * cardSpacing;
        // The result can be ignored, because on failure x still holds the spread computed above.
        PanelX(item->transform().position(), x);
        // Cards rise as they turn away: the front one sits at y = 0, one at the side (0.5) at 30.
        if (auto* rect = card->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({x, 60.0f * (1.0f - front)});
        // Blends from cardBackScale at the back to 1 in front; with a cardBackScale of 0.6, a card
        // at 0.5 is drawn at 0.8.
        const float scale = cardBackScale + (1.0f - cardBackScale) * front;
        card->transform().SetLocalScale({scale, scale, 1});
        shown.emplace_back(front, card);
    }
    // The card in front is drawn last, over its neighbours.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Runs from the rearmost card to the front one, and each call moves its card behind the
    // earlier ones in the sibling order, so the front card ends up last. The stable sort keeps
    // cards at equal depth in ring order, so they do not swap places.
    for (auto& [front, card] : shown) card->transform().SetAsLastSibling();
}
