// The completion prompt: shown while the wallet holds the pad's price, sharing the one prompt slot, and the base's
// screen-edge arrow that hides while the target sits well inside the view.
#include <cmath>

#include "FlowFixture.h"
#include "economy/StarManager.h"
#include "economy/UnlockArea.h"
#include "engine/content/Content.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"
#include "flow/CompleteHelper.h"
#include "flow/CompletionTypes.h"
#include "flow/LevelCompleteArea.h"
#include "player/PlayerHelperArrow.h"

namespace {

// Tests a prompt that decides frame by frame whether the wallet covers the pad's price, and the
// arrow that points to the pad when it is out of view. The fixture wires camera, arrow, wallet,
// level, doors and pad in one batch; tests then change the wallet or a reference, step a frame and
// read the result. The prompt slot, the showing flag and the singletons are statics that outlive a
// world, so they are cleared before the scene is built and again on teardown.
void ResetPromptStatics() {
    HelperBase::currActiveHelper.Reset();
    CompleteHelper::showingCompleteHelper = false;
    PlayerHelperArrow::Instance.Reset();
    StarManager::Instance.Reset();
    engine::Screen::Reset();
}

class CompleteHelperTest : public FlowTest {
protected:
    static constexpr int kPrice = 50;

    void SetUp() override {
        FlowTest::SetUp();
        ResetPromptStatics();
        // The batch holds component callbacks back until EndBatch, so the level and the prompt
        // first run with their references filled in.
        world.BeginBatch();
        engine::SceneObject* camObj = world.CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        camera = camObj->AddComponent<engine::Camera>();  // at the origin, looking along +z

        arrow = world.CreateObject("PlayerArrow");
        arrow->transform().SetPosition({1, 2, 0});
        arrow->AddComponent<PlayerHelperArrow>();

        wallet = world.CreateObject("Coins")->AddComponent<CoinCount>();

        engine::SceneObject* levelObj = world.CreateObject("Level");
        level = levelObj->AddComponent<Level>();
        level->generatedLevel = true;  // no station set-up
        engine::SceneObject* doors = world.CreateObject("LevelComplete", &levelObj->transform());
        area = doors->AddComponent<LevelCompleteArea>();
        pad = world.CreateObject("CompletePad", &doors->transform())->AddComponent<UnlockArea>();
        pad->cost = kPrice;
        area->unlockArea = pad;
        engine::SceneObject* arrowPos = world.CreateObject("ArrowPos", &doors->transform());
        arrowPos->transform().SetPosition({3, 0, -10});  // behind the camera, so the arrow shows
        area->arrowPos = &arrowPos->transform();
        level->levelCompleteArea = area;

        engine::SceneObject* promptObj = world.CreateObject("CompletePrompt");
        prompt = promptObj->AddComponent<CompleteHelper>();
        prompt->visualRoot = world.CreateObject("Marker", &promptObj->transform());
        prompt->indicator = &world.CreateObject("Indicator", &promptObj->transform())->transform();
        engine::SceneObject* helpText = world.CreateObject("HelpText", &promptObj->transform());
        // Starts inactive, so a test can tell that the prompt itself switched it on.
        helpText->SetActive(false);
        prompt->helpTextGO = helpText;

        other = world.CreateObject("OtherPrompt");
        world.EndBatch();
    }
    void TearDown() override {
        ResetPromptStatics();
        FlowTest::TearDown();
    }

    // Moves the balance by the difference through the wallet's own methods: going from 120 to 49
    // spends 71, and an equal target makes no call. A failed assertion here ends only this helper,
    // not the calling test.
    void SetWallet(int coins) {
        if (wallet->Count() > coins) wallet->UseCoins(wallet->Count() - coins);
        if (wallet->Count() < coins) wallet->AddCoins(coins - wallet->Count());
        ASSERT_EQ(wallet->Count(), coins);
    }
    bool Shown() const { return prompt->visualRoot->activeSelf(); }

    engine::Camera* camera = nullptr;
    engine::SceneObject* arrow = nullptr;
    engine::SceneObject* other = nullptr;
    CoinCount* wallet = nullptr;
    Level* level = nullptr;
    LevelCompleteArea* area = nullptr;
    UnlockArea* pad = nullptr;
    CompleteHelper* prompt = nullptr;
};

TEST_F(CompleteHelperTest, StartTakesThePlayerArrowHidesEverythingAndShowsTheHelpText) {
    // The slot is given away before the first frame, so the null at the end shows that start-up
    // clears it whoever held it.
    HelperBase::currActiveHelper = other;
    Frame();
    EXPECT_EQ(prompt->camArrow.Get(), arrow);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(prompt->helpTextGO->activeSelf());
    EXPECT_EQ(HelperBase::currActiveHelper.Get(), nullptr);
}

TEST_F(CompleteHelperTest, ShowsWhileTheWalletHoldsThePriceAndReleasesTheSlotBelowIt) {
    Frame();
    struct Case {
        int coins;
        // With a price of 50 the balances are 0, 49, 50, 120 and 49. Equality counts as enough,
        // and the final drop has to hide a prompt that is already showing.
        bool shows;
    } cases[] = {{0, false}, {kPrice - 1, false}, {kPrice, true}, {kPrice + 70, true}, {kPrice - 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        SetWallet(c.coins);
        Frame();
        EXPECT_EQ(Shown(), c.shows);
        EXPECT_EQ(CompleteHelper::showingCompleteHelper, c.shows);
        EXPECT_EQ(HelperBase::currActiveHelper.Get(), c.shows ? &prompt->sceneObject() : nullptr);
        EXPECT_EQ(arrow->activeSelf(), c.shows);  // the pad's arrow point is behind the camera
        if (c.shows) {
            const engine::Vector3 p = prompt->indicator->position();
            EXPECT_NEAR((p - area->arrowPos->position()).magnitude(), 0.0f, 1e-4f);
        }
    }
}

TEST_F(CompleteHelperTest, BelowThePriceLeavesAnotherPromptsSlotAndArrowAlone) {
    Frame();
    // Set after the first frame, because start-up clears the slot. The two frames below the price
    // would expose a prompt that clears the slot or hides the arrow every frame instead of only
    // when it stops showing.
    HelperBase::currActiveHelper = other;
    arrow->SetActive(true);
    SetWallet(kPrice - 1);
    Frame(2);
    EXPECT_EQ(HelperBase::currActiveHelper.Get(), other);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_FALSE(Shown());

    // At the price the completion prompt takes the slot even from another prompt.
    SetWallet(kPrice);
    Frame();
    EXPECT_EQ(HelperBase::currActiveHelper.Get(), &prompt->sceneObject());
    EXPECT_TRUE(Shown());
}

TEST_F(CompleteHelperTest, StaysHiddenWhenStarsOpenTheDoorsOrThePadIsMissing) {
    Frame();
    SetWallet(kPrice);

    auto* stars = world.CreateObject("Stars")->AddComponent<StarManager>();
    // The wallet still holds the full price, so it is the star set-up that keeps the prompt hidden
    // here.
    ABTestManager::TestingStars = true;
    Frame();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(CompleteHelper::showingCompleteHelper);
    world.DestroyImmediate(&stars->sceneObject());
    // The static reference is cleared along with the object, so the missing pad is checked without
    // a star manager. TestingStars stays on.
    StarManager::Instance.Reset();

    area->unlockArea.Reset();
    Frame();
    EXPECT_FALSE(Shown());

    // Without a current level there is no pad to look up, and the frame still has to end with the
    // slot empty.
    Level::CurrentLevel.Reset();
    Frame();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(HelperBase::currActiveHelper.Get(), nullptr);
}

TEST_F(CompleteHelperTest, CamArrowHidesInsideTheSafeBoxAndOtherwiseTurnsTowardTheTarget) {
    Frame();
    // Gives a point ten units in front of the camera at a viewport position, where 0 and 1 are the
    // edges of the view.
    const auto inView = [&](float x, float y) { return camera->ViewportToWorldPoint({x, y, 10}); };
    // The near misses pin the box down: its left limit lies between 0.24 and 0.26, and its top
    // limit between 0.74 and 0.76.
    struct Case {
        const char* name;
        engine::Vector3 target;
        bool shown;
    } cases[] = {
        {"centre", inView(0.5f, 0.5f), false},
        {"just inside the corner", inView(0.26f, 0.74f), false},
        {"left of the box", inView(0.24f, 0.5f), true},
        {"above the box", inView(0.5f, 0.76f), true},
        {"right of the box", inView(0.8f, 0.3f), true},
        // Behind the camera the projection lands mid-view; only the depth sign tells.
        {"straight behind the camera", {0, 0, -10}, true},
        {"behind and to the side", {-1.5f, 0.5f, -8}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the arrow in the opposite state to the expected one, so a call that did nothing
        // would fail.
        arrow->SetActive(!c.shown);
        arrow->transform().SetRotation(engine::Quaternion::identity());
        // In the hidden cases the arrow is on while this flag is false, so hiding it must not
        // depend on the flag.
        prompt->wasShowingArrow = false;
        prompt->UpdateCamArrow(c.target);
        EXPECT_EQ(arrow->activeSelf(), c.shown);
        EXPECT_EQ(prompt->wasShowingArrow, c.shown);
        if (!c.shown) continue;
        // Turned level with itself toward the target, whatever the target's height.
        const engine::Vector3 from = arrow->transform().position();
        // The height difference is dropped before normalizing. For the target straight behind, the
        // arrow at (1, 2, 0) gives (-1, 0, -10), which scales to about (-0.1, 0, -0.995).
        const engine::Vector3 want = engine::Vector3(c.target.x - from.x, 0, c.target.z - from.z).normalized();
        const engine::Vector3 fwd = arrow->transform().forward();
        EXPECT_NEAR(fwd.y, 0.0f, 1e-4f);
        // The dot product of two unit vectors reaches 1 only when they point the same way; facing
        // directly away would give -1.
        EXPECT_NEAR(engine::Vector3::Dot(fwd, want), 1.0f, 1e-4f);
    }
}

TEST_F(CompleteHelperTest, LoadsFromContentWithTheSharedPromptFields) {
    // The scene names its components by type, so the types have to be registered before it is
    // loaded.
    RegisterCompletionTypes();
    const char* scene = R"({"objects": [
      {"name": "Prompt", "components": [{"type": "CompleteHelper", "fields": {
          "visualRoot": "Prompt/Marker", "indicator": "Prompt/Point", "helpTextGO": "Prompt/Text",
          "camArrow": "Prompt/Marker", "shouldHelp": true, "playerPrefKey": "k", "wasShowingArrow": true}}],
       "children": [{"name": "Marker"}, {"name": "Point"}, {"name": "Text"}]}]})";
    engine::LoadResult r = engine::Content::LoadSceneFromJson(world, "Prompts", scene);
    ASSERT_TRUE(r.ok) << r.error;
    auto* loaded = world.FindObject("Prompt")->GetComponent<CompleteHelper>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->visualRoot->name(), "Marker");
    EXPECT_EQ(loaded->indicator->sceneObject().name(), "Point");
    EXPECT_EQ(loaded->helpTextGO->name(), "Text");
    EXPECT_TRUE(loaded->shouldHelp);
    EXPECT_EQ(loaded->playerPrefKey, "k");
    // A newly built helper has its own key, which shows that the loaded value replaced a default.
    EXPECT_EQ(CompleteHelper().playerPrefKey, "waiterHelperHasUnlocked");
}

}  // namespace
