// The loading flow with the kit ready early, late and never, and the first scene it chooses.
#include "FlowFixture.h"
#include "engine/core/Log.h"
#include "flow/LoadingController.h"
#include "flow/LoadingScreenView.h"
#include "ui/FillImage.h"

namespace {

class LoadingTest : public FlowTest {
protected:
    // The two target scenes are empty because the tests check just the name of the active scene.
    // The loading scene is built by hand, with the view wired to the controller and the bar, and
    // both are kept for the tests to read.
    void SetUp() override {
        FlowTest::SetUp();
        for (const char* name : {"SampleScene", "TownScene"})
            world.RegisterScene(name, [](engine::World&, engine::Scene&) { return engine::LoadResult{}; });
        world.RegisterScene("Loading", [this](engine::World& w, engine::Scene&) {
            w.CreateObject("Loader")->AddComponent<RemoteConfigsLoader>();
            auto* obj = w.CreateObject("Loading");
            controller = obj->AddComponent<LoadingController>();
            bar = obj->AddComponent<FillImage>();
            auto* view = obj->AddComponent<LoadingScreenView>();
            view->_controller = controller;
            view->_loadingBar = bar;
            return engine::LoadResult{};
        });
    }
    // Steps frames until the loading scene is replaced; calls `each` before every frame. Returns the game time
    // of the frame that loaded the first scene, or -1.
    float RunUntilLoaded(const std::function<void(float)>& each = {}, float limit = 10.0f) {
        EXPECT_TRUE(world.LoadSceneNow("Loading").ok);
        while (world.time().time < limit) {
            if (each) each(static_cast<float>(world.time().time));
            const float t0 = static_cast<float>(world.time().time);
            Frame();
            // The scene has changed by now, so the frame's time is worked out as the time before
            // it plus one step of 1/30 s.
            if (world.activeSceneName() != "Loading") return t0 + 1.0f / 30.0f;
        }
        return -1;
    }

    // These are handles because both objects go away with the loading scene. A handle then tests
    // as empty, which is why callbacks check the controller before reading it.
    engine::Handle<LoadingController> controller;
    engine::Handle<FillImage> bar;
};

TEST_F(LoadingTest, KitReadyEarlyLoadsAtTheFirstCheckAfterOneSecond) {
    engine::Log::Capture log;
    float startTime = -1;
    const float loadedAt = RunUntilLoaded([&](float t) {
        // The start time is copied once, on the first frame that has a controller, since the
        // controller no longer exists when the result is checked.
        if (controller && startTime < 0) startTime = controller->startTime;
        // From 0.3 s on this runs before every frame, so the kit reports ready repeatedly. The
        // flow must still unsubscribe exactly once.
        if (t >= 0.3f) services.kit->FinishInit();
    });
    ASSERT_GT(loadedAt, 0);
    // The small tolerance absorbs float rounding in the difference. The upper bound of 1.1 s
    // leaves about three frames after the one-second minimum.
    EXPECT_GE(loadedAt - startTime, 1.0f - 1e-4f);
    EXPECT_LT(loadedAt - startTime, 1.1f);
    EXPECT_EQ(world.activeSceneName(), "SampleScene");
    EXPECT_TRUE(log.Contains("LOADING MAIN SCENE..."));
    EXPECT_TRUE(log.Contains("ABTest : Default"));
    EXPECT_EQ(services.kit->Calls().Count("UnsubscribeInitFinished"), 1);
}

// Here the ready event fires before anyone can listen for it, so the flow has to ask for the kit's
// state as well. Otherwise it would wait for the full timeout.
TEST_F(LoadingTest, KitReadyBeforeTheControllerExistsCountsAsReady) {
    services.kit->FinishInit();
    EXPECT_GT(RunUntilLoaded(), 0);
    EXPECT_LT(world.time().time, 1.2);
}

TEST_F(LoadingTest, KitReadyLateCapsTheProgressThenSetsItToOne) {
    // The cap is found by the same repeated float addition as in the controller, so rounding
    // matches. Progress stops after the first step that passes 1, which is why the cap lies
    // slightly above 1.
    float expectedCap = 0;
    while (!(expectedCap > 1.0f)) expectedCap += LoadingController::PERCENT_PER_STEP;
    float progressAt29 = 0;
    float barAt29 = 0;
    const float loadedAt = RunUntilLoaded([&](float t) {
        // The zero check makes this a single sample, taken on the first frame at or after 2.9 s
        // and thus before the kit reports at 3 s.
        if (t >= 2.9f && progressAt29 == 0 && controller) {
            progressAt29 = controller->kitProgress;
            barAt29 = bar->fillAmount();
        }
        if (t >= 3.0f) services.kit->FinishInit();
    });
    EXPECT_GT(loadedAt, 3.0f);
    EXPECT_LT(loadedAt, 3.2f);
    EXPECT_FLOAT_EQ(progressAt29, expectedCap);
    EXPECT_GT(expectedCap, 1.0f);
    EXPECT_LE(barAt29, 1.0f);  // the bar clamps what it shows
}

TEST_F(LoadingTest, ProgressIsAverageOfFrameAndKitProgressAndEndsAtOne) {
    services.kit->answers.cohort = "";
    EXPECT_TRUE(world.LoadSceneNow("Loading").ok);
    Frame(4);
    ASSERT_TRUE(controller);
    // Scene progress comes from the last frame's length and does not add up over the four frames:
    // 1/30 * 80 is about 2.67. Halved in the average, that alone gives 1.33, so the bar is already
    // clamped to 1.
    EXPECT_FLOAT_EQ(controller->sceneProgress, (1.0f / 30.0f) * 80.0f);
    EXPECT_FLOAT_EQ(controller->LoadingProgress(), (controller->sceneProgress + controller->kitProgress) * 0.5f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), std::min(1.0f, controller->LoadingProgress()));
}

// Without a report the flow gives up after five seconds, logs it and loads the first scene anyway,
// so a silent kit cannot block the game.
TEST_F(LoadingTest, KitThatNeverReportsIsWaitedForFiveSeconds) {
    engine::Log::Capture log;
    const float loadedAt = RunUntilLoaded();
    EXPECT_GE(loadedAt, 5.0f);
    EXPECT_LT(loadedAt, 5.2f);
    EXPECT_TRUE(log.Contains("did not report ready within 5 s"));
    EXPECT_EQ(world.activeSceneName(), "SampleScene");
}

TEST_F(LoadingTest, StoredLevelOpensTheTownAndLevelZeroTheRestaurant) {
    services.kit->FinishInit();
    // A stored level above zero sends the player to the town. The tests that store nothing read
    // level 0 and end in SampleScene.
    engine::Prefs::SetInt("levelNumber", 3);
    RunUntilLoaded();
    EXPECT_EQ(world.activeSceneName(), "TownScene");
}

TEST_F(LoadingTest, MissingRemoteLoaderIsLoggedAndLoadingGoesOn) {
    // Registering "Loading" again replaces the fixture's scene with one that has no remote loader,
    // bar or view. The controller must cope with their absence.
    world.RegisterScene("Loading", [](engine::World& w, engine::Scene&) {
        w.CreateObject("Loading")->AddComponent<LoadingController>();
        return engine::LoadResult{};
    });
    services.kit->FinishInit();
    engine::Log::Capture log;
    RunUntilLoaded();
    EXPECT_EQ(world.activeSceneName(), "SampleScene");
    EXPECT_TRUE(log.Contains("no RemoteConfigsLoader"));
}

}  // namespace
