// The cook: upgrade speed and capacity, boosts, spawn point, and the timed interstitial.
#include "PlayerFixture.h"
#include "economy/CoinGroup.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/WalkerController.h"
#include "engine/physics/WalkerMover.h"
#include "player/MobileInput.h"
#include "player/HumanoidAnimationControl.h"
#include "player/MainPlayerUpgradable2.h"
#include "player/Skin.h"
#include "player/SkinLoader.h"

namespace {

// Extends the plain player fixture with a complete cook and the pad that decides his level. A test
// sets the pad's index, starts a boost or moves the ad timer, then steps the world, and reads the
// outcome from the walker's speed, the stack's limits, the model's height or the kit's log. The
// pointers refer to the cook made last, and the world owns the objects behind them.
class MainPlayerTest : public PlayerTest {
protected:
    // The cook with a walker, a model, a skin and an upgrade pad at `index`.
    Character MakeCook(int index) {
        padObject = world.CreateObject("MainPlayerUpgradable2");
        pad = padObject->AddComponent<MainPlayerUpgradable2>();
        // Loading raises these by 2 and sets the first to 7: 7, 8, 9, 10, 11, 13.
        pad->speedUpgrades = {5, 6, 7, 8, 9, 11};
        // These stay as written, unlike the speeds, so index 0 carries 5 and index 5 carries 10.
        pad->stackUpgrades = {5, 6, 7, 8, 9, 10};
        pad->currIdx = index;
        // Hidden at first, so a test can see that the cook shows the pad he uses.
        padObject->SetActive(false);

        Character c = MakeCharacter(false);
        walker = c.object->AddComponent<engine::WalkerController>();
        // Matches none of the pad's speeds, so a test that reads 7 or more knows the upgrade was
        // applied.
        walker->movementSpeed = 4;
        model = world.CreateObject("Model", &c.object->transform());
        auto* skinObject = world.CreateObject("Skin", &model->transform());
        skin = skinObject->AddComponent<Skin>();
        magnet = world.CreateObject("Magnet", &skinObject->transform());
        skin->magnet = magnet;
        auto* loader = c.object->AddComponent<SkinLoader>();
        loader->skin = skin;
        anim = c.object->AddComponent<HumanoidAnimationControl>();
        // Added after the parts it works with, and wired up before the first frame runs.
        c.main = c.object->AddComponent<MainPlayer>();
        c.main->model = model;
        c.main->skinLoader = loader;
        c.main->humanoidAnimationControl = anim;
        c.main->rollerSkateMovementSpeed = 12;
        c.main->upgradable2 = pad;
        return c;
    }

    engine::SceneObject* padObject = nullptr;
    MainPlayerUpgradable2* pad = nullptr;
    engine::WalkerController* walker = nullptr;
    engine::SceneObject* model = nullptr;
    engine::SceneObject* magnet = nullptr;
    Skin* skin = nullptr;
    HumanoidAnimationControl* anim = nullptr;
};

TEST_F(MainPlayerTest, UpgradeIndexSetsSpeedAndCarryCapacity) {
    Character cook = MakeCook(0);
    // The level is applied while frames run, so no value below can be checked before this step.
    Steps(1);
    EXPECT_EQ(MainPlayer::Instance.Get(), cook.main);
    EXPECT_TRUE(padObject->activeSelf()) << "the pad in use is shown";
    EXPECT_FLOAT_EQ(walker->movementSpeed, 7.0f);
    EXPECT_EQ(cook.stack->maxNumItems, 5);
    EXPECT_FALSE(cook.main->rollerSkatesActive);
    EXPECT_FLOAT_EQ(cook.main->startMovementSpeed, 7.0f);

    // A new index is applied in the next frame: a single column as tall as the capacity.
    pad->currIdx = 5;
    Steps(1);
    EXPECT_EQ(cook.main->lvlNum, 5);
    EXPECT_EQ(cook.stack->maxNumItems, 10);
    EXPECT_EQ(cook.stack->numHigh, 10);
    EXPECT_TRUE(cook.main->rollerSkatesActive) << "upgraded cooks skate";
    EXPECT_TRUE(anim->isSkating);
    // The model is raised by 0.3 to make room for the skates below the feet.
    EXPECT_FLOAT_EQ(model->transform().localPosition().y, 0.3f);
    EXPECT_FLOAT_EQ(walker->movementSpeed, 13.0f) << "the pad's speed, not the skating speed";
}

TEST_F(MainPlayerTest, IndexBeyondTheListsUsesTheLastEntries) {
    // Both lists have six entries, so index 9 falls back to index 5: a capacity of 10 and a speed
    // of 11 + 2 = 13.
    Character cook = MakeCook(9);
    Steps(1);
    EXPECT_EQ(cook.stack->maxNumItems, 10);
    EXPECT_FLOAT_EQ(walker->movementSpeed, 13.0f);
}

TEST_F(MainPlayerTest, TimedSkatesEndWhereTheCookWasBeforeThem) {
    struct Case {
        int index;
        float skateSpeed;  // rollerSkateMovementSpeed
        float during, after;
        bool skatesAfter;
    };
    // Index 0 walks at 7 without skates; index 3 skates at the pad's 10; index 5 skates at 13, faster than the
    // boost's own 12, so the boost keeps him at 13.
    for (Case c : {Case{0, 12, 12, 7, false}, Case{3, 12, 12, 10, true}, Case{5, 12, 13, 13, true}}) {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        Character cook = MakeCook(c.index);
        cook.main->rollerSkateMovementSpeed = c.skateSpeed;
        Steps(1);
        cook.main->EnableRollerSkatesForTime(1);
        EXPECT_TRUE(cook.main->rollerSkatesActive);
        EXPECT_FLOAT_EQ(walker->movementSpeed, c.during);
        // Runs 0.1 s past the one-second boost, so its end has been handled.
        world.Advance(1.1f, 0.02f);
        EXPECT_FALSE(cook.main->SkateBoostActive());
        EXPECT_EQ(cook.main->rollerSkatesActive, c.skatesAfter);
        EXPECT_EQ(anim->isSkating, c.skatesAfter);
        EXPECT_FLOAT_EQ(walker->movementSpeed, c.after) << "a boost never leaves the cook slower than before it";
        EXPECT_FLOAT_EQ(model->transform().localPosition().y, c.skatesAfter ? 0.3f : 0.0f);
        // Clears the way for the next case. The pad is no child of the cook, so it has to be
        // destroyed separately.
        world.DestroyImmediate(cook.object);
        world.DestroyImmediate(padObject);
    }
}

TEST_F(MainPlayerTest, AnUpgradeDuringTheBoostDoesNotEndItsSpeed) {
    Character cook = MakeCook(0);
    Steps(1);
    // The boost lasts 2 s, long enough for the upgrade two lines down to arrive while it is
    // running.
    cook.main->EnableRollerSkatesForTime(2);
    pad->currIdx = 1;  // 8, slower than the boost's 12
    Steps(1);
    EXPECT_FLOAT_EQ(walker->movementSpeed, 12.0f);
    world.Advance(2.1f, 0.02f);
    // Index 1 gives 6 + 2 = 8. Going back to the speed from before the boost would give 7 and lose
    // the upgrade.
    EXPECT_FLOAT_EQ(walker->movementSpeed, 8.0f) << "the new level's speed, on the cook's own skates";
    EXPECT_TRUE(cook.main->rollerSkatesActive);
}

TEST_F(MainPlayerTest, DoubleEarningsAndMagnetRunOut) {
    Character cook = MakeCook(0);
    auto* badge = world.CreateObject("x2");
    badge->SetActive(false);
    cook.main->coinMultiplierUI = badge;
    Steps(1);
    EXPECT_FALSE(magnet->activeSelf()) << "the cook starts without boosts";
    cook.main->EnableDoubleEarnings(2);
    cook.main->EnableMagnetForTime(1);
    EXPECT_EQ(cook.main->coinMultiplier, 2);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_TRUE(magnet->activeSelf());
    // At 1.1 s the magnet's one second is over while the doubled earnings have 0.9 s left, so each
    // boost must keep its own time.
    world.Advance(1.1f, 0.02f);
    EXPECT_FALSE(cook.main->magnetActive);
    EXPECT_FALSE(magnet->activeSelf());
    EXPECT_EQ(cook.main->coinMultiplier, 2);
    world.Advance(1.0f, 0.02f);
    EXPECT_EQ(cook.main->coinMultiplier, 1);
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(MainPlayerTest, SpawnsAtTheLevelPointAndNeverSinks) {
    auto* levelObject = world.CreateObject("Level");
    auto* level = levelObject->AddComponent<Level>();
    auto* spawn = world.CreateObject("Spawn", &levelObject->transform());
    spawn->transform().SetPosition({4, 0, -3});
    level->playerSpawnPos = spawn;
    level->mainPlayerUpgradable2 = nullptr;
    // Set before the cook's first frame, in which he takes over the spawn point and the level's
    // pad.
    Level::CurrentLevel = level;
    Character cook = MakeCook(0);
    Steps(1);
    EXPECT_EQ(cook.object->transform().position(), engine::Vector3(4, 0, -3));
    EXPECT_EQ(cook.main->upgradable2.Get(), nullptr) << "the level's pads replace the authored ones";
    // Puts him 2 below the ground; the next frame has to lift him back to a height of 0.
    cook.object->transform().SetPosition({4, -2, -3});
    Steps(1);
    EXPECT_FLOAT_EQ(cook.object->transform().position().y, 0.0f);
}

TEST_F(MainPlayerTest, WalkingOutTakesTheCookFromTheUser) {
    Character cook = MakeCook(0);
    auto* mover = cook.object->AddComponent<engine::WalkerMover>();
    auto* turn = model->AddComponent<engine::TurnTowardVelocity>();
    auto* input = cook.object->AddComponent<MobileInput>();
    Steps(1);
    // Starts him turned by 45 degrees, so the turn back to no rotation at the end has something to
    // undo.
    cook.object->transform().SetLocalEulerAngles({0, 45, 0});
    cook.main->WalkToPosition({5, 0, 5});
    EXPECT_FALSE(cook.object->GetComponent<engine::Rigidbody>()->isKinematic);
    auto* agent = cook.object->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->angularSpeed, 2000.0f);
    // The walker, the mover, the turning and the input all go off; left on, they would compete
    // with the agent for the same transform.
    EXPECT_FALSE(walker->enabled());
    EXPECT_FALSE(mover->enabled());
    EXPECT_FALSE(turn->enabled());
    EXPECT_FALSE(input->enabled());
    // The model's parent (here the cook itself) turns back to no local rotation.
    world.Advance(0.4f, 0.02f);
    EXPECT_NEAR(engine::Quaternion::Angle(cook.object->transform().localRotation(), engine::Quaternion::identity()),
                0.0f, 0.01f);
}

// The parameter says whether the kit finds the conditions for an interstitial met; the request is
// expected either way.
class AdTimerTest : public MainPlayerTest, public ::testing::WithParamInterface<bool> {};

// The kit completes inside the request, so the completion must find the request already marked.
TEST_P(AdTimerTest, CompletionInsideTheRequestEndsIt) {
    const bool eligible = GetParam();
    ABTestManager::TestingAdFreqMoon = true;
    kit->answers.interstitialConditionsMet = eligible;
    kit->answers.interstitialAvailable = true;
    Character cook = MakeCook(0);
    Steps(1);
    // Exactly 80 is already enough to make the request in the next frame.
    cook.main->adTimer = 80;
    Steps(1);
    EXPECT_EQ(log->Count("ShowInterstitial"), 1);
    EXPECT_EQ(log->Last("ShowInterstitial")->args, (std::vector<std::string>{"false", "AdTimer"}));
    EXPECT_FALSE(cook.main->showingInterstitial);
    EXPECT_FALSE(cook.main->adConditionsMet);
    // Shown: a fresh 80 s; nothing shown: retried 10 s later.
    EXPECT_FLOAT_EQ(cook.main->adTimer, eligible ? 0.0f : 70.0f);
}

INSTANTIATE_TEST_SUITE_P(Eligibility, AdTimerTest, ::testing::Bool());

TEST_F(MainPlayerTest, HeldCompletionKeepsTheRequestOpen) {
    ABTestManager::TestingAdFreqMoon = true;
    kit->answers.interstitialConditionsMet = true;
    kit->answers.interstitialAvailable = true;
    // Keeps the completion back until ReleaseHeld(), so the state between request and answer can
    // be checked.
    kit->answers.interstitialTiming = platform::Timing::Held();
    Character cook = MakeCook(0);
    Steps(1);
    cook.main->adTimer = 81;
    Steps(1);
    EXPECT_TRUE(cook.main->showingInterstitial);
    // The request itself puts the timer at 70, so without a shown ad the next try is 10 s away;
    // only a completion that reports a shown ad sets it to 0.
    EXPECT_FLOAT_EQ(cook.main->adTimer, 70.0f);
    kit->ReleaseHeld();
    EXPECT_FALSE(cook.main->showingInterstitial);
    EXPECT_FLOAT_EQ(cook.main->adTimer, 0.0f);
}

TEST_F(MainPlayerTest, NoTimedInterstitialWithTheSwitchOff) {
    Character cook = MakeCook(0);
    Steps(1);
    // Far beyond the 80 that triggers a request. The kit is asked even when its conditions are not
    // met, as AdTimerTest shows, so only the switch can be holding it back.
    cook.main->adTimer = 200;
    Steps(1);
    EXPECT_EQ(log->Count("ShowInterstitial"), 0);
}

}  // namespace
