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
#include "tutorial/ViewTarget.h"

namespace {
// Levels 0 and 1 may show the tutorial; later ones never do.
constexpr int TutorialLevelLimit = 2;
// The coins step ends above this wallet balance.
constexpr int CoinsStepThreshold = 15;
// The name of the burger cooker's pad content, whose hint is the step's first child. A level whose first cooker's
// content is named otherwise has that cooker's hint first all the same.
constexpr const char* BurgerContentName = "CookerUpgradableBurger";

bool IsFirstCookerContent(const engine::SceneObject& content) {
    if (content.name() == BurgerContentName) return true;
    Level* level = Level::CurrentLevel.Get();
    if (!level || level->cookerParents.empty() || !level->cookerParents[0]) return false;
    const engine::Transform* parent = content.transform().parent();
    return parent && &parent->sceneObject() == level->cookerParents[0].Get();
}

bool InView(engine::Camera& camera, engine::Vector3 point) {
    const engine::Vector3 v = camera.WorldToViewportPoint(point);
    return v.z > 0 && v.x >= 0.1f && v.x <= 0.9f && v.y >= 0.1f && v.y <= 0.9f;
}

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
    hasShown = stored == 1;
    const int stepCount = static_cast<int>(tutorialGOs.size());
    // Shown before and left mid-way: go on at the stored step. Shown with no step stored is a save from before
    // steps were kept, or a finished tutorial: nothing to show.
    const int storedStep = engine::Prefs::GetInt(StepKey(), -1);
    const bool resume = stored == 1 && storedStep >= 0 && storedStep < stepCount;
    if ((stored == 1 && !resume) || CurrentLevelNumber() >= TutorialLevelLimit) {
        SetPointerActive(false);
        sceneObject().SetActive(false);
        return;
    }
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

    tutIdx = resume ? storedStep : 0;
    // Nothing carried survives a restart: a step that needs goods in hand goes back to the step that picks them up.
    if (resume && (tutIdx == CookStep || tutIdx == CarryDishStep + 1)) --tutIdx;
    running = true;
    recountUnlocks = resume && tutIdx == UnlockStep;
    engine::Prefs::SetInt(playerPref, 1);
    ShowStep();
}

void Tutorial::StoreStep(int value) { engine::Prefs::SetInt(StepKey(), value); }

void Tutorial::ShowStep() {
    StoreStep(tutIdx);
    engine::SceneObject* step = CurrentStep();
    if (!step) {
        // A missing step object has no hints to show; the step's condition still applies.
        engine::Log::Warning("Tutorial: step " + std::to_string(tutIdx) + " has no object");
        stepShouldShowCamArrow = false;
        return;
    }
    step->SetActive(true);
    // Step 0 may always show the pointer; later steps only with a floor arrow to point at.
    stepShouldShowCamArrow = tutIdx == 0 || step->GetComponentInChildren<TutArrow>() != nullptr;
    // A step that starts out of sight is shown for a moment, so the player sees where it leads.
    engine::Camera* camera = engine::Camera::main();
    engine::Transform* target = StepTarget();
    if (!camera || !target || tutIdx == 0 || InView(*camera, target->position() + engine::Vector3::up())) return;
    if (auto* view = camera->sceneObject().GetComponent<ViewTarget>()) view->View(target, FocusShotSeconds);
}

engine::Transform* Tutorial::StepTarget() const {
    engine::SceneObject* step = CurrentStep();
    if (!step) return nullptr;
    if (TutArrow* floorArrow = step->GetComponentInChildren<TutArrow>()) return &floorArrow->transform();
    return &step->transform();
}

// Null means either that the index is outside the list or that the object at that position is
// gone; callers treat both alike.
engine::SceneObject* Tutorial::CurrentStep() const {
    if (tutIdx < 0 || tutIdx >= static_cast<int>(tutorialGOs.size())) return nullptr;
    return tutorialGOs[static_cast<size_t>(tutIdx)].Get();
}

void Tutorial::Next() {
    if (!running) return;
    if (engine::SceneObject* step = CurrentStep()) step->SetActive(false);
    ++tutIdx;
    if (tutIdx >= static_cast<int>(tutorialGOs.size())) {
        Finish();
        return;
    }
    ShowStep();
}

void Tutorial::Finish() {
    running = false;
    StoreStep(static_cast<int>(tutorialGOs.size()));
    SetPointerActive(false);
    sceneObject().SetActive(false);
    platform::Services::Instance().kit->CustomEvent({"FinishedTutorial", {}, false});
}

void Tutorial::HideHintOf(UnlockArea& area) {
    engine::SceneObject* step = CurrentStep();
    if (!step) return;
    engine::SceneObject* content = area.unlockedGO.Get();
    const int hint = content && IsFirstCookerContent(*content) ? 0 : 1;
    if (hint < step->transform().childCount()) step->transform().GetChild(hint)->sceneObject().SetActive(false);
}

void Tutorial::ReportUnlock(UnlockArea* area) {
    // A resumed unlock step counts the bought pads itself, once they have all restored.
    if (!running || !area || recountUnlocks) return;
    ++unlockCount;
    HideHintOf(*area);
    // Only the unlock step ends on unlocks: a later report must not skip the steps after it.
    if (unlockCount > 1 && tutIdx == UnlockStep) Next();
}

void Tutorial::CountRestoredUnlocks() {
    recountUnlocks = false;
    unlockCount = 0;
    for (UnlockArea* area : world().FindAll<UnlockArea>(true)) {
        if (!area->reportToTutorial || !area->IsUnlocked()) continue;
        ++unlockCount;
        HideHintOf(*area);
    }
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
    if (recountUnlocks) CountRestoredUnlocks();
    CheckStep();
    if (running) UpdatePointer();
}

void Tutorial::CheckStep() {
    Stack* stack = playerStack.Get();
    if (tutIdx <= PickupRawStep && stack) {
        rawCount = static_cast<int>(stack->GetAllOfType(StackItem::ItemType::Raw).size());
        if (rawCount > 0) hasPickedUpRaw = true;
    }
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
            // Not while raw food is still in hand: the next step sends the player to the dishes, which hands
            // holding raw food cannot take, and the player would stand there stuck.
            if (stack && stack->HasItemOfType(StackItem::ItemType::Raw)) break;
            for (const auto& handle : level->GetCookers()) {
                Cooker* cooker = handle.Get();
                if (cooker && cooker->IsActive() && cooker->GetTotalItemsCount() > 0) {
                    Next();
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
            if (pad && WalletCoins() >= pad->GetAmountLeft()) Next();
            break;
        }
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
        if (completionPrompt) {
            // The completion prompt takes over the pointer; the tutorial's display ends here, for good.
            running = false;
            StoreStep(static_cast<int>(tutorialGOs.size()));
            sceneObject().SetActive(false);
        }
        return;
    }
    engine::Transform* target = StepTarget();
    engine::SceneObject* pointer = arrow.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!target || !pointer || !camera) return;
    const engine::Vector3 at = target->position();
    if (InView(*camera, at + engine::Vector3::up())) {
        SetPointerActive(false);
        return;
    }
    SetPointerActive(true);
    engine::Transform& t = pointer->transform();
    t.LookAt(engine::Vector3(at.x, t.position().y, at.z));
}
