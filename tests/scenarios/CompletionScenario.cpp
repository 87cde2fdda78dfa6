// The end of a restaurant as a player meets it: the completion pad and its place in the reveal order, the doors,
// the complete screen, the walk out and the town, with and without the star meter.
#include "tests/scenarios/Scenario.h"

#include <cmath>
#include <string>
#include <vector>

#include "economy/CostCanvas.h"
#include "economy/UnlockArea.h"
#include "economy/UpgradeGroup.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "flow/Level.h"
#include "flow/LevelCompleteArea.h"
#include "flow/SaveKeys.h"
#include "player/MainPlayer.h"

namespace {

using engine::Vector3;

class CompletionScenario : public Scenario {
protected:
    UnlockArea* Pad(const std::string& name) {
        engine::SceneObject* o = LevelChild("Progression/" + name);
        return o ? o->GetComponent<UnlockArea>() : nullptr;
    }

    LevelCompleteArea* Area() {
        Level* level = CurrentLevel();
        return level ? level->levelCompleteArea.Get() : nullptr;
    }

    // A player can pay the completion pad: it stands in the room, shows its price and takes a cook.
    bool CompletionPayable() {
        LevelCompleteArea* area = Area();
        UnlockArea* pad = area ? area->unlockArea.Get() : nullptr;
        if (!pad || !pad->sceneObject().activeInHierarchy() || pad->IsUnlocked()) return false;
        auto* zone = pad->GetComponent<engine::Collider>();
        engine::SceneObject* label = pad->costCanvas ? &pad->costCanvas->sceneObject() : nullptr;
        return zone && zone->enabled() && label && label->activeInHierarchy();
    }

    Vector3 ZoneCenter(engine::SceneObject& o) {
        Vector3 local{};
        if (auto* c = o.GetComponent<engine::Collider>()) local = c->center;
        Vector3 p = o.transform().TransformPoint(local);
        p.y = 0;
        return p;
    }

    // Walks onto a pad and stands there until it is bought.
    bool Buy(UnlockArea& pad) {
        if (!WalkTo(ZoneCenter(pad.sceneObject()), 30, 0.4f)) return false;
        return RunUntil([&] { return pad.IsUnlocked(); }, 20);
    }

    // The way out: from the completion pad through the middle of the doors, `beyond` metres past them.
    Vector3 Outside(float beyond) {
        LevelCompleteArea* area = Area();
        const Vector3 mid = (area->leftDoor.Get()->position() + area->rightDoor.Get()->position()) * 0.5f;
        Vector3 out = mid - area->unlockArea->transform().position();
        out.y = 0;
        return mid + out.normalized() * beyond;
    }

    // How far the cook is past the doors, along the way out (negative: still inside).
    float PastTheDoors() {
        LevelCompleteArea* area = Area();
        const Vector3 mid = (area->leftDoor.Get()->position() + area->rightDoor.Get()->position()) * 0.5f;
        Vector3 out = mid - area->unlockArea->transform().position();
        out.y = 0;
        Vector3 d = Cook()->transform().position() - mid;
        d.y = 0;
        return Vector3::Dot(d, out.normalized());
    }

    engine::SceneObject* Screen() {
        LevelCompleteArea* area = Area();
        return area ? area->completeLevel.Get() : nullptr;
    }

    // Every progression pad bought, so only the end of the level is left; the wallet holds `coins`.
    Boot AllBought(int coins) {
        Boot b;
        for (const std::string& name : RevealOrder()) b.ints[SaveKeys::LevelKey(0, name, "unlocked")] = 1;
        b.ints[SaveKeys::Coins] = coins;
        return b;
    }

    // From the complete screen: the continue button, the walk out of the doors and the town.
    void ContinueIntoTown() {
        engine::SceneObject* button = Find("ContinueButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << "the complete screen shows no continue button";
        ASSERT_TRUE(TapObject(*button));
        const float before = PastTheDoors();
        Seconds(2);
        EXPECT_GT(PastTheDoors(), std::max(before, 0.0f) + 2.0f) << "after continue the cook does not walk out of the doors";
        ASSERT_TRUE(RunUntil([this] { return world().activeSceneName() == "TownScene"; }, 5))
            << "continue did not open the town";
        EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::LevelNumber, 0), 1);
    }
};

TEST_F(CompletionScenario, TheCompletionPadOpensWithTheLastTableFreshAndAfterARestart) {
    Start();
    const std::vector<std::string> order = RevealOrder();
    ASSERT_FALSE(order.empty());
    int lastTable = -1;
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
        if (order[i].rfind("Table", 0) == 0) lastTable = i;
    ASSERT_GT(lastTable, 0);
    const std::string last = order[lastTable], previous = order[lastTable - 1];

    // Everything bought up to the pad before the last table; enough coins for the rest.
    Boot b;
    for (int i = 0; i < lastTable - 1; ++i) b.ints[SaveKeys::LevelKey(0, order[i], "unlocked")] = 1;
    b.ints[SaveKeys::Coins] = 2000;
    Restart(b);
    Seconds(1);
    EXPECT_FALSE(CompletionPayable()) << "with two tables left";

    // Buying the pad before it reveals the last table's pad during play: the end is not open yet.
    UnlockArea* prev = Pad(previous);
    ASSERT_NE(prev, nullptr);
    ASSERT_TRUE(Buy(*prev)) << previous;
    Seconds(1);
    UnlockArea* lastPad = Pad(last);
    ASSERT_NE(lastPad, nullptr);
    EXPECT_TRUE(lastPad->sceneObject().activeInHierarchy() && !lastPad->IsUnlocked());
    EXPECT_FALSE(CompletionPayable()) << "the completion pad is open while " << last << " is still for sale";

    Restart();
    Seconds(1);
    EXPECT_FALSE(CompletionPayable()) << "after a restart the completion pad is open while " << last
                                      << " is still for sale";

    // Buying the last table opens it, and it stays open after a restart.
    lastPad = Pad(last);
    ASSERT_NE(lastPad, nullptr);
    ASSERT_TRUE(Buy(*lastPad)) << last;
    Seconds(1);
    EXPECT_TRUE(CompletionPayable()) << "buying " << last << " did not open the completion pad";
    Restart();
    Seconds(1);
    EXPECT_TRUE(CompletionPayable()) << "after a restart";
}

TEST_F(CompletionScenario, PayingTheCompletionPadShowsTheScreenAndTheCookWalksOutIntoTown) {
    Start();
    Restart(AllBought(1000));
    Seconds(1);
    ASSERT_TRUE(CompletionPayable());
    UnlockArea* pad = Area()->unlockArea.Get();
    ASSERT_TRUE(WalkTo(ZoneCenter(pad->sceneObject()), 30, 0.4f));
    ASSERT_TRUE(RunUntil([&] { return Screen() && Screen()->activeInHierarchy(); }, 20))
        << "paying the completion pad did not show the complete screen";
    Seconds(1);
    EXPECT_TRUE(Area()->doorsOpened);
    ContinueIntoTown();
}

TEST_F(CompletionScenario, InStarModeTheFirstStarOpensTheDoorsAndWalkingThroughThemFinishes) {
    // Six of the level's ten stars earned: the meter shows its first star as the level opens.
    Boot b;
    b.flags = {"--kit.cohort=Stars"};
    b.ints[SaveKeys::LevelStars(0)] = 6;
    Start(b);
    ASSERT_NE(Area(), nullptr);
    Seconds(3);
    EXPECT_TRUE(Area()->doorsOpened) << "the first star did not open the doors";
    ASSERT_NE(Screen(), nullptr);
    EXPECT_FALSE(Screen()->activeInHierarchy()) << "the level finished with the cook still inside";
    EXPECT_LT(PastTheDoors(), 0.0f);

    // Out through the doorway; the screen takes the finger's joystick away as it shows.
    WalkTo(Outside(2.5f), 30, 0.5f);
    ASSERT_TRUE(RunUntil([this] { return Screen()->activeInHierarchy(); }, 2))
        << "walking out through the doors did not show the complete screen";
    EXPECT_GT(PastTheDoors(), 0.0f) << "the screen showed before the cook was through the doors";
    Seconds(1);
    ContinueIntoTown();
}

TEST_F(CompletionScenario, InStarModeClosedDoorsDoNotFinishTheLevel) {
    Boot b;
    b.flags = {"--kit.cohort=Stars"};
    Start(b);
    Seconds(2);
    ASSERT_FALSE(Area()->doorsOpened);
    // Round the closed doors and out: no star, no end.
    WalkTo(Outside(2.5f), 30, 0.5f);
    Seconds(1);
    EXPECT_FALSE(Screen()->activeInHierarchy());
}

}  // namespace
