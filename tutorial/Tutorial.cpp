// Step flow of the first-level tutorial: start-up, the per-frame step checks, the reports and the off-screen pointer.
#include "tutorial/Tutorial.h"

#include "economy/UnlockArea.h"
#include "economy/Upgradable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/view/Camera.h"
#include "flow/CoinCount.h"
#include "flow/CompleteHelper.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/SaveKeys.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/Cooker.h"
#include "platform/Services.h"
#include "player/Player.h"
#include "player/PlayerHelperArrow.h"
#include "tutorial/TutArrow.h"

namespace {
// Levels 0 and 1 may show the tutorial; later ones never do.
constexpr int TutorialLevelLimit = 2;
// The coins step ends above this wallet balance.
constexpr int CoinsStepThreshold = 15;
// The name of the burger cooker's pad content, whose hint is the step's first child.
constexpr const char* BurgerContentName = "CookerUpgradableBurger";

// Without a level manager the saved number decides; with nothing saved either, the level counts as
// 0, which still allows the tutorial.
int CurrentLevelNumber() {
    if (LevelManager* manager = LevelManager::Instance.Get()) return manager->LevelNumber();
    return engine::Prefs::GetInt(SaveKeys::LevelNumber, 0);
}

// A missing wallet reads as 0 coins, so the coins step simply keeps waiting.
int WalletCoins() {
    CoinCount* wallet = CoinCount::Instance.Get();
    return wallet ? wallet->Count() : 0;
}
}  // namespace

void Tutorial::OnCreate() { Instance = this; }

void Tutorial::OnDestroy() {
    // Instance may already point to another tutorial, for example the one TutorialABTestEnabler
    // chose, and that one must stay registered.
    if (Instance.Get() == this) Instance.Reset();
}

void Tutorial::OnStart() {
    if (PlayerHelperArrow* helperArrow = PlayerHelperArrow::Instance.Get()) arrow = &helperArrow->sceneObject();
    // Runs before all the early returns below, so no step's hints stay on screen when the tutorial
    // is not shown.
    for (const auto& step : tutorialGOs)
        if (engine::SceneObject* s = step.Get()) s->SetActive(false);

    if (playerPref.empty()) {
        // Without a key the tutorial could not remember it was shown and would come back on every launch.
        engine::Log::Error("Tutorial on \"" + sceneObject().name() + "\" has no playerPref key; not shown");
        SetPointerActive(false);
        sceneObject().SetActive(false);
        return;
    }
    const int stored = engine::Prefs::GetInt(playerPref, 0);
    // Tells only about earlier runs: it stays false when the level number alone rules the tutorial
    // out, and during the run that stores the 1.
    hasShown = stored == 1;
    if (stored == 1 || CurrentLevelNumber() >= TutorialLevelLimit) {
        SetPointerActive(false);
        sceneObject().SetActive(false);
        return;
    }
    // Only the first step's object is required here; Next copes with later ones that are missing.
    if (tutorialGOs.empty() || !tutorialGOs[0]) {
        engine::Log::Error("Tutorial on \"" + sceneObject().name() + "\" has no first step object; not shown");
        SetPointerActive(false);
        sceneObject().SetActive(false);
        return;
    }

    engine::SceneObject* cook = world().FindObject("MainPlayer");
    Player* player = cook ? cook->GetComponent<Player>() : nullptr;
    if (player) playerStack = player->stack;
    else engine::Log::Warning("Tutorial: no Player on an object named \"MainPlayer\"; carrying steps cannot end");

    tutIdx = 0;
    running = true;
    tutorialGOs[0]->SetActive(true);
    // Stored at the start rather than in Finish, so a tutorial abandoned halfway does not come
    // back on the next launch.
    engine::Prefs::SetInt(playerPref, 1);
}

// Null means either that the index is outside the list or that the object at that position is
// gone; callers treat both alike.
engine::SceneObject* Tutorial::CurrentStep() const {
    if (tutIdx < 0 || tutIdx >= static_cast<int>(tutorialGOs.size())) return nullptr;
    return tutorialGOs[static_cast<size_t>(tutIdx)].Get();
}

// The old step is hidden before the index moves, because CurrentStep depends on the index. With
// ten step objects, a call at index 9 moves it to 10 and finishes. Once the tutorial has stopped,
// late calls do nothing.
void Tutorial::Next() {
    if (!running) return;
    if (engine::SceneObject* step = CurrentStep()) step->SetActive(false);
    ++tutIdx;
    if (tutIdx >= static_cast<int>(tutorialGOs.size())) {
        Finish();
        return;
    }
    engine::SceneObject* step = CurrentStep();
    if (!step) {
        // A missing step object has no hints to show; the step's condition still applies.
        engine::Log::Warning("Tutorial: step " + std::to_string(tutIdx) + " has no object");
        stepShouldShowCamArrow = false;
        return;
    }
    step->SetActive(true);
    // Only a step containing a floor arrow gets the off-screen pointer. The first step is shown by
    // OnStart without passing here, so it keeps the field's initial true.
    stepShouldShowCamArrow = step->GetComponentInChildren<TutArrow>() != nullptr;
}

void Tutorial::Finish() {
    // Cleared first, so reports or Next calls arriving from here on are ignored.
    running = false;
    SetPointerActive(false);
    sceneObject().SetActive(false);
    platform::Services::Instance().kit->CustomEvent({"FinishedTutorial", {}, false});
}

void Tutorial::ReportUnlock(UnlockArea* area) {
    if (!running || !area) return;
    // Counts from the start of the tutorial, not of the unlock step: one unlock during the coins
    // step and one during the unlock step make two and end the latter.
    ++unlockCount;
    if (engine::SceneObject* step = CurrentStep()) {
        engine::SceneObject* content = area->unlockedGO.Get();
        // The burger pad's hint is child 0 and any other area's is child 1, including an area
        // without content. The child count is checked because the current step may have fewer
        // children.
        const int hint = content && content->name() == BurgerContentName ? 0 : 1;
        if (hint < step->transform().childCount()) step->transform().GetChild(hint)->sceneObject().SetActive(false);
    }
    // Only the unlock step ends on unlocks: a later report must not skip the steps after it.
    if (unlockCount > 1 && tutIdx == UnlockStep) Next();
}

void Tutorial::ReportPay() {
    // A payment during any other step is dropped, not remembered for when the payment step comes.
    if (running && tutIdx == PayStep) Next();
}

void Tutorial::ReportUpgrade() {
    if (running && tutIdx == UpgradeStep) Next();
}

void Tutorial::OnUpdate() {
    if (!running) return;
    CheckStep();
    // CheckStep may have finished the tutorial and hidden the pointer, so running is read again
    // before the pointer is touched.
    if (running) UpdatePointer();
}

void Tutorial::CheckStep() {
    Stack* stack = playerStack.Get();
    // Raw items are noticed during the earlier steps too, and the flag is never cleared. A player
    // who picked one up early and put it down again still passes the pickup step at its first
    // check.
    if (tutIdx <= PickupRawStep && stack) {
        rawCount = static_cast<int>(stack->GetAllOfType(StackItem::ItemType::Raw).size());
        if (rawCount > 0) hasPickedUpRaw = true;
    }
    // Runs one case per frame, so a step whose condition already holds is still shown until the
    // next frame's check.
    switch (tutIdx) {
        case CoinsStep:
            if (WalletCoins() > CoinsStepThreshold) Next();
            break;
        case PickupRawStep:
            if (hasPickedUpRaw) Next();
            break;
        case CookStep: {
            Level* level = Level::CurrentLevel.Get();
            if (!level) break;
            for (const auto& handle : level->GetCookers()) {
                Cooker* cooker = handle.Get();
                if (cooker && cooker->IsActive() && cooker->GetTotalItemsCount() > 0) {
                    Next();
                    // Leaves the cooker loop after one advance; going on to a second busy cooker
                    // would skip the following step as well.
                    break;
                }
            }
            break;
        }
        case CarryDishStep:
            if (stack && stack->HasItemOfType(StackItem::ItemType::Cooked)) Next();
            break;
        case SaveUpStep: {
            Level* level = Level::CurrentLevel.Get();
            if (!level || level->cookerParents.empty()) break;
            engine::SceneObject* parent = level->cookerParents[0].Get();
            Upgradable* pad = parent ? parent->GetComponentInChildren<Upgradable>(true) : nullptr;
            // An exact balance is enough here: with 30 left to pay, 30 coins end the step. The
            // coins step, by contrast, needs 16 to exceed its threshold of 15.
            if (pad && WalletCoins() >= pad->GetAmountLeft()) Next();
            break;
        }
        // The unlock, pay and upgrade steps wait for their reports. Positions 5 and 7 have no
        // condition here and end when Next is called from outside, as TutArrow does.
        default: break;
    }
}

// Switch the pointer through here so that wasShowingArrow, which UpdatePointer and IsShowingArrow
// rely on, follows it.
void Tutorial::SetPointerActive(bool on) {
    if (engine::SceneObject* pointer = arrow.Get()) pointer->SetActive(on);
    wasShowingArrow = on;
}

void Tutorial::UpdatePointer() {
    const bool completionPrompt = CompleteHelper::showingCompleteHelper;
    if (!stepShouldShowCamArrow || completionPrompt) {
        if (wasShowingArrow) SetPointerActive(false);
        // This ending bypasses Finish, so no FinishedTutorial event is sent for a tutorial cut
        // short.
        if (completionPrompt) {
            // The completion prompt takes over the pointer; the tutorial's display ends here.
            running = false;
            sceneObject().SetActive(false);
        }
        return;
    }
    engine::SceneObject* step = CurrentStep();
    engine::SceneObject* pointer = arrow.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!step || !pointer || !camera) return;
    const engine::Vector3 target = step->transform().position();
    const engine::Vector3 v = camera->WorldToViewportPoint(target + engine::Vector3::up());
    // Viewport coordinates run from 0 to 1 across the screen, so a tenth at each edge counts as
    // off-screen: x 0.95 shows the pointer, 0.85 hides it. The z test is needed because a point
    // behind the camera can also project into that range.
    if (v.z > 0 && v.x >= 0.1f && v.x <= 0.9f && v.y >= 0.1f && v.y <= 0.9f) {
        SetPointerActive(false);
        return;
    }
    SetPointerActive(true);
    engine::Transform& t = pointer->transform();
    // Aiming at the pointer's own height keeps it level, so it turns only about the up axis.
    t.LookAt(engine::Vector3(target.x, t.position().y, target.z));
}
