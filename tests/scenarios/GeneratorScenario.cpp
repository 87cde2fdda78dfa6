// Levels past the authored ones, generated from the shipped templates: rebuilt identically after a restart, drawn
// afresh for the next level, and played to the end by the bot.
#include "tests/scenarios/Scenario.h"

#include <cstdio>
#include <string>
#include <vector>

#include "dining/Table.h"
#include "economy/UnlockArea.h"
#include "app/autoplay/RestaurantBot.h"
#include "app/game/AutoplayBot.h"
#include "engine/prefs/Prefs.h"
#include "engine/view/MeshRenderer.h"
#include "flow/Level.h"
#include "flow/LevelCompleteArea.h"
#include "flow/LevelManager.h"
#include "flow/LevelTemplate.h"
#include "items/Food.h"
#include "items/Stack.h"
#include "kitchen/Cooker.h"
#include "kitchen/Truck.h"
#include "player/MainPlayer.h"

namespace {

std::string Where(engine::SceneObject& o) {
    const engine::Vector3 p = o.transform().position();
    char buf[64];
    std::snprintf(buf, sizeof buf, " at %.2f,%.2f", p.x, p.z);
    return o.name() + buf;
}

class GeneratorScenario : public Scenario {
protected:
    // What a player sees of the restaurant, one line per piece: room, stations, tables, trucks, floors and the
    // price of every pad.
    std::vector<std::string> Describe() {
        std::vector<std::string> out;
        Level* level = CurrentLevel();
        if (!level) return {"no level"};
        out.push_back("room " + level->sceneObject().name());
        for (auto& c : level->cookerParents) out.push_back("station " + Where(*c));
        for (auto& c : level->cookers)
            if (c && c->GetFood()) out.push_back("cooks " + std::to_string(static_cast<int>(c->GetFood()->foodType)));
        for (auto& d : level->drinkMachinesParents) out.push_back("drinks " + Where(*d));
        for (auto& t : level->tables) out.push_back("table " + Where(t->transform().parent()->sceneObject()));
        for (auto& t : level->trucks) out.push_back("truck " + t->sceneObject().name());
        if (auto* lt = level->GetComponent<LevelTemplate>())
            for (const auto* list : {&lt->diningFloorMRs, &lt->kitchenFloorMRs})
                for (auto& f : *list) {
                    const engine::Color c = f->GetComponent<engine::MeshRenderer>()->color();
                    char buf[64];
                    std::snprintf(buf, sizeof buf, "floor %s %.3f,%.3f,%.3f", f->name().c_str(), c.r, c.g, c.b);
                    out.emplace_back(buf);
                }
        for (UnlockArea* a : All<UnlockArea>(true)) out.push_back("pad " + a->sceneObject().name() + " " +
                                                                  std::to_string(a->cost));
        return out;
    }
};

TEST_F(GeneratorScenario, AGeneratedLevelIsRebuiltIdenticallyAfterARestart) {
    for (int n : {3, 4, 5}) {
        SCOPED_TRACE(n);
        Start(n);
        Frames(3);
        ASSERT_NE(CurrentLevel(), nullptr);
        EXPECT_TRUE(CurrentLevel()->generatedLevel);
        EXPECT_EQ(engine::Prefs::GetInt("LevelGeneratorSavedLevel", 0), 1);
        const std::string cookers = engine::Prefs::GetString("currCookerPrefabsIdxs", "");
        const std::vector<std::string> first = Describe();
        EXPECT_GE(CurrentLevel()->cookerParents.size(), 2u);
        EXPECT_GE(CurrentLevel()->tables.size(), 6u);
        EXPECT_EQ(CurrentLevel()->trucks.size(), CurrentLevel()->cookerParents.size());

        Restart();
        Frames(3);
        EXPECT_EQ(Describe(), first);
        EXPECT_EQ(engine::Prefs::GetString("currCookerPrefabsIdxs", ""), cookers);
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        dataDir.clear();
    }
}

TEST_F(GeneratorScenario, TheNextLevelIsDrawnAfreshAfterTheOneBeforeIsFinished) {
    // Level 4 played to its end, the game closed in the town and opened again: level 5 is a new restaurant.
    Start(4);
    Frames(3);
    const std::vector<std::string> four = Describe();
    ASSERT_NE(LevelManager::Instance.Get(), nullptr);
    LevelManager::Instance->NextLevel();
    EXPECT_EQ(engine::Prefs::GetInt("LevelGeneratorSavedLevel", 1), 0);
    Restart();
    Frames(3);
    ASSERT_EQ(LevelManager::Instance->LevelNumber(), 5);
    const std::vector<std::string> five = Describe();
    EXPECT_NE(five, four);
    // Not just another floor colour: the stations or the tables differ.
    auto pieces = [](const std::vector<std::string>& d) {
        std::vector<std::string> out;
        for (const auto& line : d)
            if (line.rfind("station", 0) == 0 || line.rfind("table", 0) == 0 || line.rfind("room", 0) == 0)
                out.push_back(line);
        return out;
    };
    EXPECT_NE(pieces(five), pieces(four));
}

TEST_F(GeneratorScenario, EachLoadIsAFewStepsFromTheDropOffToTheRawTray) {
    // A person feeds a cooker many times a level: from the truck's drop-off to the cooker's raw tray must be a
    // short walk with no machine to go round.
    Start(3);
    Frames(3);
    Level* level = CurrentLevel();
    ASSERT_NE(level, nullptr);
    // Both stations open: every pad paid as it shows, the second cooker's coming with the progression.
    auto open = [&] {
        size_t n = 0;
        for (auto& c : level->cookers) n += c && c->sceneObject().activeInHierarchy();
        return n;
    };
    for (int round = 0; round < 30 && open() < level->cookerParents.size(); ++round) {
        for (UnlockArea* pad : All<UnlockArea>())
            if (!pad->IsUnlocked() && pad != level->levelCompleteArea->unlockArea.Get())
                pad->AddCoins(pad->GetAmountLeft());
        Seconds(0.2f);
    }
    int walks = 0;
    for (auto& t : level->trucks)
        for (auto& c : level->cookers) {
            if (!t || !c || !c->sceneObject().activeInHierarchy() || !(c->rawItemPrefab == t->rawItemPrefab))
                continue;
            SCOPED_TRACE(c->sceneObject().name());
            const engine::Vector3 drop = t->unloadedRawStack->transform().parent()->position();
            const engine::Vector3 raw = c->rawStack->transform().parent()->position();
            PlaceCook({drop.x, 0, drop.z});
            Frames(2);
            // At the speed the paid pads gave the cook, the few straight steps take about a third of a second,
            // the way round the cooker twice that.
            const double t0 = world().time().time;
            EXPECT_TRUE(WalkTo({raw.x, 0, raw.z}, 5.0f, 0.6f));
            EXPECT_LE(world().time().time - t0, 0.5) << "the way from the drop-off goes round the cooker";
            ++walks;
        }
    EXPECT_EQ(walks, static_cast<int>(level->trucks.size()));
}

TEST_F(GeneratorScenario, TheBotFinishesAGeneratedLevelInAPersonsTime) {
    // The bot plays as a finger would: it drags the joystick from one spot of the screen, wherever the cook is, so
    // a floor label that took touches there would stop the cook for good.
    Start(3);
    auto bot = app::MakeRestaurantBot();
    ASSERT_TRUE(PlayUntil(*bot, [] { return engine::Prefs::GetInt("levelNumber", 0) == 4; }, 20 * 60))
        << "the generated level was not finished in 20 minutes";
    const float playTime = engine::Prefs::GetFloat("playtime3", 0);
    EXPECT_GE(playTime, 5 * 60);
    EXPECT_LE(playTime, 15 * 60);
}

}  // namespace
