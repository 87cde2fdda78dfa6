// Level choice, build, start report, play-time clock and level finish.
#include <unistd.h>

#include <filesystem>

#include "FlowFixture.h"
#include "engine/core/Log.h"
#include "flow/SaveKeys.h"
#include "ui/TextLabel.h"
#include "world/LevelGenerator.h"

namespace {

// Five authored names make 5 the first index past the list, and three looping names make the
// rotation wrap every three levels: 5 gives P0, 7 gives P2 and 8 gives P0 again.
const std::vector<std::string> kAuthored = {"A0", "A1", "A2", "A3", "A4"};
const std::vector<std::string> kLooping = {"P0", "P1", "P2"};

// Below the authored count the level number is a plain index. Past it, the looping list is read at
// (n - authored count) % looping count. Without a looping list the last authored name repeats, and
// a negative number falls back to the first. ChooseTemplate is static, so the table needs no world
// and no stored level.
TEST(LevelChoice, AuthoredThenLoopingThenLastAuthored) {
    struct Case {
        std::vector<std::string> looping;
        int n;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {kLooping, 0, "A0"}, {kLooping, 4, "A4"}, {kLooping, 5, "P0"}, {kLooping, 7, "P2"},
        {kLooping, 8, "P0"}, {kLooping, 1000, "P2"},  // (1000 - 5) % 3 = 2
        {{}, 5, "A4"},       {{}, 42, "A4"},       {kLooping, -3, "A0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.n));
        EXPECT_EQ(LevelManager::ChooseTemplate(kAuthored, c.looping, c.n).value_or("<none>"), c.expected);
    }
    // With nothing authored the offset is zero, so level 0 already takes looping entry (0 - 0) % 3
    // = 0. With both lists empty the result has no value at all.
    EXPECT_EQ(LevelManager::ChooseTemplate({}, kLooping, 0).value_or("<none>"), "P0");
    EXPECT_FALSE(LevelManager::ChooseTemplate({}, {}, 0).has_value());
}

// The scene load itself builds the level, so templates must be registered and "levelNumber" stored
// before LoadRestaurant is called. The callback passed to it fills in the manager's lists before
// the level is chosen.
class LevelManagerTest : public FlowTest {
protected:
    void AuthorAll() {
        for (const auto& n : kAuthored) AuthorLevel(world, n, {});
        for (const auto& n : kLooping) AuthorLevel(world, n, {});
    }
    // Fills just the third pair of lists, the pair read while the shorter-onboarding switch is
    // off. It is static, so it can be passed directly as the configuration callback.
    static void UseLists(LevelManager& lm) {
        lm.levelPrefabs3 = kAuthored;
        lm.loopingLevelPrefabs3 = kLooping;
    }
};

// Level 7 lies two past the five authored names, so (7 - 5) % 3 = 2 selects P2. No frame is
// stepped: the level and the static Level::CurrentLevel must be in place as soon as the load
// returns.
TEST_F(LevelManagerTest, BuildsTheChosenTemplateWithItsLabelBeforeOtherComponentsRun) {
    AuthorAll();
    engine::Prefs::SetInt("levelNumber", 7);
    LevelManager* lm = LoadRestaurant(UseLists);
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(lm->currLevel);
    EXPECT_EQ(lm->currLevel->sceneObject().name(), "P2(Clone)");
    EXPECT_EQ(Level::CurrentLevel.Get(), lm->currLevel.Get());
    EXPECT_EQ(lm->LevelNumber(), 7);
}

TEST_F(LevelManagerTest, LevelLabelShowsTheOneBasedNumber) {
    // The template is registered under "Levels/", while the manager's list holds the bare name;
    // the manager adds the prefix when it looks the template up.
    world.RegisterTemplate("Levels/Labelled", [](engine::World& w, engine::SceneObject& root) {
        auto* level = root.AddComponent<Level>();
        level->levelText = w.CreateObject("Label", &root.transform())->AddComponent<TextLabel>();
        return engine::LoadResult{};
    });
    // The stored number counts from zero: 2 selects the third list entry, and the label shows 2 +
    // 1 = 3. "A" and "B" have no templates, so picking the wrong index would leave no level to
    // check.
    engine::Prefs::SetInt("levelNumber", 2);
    LevelManager* lm = LoadRestaurant([](LevelManager& m) { m.levelPrefabs3 = {"A", "B", "Labelled"}; });
    ASSERT_TRUE(lm->currLevel && lm->currLevel->levelText);
    EXPECT_EQ(lm->currLevel->levelText->text, "第3关");
    // The label is the copy's, not the template's.
    EXPECT_TRUE(lm->currLevel->levelText->transform().IsChildOf(lm->currLevel->transform()));
}

TEST_F(LevelManagerTest, ShorterOnboardingCohortPicksTheSecondLists) {
    AuthorLevel(world, "Short", {});
    AuthorLevel(world, "Town", {});
    // Both lists are filled with different names, so the name of the built level tells which one
    // was read. The switch must be set before the load, because the choice is made during it.
    ABTestManager::TestingShorterOnboardingLevel = true;
    LevelManager* lm = LoadRestaurant([](LevelManager& m) {
        m.levelPrefabs2 = {"Short"};
        m.levelPrefabs3 = {"Town"};
    });
    ASSERT_TRUE(lm->currLevel);
    EXPECT_EQ(lm->currLevel->sceneObject().name(), "Short(Clone)");
}

// Level 5 is the first index past the authored list. With genLevels on, the generator's template
// wins there over the looping list, which would have given P0.
TEST_F(LevelManagerTest, PastTheAuthoredListTheGeneratorBuildsWhenSwitchedOn) {
    AuthorAll();
    world.RegisterTemplate("Gen/T", [](engine::World&, engine::SceneObject& root) {
        root.AddComponent<Level>()->generatedLevel = true;
        return engine::LoadResult{};
    });
    engine::Prefs::SetInt("levelNumber", 5);
    LevelManager* lm = LoadRestaurant([this](LevelManager& m) {
        UseLists(m);
        m.genLevels = true;
        auto* gen = world.CreateObject("Generator")->AddComponent<LevelGenerator>();
        // The generator holds loaded templates, not names, so "Gen/T" is loaded here in the
        // callback and handed over before the manager builds its level.
        gen->levelTemplates.emplace_back(world.LoadTemplate("Gen/T"));
        m.levelGenerator = gen;
    });
    ASSERT_TRUE(lm->currLevel);
    EXPECT_EQ(lm->currLevel->sceneObject().name(), "T(Clone)");
    EXPECT_TRUE(lm->currLevel->generatedLevel);

    // Inside the authored list the generator is not asked.
    engine::Prefs::SetInt("levelNumber", 4);
    // Index 4 is the last of the five authored entries. This manager has the switch on but gets no
    // generator, so building A4 shows that the authored list is enough by itself.
    lm = LoadRestaurant([](LevelManager& m) {
        UseLists(m);
        m.genLevels = true;
    });
    ASSERT_TRUE(lm->currLevel);
    EXPECT_EQ(lm->currLevel->sceneObject().name(), "A4(Clone)");
}

// Both failures leave currLevel empty and log a single line. Each block has its own log capture,
// so the counts do not mix, and the three frames afterwards check that the manager keeps running
// without a level.
TEST_F(LevelManagerTest, EmptyListsOrAMissingTemplateLogOneLineAndBuildNothing) {
    {
        engine::Log::Capture log;
        LevelManager* lm = LoadRestaurant([](LevelManager&) {});
        EXPECT_FALSE(lm->currLevel);
        EXPECT_EQ(log.Count("levelPrefabs3 and loopingLevelPrefabs3 are both empty"), 1);
        Frame(3);
    }
    {
        engine::Log::Capture log;
        LevelManager* lm = LoadRestaurant([](LevelManager& m) { m.levelPrefabs3 = {"Nowhere"}; });
        EXPECT_FALSE(lm->currLevel);
        EXPECT_EQ(log.Count("'Nowhere'"), 1);
        Frame(3);
    }
}

// One entry, "Missing", has no template. The third pair has just a looping list and is still
// accepted, because a pair counts as a problem when both of its lists are empty.
TEST_F(LevelManagerTest, ListCheckNamesEveryListPairAndNameThatBuildsNoLevel) {
    AuthorLevel(world, "A0", {});
    auto* lm = world.CreateObject("LM");
    lm->SetActive(false);  // a configuration to inspect, not a running manager
    auto* m = lm->AddComponent<LevelManager>();
    m->levelPrefabs = {"A0"};
    m->levelPrefabs2 = {"A0", "Missing"};
    m->loopingLevelPrefabs3 = {"A0"};
    const auto problems = m->FindListProblems(world);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "no template at 'Levels/Missing'");

    // Emptying the first authored list leaves that pair without any name, which adds a second
    // problem next to the missing template.
    m->levelPrefabs.clear();
    EXPECT_EQ(m->FindListProblems(world).size(), 2u);
}

// The mark "started0" separates a first start from a repeat. The first load finds no mark, so it
// reports the start, sets the mark and empties the wallet of its 50 coins. The second load finds
// the mark, sends no report and leaves the 30 earned coins alone.
TEST_F(LevelManagerTest, FirstStartReportsOnceAndEmptiesTheWallet) {
    AuthorAll();
    engine::Prefs::SetInt("CoinCount", 50);
    LoadRestaurant(UseLists);
    Frame();
    EXPECT_EQ(services.kit->Calls().Count("GameStarted"), 1);
    EXPECT_EQ(services.kit->Calls().Last("GameStarted")->ToString(), "GameStarted(0)");
    EXPECT_EQ(engine::Prefs::GetInt("started0"), 1);
    EXPECT_TRUE(LevelManager::Instance->firstLevelPlay);
    EXPECT_EQ(CoinCount::Instance->Count(), 0);

    // Coins earned, then the restaurant loads again (a restart or a return from the town).
    CoinCount::Instance->AddCoins(30);
    LoadRestaurant(UseLists);
    Frame();
    EXPECT_EQ(services.kit->Calls().Count("GameStarted"), 1);
    EXPECT_FALSE(LevelManager::Instance->firstLevelPlay);
    EXPECT_EQ(CoinCount::Instance->Count(), 30);
}

TEST_F(LevelManagerTest, NextLevelReportsInOrderAndAdvances) {
    AuthorAll();
    // A non-zero value is stored beforehand so that the zero read after NextLevel shows it was
    // cleared.
    engine::Prefs::SetInt("LevelGeneratorSavedLevel", 1);
    LevelManager* lm = LoadRestaurant([this](LevelManager& m) {
        UseLists(m);
        m.levelGenerator = world.CreateObject("Generator")->AddComponent<LevelGenerator>();
    });
    Frame();
    CoinCount::Instance->AddCoins(40);
    // The fraction is dropped in the reports, so 12.9 is sent as 12, while the clock itself keeps
    // 12.9.
    lm->playTime = 12.9f;
    // Clearing the log removes the start report, so the comparison below covers just the calls
    // made by NextLevel, in their exact order.
    services.log->Clear();
    lm->NextLevel();

    EXPECT_EQ(services.log->Lines(), (std::vector<std::string>{"GameFinished(true, 12, 0)", "LevelFinish(L_0, )",
                                                               "CustomEvent(self_InGame, {level=0, time=12})"}));
    EXPECT_EQ(engine::Prefs::GetInt("levelNumber"), 1);
    EXPECT_EQ(lm->LevelNumber(), 1);
    EXPECT_EQ(CoinCount::Instance->Count(), 0);
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("CoinCount", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("LevelGeneratorSavedLevel"), 0);

    // The clock stops: no more play time, no more saves.
    const float stored = engine::Prefs::GetFloat("playtime0");
    Frame(90);
    EXPECT_FLOAT_EQ(lm->playTime, 12.9f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("playtime0"), stored);
    // The old level stays until a scene load builds the next one.
    EXPECT_TRUE(lm->currLevel);
}

// The cap applies to the channel's event alone: 7200 seconds reach the kit unchanged, while the
// channel receives 1800.
TEST_F(LevelManagerTest, PlayTimeReportedToTheChannelIsCappedAtHalfAnHour) {
    AuthorAll();
    LevelManager* lm = LoadRestaurant(UseLists);
    lm->playTime = 7200.0f;
    lm->NextLevel();
    EXPECT_EQ(services.kit->Calls().Last("GameFinished")->ToString(), "GameFinished(true, 7200, 0)");
    EXPECT_EQ(services.channel->Calls().Last("CustomEvent")->ToString(),
              "CustomEvent(self_InGame, {level=0, time=1800})");
}

// Storing the number does not rebuild the running level, so A0 stays in place. The next load reads
// 6 and picks (6 - 5) % 3 = 1, which is P1.
TEST_F(LevelManagerTest, SetLevelStoresAtOnceAndTakesEffectAtTheNextLoad) {
    AuthorAll();
    LevelManager* lm = LoadRestaurant(UseLists);
    lm->SetLevel(6);
    EXPECT_EQ(engine::Prefs::GetInt("levelNumber"), 6);
    EXPECT_EQ(lm->currLevel->sceneObject().name(), "A0(Clone)");
    lm = LoadRestaurant(UseLists);
    EXPECT_EQ(lm->currLevel->sceneObject().name(), "P1(Clone)");
}

// A real store on disk: the play time and the start mark survive the process.
TEST(LevelManagerRestart, PlayTimeSurvivesARestartLaggingAtMostASecond) {
    // The process id in the directory name keeps test processes running at the same time out of
    // each other's store.
    const auto dir = std::filesystem::temp_directory_path() / ("flow-playtime-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.db";
    // One call plays the part of one process: statics are reset, the store is opened from the same
    // file, a world runs for the given seconds, and everything is torn down again. Only the file
    // carries state from one call to the next.
    auto runOnce = [&](float seconds, float& playTimeAtStart, int& startReports) {
        ResetGameStatics();
        engine::PreferenceStore store(file);
        engine::Prefs::SetStore(&store);
        // The services are declared outside the world's block because the start reports are
        // counted after the world is gone.
        ScriptedServices services;
        {
            engine::World world;
            AuthorLevel(world, "L", {});
            world.RegisterScene("SampleScene", [](engine::World& w, engine::Scene&) {
                w.CreateObject("LM")->AddComponent<LevelManager>()->levelPrefabs3 = {"L"};
                return engine::LoadResult{};
            });
            EXPECT_TRUE(world.LoadSceneNow("SampleScene").ok);
            // Read before time advances, so it is the value restored from disk and not one that
            // already includes this run.
            playTimeAtStart = LevelManager::Instance->playTime;
            world.Advance(seconds);
        }
        startReports = services.kit->Calls().Count("GameStarted");
        // The store is a local object, so Prefs must let go of its address before the lambda
        // returns.
        engine::Prefs::SetStore(nullptr);
    };

    float atStart = -1;
    int reports = 0;
    runOnce(10.5f, atStart, reports);
    EXPECT_FLOAT_EQ(atStart, 0.0f);
    EXPECT_EQ(reports, 1);

    runOnce(0.0f, atStart, reports);
    EXPECT_EQ(reports, 0);  // "started0" was already on disk
    // Saves come about once a second, so up to the last second of a run can be lost. The extra 0.1
    // leaves room for the frame step: after 10.5 s the restored value lies between 9.4 and 10.5.
    EXPECT_GT(atStart, 10.5f - 1.1f);
    EXPECT_LE(atStart, 10.5f);

    const float before = atStart;
    runOnce(3.0f, atStart, reports);
    EXPECT_FLOAT_EQ(atStart, before);  // nothing was saved in a run of 0 s
    runOnce(0.0f, atStart, reports);
    // The third run began at the earlier saved value and added three seconds, so the same lag of
    // up to a second is measured from that sum.
    EXPECT_GT(atStart, before + 3.0f - 1.1f);
    EXPECT_LE(atStart, before + 3.0f);

    ResetGameStatics();
    std::filesystem::remove_all(dir);
}

}  // namespace
