// The floor offers: when and where pads appear, how long they stay, and which booster is picked.
#include "BoostersFixture.h"

#include "boosters/CheeseTrapBooster.h"

namespace {

// Steps a BoosterManager through simulated time and reads back its current pad, its timers and the
// log. Two clocks shape many of the cases: a 90 s wait before a pad and a 60 s stay once it
// stands. Waits are often cut one frame short and finished with Frames(1), which ties an event to
// an exact frame. A value pushed into random sets where the next pick starts, so it must be queued
// before the frame that picks. SixPads lists B0 to B5 in order, so a pushed index matches the
// digit in the name.
class BoosterManagerTest : public BoostersTest {
protected:
    void SetUp() override {
        BoostersTest::SetUp();
        for (int i = 0; i < 6; ++i) RegisterPad<Booster>("B" + std::to_string(i));
    }
    BoosterManager* SixPads(std::vector<engine::Vector3> points = {{0, 0, 0}}) {
        return MakeManager({"B0", "B1", "B2", "B3", "B4", "B5"}, points);
    }
};

TEST_F(BoosterManagerTest, FirstPadIsTheFirstTemplateAfter90sAtTheNearestPointWithItsRotation) {
    MakePlayer({19, 0, -30});
    random->PushInt(4);  // the draw is made, and overruled for the first pad
    // The points at x = 20 and x = 18 are both one unit to the side of the player at x = 19, so
    // they tie as nearest, and 20 comes first in the list.
    BoosterManager* m = SixPads({{0, 0, 0}, {20, 0, 0}, {10, 0, 0}, {18, 0, 0}});
    Seconds(90 - Dt);
    EXPECT_EQ(Pad(m), nullptr);
    Frames(1);
    ASSERT_NE(Pad(m), nullptr);
    EXPECT_EQ(PadName(m), "B0");
    // The first of two equally near points wins.
    EXPECT_EQ(Pad(m)->transform().position(), (engine::Vector3{20, 0, 0}));
    // The 45 degrees come from the template that RegisterPad builds, so the spawn must keep the
    // template's rotation.
    EXPECT_NEAR(Pad(m)->transform().rotation().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(m->waitTimer(), 60.0f);
}

TEST_F(BoosterManagerTest, LaterPicksStartAtARandomTemplateAndWalkOn) {
    MakePlayer();
    BoosterManager* m = SixPads();
    Seconds(90);
    ASSERT_EQ(PadName(m), "B0");
    random->PushInt(3);
    m->CancelBooster();
    Frames(1);
    EXPECT_EQ(PadName(m), "B3");
    // B4 and B5 run: a start at 4 walks round past them to B0.
    m->ReportUse(100, "B4");
    m->ReportUse(100, "B5");
    random->PushInt(4);
    m->CancelBooster();
    Frames(1);
    EXPECT_EQ(PadName(m), "B0");
}

TEST_F(BoosterManagerTest, AnUntakenPadVanishesAfter60sAndTheNextComes90sLater) {
    MakePlayer();
    BoosterManager* m = SixPads();
    Seconds(90);
    // The handle tests false once its object is destroyed, which a raw pointer could not show.
    engine::Handle<engine::SceneObject> first(Pad(m));
    ASSERT_TRUE(first);
    Seconds(60 - Dt);
    EXPECT_TRUE(first);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(Pad(m), nullptr);
    // The wait restarts when the pad vanishes, not when it appeared: a pad at 90 s goes at 150 s
    // and the next comes at 240 s.
    EXPECT_FLOAT_EQ(m->spawnTimer, 90.0f);
    Seconds(90 - Dt);
    EXPECT_EQ(Pad(m), nullptr);
    Frames(1);
    EXPECT_NE(Pad(m), nullptr);
}

TEST_F(BoosterManagerTest, AnOpenOfferKeepsThePadAndTheFirstCloseLeavesItFiveSeconds) {
    MakePlayer();
    BoosterManager* m = SixPads();
    Seconds(90);
    engine::Handle<engine::SceneObject> pad(Pad(m));
    m->ReportBoosterUIOpen();
    // This is well past the 60 s stay, so only the open offer can be keeping the pad.
    Seconds(100);
    EXPECT_TRUE(pad) << "never removed while its offer is open";
    m->ReportBoosterUIClose();
    EXPECT_FLOAT_EQ(m->waitTimer(), 5.0f);
    Seconds(3);
    // Re-entering and closing again does not give it 5 s more.
    m->ReportBoosterUIOpen();
    m->ReportBoosterUIClose();
    // Three of the five seconds are gone, so two remain if the second close left the timer alone.
    Seconds(2 - Dt);
    EXPECT_TRUE(pad);
    Frames(1);
    EXPECT_FALSE(pad);
}

TEST_F(BoosterManagerTest, ARunningBoosterIsNotOfferedUntilItEnds) {
    MakePlayer();
    BoosterManager* m = MakeManager({"B0", "B1"}, {{0, 0, 0}});
    Seconds(90);
    ASSERT_EQ(PadName(m), "B0");
    m->ReportUse(120, "B0");
    EXPECT_EQ(Pad(m), nullptr) << "the used pad is forgotten";
    // A start at 0 lands on B0, which by then still has 30 of its 120 s to run, so the walk moves
    // on to B1.
    random->PushInt(0);
    Seconds(90);
    EXPECT_EQ(PadName(m), "B1");
    // After 120 s the name is free again.
    Seconds(30);
    random->PushInt(0);
    m->CancelBooster();
    Frames(1);
    EXPECT_EQ(PadName(m), "B0");
}

TEST_F(BoosterManagerTest, WithEveryBoosterRunningNoPadComesUntilOneEnds) {
    MakePlayer();
    BoosterManager* m = MakeManager({"B0", "B1"}, {{0, 0, 0}});
    m->ReportUse(100, "B0");
    m->ReportUse(100, "B0");  // a second run of the same booster
    m->ReportUse(95, "B1");
    // The first pad was due at 90 s, but both names are still in use four seconds later.
    Seconds(94);
    EXPECT_EQ(Pad(m), nullptr);
    EXPECT_LE(m->spawnTimer, 0.0f) << "the pick is retried every frame";
    Seconds(1);  // B1 is released after this frame's pick
    Frames(1);
    EXPECT_EQ(PadName(m), "B1");
    // One of the two B0 runs ending does not free B0.
    ASSERT_EQ(m->usedBoosters(), (std::vector<std::string>{"B0", "B0"}));
}

TEST_F(BoosterManagerTest, ANameOutsideThePoolDoesNotHideAFreeTemplate) {
    MakePlayer();
    BoosterManager* m = MakeManager({"B0", "B1"}, {{0, 0, 0}});
    // Two names are now in use and the pool holds two templates. Comparing the counts alone would
    // make the pool look exhausted, although B0 is free.
    m->ReportUse(300, "2x Earnings");
    m->ReportUse(300, "B1");
    Seconds(90);
    EXPECT_EQ(PadName(m), "B0");
}

TEST_F(BoosterManagerTest, CancelAndCreateImmediatelyBringTheNextPadOnTheNextFrame) {
    MakePlayer();
    BoosterManager* m = SixPads();
    Seconds(90);
    engine::Handle<engine::SceneObject> first(Pad(m));
    m->CancelBooster();
    Frames(1);
    EXPECT_TRUE(first) << "a cancelled pad is forgotten, not removed";
    EXPECT_NE(Pad(m), first.Get());
    engine::Handle<engine::SceneObject> second(Pad(m));
    // Unlike CancelBooster, this also removes the pad that is standing.
    m->CreateBoosterImmediately();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_NE(Pad(m), nullptr);
}

TEST_F(BoosterManagerTest, NoSpawnPointIsOneErrorAndNoPad) {
    MakePlayer();
    engine::Log::Capture capture;
    BoosterManager* m = SixPads({});
    // Long enough for the 90 s wait to pass twice over, yet the error may be logged only once.
    Seconds(200);
    EXPECT_EQ(Pad(m), nullptr);
    EXPECT_EQ(capture.Count("no spawn position"), 1);
}

TEST_F(BoosterManagerTest, TheHolderPoolReplacesTheAuthoredOneAndBadTemplatesAreLeftOut) {
    MakePlayer();
    engine::Log::Capture capture;
    auto* holder = world->CreateObject("Holder")->AddComponent<BoosterHolder>();
    holder->boosterPrefabs = {{"Boosters/B1"}};
    // The holder offers two lists, and the single surviving entry below shows that this one is
    // used: B1 from the other list is absent, and the path with no template is dropped with a log
    // message.
    holder->boosterPrefabs5 = {{"Boosters/Missing"}, {"Boosters/B4"}};
    BoosterManager* m = SixPads();
    Frames(1);
    ASSERT_EQ(m->boosters.size(), 1u);
    EXPECT_EQ(m->boosters[0].path, "Boosters/B4");
    EXPECT_GE(capture.Count("Boosters/Missing"), 1);
    Seconds(90);
    EXPECT_EQ(PadName(m), "B4");
}

TEST_F(BoosterManagerTest, SwitchedOffBoostersStayOffForNewManagers) {
    MakePlayer();
    BoosterManager* m = SixPads();
    Frames(1);
    m->DisableBoosters();
    EXPECT_FALSE(m->sceneObject().activeSelf());
    // The switch is static and outlives this manager, which is how the next one learns of it.
    // ResetBoosterStatics turns it back on between tests.
    EXPECT_FALSE(BoosterManager::areBoostersEnabled);
    BoosterManager* next = SixPads();
    Seconds(200);
    EXPECT_FALSE(next->sceneObject().activeSelf());
    EXPECT_EQ(world->FindAll<Booster>().size(), 0u);
}

TEST_F(BoosterManagerTest, AReportedBoosterComesBackAfterItsTime) {
    MakePlayer();
    BoosterManager* m = SixPads();
    Booster* standing = PlacePad<Booster>("B2");
    // The test hides the pad itself; ReportBooster then has to switch it on again after the 10 s
    // it is given.
    standing->sceneObject().SetActive(false);
    m->ReportBooster(standing, 10);
    Seconds(10 - Dt);
    EXPECT_FALSE(standing->sceneObject().activeSelf());
    Frames(1);
    EXPECT_TRUE(standing->sceneObject().activeSelf());
}

TEST_F(BoosterManagerTest, CheesePadsGoWhenTheTrapIsTakenAndTheFinishEventFollowsItsTime) {
    RegisterPad<CheeseTrapBooster>("Cheese");
    BoosterManager* m = SixPads();
    int finished = 0;
    m->CheeseBoosterFinishCallback.Subscribe([&] { ++finished; });
    engine::Handle<CheeseTrapBooster> a(PlacePad<CheeseTrapBooster>("Cheese"));
    engine::Handle<CheeseTrapBooster> b(PlacePad<CheeseTrapBooster>("Cheese", {5, 0, 0}));
    Frames(1);  // pads register before their first frame
    m->SetCheeseBoosterDeactive(300);
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // A pad placed meanwhile is registered and stays.
    engine::Handle<CheeseTrapBooster> c(PlacePad<CheeseTrapBooster>("Cheese"));
    // One frame has already run since the call, so this brings the total to 299 s and the
    // following second reaches 300.
    Seconds(299 - Dt);
    EXPECT_EQ(finished, 0);
    Seconds(1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(c);
}

}  // namespace
