// Level completion: the doors, the complete screen's order of effects, and the day cycle's roll-over.
#include "FlowFixture.h"
#include "economy/StarManager.h"
#include "economy/UnlockArea.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/Chain.h"
#include "flow/CompleteLevel.h"
#include "flow/DayCompleteUI.h"
#include "flow/DayManager.h"
#include "flow/DayStartUI.h"
#include "flow/LevelCompleteArea.h"
#include "player/MainPlayer.h"
#include "player/MobileInput.h"

namespace {

// Follows a level from its doors through the complete screen to the town, and a day from its last
// served guest to the next day or restaurant. BuildDoors leaves the screen inactive; switching it
// on starts completion, Continue or RewardedContinue closes it, and delayed effects are reached by
// stepping time. The day tests build a manager from a list of day counts and check progress
// through the preference keys it saves. The singletons are static, so they are cleared on both
// sides of each test.
class CompletionTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        StarManager::Instance.Reset();
        DayManager::Instance.Reset();
        MainPlayer::Instance.Reset();
        world.RegisterScene("TownScene", [](engine::World&, engine::Scene&) { return engine::LoadResult{}; });
    }
    void TearDown() override {
        StarManager::Instance.Reset();
        DayManager::Instance.Reset();
        MainPlayer::Instance.Reset();
        FlowTest::TearDown();
    }

    // The doors with their pad and screen, built as content would: fields first, callbacks after.
    LevelCompleteArea* BuildDoors() {
        world.BeginBatch();
        auto* root = world.CreateObject("LevelComplete");
        auto* area = root->AddComponent<LevelCompleteArea>();
        auto* left = world.CreateObject("LeftDoor", &root->transform());
        auto* right = world.CreateObject("RightDoor", &root->transform());
        area->leftDoor = engine::TransformRef(engine::Handle<engine::SceneObject>(left));
        area->rightDoor = engine::TransformRef(engine::Handle<engine::SceneObject>(right));
        auto* pad = world.CreateObject("CompletePad", &root->transform());
        area->unlockArea = pad->AddComponent<UnlockArea>();
        auto* screen = world.CreateObject("CompleteLevel", &root->transform());
        // Switched off before CompleteLevel is added, so its opening effects wait until a test
        // activates the screen as the pad would.
        screen->SetActive(false);
        auto* complete = screen->AddComponent<CompleteLevel>();
        auto* popup = world.CreateObject("Popup", &screen->transform());
        complete->levelCompletePopup = popup;
        area->completeLevel = screen;
        auto* counter = world.CreateObject("TablesCount", &root->transform());
        area->tablesCountCanvas = counter;
        world.EndBatch();
        return area;
    }
    MainPlayer* BuildCook() {
        auto* cook = world.CreateObject("MainPlayer");
        cook->AddComponent<MobileInput>();
        return cook->AddComponent<MainPlayer>();
    }
};

TEST_F(CompletionTest, ContinueKeepsTheCoinsThenFinishesTheLevelAndGrantsGems) {
    AuthorLevel(world, "L1", {});
    LoadRestaurant([](LevelManager& m) { m.levelPrefabs3 = {"L1"}; });
    Frame();
    CoinCount::Instance->AddCoins(37);
    auto* area = BuildDoors();
    MainPlayer* cook = BuildCook();
    Frame();
    // Drops the calls made during set-up, so the order check below sees only what completion
    // caused.
    services.log->Clear();

    area->completeLevel->SetActive(true);  // the pad's unlock
    auto* screen = area->completeLevel->GetComponent<CompleteLevel>();
    EXPECT_FALSE(cook->GetComponent<MobileInput>()->enabled());
    EXPECT_TRUE(screen->levelCompletePopup->activeSelf());

    const int gemsBefore = PlayerProfile::Instance()->gems();
    screen->Continue(1);
    // The balance has to be saved before the wallet is emptied, or 0 would be stored. The fallback
    // of -1 tells a missing key from a saved 0.
    EXPECT_EQ(engine::Prefs::GetInt("LastLevelCoins", -1), 37);
    EXPECT_EQ(CoinCount::Instance->Count(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("levelNumber", 0), 1);
    EXPECT_EQ(PlayerProfile::Instance()->gems() - gemsBefore, 10);
    EXPECT_NE(cook->GetComponent<engine::NavMeshAgent>(), nullptr);  // walking out
    EXPECT_FALSE(screen->levelCompletePopup->activeSelf());

    // The level is reported finished before the gems are granted.
    const auto lines = services.log->Lines("kit");
    // Gives the index of the first line that starts with the prefix, or -1 if there is none.
    // Searching backwards from position 0 can match only at the very start of the line.
    auto at = [&](const std::string& prefix) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    };
    // Needed before the comparison: a missing GameFinished would give -1, which is less than any
    // found index and would pass as correct order.
    ASSERT_GE(at("GameFinished"), 0);
    EXPECT_LT(at("GameFinished"), at("ResourceEvent"));

    // Closing the screen asks the non-oppo channels for their interstitial half a second later.
    Frame(20);
    // Twenty frames are about 0.67 seconds, past the ad's delay but before the scene change. Sixty
    // more bring the total to about 2.67 seconds, by which time the town is active.
    EXPECT_EQ(services.channel->Calls().Last("OpenAd")->args[0], "game_win");
    EXPECT_EQ(world.activeSceneName(), "SampleScene");
    Frame(60);
    EXPECT_EQ(world.activeSceneName(), "TownScene");
}

TEST_F(CompletionTest, RewardedContinueGrantsThirtyGemsAndNoSecondInterstitial) {
    services.kit->FinishInit();
    services.kit->ScriptRewarded(false);
    // No restaurant, wallet or cook is built here, so the screen also has to close without them.
    auto* area = BuildDoors();
    Frame();
    area->completeLevel->SetActive(true);
    auto* screen = area->completeLevel->GetComponent<CompleteLevel>();
    const int gemsBefore = PlayerProfile::Instance()->gems();
    screen->RewardedContinue();
    EXPECT_EQ(PlayerProfile::Instance()->gems(), gemsBefore);  // a failed video leaves the screen open
    EXPECT_TRUE(screen->levelCompletePopup->activeSelf());

    // The same open screen now gets a completed video, so a failure must leave it able to try
    // again.
    services.kit->ScriptRewarded(true);
    screen->RewardedContinue();
    EXPECT_EQ(PlayerProfile::Instance()->gems() - gemsBefore, 30);
    // Thirty frames are one second, well past the half-second request that follows a plain
    // Continue, so a count of 0 means it was withheld and not merely late.
    Frame(30);
    int gameWin = 0;
    for (const auto& c : services.channel->Calls().Calls())
        if (c.name == "OpenAd" && c.args[0] == "game_win") ++gameWin;
    EXPECT_EQ(gameWin, 0);  // the "oppo" variant only, on a non-oppo channel
}

TEST_F(CompletionTest, DoorsOpenOnceWhateverAsksFirst) {
    auto* area = BuildDoors();
    Frame();
    area->completeLevel->SetActive(true);
    Frame();  // the frame check opens the doors
    EXPECT_TRUE(area->doorsOpened);
    EXPECT_FALSE(area->tablesCountCanvas->activeSelf());
    // Two seconds let the swing finish, so the angle read next is the resting one.
    world.Advance(2.0f);
    const engine::Vector3 left = area->leftDoor.Get()->localEulerAngles();
    area->OpenDoors();  // the delayed call arriving late changes nothing
    // Opening the doors hides the counter, so it is switched back on as a marker: if it stays on,
    // the repeated call did nothing.
    area->tablesCountCanvas->SetActive(true);
    area->OpenDoors();
    world.Advance(2.0f);
    EXPECT_TRUE(area->tablesCountCanvas->activeSelf());
    EXPECT_NEAR(area->leftDoor.Get()->localEulerAngles().y, left.y, 1e-3f);
    // An angle of -125 may be read back as 235; DeltaAngle brings either form to the same signed
    // value.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, left.y), -125.0f, 0.1f);
}

TEST_F(CompletionTest, FirstStarOpensTheDoorsAfterAPause) {
    world.BeginBatch();
    auto* stars = world.CreateObject("Stars")->AddComponent<StarManager>();
    ABTestManager::TestingStars = true;
    stars->progressBar = world.CreateObject("Meter")->AddComponent<ProgressBar>();
    world.EndBatch();
    auto* area = BuildDoors();
    Frame();
    // With a star manager present and the switch on, stars open the doors, so the coin pad is put
    // away.
    EXPECT_FALSE(area->unlockArea->sceneObject().activeSelf());
    stars->Set(3, 5);  // 0.6 lights the first star
    Frame();
    EXPECT_TRUE(area->enoughStars);
    // The star is noted within one frame while the doors stay shut; they have to open during the
    // second that follows.
    EXPECT_FALSE(area->doorsOpened);
    world.Advance(1.0f);
    EXPECT_TRUE(area->doorsOpened);
}

class DayCycleTest : public CompletionTest {
protected:
    // Each entry is one restaurant and its value is the number of days, each with two customers.
    // The list {1, 3} gives R0 one day and R1 three.
    DayManager* BuildDays(std::vector<int> restaurantDays) {
        world.BeginBatch();
        auto* obj = world.CreateObject("Days");
        auto* days = obj->AddComponent<DayManager>();
        for (size_t r = 0; r < restaurantDays.size(); ++r) {
            Restaurant rest;
            rest.restaurantName = "R" + std::to_string(r);
            for (int d = 0; d < restaurantDays[r]; ++d) rest.days.push_back(Day{2});
            days->restaurants.push_back(rest);
        }
        days->titleText = world.CreateObject("Title")->AddComponent<engine::Text>();
        auto* completeObj = world.CreateObject("DayComplete");
        auto* complete = completeObj->AddComponent<DayCompleteUI>();
        complete->titleText = world.CreateObject("CompleteTitle")->AddComponent<engine::Text>();
        days->dayCompleteUI = complete;
        world.EndBatch();
        return days;
    }
};

TEST_F(DayCycleTest, LastDayRollsOverToTheNextRestaurantAndEmptiesTheWallet) {
    // Day indexes start at 0, so 2 is the third and last day of R1. The saved progress is written
    // before the manager is built, so it is there when the manager starts.
    engine::Prefs::SetInt("currDayIdx", 2);
    engine::Prefs::SetInt("currRestaurantIdx", 3);  // 3 mod 2: the second restaurant
    engine::Prefs::SetInt("CoinCount", 55);
    DayManager* days = BuildDays({1, 3});
    Frame();
    EXPECT_EQ(days->titleText->text, "R1");
    EXPECT_EQ(days->GetCurrDayNumCustomers(), 2);
    days->ReportCustomerServed();
    EXPECT_EQ(engine::Prefs::GetInt("currCustomersServed", 0), 1);
    days->ReportCustomerServed();
    EXPECT_EQ(days->dayCompleteUI->titleText->text, "Restaurant Complete");
    EXPECT_EQ(engine::Prefs::GetInt("currDayIdx", -1), 0);
    // The saved restaurant index keeps growing and is wrapped only on lookup: 4 mod 2 would pick
    // the first restaurant again.
    EXPECT_EQ(engine::Prefs::GetInt("currRestaurantIdx", -1), 4);
    EXPECT_EQ(engine::Prefs::GetInt("currCustomersServed", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("CoinCount", -1), 0);
    // A guest served while the panel is up does not count toward the next day.
    days->ReportCustomerServed();
    EXPECT_EQ(engine::Prefs::GetInt("currCustomersServed", -1), 0);

    days->NextDay();
    // Registering the scene after NextDay works because the load is delayed; 0.6 seconds is enough
    // to reach it.
    world.RegisterScene("SampleScene", [](engine::World&, engine::Scene&) { return engine::LoadResult{}; });
    world.Advance(0.6f);
    EXPECT_EQ(world.activeSceneName(), "SampleScene");
}

TEST_F(DayCycleTest, MidRestaurantDayAdvancesTheDayOnly) {
    DayManager* days = BuildDays({3});
    Frame();
    days->ReportCustomerServed();
    days->ReportCustomerServed();
    // The title counts days from 1 while the saved index counts from 0, so finishing index 0 reads
    // as Day 1 and stores 1.
    EXPECT_EQ(days->dayCompleteUI->titleText->text, "Day 1 Complete");
    EXPECT_EQ(engine::Prefs::GetInt("currDayIdx", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("currRestaurantIdx", -1), 0);
}

// The value is the first argument less one over the second less one: 2 of 3 gives 1/2 and 2 of 4
// gives 1/3, where integer division would give 0. A total of 1 would divide by zero and a total of
// 0 by a negative number, so both give 1.
TEST(DayCompleteUISlider, UsesRealDivisionAndShowsOneForASingleDay) {
    EXPECT_FLOAT_EQ(DayCompleteUI::SliderValue(2, 3), 0.5f);
    EXPECT_FLOAT_EQ(DayCompleteUI::SliderValue(2, 4), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(DayCompleteUI::SliderValue(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(DayCompleteUI::SliderValue(1, 0), 1.0f);
}

}  // namespace
