// The steered cook's set-up, upgrade level, boosts, walk-out and the timed interstitial.
#include "player/MainPlayer.h"

#include <algorithm>

#include "cosmetics/SkinManager.h"
#include "economy/CoinGroup.h"
#include "economy/TipsUpgradable.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WalkerController.h"
#include "engine/physics/WalkerMover.h"
#include "engine/tween/Tweens.h"
#include "flags/ABTestManager.h"
#include "flags/BrindlekitHelper.h"
#include "flow/Level.h"
#include "items/Stack.h"
#include "platform/Services.h"
#include "player/HumanoidAnimationControl.h"
#include "player/MainPlayerUpgradable.h"
#include "player/MainPlayerUpgradable2.h"
#include "player/MobileInput.h"
#include "player/Player.h"
#include "player/PlayerUpgradeBooth.h"
#include "player/SkinLoader.h"
#include "shop/NoAdsSideButton.h"
#include "ui/Pulse.h"

namespace {
// Null covers both an empty or dead loader handle and a loader without a skin, so callers make a
// single test before touching the skin.
Skin* CurrentSkin(const engine::Handle<SkinLoader>& loader) {
    SkinLoader* l = loader.Get();
    return l ? l->skin.Get() : nullptr;
}

// Gives null for an empty handle as well as for an object without a T, so a level may leave out a
// pad and the cook starts without it.
template <class T>
T* ComponentOn(const engine::Handle<engine::SceneObject>& object) {
    engine::SceneObject* o = object.Get();
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

MainPlayer::MainPlayer() {
    // Invoke finds its method by name, so the strings passed to Invoke in the timed boosts must
    // match these three exactly.
    RegisterInvoke("DisableRollerSkates", &MainPlayer::DisableRollerSkates);
    RegisterInvoke("DisableMagnet", &MainPlayer::DisableMagnet);
    RegisterInvoke("DisableDoubleEarnings", &MainPlayer::DisableDoubleEarnings);
}

void MainPlayer::OnCreate() {
    Instance = this;
    // A handle already set by content is kept; an empty one is filled from the cook's own object.
    if (!player) player = GetComponent<Player>();
    if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody>();
    SkinManager* skins = SkinManager::Instance.Get();
    // The level's pads are looked up later, in OnStart, so the ApplyUpgradeLevel inside this call
    // returns early unless content has already set upgradable2. Without a skin manager the cook
    // wears skin 0.
    SetSkinIndex(skins ? skins->skinIndex : 0);
}

void MainPlayer::OnStart() {
    if (Level* level = Level::CurrentLevel.Get()) {
        upgradable = ComponentOn<MainPlayerUpgradable>(level->mainPlayerUpgradable);
        upgradable2 = ComponentOn<MainPlayerUpgradable2>(level->mainPlayerUpgradable2);
        tipsUpgradable = ComponentOn<TipsUpgradable>(level->tipsUpgradable);
    }
    // Must come before DisableRollerSkates below, which writes startMovementSpeed back to the
    // walker. The other way round, the field's default of 0 would be written and then read back as
    // the base speed.
    if (engine::WalkerController* walker = Walker()) startMovementSpeed = walker->GetMovementSpeed();
    // Fluid gameplay replaces the walker's own speed with 7, the same value MainPlayerUpgradable2
    // gives its first speed entry.
    if (ABTestManager::GameplayFluidity) {
        startMovementSpeed = 7;
        SetSpeed(7);
    }
    // Clears the boosts before the upgrade is applied. Run after ApplyUpgradeLevel, this would
    // take an upgraded cook's skates and speed away again, because skateBoost_ is still false here
    // and nothing would restore them.
    DisableRollerSkates();
    DisableMagnet();
    if (ABTestManager::TestingUpgradePlayerBooth) {
        if (auto* first = upgradable.Get()) first->sceneObject().SetActive(false);
        if (auto* second = upgradable2.Get()) {
            second->sceneObject().SetActive(true);
            // Load has to precede ApplyUpgradeLevel, which takes index, speed and pile size from
            // the pad.
            second->Load();
        }
    }
    if (auto* tips = tipsUpgradable.Get()) tips->Load();
    ApplyUpgradeLevel();
    if (Level* level = Level::CurrentLevel.Get())
        if (engine::SceneObject* spawn = level->playerSpawnPos.Get()) SetPlayerSpawn(spawn->transform().position());
}

void MainPlayer::OnUpdate() {
    // Upgrades are noticed by polling: ApplyUpgradeLevel stores the index in lvlNum, so it runs
    // once per change and not in each frame.
    if (auto* pad = upgradable2.Get(); pad && pad->GetUpgradeNum() != lvlNum) ApplyUpgradeLevel();

    engine::Vector3 p = transform().position();
    // Lifts a cook who has sunk below the floor: a y of -0.2 becomes 0 while x and z stay. Heights
    // above 0 are left alone.
    if (p.y < 0) {
        p.y = 0;
        transform().SetPosition(p);
    }

    adTimer += world().time().deltaTime;
    if (ABTestManager::TestingAdFreqMoon && adTimer > 80) {
        auto& kit = *platform::Services::Instance().kit;
        // Records before the request whether an ad can be expected. The completion reads this flag
        // to choose between a full restart of the timer and the short retry.
        if (!kit.IsPremium() && kit.InterstitialConditionsMet() && kit.InterstitialAvailable()) adConditionsMet = true;
        // Both before the request: a kit that completes inside the call must find them set, so its completion
        // leaves the request finished (showingInterstitial false) and the timer restarted.
        showingInterstitial = true;
        // A request that shows nothing is retried 10 s later.
        adTimer = 70;
        // The completion may arrive after the cook is gone with his scene, so it captures a
        // handle, which then yields null, and not a raw pointer.
        engine::Handle<MainPlayer> self(this);
        BrindlekitHelper::ShowUnPausedInterstitial(
            [self] {
                MainPlayer* m = self.Get();
                if (!m) return;
                if (m->adConditionsMet) {
                    // Replaces the 70 set before the request, so the next one is due after 80
                    // seconds instead of 10.
                    m->adTimer = 0;
                    if (ABTestManager::TestingFlashNoAdsButton)
                        if (auto* button = m->world().FindFirst<NoAdsSideButton>()) button->Flash();
                    m->adConditionsMet = false;
                }
                // Reached with or without an ad, so a request that showed nothing also counts as
                // finished.
                m->showingInterstitial = false;
            },
            false, "AdTimer");
    }
}

void MainPlayer::ApplyUpgradeLevel() {
    // Without a pad nothing changes, not even lvlNum; the cook keeps the speed and capacity he
    // has.
    MainPlayerUpgradable2* pad = upgradable2.Get();
    if (!pad) return;
    pad->sceneObject().SetActive(true);
    if (Player* p = player.Get())
        if (Stack* s = p->stack.Get()) {
            // Pad and booth add up: a pad pile of 5 and a booth level of 2 let the cook carry 7.
            // Both stack limits get the same number.
            const int capacity = pad->GetStackSize() + PlayerUpgradeBooth::GetStackLevel();
            s->numHigh = capacity;
            s->maxNumItems = capacity;
        }
    const int index = pad->GetUpgradeNum();
    // Index 0 walks without skates, 1 to 3 wear skate level 0, and 4 upwards wear level 1.
    // EnableRollerSkates also sets the skating speed, so the pad's speed has to be set after it.
    if (index > 0) {
        EnableRollerSkates();
        if (Skin* skin = CurrentSkin(skinLoader)) skin->SetRollerSkateLevel(index > 3 ? 1 : 0);
    }
    // The pad's speed wins over the skating speed, except that a running skate boost never leaves the cook slower
    // than the boost's own speed (an upgrade bought meanwhile would otherwise end the boost early).
    const float speed = pad->GetSpeed();
    // With a skating speed of 10, a pad speed of 8 gives 10 during the boost and 8 after it; a pad
    // speed of 12 gives 12 in both cases.
    SetSpeed(skateBoost_ ? std::max(speed, rollerSkateMovementSpeed) : speed);
    lvlNum = index;
}

float MainPlayer::UpgradeSpeed() const {
    const MainPlayerUpgradable2* pad = upgradable2.Get();
    return pad ? pad->GetSpeed() : startMovementSpeed;
}

void MainPlayer::SetSkinIndex(int index) {
    // Loading comes first because CurrentSkin reads the loader's result; the animation control
    // then gets that skin before Player works out the carry pose on it.
    if (SkinLoader* loader = skinLoader.Get()) loader->LoadSkin(index);
    Skin* skin = CurrentSkin(skinLoader);
    if (auto* anim = humanoidAnimationControl.Get()) anim->SetSkin(skin);
    if (Player* p = player.Get()) p->SetHumanoidAnimationControl();
    ApplyUpgradeLevel();
    if (skin) {
        // The freshly loaded skin knows nothing of running boosts, so the flags put skates and
        // magnet back on it.
        if (rollerSkatesActive) skin->EnableRollerSkates();
        if (magnetActive) skin->EnableMagnet();
    }
}

void MainPlayer::SetPlayerSpawn(engine::Vector3 pos) { transform().SetPosition(pos); }

void MainPlayer::WalkToPosition(engine::Vector3 destination) {
    if (auto* rb = rigidbody.Get()) rb->isKinematic = false;
    // An agent already on the cook is reused, so a second call changes the destination without
    // adding another.
    auto* agent = GetComponent<engine::NavMeshAgent>();
    if (!agent) agent = sceneObject().AddComponent<engine::NavMeshAgent>();
    agent->angularSpeed = 2000;
    agent->SetDestination(destination);
    // From here the agent moves the cook. Walker, mover and turning would otherwise go on driving
    // the same body against it, and a disabled MobileInput reports 0 on both axes.
    for (auto* c : sceneObject().GetComponentsInChildren<engine::WalkerController>(true)) c->SetEnabled(false);
    for (auto* c : sceneObject().GetComponentsInChildren<engine::WalkerMover>(true)) c->SetEnabled(false);
    for (auto* c : sceneObject().GetComponentsInChildren<engine::TurnTowardVelocity>(true)) c->SetEnabled(false);
    for (auto* c : sceneObject().GetComponentsInChildren<MobileInput>(true)) c->SetEnabled(false);
    // Eases the model's parent back to no local turn within a quarter of a second, so no leftover
    // steering angle adds to the agent's heading.
    if (engine::SceneObject* m = model.Get())
        if (engine::Transform* parent = m->transform().parent())
            engine::DoLocalRotate(*parent, engine::Vector3(0, 0, 0), 0.25f);
}

// ---------------------------------------------------------------- boosts

void MainPlayer::EnableRollerSkates() {
    // Shared by the upgrade level and the timed boost; skateBoost_ tells which of them is behind
    // it.
    rollerSkatesActive = true;
    if (Skin* skin = CurrentSkin(skinLoader)) skin->EnableRollerSkates();
    if (auto* anim = humanoidAnimationControl.Get()) anim->isSkating = true;
    if (engine::SceneObject* m = model.Get()) {
        engine::Vector3 p = m->transform().localPosition();
        // Raises the model by the skates' height; DisableRollerSkates sets it back to zero.
        p.y = 0.3f;
        m->transform().SetLocalPosition(p);
    }
    SetSpeed(rollerSkateMovementSpeed);
}

void MainPlayer::DisableRollerSkates() {
    rollerSkatesActive = false;
    if (Skin* skin = CurrentSkin(skinLoader)) skin->DisableRollerSkates();
    if (auto* anim = humanoidAnimationControl.Get()) anim->isSkating = false;
    if (engine::SceneObject* m = model.Get()) m->transform().SetLocalPosition(engine::Vector3(0, 0, 0));
    SetSpeed(startMovementSpeed);
    // The end of a timed boost gives back what the cook had before it: an upgraded cook keeps his own skates
    // and his pad's speed instead of dropping to the base speed.
    if (skateBoost_) {
        // Cleared before the call, or ApplyUpgradeLevel would still hold the speed at the boost's
        // minimum.
        skateBoost_ = false;
        ApplyUpgradeLevel();
    }
}

void MainPlayer::EnableRollerSkatesForTime(float seconds) {
    // Marks the skates as borrowed, so DisableRollerSkates restores the pad's level when the time
    // is up.
    skateBoost_ = true;
    EnableRollerSkates();
    if (Skin* skin = CurrentSkin(skinLoader)) skin->SetRollerSkateLevel(0);
    // Never slower than before the boost.
    SetSpeed(std::max(rollerSkateMovementSpeed, UpgradeSpeed()));
    Invoke("DisableRollerSkates", seconds);
}

void MainPlayer::EnableMagnet() {
    magnetActive = true;
    if (Skin* skin = CurrentSkin(skinLoader)) skin->EnableMagnet();
    // A copy, since collecting may change the list.
    const auto groups = CoinGroup::AllCoinGroups;
    // Goes through handles, so a group destroyed during the loop is skipped.
    for (const auto& g : groups)
        if (CoinGroup* group = g.Get()) group->CollectAllInSeconds(1);
}

void MainPlayer::DisableMagnet() {
    magnetActive = false;
    if (Skin* skin = CurrentSkin(skinLoader)) skin->DisableMagnet();
}

void MainPlayer::EnableMagnetForTime(float time) {
    EnableMagnet();
    Invoke("DisableMagnet", time);
}

void MainPlayer::EnableDoubleEarnings(float time) {
    // Set to 2 and not multiplied, so a second call during a running boost does not make it 4.
    coinMultiplier = 2;
    if (engine::SceneObject* ui = coinMultiplierUI.Get()) ui->SetActive(true);
    Invoke("DisableDoubleEarnings", time);
}

void MainPlayer::DisableDoubleEarnings() {
    coinMultiplier = 1;
    if (engine::SceneObject* ui = coinMultiplierUI.Get()) ui->SetActive(false);
}

// Inside this class Pulse names the method, so the component type needs the leading colons.
void MainPlayer::Pulse() {
    if (engine::SceneObject* m = model.Get())
        if (auto* pulse = m->GetComponent<::Pulse>()) pulse->SinglePulse();
}

// ---------------------------------------------------------------- movement

engine::WalkerController* MainPlayer::Walker() const {
    // Searched anew on each call and null without a walker, which both callers check.
    return sceneObject().GetComponentInChildren<engine::WalkerController>(true);
}

// The last call wins and nothing is combined, which is why the order of speed changes in the
// methods above matters.
void MainPlayer::SetSpeed(float speed) {
    if (engine::WalkerController* walker = Walker()) walker->SetMovementSpeed(speed);
}
