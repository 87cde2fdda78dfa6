// Stars: guests of paid tables drop stars that fly into the level's meter, the meter's three stars, stored
// counts per level, and the star switch.
#include "EconomyFixture.h"
#include "dining/Customer.h"
#include "dining/Table.h"
#include "economy/ProgressBar.h"
#include "economy/Star.h"
#include "economy/StarCount.h"
#include "economy/StarManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/view/Camera.h"
#include "flags/ABTestManager.h"
#include "flow/DayManager.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/PlayerProfile.h"
#include "flow/SaveKeys.h"

namespace {

using engine::Vector3;

// Rides on the star template and notes where each star was when it went.
class EndSpot : public engine::Component {
public:
    // Static, so that the positions can be read after the stars and their components are gone. It
    // also outlives a test, which is why SetUp clears it.
    static inline std::vector<Vector3> seen;
    void OnDestroy() override { seen.push_back(transform().position()); }
};

class StarsTest : public EconomyTest {
protected:
    void SetUp() override {
        // This has to come first, because the template below is registered on the world that the
        // base fixture provides.
        EconomyTest::SetUp();
        StarManager::Instance.Reset();
        DayManager::Instance.Reset();
        EndSpot::seen.clear();
        world->RegisterTemplate("Fx/Star", [](engine::World&, engine::SceneObject& root) {
            // A scale other than one lets a test tell that StartScale was read from the spawned
            // star and is not just a default.
            root.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
            root.AddComponent<Star>();
            root.AddComponent<EndSpot>();
            return engine::LoadResult{};
        });
    }
    void TearDown() override {
        StarManager::Instance.Reset();
        DayManager::Instance.Reset();
        EconomyTest::TearDown();
    }

    // The restaurant scene's level manager building level `levelNumber` with a star target.
    void MakeLevel(int levelNumber, int levelStars) {
        SetLevelNumber(levelNumber);
        // The target is captured by value, so the stored builder does not depend on this call's
        // parameter when it runs.
        world->RegisterTemplate("Levels/L", [levelStars](engine::World&, engine::SceneObject& root) {
            root.AddComponent<Level>()->levelStars = levelStars;
            return engine::LoadResult{};
        });
        // The prefab lists have to be filled before EndBatch, because the assert straight after it
        // expects the level to be built already, with no frame in between.
        world->BeginBatch();
        auto* manager = world->CreateObject("LevelManager")->AddComponent<LevelManager>();
        // All three lists hold the same name, so the template "Levels/L" is built whichever list
        // the manager picks from.
        manager->levelPrefabs = manager->levelPrefabs2 = manager->levelPrefabs3 = {"L"};
        world->EndBatch();
        ASSERT_TRUE(LevelManager::Instance && LevelManager::Instance->currLevel);
    }

    // The manager with its meter (slider and three stars at scale zero) and the screen target stars fly to.
    StarManager* MakeStars() {
        // The batch stays open until the meter, its slider, its stars and the manager's references
        // are all wired, so nothing starts on a half-built meter. The parts are kept in the
        // fixture's members for the tests to read.
        world->BeginBatch();
        engine::SceneObject* canvas = world->CreateObject("Canvas");
        engine::SceneObject* meterObject = world->CreateObject("Meter", &canvas->transform());
        meter = meterObject->AddComponent<ProgressBar>();
        slider = engine::CreateUiObject(*world, "Slider", &meterObject->transform())->sceneObject()
                     .AddComponent<engine::Slider>();
        meter->slider = slider;
        for (int i = 0; i < 3; ++i) {
            stars[i] = world->CreateObject("Star" + std::to_string(i + 1), &meterObject->transform());
            // Starting from zero means that Shown counts only stars that the meter itself has
            // grown.
            stars[i]->transform().SetLocalScale(Vector3::zero());
        }
        meter->star1 = stars[0];
        meter->star2 = stars[1];
        meter->star3 = stars[2];
        target = world->CreateObject("StarTarget", &canvas->transform());
        // The target's position is in screen pixels, not world units. The flight test compares it
        // with WorldToScreenPoint.
        target->transform().SetPosition(TargetPixel);
        auto* manager = world->CreateObject("Stars")->AddComponent<StarManager>();
        manager->progressBar = meter;
        manager->starPrefab.path = "Fx/Star";
        manager->starMoveTo = &target->transform();
        world->EndBatch();
        return manager;
    }

    engine::Camera* MakeCamera() {
        engine::SceneObject* o = world->CreateObject("Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition({0, 20, -20});
        // From 20 up and 20 back, a pitch of 45 degrees makes the view line meet the ground at the
        // origin, where the guests stand.
        o->transform().SetEulerAngles({45, 0, 0});
        return o->AddComponent<engine::Camera>();
    }

    // Counts by size, so a star that is still growing is left out. GetStarCount changes at once,
    // while this needs time to pass first; the 0.99 leaves room for rounding.
    int Shown() const {
        int n = 0;
        for (engine::SceneObject* s : stars)
            if (s->transform().localScale().x > 0.99f) ++n;
        return n;
    }
    // The default of -1 tells a count that was never stored from a stored zero.
    int Stored(int levelNumber) { return engine::Prefs::GetInt(SaveKeys::LevelStars(levelNumber), -1); }

    static constexpr Vector3 TargetPixel{100, 1800, 0};
    ProgressBar* meter = nullptr;
    engine::Slider* slider = nullptr;
    engine::SceneObject* stars[3] = {};
    engine::SceneObject* target = nullptr;
};

TEST_F(StarsTest, PaidGuestsDropStarsThatFlyIntoTheMeter) {
    ABTestManager::TestingStars = true;
    MakeLevel(3, 10);
    StarManager* manager = MakeStars();
    engine::Camera* camera = MakeCamera();
    world->BeginBatch();
    auto* table = world->CreateObject("Table")->AddComponent<Table>();
    std::vector<Customer*> guests;
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* g = world->CreateObject("Guest" + std::to_string(i));
        g->transform().SetPosition({static_cast<float>(i), 0, 0});
        guests.push_back(g->AddComponent<Customer>());
    }
    world->EndBatch();
    Frame();
    EXPECT_TRUE(meter->sceneObject().activeSelf());
    EXPECT_EQ(manager->LevelStars(), 10);

    // The guests are seated by hand, in the order of their creation, so neither walking nor
    // ordering has to be simulated before Pay.
    for (Customer* g : guests) {
        g->state = Customer::State::AtTable;
        table->customers.emplace_back(g);
    }
    table->hasOrdered = true;
    table->elapsedTime = 200;  // no tip: only the stars matter here
    // The plain pointer is kept only to queue values. SetSource takes ownership, so it must not be
    // used after the previous source is put back at the end of the test.
    auto* random = new engine::ScriptedRandom();
    auto previous = engine::Random::SetSource(std::unique_ptr<engine::RandomSource>(random));
    // The queue is used up in the order of the draws in Pay: the coins first, then one pause per
    // guest. A further draw placed between them would shift the pauses.
    random->PushFloat(2.5f);  // the table's dish coins
    random->PushFloat(0.0f);  // the first star leaves at once
    random->PushFloat(0.3f);  // the second after the longest pause
    table->Pay();
    // Both stars exist as soon as Pay returns; the pause delays only their departure. The search
    // returns them in creation order, so index 0 is the star that leaves at once.
    std::vector<Star*> flying = world->FindAll<Star>();
    ASSERT_EQ(flying.size(), 2u);
    EXPECT_NEAR(flying[0]->transform().position().y, 3.0f, 1e-4f) << "above the guest";
    Frame();
    EXPECT_EQ(flying[0]->StartScale(), (Vector3{0.5f, 0.5f, 0.5f}));

    Seconds(0.4f);
    for (Star* s : flying) {
        EXPECT_TRUE(s->IsCollected());
        EXPECT_EQ(s->transform().parent(), &camera->transform()) << "a collected star flies in the camera's frame";
    }
    // A handle turns false when its star is destroyed, so it can still be asked after landing,
    // when the plain pointer in the list would dangle.
    engine::Handle<Star> second(flying[1]);
    // About 1.63 s have now passed since Pay: one frame, 0.4 s and 1.2 s. The first star was due
    // at 1.4 s, the second is due at 0.3 + 1.4 = 1.7 s, and the next 0.3 s carry the clock past
    // that.
    Seconds(1.2f);
    EXPECT_EQ(manager->CurrentLevelStars(), 1) << "the first star arrived after its 1.4 s flight";
    EXPECT_TRUE(second) << "the second is still on its way";
    Seconds(0.3f);
    EXPECT_FALSE(second);
    // Put back here because the source is global and would otherwise carry over into later tests.
    engine::Random::SetSource(std::move(previous));

    EXPECT_TRUE(world->FindAll<Star>().empty());
    EXPECT_EQ(manager->CurrentLevelStars(), 2);
    EXPECT_EQ(Stored(3), 2);
    // Two of ten stars fill 0.2 of the slider.
    EXPECT_NEAR(slider->value(), 0.2f, 1e-5f);
    EXPECT_EQ(log->Lines("haptics"), (std::vector<std::string>{"Pulse(Light)", "Pulse(Light)"}));
    // Each star ended one unit in front of the camera, on the ray through the meter's pixel.
    ASSERT_EQ(EndSpot::seen.size(), 2u);
    for (Vector3 end : EndSpot::seen) {
        const Vector3 screen = camera->WorldToScreenPoint(end);
        EXPECT_NEAR(screen.x, TargetPixel.x, 0.5f);
        EXPECT_NEAR(screen.y, TargetPixel.y, 0.5f);
        // The distance is taken from the camera's own position, so the near plane's distance is
        // added to the one unit.
        EXPECT_NEAR((end - camera->transform().position()).magnitude(), 1.0f + camera->nearClipPlane, 0.2f);
    }
}

TEST_F(StarsTest, TheMeterShowsAStarAtSixtyEightyAndNinetyNinePercent) {
    ABTestManager::TestingStars = true;
    MakeLevel(1, 10);
    StarManager* manager = MakeStars();
    Frame();
    // Indexed by the star count, so entry 0 is never read. With a target of 10, the sixth star
    // reaches 60 percent, the eighth 80 and the tenth passes 99; nine stars are only 90 percent
    // and still show two.
    const int expected[] = {0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3};
    for (int count = 1; count <= 11; ++count) {
        manager->AddStarToProgress();
        EXPECT_EQ(meter->GetStarCount(), expected[count]) << count << " stars";
    }
    // The count rises within the call, but the stars grow over time, so the scales are checked
    // only after this wait.
    Seconds(0.6f);
    EXPECT_EQ(Shown(), 3) << "each meter star grew to full size";
    EXPECT_EQ(Stored(1), 11) << "the count may pass the target";

    meter->SetPercent(0.1f);
    EXPECT_EQ(meter->GetStarCount(), 3) << "a shown star never hides again";
    // This bar has no slider or stars wired, so SetPercent also has to work without them.
    ProgressBar fresh;
    fresh.SetPercent(1.0f);
    EXPECT_EQ(fresh.GetStarCount(), 3) << "several thresholds in one call";
}

TEST_F(StarsTest, AReloadedLevelShowsItsStoredStars) {
    ABTestManager::TestingStars = true;
    // Stored before the level and the manager exist, so that the first frame finds it.
    engine::Prefs::SetInt(SaveKeys::LevelStars(2), 7);
    engine::Prefs::SetInt(SaveKeys::LevelStars(3), 1);  // another level's count stays its own
    MakeLevel(2, 10);
    StarManager* manager = MakeStars();
    Frame();
    EXPECT_EQ(manager->CurrentLevelStars(), 7);
    EXPECT_NEAR(slider->value(), 0.7f, 1e-5f);
    // 7 of 10 is past the 60 percent mark but short of 80, hence one star.
    EXPECT_EQ(meter->GetStarCount(), 1);
    Seconds(0.6f);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(StarsTest, WithTheSwitchOffNoStarsUntilItIsTurnedOn) {
    engine::Prefs::SetInt(SaveKeys::LevelStars(4), 8);
    MakeLevel(4, 10);
    StarManager* manager = MakeStars();
    // Set by hand to prove that the first frame overwrites it with the state of the switch, which
    // this test has not turned on.
    manager->showStars = true;  // the switch wins before the first frame
    Frame();
    EXPECT_FALSE(manager->showStars);
    EXPECT_FALSE(meter->sceneObject().activeSelf());
    EXPECT_EQ(manager->SpawnStar({0, 3, 0}), nullptr);
    // The search includes inactive objects, so this shows that no star was made at all, not merely
    // that none is visible.
    EXPECT_TRUE(world->FindAll<Star>(true).empty());

    // No frame runs between this call and the checks, so the switch has to reach the live manager
    // directly. The stored 8 of 10 then gives 0.8 and two stars, although the level began with
    // stars off.
    ABTestManager::EnableStars();
    EXPECT_TRUE(manager->showStars);
    EXPECT_TRUE(meter->sceneObject().activeSelf()) << "shown at once";
    EXPECT_NEAR(slider->value(), 0.8f, 1e-5f);
    EXPECT_EQ(meter->GetStarCount(), 2);
    EXPECT_NE(manager->SpawnStar({0, 3, 0}), nullptr);
}

TEST_F(StarsTest, OnlyTheFirstLiveManagerIsTheInstance) {
    StarManager* first = MakeStars();
    auto* second = world->CreateObject("Stars2")->AddComponent<StarManager>();
    EXPECT_EQ(StarManager::Instance.Get(), first);
    // Destroyed at once, without waiting for a frame, so the pointer to the first manager is dead
    // from here on. The second one is alive but does not move up; the place goes to the next
    // manager created.
    world->DestroyImmediate(&first->sceneObject());
    auto* third = world->CreateObject("Stars3")->AddComponent<StarManager>();
    EXPECT_EQ(StarManager::Instance.Get(), third) << "taken again once no live manager holds it";
    (void)second;
}

TEST_F(StarsTest, BrokenContentStillLetsTheLevelFinish) {
    ABTestManager::TestingStars = true;
    // Opened before the level is built, so that messages from set-up are caught as well.
    engine::Log::Capture capture;
    MakeLevel(0, 0);
    StarManager* manager = MakeStars();
    // Cleared before the first frame, so both faults in the content, the zero target and the
    // missing template, are present from the start.
    manager->starPrefab.path.clear();
    Frame();
    EXPECT_EQ(meter->GetStarCount(), 3) << "a missing target counts as reached, so the exit can open";
    EXPECT_TRUE(capture.Contains("star target is 0"));
    EXPECT_EQ(manager->SpawnStar({}), nullptr);
    EXPECT_EQ(manager->SpawnStar({}), nullptr);
    EXPECT_EQ(capture.Count("no star template"), 1) << "said once, not per guest";

    // Without a main camera a star is counted where it is.
    manager->starPrefab.path = "Fx/Star";
    ASSERT_NE(manager->SpawnStar({0, 3, 0}), nullptr);
    // Long enough for the longest pause of 0.3 s. With no flight to wait for, the star is counted
    // and gone by then.
    Seconds(0.4f);
    EXPECT_TRUE(world->FindAll<Star>().empty());
    EXPECT_EQ(Stored(0), 1);
    EXPECT_TRUE(capture.Contains("no main camera"));
}

TEST_F(StarsTest, WithADayCycleEachStarIsAServedGuest) {
    ABTestManager::TestingStars = true;
    MakeLevel(5, 10);
    world->BeginBatch();
    auto* days = world->CreateObject("Days")->AddComponent<DayManager>();
    Restaurant r;
    r.restaurantName = "R";
    // A day of four guests, chosen to differ from the level's own target of 10 so that the checks
    // show which one the meter uses.
    r.days.push_back(Day{4});
    days->restaurants.push_back(r);
    world->EndBatch();
    StarManager* manager = MakeStars();
    Frame();
    EXPECT_EQ(manager->LevelStars(), 4) << "the meter counts the day's guests";
    manager->AddStarToProgress();
    // One of four guests is 0.25; measured against the level's target it would be 0.1.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    // The same call advances both the day's served guests and the count stored for the level.
    EXPECT_EQ(days->currCustomersServed, 1);
    EXPECT_EQ(Stored(5), 1);
}

TEST_F(StarsTest, TheStarLabelShowsTheBalance) {
    world->BeginBatch();
    engine::SceneObject* o = world->CreateObject("StarCount");
    auto* text = o->AddComponent<engine::Text>();
    o->AddComponent<StarCount>();
    world->EndBatch();
    Frame();
    // Compared with the profile's balance, which is separate from the star counts stored per
    // level.
    EXPECT_EQ(text->text, std::to_string(PlayerProfile::Instance()->stars()));
}

}  // namespace
