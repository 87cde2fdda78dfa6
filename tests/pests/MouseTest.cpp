// Mice: coming out on their timer, eating a cooker's dishes, the cooker choice, the bursts of walking, and the
// cook's touch that pays and sends them home.
#include "PestsFixture.h"

#include "engine/core/World.h"

namespace {

// Follows a mouse through hiding, looking for food, eating and running back, mostly by letting its
// own timers and navigation run. A test builds the cookers first, then the trap manager and the
// mouse, and fills the cooked stacks to make a cooker worth visiting. StepUntil waits for a state
// and the test then checks it, since the wait may also end by timeout. Random values are queued
// before the step that draws them and are used in that order.
class MouseTest : public PestsTest {};

TEST_F(MouseTest, ComesOutOnItsTimerOnlyWhenACookerHasDishes) {
    Cooker* cooker = MakeLevel({{8, 0, 0}})[0];
    MakeTrapManager({0, 0, 15});
    Mouse* mouse = MakeMouse({-8, 0, 0}, /*startDelay*/ 2, /*cycle*/ 5);
    Frames(1);
    EXPECT_EQ(mouse->mouseStat, Stat::Hiding);
    EXPECT_FALSE(Shown(mouse->mouseMesh));

    // The first check (2 s) finds nothing: the mouse stays in, and the next check comes cycle - 1 s later.
    Seconds(2.5f);
    EXPECT_EQ(mouse->mouseStat, Stat::Hiding);
    EXPECT_FALSE(Shown(mouse->mouseMesh));
    EXPECT_FALSE(Shown(mouse->mouseInteractionFX)) << "nothing fled";
    Fill(cooker, 3);
    Seconds(3.4f);  // 5.9 s
    EXPECT_EQ(mouse->mouseStat, Stat::Hiding) << "the checks of start-up were cancelled by the first run home";

    // Queued just before the 6 s check, which draws it for the target: x becomes 8 - 0.5 = 7.5.
    random->PushFloat(0.5f);
    Seconds(0.3f);  // 6.2 s
    EXPECT_EQ(mouse->mouseStat, Stat::LookingForFood);
    EXPECT_TRUE(Shown(mouse->mouseMesh));
    EXPECT_EQ(mouse->targetCooker.Get(), cooker);
    EXPECT_NEAR(mouse->target.x, 7.5f, 1e-4f);
    EXPECT_NEAR(mouse->target.z, -1.2f, 1e-4f);
    Seconds(1);
    EXPECT_GT(Flat(mouse->transform().position(), {-8, 0, 0}), 0.5f) << "on its way";
}

TEST_F(MouseTest, EatsOneDishPerEatingSpeedThenRunsHomeAndHides) {
    Cooker* cooker = MakeLevel({{4, 0, 0}})[0];
    MakeTrapManager({0, 0, 15});
    Fill(cooker, 3);
    Mouse* mouse = MakeMouse({-6, 0, 0}, 0.5f);
    StepUntil([&] { return mouse->mouseStat == Stat::Eating; }, 10);
    ASSERT_EQ(mouse->mouseStat, Stat::Eating);
    EXPECT_TRUE(Shown(mouse->cheeseFX));
    EXPECT_LT(Flat(mouse->transform().position(), mouse->target), 0.15f);

    // The mouse was made with an eating speed of 1, so the count drops to 2, 1 and 0 about one
    // second apart.
    for (int left = 2; left >= 0; --left) {
        const float took = StepUntil([&] { return cooker->cookedStack->Count() == left; }, 3);
        EXPECT_NEAR(took, 1.0f, 2 * Dt) << "dish " << 3 - left;
    }
    Frames(2);
    EXPECT_EQ(mouse->mouseStat, Stat::RunningBack);
    EXPECT_FALSE(Shown(mouse->cheeseFX));
    EXPECT_TRUE(Shown(mouse->mouseInteractionFX));
    EXPECT_TRUE(world->FindAll<StackItem>().empty()) << "eaten dishes are destroyed";
    // Fill stored 3, and eating empties the stack without writing. The default of -1 would expose
    // a missing key.
    EXPECT_EQ(engine::Prefs::GetInt(cooker->BuildSavePrefix() + "cooked", -1), 3)
        << "the cooker's stored count is not touched";

    StepUntil([&] { return mouse->mouseStat == Stat::Hiding; }, 10);
    EXPECT_EQ(mouse->mouseStat, Stat::Hiding);
    EXPECT_FALSE(Shown(mouse->mouseMesh));
    EXPECT_FALSE(Shown(mouse->mouseInteractionFX));
    EXPECT_LT(Flat(mouse->transform().position(), {-6, 0, 0}), 0.15f);
}

TEST_F(MouseTest, ChoosesAmongCookersWithDishesActiveOrNot) {
    std::vector<Cooker*> c = MakeLevel({{5, 0, 0}, {0, 0, 5}, {-5, 0, 5}});
    MakeTrapManager({0, 0, 15});
    // A start delay of 100 s keeps the mouse's own checks out of the way, so only the calls below
    // choose a cooker.
    Mouse* mouse = MakeMouse({-8, 0, 0}, 100, 100);
    Frames(1);
    EXPECT_EQ(mouse->getCooker(), nullptr) << "no dishes anywhere";

    Fill(c[0], 1);
    Fill(c[2], 2);
    c[2]->sceneObject().SetActive(false);
    // Cookers 0 and 2 have dishes, so the candidates are those two in order: pick 0 gives the
    // first, pick 1 the third cooker, even though it is inactive.
    for (auto [pick, want] : {std::pair{0, c[0]}, std::pair{1, c[2]}}) {
        random->PushInt(pick);
        EXPECT_EQ(mouse->getCooker(), want) << "pick " << pick;
        // Still 2 on the second pass, because the list is rebuilt on each call and does not grow.
        EXPECT_EQ(mouse->readyCookers.size(), 2u);
    }
}

TEST_F(MouseTest, RealisticMouseWalksInBursts) {
    Cooker* cooker = MakeLevel({{10, 0, 0}})[0];
    MakeTrapManager({0, 0, 15});
    Fill(cooker, 2);
    Mouse* mouse = MakeMouse({-10, 0, 0}, 0.5f, 5, /*realistic*/ true);
    engine::NavMeshAgent* agent = mouse->agent.Get();
    for (float v : {0.0f, 0.5f, 0.3f}) random->PushFloat(v);  // target offset, walk 0.5 s, stand 0.3 s
    StepUntil([&] { return mouse->mouseStat == Stat::LookingForFood; }, 2);
    ASSERT_EQ(mouse->mouseStat, Stat::LookingForFood);
    // The mouse walks until 0.5 s and stands until 0.8 s. The samples fall at about 0.4 s
    // (walking), 0.6 s (stopped), 0.77 s (still standing) and 0.97 s (walking again).
    Seconds(0.4f);
    EXPECT_FALSE(agent->isStopped);
    Seconds(0.2f);
    EXPECT_TRUE(agent->isStopped);
    // One more frame lets the stop take hold before the resting position is sampled.
    Frames(1);
    const engine::Vector3 standing = mouse->transform().position();
    Seconds(0.15f);
    EXPECT_LT(Flat(mouse->transform().position(), standing), 1e-3f) << "stands still while stopped";
    Seconds(0.2f);
    EXPECT_FALSE(agent->isStopped);

    // Fleeing never waits for the end of a stop.
    random->PushFloat(0.5f);
    random->PushFloat(0.5f);
    StepUntil([&] { return agent->isStopped; }, 2);
    ASSERT_TRUE(agent->isStopped);
    // No frame is stepped before the check, so the call itself has to release the agent.
    mouse->RunBackToHole();
    EXPECT_FALSE(agent->isStopped);
}

TEST_F(MouseTest, TheCooksTouchPaysThreeCoinsOnceAndSendsTheMouseHome) {
    Cooker* cooker = MakeLevel({{4, 0, 0}})[0];
    MakeTrapManager({0, 0, 15});
    CoinCount* wallet = MakeWallet();
    MakeEffects();
    Fill(cooker, 5);
    Mouse* mouse = MakeMouse({-6, 0, 0}, 1.0f);
    engine::SceneObject* cook = MakeCook({-6, 0, 0});
    world->BeginBatch();
    engine::SceneObject* stranger = world->CreateObject("Guest");
    stranger->transform().SetPosition({20, 0, 20});
    // The guest gets the same kind of body and collider as the cook; what sets it apart is the
    // missing "Player" tag.
    stranger->AddComponent<engine::Rigidbody>()->isKinematic = true;
    stranger->AddComponent<engine::CapsuleCollider>(0.4f, 1.8f, engine::Vector3{0, 0.9f, 0});
    world->EndBatch();
    Seconds(0.5f);
    EXPECT_EQ(wallet->Count(), 0) << "a hiding mouse earns nothing";
    // The cook leaves before the mouse's first check at 1 s, so the mouse can reach the cooker
    // undisturbed.
    cook->transform().SetPosition({-15, 0, -15});

    StepUntil([&] { return mouse->mouseStat == Stat::Eating; }, 10);
    ASSERT_EQ(mouse->mouseStat, Stat::Eating);
    stranger->transform().SetPosition(mouse->transform().position());
    Frames(2);
    EXPECT_EQ(mouse->mouseStat, Stat::Eating) << "only the cook scares it";

    cook->transform().SetPosition(mouse->transform().position());
    Frames(2);
    EXPECT_EQ(wallet->Count(), 3);
    EXPECT_EQ(mouse->mouseStat, Stat::RunningBack);
    std::vector<engine::TextLabel3D*> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "+3金币");
    EXPECT_EQ(texts[0]->color, TipsColor);
    auto* floating = texts[0]->GetComponentInParent<FloatingText>();
    ASSERT_NE(floating, nullptr);
    EXPECT_FLOAT_EQ(floating->MoveUpAmount(), 3);
    EXPECT_FLOAT_EQ(floating->Duration(), 2.5f);
    EXPECT_FLOAT_EQ(floating->Scale().x, 0.4f);

    // Touching it again while it flees adds nothing.
    for (int i = 0; i < 3; ++i) {
        // Moving away first ends the contact, so each return is a new touch and not one long
        // overlap.
        cook->transform().SetPosition({-15, 0, -15});
        Frames(2);
        cook->transform().SetPosition(mouse->transform().position());
        Frames(2);
    }
    EXPECT_EQ(wallet->Count(), 3);
    // A dish takes 1 s to eat, and the cook arrives only a few frames after eating starts.
    EXPECT_EQ(cooker->cookedStack->Count(), 5) << "scared off before the first dish";
}

}  // namespace
