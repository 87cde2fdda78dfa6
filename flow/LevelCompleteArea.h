// The closed doors that end a level: behind the completion pad, or opened by the first star when stars are on.
#pragma once

#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "player/ICoinCollector.h"

namespace engine {
class Text;
}
class Chain;
class UnlockArea;

// Paying into the area pays into its completion pad.
class LevelCompleteArea : public engine::Component, public ICoinCollector {
public:
    engine::TransformRef leftDoor;
    engine::TransformRef rightDoor;
    engine::Handle<engine::Text> tablesCountText;
    engine::Handle<engine::SceneObject> tablesCountCanvas;
    engine::Handle<engine::SceneObject> starsCanvas;
    engine::Handle<Chain> chain;
    bool doorsOpened = false;
    // Carries the CompleteLevel screen; the pad's unlock activates it.
    engine::Handle<engine::SceneObject> completeLevel;
    engine::Handle<UnlockArea> unlockArea;
    engine::TransformRef arrowPos;
    bool enoughStars = false;

    LevelCompleteArea();
    LevelCompleteArea(const LevelCompleteArea& o);

    // Once; later calls do nothing.
    void OpenDoors();

    bool AddCoins(int amt) override;
    void EnterArea() override;
    void LeaveArea() override;
    bool CanTrigger() override;
    int GetAmountLeft() override;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static bool StarsShown();
};
