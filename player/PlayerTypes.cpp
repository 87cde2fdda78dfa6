// The fields content may set on the carrying characters, the cook, its input and the joystick preference.
#include "player/PlayerTypes.h"

#include "economy/CostCanvas.h"
#include "economy/TipsUpgradable.h"
#include "economy/UpgradeLevel.h"
#include "engine/content/FieldList.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "engine/view/Animator.h"
#include "engine/view/AssetCodec.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/SkinnedBody.h"
#include "items/ItemsCount.h"
#include "items/Stack.h"
#include "player/HumanoidAnimationControl.h"
#include "player/JoystickManager.h"
#include "player/MainPlayer.h"
#include "player/MainPlayerUpgradable.h"
#include "player/MainPlayerUpgradable2.h"
#include "player/MobileInput.h"
#include "player/Player.h"
#include "player/PlayerUpgradeBooth.h"
#include "player/PlayerHelperArrow.h"
#include "player/Skin.h"
#include "player/SkinLoader.h"
#include "ui/TextLabel.h"

namespace {
// Both player-upgrade pads share these; the second adds its description label.
template <class Pad>
void AddUpgradePadFields(engine::FieldList<Pad>& f) {
    // The member pointers name the base class, where these fields live, so one list serves both
    // pads.
    f.Add("upgradeLevels", &MainPlayerUpgradable::upgradeLevels);
    f.Add("currIdx", &MainPlayerUpgradable::currIdx);
    f.Add("costCanvas", &MainPlayerUpgradable::costCanvas);
    f.Add("canUpgrade", &MainPlayerUpgradable::canUpgrade);
    // Speeds and pile sizes are looked up by the pad's index. With fluid gameplay on, the second
    // pad adjusts its speeds after loading: 6, 7, 8 becomes 7, 9, 10.
    f.Add("speedUpgrades", &MainPlayerUpgradable::speedUpgrades);
    f.Add("stackUpgrades", &MainPlayerUpgradable::stackUpgrades);
}

// A skate's material by asset name (copied), or written out, as renderers take theirs.
struct SkateMaterialCodec {
    // Names both accepted forms and so has to change together with the two branches of Load.
    std::string Expected() const { return "the name of a Material, or " + engine::FieldCodec<engine::Material>{}.Expected(); }
    bool Load(engine::Material& out, const nlohmann::json& j, engine::LoadContext& ctx, std::string& error) const {
        // Anything but a string is taken as a written-out material and left to the ordinary codec,
        // including its error text.
        if (!j.is_string()) return engine::FieldCodec<engine::Material>{}.Load(out, j, ctx, error);
        std::shared_ptr<const engine::Material> m;
        // On failure this returns before out is written, so the caller's material stays as it was.
        if (!engine::AssetPtrCodec<const engine::Material>{}.Load(m, j, ctx, error)) return false;
        // The copy gives the skate its own material; changing it later does not alter the shared
        // asset.
        out = *m;
        return true;
    }
};
using SkateMaterials = engine::VectorCodec<engine::Material, SkateMaterialCodec>;
}  // namespace

// Ties the type and field names used in content to the C++ members. The strings are the contract:
// a member can be renamed freely, but a changed string no longer matches existing content. It has
// to run before content with these types is loaded.
void RegisterPlayerTypes() {
    engine::RegisterComponent<PlayerUpgradeBooth>("PlayerUpgradeBooth", [](engine::FieldList<PlayerUpgradeBooth>& f) {
        f.Add("gemText", &PlayerUpgradeBooth::gemText);
        f.Add("rvButton", &PlayerUpgradeBooth::rvButton);
        f.Add("gemButton", &PlayerUpgradeBooth::gemButton);
        f.Add("lockedGroup", &PlayerUpgradeBooth::lockedGroup);
        f.Add("unlockedGroup", &PlayerUpgradeBooth::unlockedGroup);
        f.Add("lockedText", &PlayerUpgradeBooth::lockedText);
        f.Add("unlockedText", &PlayerUpgradeBooth::unlockedText);
    });
    // Lets a button in content call the booth by class and method name, so these strings must
    // match what the buttons carry.
    engine::UiMethods::Register<PlayerUpgradeBooth>("PlayerUpgradeBooth", "BuyWithGems", &PlayerUpgradeBooth::BuyWithGems);
    engine::UiMethods::Register<PlayerUpgradeBooth>("PlayerUpgradeBooth", "BuyWithRV", &PlayerUpgradeBooth::BuyWithRV);
    // The player's screen-edge arrow the prompts aim; the camera's arrow belongs to the tutorial.
    engine::RegisterComponent<PlayerHelperArrow>("PlayerHelperArrow", [](engine::FieldList<PlayerHelperArrow>&) {});
    // Delays and references stand beside running state such as timers and triggers, so content can
    // also choose the state a character starts in.
    engine::RegisterComponent<Player>("Player", [](engine::FieldList<Player>& f) {
        f.Add("stack", &Player::stack);
        f.Add("maxIndicator", &Player::maxIndicator);
        f.Add("humanoidAnimationControl", &Player::humanoidAnimationControl);
        f.Add("itemsCount", &Player::itemsCount);
        f.Add("spendCoinPrefab", &Player::spendCoinPrefab);
        f.Add("pickupDelay", &Player::pickupDelay);
        f.Add("pickupTimer", &Player::pickupTimer);
        f.Add("unlockDelay", &Player::unlockDelay);
        f.Add("spedUpUnlockDelay", &Player::spedUpUnlockDelay);
        f.Add("coinsPerFrame", &Player::coinsPerFrame);
        f.Add("unlockTimer", &Player::unlockTimer);
        f.Add("dumpTimer", &Player::dumpTimer);
        f.Add("isBuying", &Player::isBuying);
        f.Add("buyingFrom", &Player::buyingFrom);
        f.Add("isMainPlayer", &Player::isMainPlayer);
        f.Add("canPickup", &Player::canPickup);
        f.Add("canShowAd", &Player::canShowAd);
        f.Add("adTrigger", &Player::adTrigger);
        f.Add("hapticTrigger", &Player::hapticTrigger);
        f.Add("pickupTrigger", &Player::pickupTrigger);
        f.Add("dropTrigger", &Player::dropTrigger);
        f.Add("buyingTrigger", &Player::buyingTrigger);
        f.Add("adConditionsMet", &Player::adConditionsMet);
    });
    engine::RegisterComponent<MainPlayer>("MainPlayer", [](engine::FieldList<MainPlayer>& f) {
        // When there is a current level, OnStart overwrites these three pad handles with that
        // level's pads, or with null where it has none. Values from content last only until then.
        f.Add("upgradable", &MainPlayer::upgradable);
        f.Add("upgradable2", &MainPlayer::upgradable2);
        f.Add("tipsUpgradable", &MainPlayer::tipsUpgradable);
        // Player and rigidbody may be left out; OnCreate then takes them from the same object.
        f.Add("player", &MainPlayer::player);
        f.Add("rigidbody", &MainPlayer::rigidbody);
        // Has no fallback: without a model the skate lift, the pulse and the turn at walk-out are
        // skipped.
        f.Add("model", &MainPlayer::model);
        // Bookkeeping for the polling in OnUpdate; ApplyUpgradeLevel overwrites it once there is a
        // pad.
        f.Add("lvlNum", &MainPlayer::lvlNum);
        // The speed on skates and the minimum during a timed boost; a faster pad still wins.
        f.Add("rollerSkateMovementSpeed", &MainPlayer::rollerSkateMovementSpeed);
        // Replaced in OnStart by the walker's own speed, or by 7 with fluid gameplay, so a value
        // from content stays only when there is no walker and that switch is off.
        f.Add("startMovementSpeed", &MainPlayer::startMovementSpeed);
        // OnStart switches skates and magnet off, so true in either field does not outlast the
        // start.
        f.Add("rollerSkatesActive", &MainPlayer::rollerSkatesActive);
        f.Add("magnetActive", &MainPlayer::magnetActive);
        // Without a loader there is no skin to show skates or magnet on, though their flags and
        // the skating speed still change.
        f.Add("skinLoader", &MainPlayer::skinLoader);
        f.Add("humanoidAnimationControl", &MainPlayer::humanoidAnimationControl);
        // The cook's start-up does not reset this, so a value from content holds until double
        // earnings first begin or end.
        f.Add("coinMultiplier", &MainPlayer::coinMultiplier);
        f.Add("coinMultiplierUI", &MainPlayer::coinMultiplierUI);
        f.Add("adConditionsMet", &MainPlayer::adConditionsMet);
        // A start value brings the first timed request forward: with 30 it is due after a little
        // over 50 seconds instead of 80.
        f.Add("adTimer", &MainPlayer::adTimer);
        f.Add("combo", &MainPlayer::combo);
        f.Add("showingInterstitial", &MainPlayer::showingInterstitial);
    });
    engine::RegisterComponent<MobileInput>("MobileInput", [](engine::FieldList<MobileInput>& f) {
        // Press sets the centre to the touch position, so a value from content is gone at the
        // first touch.
        f.Add("joystickCenterPos", &MobileInput::joystickCenterPos);
        f.Add("horizontalValue", &MobileInput::horizontalValue);
        f.Add("verticalValue", &MobileInput::verticalValue);
        // Canvas, background and knob may each be missing; steering works the same without the
        // drawing.
        f.Add("joystickCanvas", &MobileInput::joystickCanvas);
        f.Add("joystickBackground", &MobileInput::joystickBackground);
        f.Add("joystick", &MobileInput::joystick);
        f.Add("showVirtualJoystick", &MobileInput::showVirtualJoystick);
        // Recomputed from screenPercent in Press and Hold, so the radius is tuned there: 0.06 on a
        // screen 2000 pixels high gives 120 pixels.
        f.Add("maxDist", &MobileInput::maxDist);
        f.Add("screenPercent", &MobileInput::screenPercent);
        f.Add("isPressingDown", &MobileInput::isPressingDown);
    });
    engine::RegisterComponent<JoystickManager>("JoystickManager", [](engine::FieldList<JoystickManager>& f) {
        // OnStart replaces this with the stored preference, which counts as on when nothing is
        // stored yet.
        f.Add("joystickEnabled", &JoystickManager::joystickEnabled);
    });

    // The animation, skin and upgrade-pad types the cook points at; their own Parts add the rest of their fields.
    engine::RegisterComponent<Skin>("Skin", [](engine::FieldList<Skin>& f) {
        f.Add("animator", &Skin::animator);
        f.Add("skinnedMeshRenderer", &Skin::skinnedMeshRenderer);
        f.Add("leftRollerSkate", &Skin::leftRollerSkate);
        f.Add("rightRollerSkate", &Skin::rightRollerSkate);
        f.Add("magnet", &Skin::magnet);
    });
    engine::RegisterComponent<RollerSkate>("RollerSkate", [](engine::FieldList<RollerSkate>& f) {
        // The explicit codec lets each list entry be a material's name or a written-out material;
        // both lists need it.
        f.Add("levelMaterials", &RollerSkate::levelMaterials, SkateMaterials{});
        f.Add("levelMaterials2", &RollerSkate::levelMaterials2, SkateMaterials{});
        f.Add("colorMr", &RollerSkate::colorMr);
        f.Add("colorMr2", &RollerSkate::colorMr2);
        f.Add("colorMr3", &RollerSkate::colorMr3);
    });
    engine::RegisterComponent<SkinLoader>("SkinLoader",
                                          [](engine::FieldList<SkinLoader>& f) { f.Add("skin", &SkinLoader::skin); });
    engine::RegisterComponent<HumanoidAnimationControl>(
        "HumanoidAnimationControl", [](engine::FieldList<HumanoidAnimationControl>& f) {
            f.Add("runVelocityThreshold", &HumanoidAnimationControl::runVelocityThreshold);
            f.Add("skateVelocityThreshold", &HumanoidAnimationControl::skateVelocityThreshold);
            f.Add("lastPos", &HumanoidAnimationControl::lastPos);
            f.Add("averageVel", &HumanoidAnimationControl::averageVel);
            // SetSkinIndex hands over the loaded skin, or null when there is none, and so replaces
            // what content put here.
            f.Add("skin", &HumanoidAnimationControl::skin);
            // Follows the cook's skates: enabling and disabling them sets it, and the cook's
            // OnStart turns it off first.
            f.Add("isSkating", &HumanoidAnimationControl::isSkating);
        });
    engine::RegisterComponent<MainPlayerUpgradable>(
        "MainPlayerUpgradable", [](engine::FieldList<MainPlayerUpgradable>& f) { AddUpgradePadFields(f); });
    engine::RegisterComponent<MainPlayerUpgradable2>(
        "MainPlayerUpgradable2", [](engine::FieldList<MainPlayerUpgradable2>& f) {
            // The shared fields must be added here again because this type is registered
            // separately from the first pad.
            AddUpgradePadFields(f);
            // May stay empty; UpdateDescription then returns without writing a text.
            f.Add("descText", &MainPlayerUpgradable2::descText);
        });
}
