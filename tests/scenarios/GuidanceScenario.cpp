// What shows a new player the way in the shipped restaurant: the first level's tutorial and its pointer, the hire
// and station prompts, the trash prompt and the completion prompt, and a novice who only follows the pointer.
#include "tests/scenarios/Scenario.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dining/CustomerManager.h"
#include "dining/Table.h"
#include "dining/TableVIP.h"
#include "economy/CostCanvas.h"
#include "economy/UnlockArea.h"
#include "economy/Upgradable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SmoothFollow.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/view/Camera.h"
#include "flow/CoinCount.h"
#include "flow/CompleteHelper.h"
#include "flow/Level.h"
#include "flow/LevelCompleteArea.h"
#include "flow/SaveKeys.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/CookerHelper.h"
#include "kitchen/TrashHelper.h"
#include "kitchen/UnloaderHelper.h"
#include "kitchen/WaiterHelper.h"
#include "player/MainPlayer.h"
#include "player/Player.h"
#include "player/PlayerHelperArrow.h"
#include "tutorial/TutArrow.h"
#include "tutorial/Tutorial.h"
#include "tutorial/ViewTarget.h"

namespace {

using engine::Vector3;

const char* const kTutorialKey = "tutorialLevel1Shown";
constexpr int kSteps = 10;

// Level 1's pads in their reveal order.
const std::vector<std::string> kRevealOrder = {"BurgerUnlock", "Table1Unlock", "Table2Unlock", "FriesUnlock",
                                               "DrinkUnlock", "UnloaderHire", "Table3Unlock", "WaiterHire",
                                               "Table4Unlock", "Table5Unlock", "Table6Unlock"};

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class GuidanceScenario : public Scenario {
protected:
    // A save that bought the first `n` pads and finished the tutorial, with `coins` in the wallet.
    static Boot Bought(size_t n, int coins) {
        Boot b;
        for (size_t i = 0; i < n && i < kRevealOrder.size(); ++i) b.ints["LVL0" + kRevealOrder[i] + "unlocked"] = 1;
        b.ints["CoinCount"] = coins;
        b.ints["started0"] = 1;  // not the level's first start, which empties the wallet
        b.ints[kTutorialKey] = 1;
        b.ints[std::string(kTutorialKey) + Tutorial::StepKeySuffix] = kSteps;
        return b;
    }

    Tutorial* Tut() { return Tutorial::Instance.Get(); }
    int Step() { return Tut() && Tut()->IsRunning() ? Tut()->GetTutIdx() : -1; }
    int StoredStep() { return engine::Prefs::GetInt(std::string(kTutorialKey) + Tutorial::StepKeySuffix, -1); }
    engine::SceneObject* StepObject(int i) { return Find("Level1(Clone)/Tutorial/Step" + std::to_string(i)); }
    engine::SceneObject* Pointer() {
        PlayerHelperArrow* a = PlayerHelperArrow::Instance.Get();
        return a ? &a->sceneObject() : nullptr;
    }
    bool PointerShown() { return Pointer() && Pointer()->activeInHierarchy(); }
    UnlockArea* Pad(const std::string& name) {
        return Get<UnlockArea>("Level1(Clone)/Progression/" + name);
    }
    Vector3 ZoneCenter(engine::SceneObject& o) {
        Vector3 local{};
        if (auto* c = o.GetComponent<engine::Collider>()) local = c->center;
        Vector3 p = o.transform().TransformPoint(local);
        p.y = 0;
        return p;
    }

    // Where a player who only follows the hints walks: the current step's floor arrow, else the step's marker.
    Vector3 NoviceGoal() {
        engine::SceneObject* step = StepObject(Step());
        if (!step) return Cook()->transform().position();
        if (TutArrow* arrow = step->GetComponentInChildren<TutArrow>()) return arrow->transform().position();
        return step->transform().position();
    }

    // The pointer's heading from the cook, on the floor.
    Vector3 PointerHeading() {
        Vector3 f = Pointer()->transform().forward();
        f.y = 0;
        return f.normalized();
    }

    // Half a second toward the hint, as a thumb on the joystick: arrived, wait a moment; held up by a corner,
    // slide off sideways the way a person steers round it.
    void NoviceStep() {
        const Vector3 before = Cook()->transform().position();
        const Vector3 goal = NoviceGoal();
        if (WalkTo(goal, 0.5f, 0.5f)) {
            Frames(5);
            return;
        }
        if (Flat(before, Cook()->transform().position()) > 0.1f) return;
        Vector3 to = goal - before;
        to.y = 0;
        Push(Vector3{to.z, 0, -to.x}.normalized() * (++sidestep_ % 2 ? 1.0f : -1.0f), 0.3f);
    }

    // Follows the hints for up to `seconds` of game time, or until `done`.
    void FollowHints(float seconds, const std::function<bool()>& done) {
        const int end = world().time().frameCount + static_cast<int>(seconds / Dt);
        while (world().time().frameCount < end && !done()) NoviceStep();
    }
    int sidestep_ = 0;

    bool MarkerShown(const std::string& prompt) {
        engine::SceneObject* m = Find("Level1(Clone)/Guidance/" + prompt + "/Marker");
        return m && m->activeInHierarchy();
    }
    Vector3 MarkerAt(const std::string& prompt) {
        return Find("Level1(Clone)/Guidance/" + prompt + "/Marker")->transform().position();
    }
    // The pointer turns toward the prompt's marker (checked from afar, where it shows).
    void ExpectPointerAt(Vector3 target) {
        ASSERT_TRUE(PointerShown());
        Vector3 to = target - Cook()->transform().position();
        to.y = 0;
        EXPECT_GT(Vector3::Dot(PointerHeading(), to.normalized()), 0.99f);
    }
};

// A fresh first level: every step shows its hint and banner, ends on what the player does, and is stored as it
// starts; a restart goes on at the stored step and shows none of the finished steps again.
TEST_F(GuidanceScenario, EachTutorialStepShowsEndsOnItsActionAndARestartGoesOnWhereItStopped) {
    Start(0);
    ASSERT_NE(Tut(), nullptr);
    ASSERT_EQ(Tut(), Get<Tutorial>("Level1(Clone)/Tutorial")) << "the experiment's tutorial runs";
    EXPECT_FALSE(Find("Level1(Clone)/TutorialDefault")->activeSelf());
    ASSERT_EQ(Step(), 0);
    EXPECT_TRUE(FindText("走过去捡起金币")) << "step 0's banner is drawn";
    EXPECT_EQ(engine::Prefs::GetInt(kTutorialKey, 0), 1);

    const std::vector<std::string> banners = {"捡起金币", "解锁烤架和餐桌", "拿起生肉饼", "放到烤架上", "做好的汉堡",
                                              "送到餐桌", "等客人吃完", "客人留下的金币"};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(StoredStep(), step);
        EXPECT_TRUE(StepObject(step)->activeSelf());
        EXPECT_TRUE(FindText(banners[static_cast<size_t>(step)]));
        FollowHints(40, [&] { return Step() != step; });
        ASSERT_EQ(Step(), step + 1);
        EXPECT_FALSE(StepObject(step)->activeSelf());
    }
    // The unlock step bought both pads through their reports.
    EXPECT_TRUE(Pad("BurgerUnlock")->IsUnlocked());
    EXPECT_TRUE(Pad("Table1Unlock")->IsUnlocked());

    // A restart empties the hands: the step that needs the raw food goes back to picking it up.
    Restart();
    ASSERT_EQ(Step(), 2) << "back at the stored step";
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(StepObject(i)->activeSelf()) << "finished step " << i << " shown";
    EXPECT_FALSE(FindText("走过去捡起金币"));
    EXPECT_TRUE(FindText("拿起生肉饼"));
    FollowHints(40, [&] { return Step() != 2; });
    ASSERT_EQ(Step(), 3);

    for (int step = 3; step < 6; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(StoredStep(), step);
        EXPECT_TRUE(FindText(banners[static_cast<size_t>(step)]));
        FollowHints(90, [&] { return Step() != step; });
        ASSERT_EQ(Step(), step + 1);
    }
    // The payment (step 6) puts the cook by the table, inside step 7's arrow (the coins), which ends it at once;
    // step 8 ends as soon as the wallet can pay the grill's upgrade, which the table's coins may already do.
    EXPECT_TRUE(FindText(banners[6]));
    FollowHints(90, [&] { return Step() >= 7; });
    ASSERT_GE(Step(), 7);
    FollowHints(30, [&] { return Step() != 7; });
    ASSERT_GE(Step(), 8);
    if (Step() == 8) {
        EXPECT_FALSE(PointerShown()) << "saving up has no pointer";
        EXPECT_TRUE(FindText("攒钱升级烤架"));
        Restart(Boot{{{"CoinCount", 30}}});
        // A pad takes a cook only from a second after it appears.
        Frames(45);
    }
    ASSERT_EQ(Step(), 9);
    FollowHints(30, [&] { return Step() != 9; });
    EXPECT_EQ(Step(), -1) << "the upgrade finished the tutorial";
    EXPECT_EQ(StoredStep(), kSteps);
    Restart();
    EXPECT_EQ(Step(), -1);
    for (int i = 0; i < kSteps; ++i) EXPECT_FALSE(StepObject(i)->activeSelf());
}

// Stopped after the first of the two unlocks: the bought pad's hint stays hidden, the other one still shows and
// the pointer leads to it.
TEST_F(GuidanceScenario, ARestartInTheUnlockStepKeepsTheBoughtPadsHintHidden) {
    Boot boot;
    boot.ints = {{"LVL0BurgerUnlockunlocked", 1}, {"CoinCount", 8}, {"started0", 1}, {kTutorialKey, 1},
                 {std::string(kTutorialKey) + Tutorial::StepKeySuffix, 1}};
    Start(boot);
    Frames(3);
    ASSERT_EQ(Step(), 1);
    EXPECT_FALSE(Find("Level1(Clone)/Tutorial/Step1/CookerHint")->activeSelf());
    EXPECT_TRUE(Find("Level1(Clone)/Tutorial/Step1/TableHint")->activeSelf());
    // Out of sight of the table, once the camera is back from showing the step.
    PlaceCook({7, 0, 11});
    Frames(120);
    ASSERT_TRUE(PointerShown());
    const Vector3 table = ZoneCenter(Pad("Table1Unlock")->sceneObject());
    Vector3 to = table - Cook()->transform().position();
    to.y = 0;
    EXPECT_GT(Vector3::Dot(PointerHeading(), to.normalized()), 0.99f) << "aimed at the pad still to buy";
    ASSERT_TRUE(WalkTo(table, 20, 0.4f));
    ASSERT_TRUE(RunUntil([&] { return Pad("Table1Unlock")->IsUnlocked(); }, 15))
        << CoinCount::Instance->GetCoins() << " coins, " << Pad("Table1Unlock")->GetAmountLeft() << " left";
    Frames(2);
    EXPECT_GE(Step(), 2) << "the second pad ended the step";
}

// The pointer shows while the step's target is out of view, in front of the camera or behind it, and hides once
// it is well inside.
TEST_F(GuidanceScenario, ThePointerShowsWhileTheStepIsOutOfViewAlsoBehindTheCamera) {
    Start(0);
    ASSERT_EQ(Step(), 0);
    Frames(2);
    EXPECT_FALSE(PointerShown()) << "the coins lie in view at the start";
    PlaceCook({6, 0, 10});
    Frames(60);
    ASSERT_TRUE(PointerShown());
    Vector3 to = NoviceGoal() - Cook()->transform().position();
    to.y = 0;
    EXPECT_GT(Vector3::Dot(PointerHeading(), to.normalized()), 0.99f);

    // Back at the spawn, beside the coins (not among them: that would end the step).
    PlaceCook({-2.5f, 0, 3.0f});
    Frames(60);
    EXPECT_FALSE(PointerShown());
    // Straight behind the camera the target projects mid-screen, but nobody sees it.
    engine::Camera* camera = engine::Camera::main();
    engine::SceneObject* step = StepObject(0);
    const engine::Transform& cam = camera->transform();
    step->transform().SetPosition(cam.position() - cam.forward() * 8 - Vector3::up() * 1);
    const Vector3 v = camera->WorldToViewportPoint(NoviceGoal() + Vector3::up());
    ASSERT_LT(v.z, 0);
    ASSERT_GT(v.x, 0.1f);
    ASSERT_LT(v.x, 0.9f);
    Frames(2);
    EXPECT_TRUE(PointerShown());
}

// Each hire prompt shows once the wallet holds 20 coins and two tables serve, at the pad that sells its worker;
// hiring the worker ends it for good. The station prompt points at the pad of a cooker whose dish is on order.
TEST_F(GuidanceScenario, EachWorkerPromptPointsAtThePadWorthBuying) {
    Start(Bought(5, 40));  // up to the drink machine: the unloader's pad is next
    Frames(5);
    ASSERT_TRUE(MarkerShown("UnloaderPrompt"));
    EXPECT_FALSE(MarkerShown("WaiterPrompt"));
    UnlockArea* unloader = Pad("UnloaderHire");
    EXPECT_LT(Flat(MarkerAt("UnloaderPrompt"), ZoneCenter(unloader->sceneObject())), 0.5f);
    PlaceCook({5, 0, -9});
    Frames(3);
    ExpectPointerAt(MarkerAt("UnloaderPrompt"));
    ASSERT_TRUE(WalkTo(ZoneCenter(unloader->sceneObject()), 20, 0.4f));
    ASSERT_TRUE(RunUntil([&] { return unloader->IsUnlocked(); }, 20));
    Frames(3);
    EXPECT_FALSE(MarkerShown("UnloaderPrompt"));
    EXPECT_EQ(engine::Prefs::GetInt(UnloaderHelper::HiredKey, 0), 1);

    // The next pads up to the waiter's: its prompt takes over.
    Restart(Bought(7, 40));
    Frames(5);
    EXPECT_FALSE(MarkerShown("UnloaderPrompt")) << "hired: never again";
    ASSERT_TRUE(MarkerShown("WaiterPrompt"));
    EXPECT_LT(Flat(MarkerAt("WaiterPrompt"), ZoneCenter(Pad("WaiterHire")->sceneObject())), 0.5f);
    PlaceCook({-5, 0, 9});
    Frames(3);
    ExpectPointerAt(MarkerAt("WaiterPrompt"));
}

TEST_F(GuidanceScenario, TheStationPromptPointsAtTheCookerAnOrderedDishNeeds) {
    // Two tables and only the grill: the second table's guests may order fries, which the locked fryer makes.
    Start(Bought(3, 0));
    ASSERT_TRUE(RunUntil([&] { return MarkerShown("CookerPrompt"); }, 240)) << "no order needed the fryer";
    engine::SceneObject* label = &Pad("FriesUnlock")->costCanvas->sceneObject();
    EXPECT_LT(Flat(MarkerAt("CookerPrompt"), label->transform().position()), 0.1f);
    EXPECT_TRUE(FindText("购置一个烹饪机提供Fries"));
}

// Carrying a full load of dishes nobody ordered while every table is busy: the trash prompt points at the can, and
// standing at the can empties the hands and ends the prompt.
TEST_F(GuidanceScenario, TheTrashPromptAppearsWithADishNobodyOrdered) {
    Start(Bought(2, 0));
    Table* table = CurrentLevel()->tables[0].Get();
    ASSERT_TRUE(RunUntil([&] { return table->hasOrdered && !table->IsOpen(); }, 90)) << "no guest sat down";
    Frames(3);
    EXPECT_FALSE(MarkerShown("TrashPrompt"));
    Stack* hands = Cook()->player->stack.Get();
    engine::SceneObject* slushie = world().LoadTemplate("Items/Slushie");
    ASSERT_NE(slushie, nullptr);
    while (!hands->IsFull())
        ASSERT_TRUE(hands->AddItem(world().Spawn(*slushie, Cook()->transform().position(),
                                                 engine::Quaternion::identity())->GetComponent<StackItem>()));
    Frames(3);
    ASSERT_TRUE(MarkerShown("TrashPrompt"));
    engine::SceneObject* can = Find("Level1(Clone)/GarbageCan");
    EXPECT_LT(Flat(MarkerAt("TrashPrompt"), can->transform().position()), 0.1f);
    ExpectPointerAt(can->transform().position());
    ASSERT_TRUE(WalkTo(can->transform().position(), 20, 0.4f));
    ASSERT_TRUE(RunUntil([&] { return hands->Count() == 0; }, 10)) << "the can took nothing";
    EXPECT_FALSE(MarkerShown("TrashPrompt"));
}

// Every pad bought and the completion pad's price in the wallet: the completion prompt points at the pad, and
// paying it opens the chained doors.
TEST_F(GuidanceScenario, TheCompletionPromptAppearsWhenThePadOpensAndTheChainLetsGo) {
    Boot boot = Bought(kRevealOrder.size(), 300);
    boot.ints["LVL0DriveThruUnlockunlocked"] = 1;
    Start(boot);
    Frames(5);
    LevelCompleteArea* area = CurrentLevel()->levelCompleteArea.Get();
    UnlockArea* pad = area->unlockArea.Get();
    ASSERT_TRUE(MarkerShown("CompletePrompt"));
    EXPECT_TRUE(CompleteHelper::showingCompleteHelper);
    EXPECT_LT(Flat(MarkerAt("CompletePrompt"), pad->transform().position()), 0.5f);
    EXPECT_TRUE(FindText("站在金色地块上完成关卡"));
    ExpectPointerAt(pad->transform().position());
    ASSERT_NE(Find("Level1(Clone)/CompleteArea/Doorway/Chain/Bar"), nullptr);

    ASSERT_TRUE(WalkTo(ZoneCenter(pad->sceneObject()), 30, 0.4f));
    ASSERT_TRUE(RunUntil([&] { return pad->IsUnlocked(); }, 30));
    Frames(5);
    EXPECT_TRUE(area->doorsOpened);
    EXPECT_EQ(Find("Level1(Clone)/CompleteArea/Doorway/Chain/Bar"), nullptr) << "the bar across the doors is gone";
    EXPECT_TRUE(FindText("继续"));
}

// A player who does nothing but walk where the pointer and the floor arrows lead pays the first pad within 20 s of
// the first frame and serves the first table within two minutes.
TEST_F(GuidanceScenario, ANoviceWhoOnlyFollowsThePointerPaysAPadIn20sAndServesATableIn2Minutes) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Boot boot;
        boot.seed = seed;
        Start(boot);
        const int start = world().time().frameCount;
        auto seconds = [&] { return static_cast<float>(world().time().frameCount - start) * Dt; };
        float paid = -1, served = -1;
        UnlockArea* burger = Pad("BurgerUnlock");
        while (seconds() < 150 && served < 0) {
            NoviceStep();
            if (paid < 0 && burger->IsUnlocked()) paid = seconds();
            if (served < 0 && Step() > Tutorial::PayStep) served = seconds();
        }
        EXPECT_GE(paid, 0);
        EXPECT_LE(paid, 20) << "the first pad";
        EXPECT_GE(served, 0);
        EXPECT_LE(served, 120) << "the first table";
        RecordProperty("seed" + std::to_string(seed) + "FirstPadSeconds", std::to_string(paid));
        RecordProperty("seed" + std::to_string(seed) + "FirstTableSeconds", std::to_string(served));
        Stop();
        std::filesystem::remove_all(dataDir);
        dataDir.clear();
    }
}

// A step that starts out of sight is shown by the camera for a moment; the finger steers the cook all the while,
// and the camera comes back to the cook with its normal smoothing.
TEST_F(GuidanceScenario, AStepOutOfSightIsShownAndTheFingerStillSteersTheCook) {
    Start(0);
    auto* view = Get<ViewTarget>("CameraRig/Pivot/Main Camera");
    auto* follow = Get<engine::SmoothFollow>("CameraRig");
    ASSERT_TRUE(view && follow);
    const float smoothing = follow->smoothDampTime;
    int shots = 0;
    int seen = Step();
    FollowHints(150, [&] {
        if (Step() == seen) return false;
        seen = Step();
        if (!view->IsViewing()) return false;
        ++shots;
        EXPECT_NE(follow->target.Get(), &Cook()->sceneObject()) << "step " << seen << ": the camera stays on the cook";
        const Vector3 before = Cook()->transform().position();
        Push(Vector3{1, 0, -1}.normalized(), 0.5f);
        EXPECT_GT(Flat(before, Cook()->transform().position()), 1.0f) << "step " << seen << ": the finger does not "
                                                                         "steer while the camera shows the step";
        EXPECT_TRUE(RunUntil([&] { return !view->IsViewing(); }, 5)) << "the camera never came back";
        EXPECT_EQ(follow->target.Get(), &Cook()->sceneObject());
        EXPECT_FLOAT_EQ(follow->smoothDampTime, smoothing);
        return false;
    });
    // The start coins lie by the first pads, so the first step that starts out of sight is the trip to the truck.
    EXPECT_GE(shots, 1) << "the steps that start out of sight are not shown";
}

// When the VIP sits down the camera shows the bar, its order panel in the middle of the screen: a thumb that lands
// on the panel steers the cook like anywhere else (world labels take no touches). The panel used to swallow the
// press, and the joystick stayed dead for as long as the finger was held.
TEST_F(GuidanceScenario, AFingerOnTheVipsOrderPanelSteersTheCookWhileTheCameraShowsTheBar) {
    Boot b;
    b.ints = {{SaveKeys::LevelNumber, 1}, {SaveKeys::HasPlayed, 1}};
    for (const char* pad : {"PizzaUnlock", "Table1Unlock", "Table2Unlock", "BurgerUnlock", "DrinkUnlock",
                            "UnloaderHire", "Table3Unlock", "VIPUnlock"})
        b.ints[SaveKeys::LevelKey(1, pad, "unlocked")] = 1;
    Start(b);
    auto* vip = dynamic_cast<TableVIP*>(CurrentLevel()->vipTable.Get());
    ASSERT_NE(vip, nullptr);
    auto* view = Get<ViewTarget>("CameraRig/Pivot/Main Camera");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(RunUntil([&] { return vip->hasOrdered; }, 60)) << "no VIP ordered";
    ASSERT_TRUE(view->IsViewing()) << "the camera does not show the bar";
    engine::SceneObject* panel = vip->uiRoot.Get();
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    Frames(10);  // the camera closes in on the bar
    const engine::Rect r = panel->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vector2 on = r.center();
    ASSERT_GT(r.width, 1.0f);
    ASSERT_TRUE(on.x > 0 && on.y > 0 && on.x < engine::Screen::width() && on.y < engine::Screen::height());

    const Vector3 before = Cook()->transform().position();
    input->PointerDown(on);
    Frames(1);
    const float reach = 0.06f * static_cast<float>(engine::Screen::height());
    for (int i = 0; i < 15; ++i) {
        input->PointerMove({on.x + reach, on.y});
        Frames(1);
    }
    input->PointerUp();
    Frames(1);
    EXPECT_GT(Flat(before, Cook()->transform().position()), 1.0f) << "the press on the order panel moved nothing";
}

}  // namespace

