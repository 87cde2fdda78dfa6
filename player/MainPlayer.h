// The steered cook: spawn point, upgrade speed and capacity, timed boosts, walking out, and the timed interstitial.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class MainPlayerUpgradable;
class MainPlayerUpgradable2;
class TipsUpgradable;
class Player;
class SkinLoader;
class HumanoidAnimationControl;

namespace engine {
class Rigidbody;
class WalkerController;
}  // namespace engine

class MainPlayer : public engine::Component {
public:
    static inline engine::Handle<MainPlayer> Instance;

    engine::Handle<MainPlayerUpgradable> upgradable;
    engine::Handle<MainPlayerUpgradable2> upgradable2;
    engine::Handle<TipsUpgradable> tipsUpgradable;
    engine::Handle<Player> player;
    engine::Handle<engine::Rigidbody> rigidbody;
    engine::Handle<engine::SceneObject> model;
    int lvlNum = 0;
    float rollerSkateMovementSpeed = 10;
    float startMovementSpeed = 0;
    bool rollerSkatesActive = false;
    bool magnetActive = false;
    engine::Handle<SkinLoader> skinLoader;
    engine::Handle<HumanoidAnimationControl> humanoidAnimationControl;
    // 2 while double earnings run; coins and payments multiply by it.
    int coinMultiplier = 1;
    engine::Handle<engine::SceneObject> coinMultiplierUI;
    bool adConditionsMet = false;
    // Seconds since the last interstitial.
    float adTimer = 0;
    // Kept by the tables for their fast-service tips.
    int combo = 0;
    // A timed interstitial request is under way.
    bool showingInterstitial = false;

    MainPlayer();

    void SetSkinIndex(int index);
    void SetPlayerSpawn(engine::Vector3 pos);
    // Takes the cook out of the user's hands for good; the caller loads another scene.
    void WalkToPosition(engine::Vector3 destination);
    void EnableRollerSkatesForTime(float seconds);
    void EnableMagnetForTime(float time);
    void EnableDoubleEarnings(float time);
    void EnableRollerSkates();
    void DisableRollerSkates();
    void EnableMagnet();
    void DisableMagnet();
    void DisableDoubleEarnings();
    void Pulse();
    void ResetAdTimer() { adTimer = 0; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // Speed and carry capacity from the cook's pad, plus the upgrade booth's stack levels.
    void ApplyUpgradeLevel();

    // A timed skate boost is running (EnableRollerSkatesForTime until its DisableRollerSkates).
    bool SkateBoostActive() const { return skateBoost_; }

private:
    engine::WalkerController* Walker() const;
    void SetSpeed(float speed);
    // What the cook walks at without a boost: the pad's speed, or the base speed without a pad.
    float UpgradeSpeed() const;
    bool skateBoost_ = false;
};
