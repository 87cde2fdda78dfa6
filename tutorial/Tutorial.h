// The first-level tutorial: one step object shown at a time, each ended by the game state, a floor arrow or a report.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class UnlockArea;
class Stack;

class Tutorial : public engine::Component {
public:
    static inline engine::Handle<Tutorial> Instance;

    // The step objects, in order; the step conditions are tied to these positions.
    std::vector<engine::Handle<engine::SceneObject>> tutorialGOs;
    // The off-screen pointer; replaced by the player's pointer arrow when the scene has one.
    engine::Handle<engine::SceneObject> arrow;
    // Stored as 1 once the tutorial has started, so it runs once per installation.
    std::string playerPref;

    // Where the step reached is kept: playerPref + this suffix holds the current step index, and the number of
    // steps once the tutorial is over, so a restart mid-tutorial goes on where the player left it.
    static constexpr const char* StepKeySuffix = "Step";
    std::string StepKey() const { return playerPref + StepKeySuffix; }
    // How long a step whose target lies outside the view is shown by the camera when the step starts.
    static constexpr float FocusShotSeconds = 1.5f;

    // The current step, 0-based.
    int GetTutIdx() const { return tutIdx; }
    // A step is showing: the tutorial started this run and has neither finished nor been cut short.
    bool IsRunning() const { return running; }
    bool HasShown() const { return hasShown; }
    bool IsShowingArrow() const { return wasShowingArrow; }
    // Ends the current step and shows the next one, or finishes after the last.
    void Next();
    void ReportUnlock(UnlockArea* area);
    // A table has paid: ends the payment step.
    void ReportPay();
    // An upgrade was bought: ends the upgrade step.
    void ReportUpgrade();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Step positions the conditions are tied to.
    static constexpr int CoinsStep = 0;
    static constexpr int UnlockStep = 1;
    static constexpr int PickupRawStep = 2;
    static constexpr int CookStep = 3;
    static constexpr int CarryDishStep = 4;
    static constexpr int PayStep = 6;
    static constexpr int SaveUpStep = 8;
    static constexpr int UpgradeStep = 9;

private:
    void CheckStep();
    void UpdatePointer();
    void Finish();
    void SetPointerActive(bool on);
    engine::SceneObject* CurrentStep() const;
    // Shows step `tutIdx`, stores it and lets the camera show where it is when that lies out of view.
    void ShowStep();
    // What the pointer and the focus shot aim at: the step's first active floor arrow, else the step itself.
    engine::Transform* StepTarget() const;
    // A resumed unlock step: the pads bought before the restart count, and their hints stay hidden.
    void CountRestoredUnlocks();
    void HideHintOf(UnlockArea& area);
    void StoreStep(int value);

    int tutIdx = 0;
    engine::Handle<Stack> playerStack;
    int rawCount = 0;
    bool hasPickedUpRaw = false;
    bool hasShown = false;
    int unlockCount = 0;
    bool stepShouldShowCamArrow = true;
    bool wasShowingArrow = false;
    bool running = false;
    // Resumed at the unlock step: the first update counts the pads already bought (their saved unlocks are restored
    // in their own first frame, which may come before or after this tutorial's).
    bool recountUnlocks = false;
};
