// Pest components from content, the rocking decoration, and content mistakes that are logged instead of breaking.
#include "PestsFixture.h"

#include <cmath>

#include "boosters/BoostersTypes.h"
#include "boosters/CheeseTrapBooster.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "pests/PestsTypes.h"
#include "pests/Rock.h"

namespace {

// Checks that pest components written as JSON end up with the right field values and references,
// and that incomplete content leads to log lines and a sensible fallback. The authored scene goes
// from JSON to a template and then to a spawned copy, and the copy is what gets inspected. The
// remaining tests build their objects in code and run them on world time. Type registration
// happens in SetUp, because the loader finds components by the type names used in the JSON.
class PestsContentTest : public PestsTest {
protected:
    void SetUp() override {
        PestsTest::SetUp();
        RegisterPestsTypes();
        // Repeated on purpose: registering the same types a second time must do no harm.
        RegisterPestsTypes();
        RegisterBoostersTypes();
    }
};

TEST_F(PestsContentTest, AnAuthoredMouseAndTrapSpawnWithTheirFieldsPointingIntoTheCopy) {
    // Registered in code so that the path given to the pad set-up in the JSON leads to a real
    // template.
    world->RegisterTemplate("Boosters/Cheese", [](engine::World&, engine::SceneObject& root) {
        root.AddComponent<CheeseTrapBooster>();
        return engine::LoadResult{};
    });
    // Object references are paths that begin at the root's name, such as "Pests/Mouse/Body". The
    // cheeseTrap and cheeseTrapBooster fields are template paths instead, so "Pests/CheeseTrap" is
    // not looked up among these children.
    const char* json = R"({"root": {
        "name": "Pests",
        "children": [
            {"name": "Hole", "components": []},
            {"name": "Mouse", "components": [{"type": "Mouse", "fields": {
                "realisticMouse": false, "normalSpeed": 2.5, "runAwaySpeed": 7, "startDelay": 4,
                "lookForFoodCycle": 12, "eatingSpeed": 1.5, "agentRadius": 0.3, "startLookingForFoodRange": [1, 2],
                "mouseMesh": "Pests/Mouse/Body", "cheeseFX": "Pests/Mouse/Cheese",
                "mouseInteractionFX": "Pests/Mouse/Flee", "holePosition": "Pests/Hole", "tipsColor": "#FFCC33"}}],
             "children": [{"name": "Body", "components": []}, {"name": "Cheese", "components": []},
                          {"name": "Flee", "components": []}]},
            {"name": "Traps", "components": [{"type": "CheeseTrapManager", "fields": {
                "Testing": true, "cheeseTrap": "Pests/CheeseTrap", "spawnPosition": "Pests/Hole"}},
                {"type": "MouseTrapABManager", "fields": {"useThisSpawnPosition": true,
                "cheeseTrapSpawnPosition": "Pests/Hole", "cheeseTrapBooster": "Boosters/Cheese",
                "boosterPos": "Pests/Hole"}}]},
            {"name": "Rock", "components": [{"type": "Rock", "fields": {
                "rockMagnitude": 8, "rockSpeed": 3, "rockAxis": [0, 0, 1]}}]},
            {"name": "Trap", "components": [{"type": "CheeseTrap", "fields": {"cheese": "Pests/Trap/Cheese"}}],
             "children": [{"name": "Cheese", "components": []}]},
            {"name": "Pad", "components": [{"type": "CheeseTrapBooster", "fields": {"timer": 120}}]}
        ]}})";
    engine::LoadResult r = engine::Content::LoadTemplateFromJson(*world, "Test/Pests", json);
    ASSERT_TRUE(r.ok) << r.error;
    // A copy is spawned because references have to be redirected from the template's objects to
    // those of each copy.
    engine::SceneObject* copy = world->Spawn(*world->LoadTemplate("Test/Pests"));
    engine::SceneObject* mouseObj = copy->FindChild("Mouse");
    auto* mouse = mouseObj->GetComponent<Mouse>();
    ASSERT_NE(mouse, nullptr);
    EXPECT_FALSE(mouse->realisticMouse);
    EXPECT_FLOAT_EQ(mouse->normalSpeed, 2.5f);
    EXPECT_FLOAT_EQ(mouse->runAwaySpeed, 7);
    EXPECT_FLOAT_EQ(mouse->startDelay, 4);
    EXPECT_FLOAT_EQ(mouse->lookForFoodCycle, 12);
    EXPECT_FLOAT_EQ(mouse->eatingSpeed, 1.5f);
    EXPECT_FLOAT_EQ(mouse->agentRadius, 0.3f);
    EXPECT_FLOAT_EQ(mouse->startLookingForFoodRange.y, 2);
    // Pointers are compared, not names: a reference still aimed at the template would have the
    // right name but be a different object.
    EXPECT_EQ(mouse->mouseMesh.Get(), mouseObj->FindChild("Body"));
    EXPECT_EQ(mouse->cheeseFX.Get(), mouseObj->FindChild("Cheese"));
    EXPECT_EQ(mouse->mouseInteractionFX.Get(), mouseObj->FindChild("Flee"));
    // This field refers to a transform, while the three above refer to objects; the JSON writes
    // both as the same kind of path.
    EXPECT_EQ(mouse->holePosition.Get(), &copy->FindChild("Hole")->transform());
    // Hex CC is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(mouse->tipsColor.g, 0.8f, 1e-3f);

    auto* traps = copy->FindChild("Traps")->GetComponent<CheeseTrapManager>();
    ASSERT_NE(traps, nullptr);
    EXPECT_TRUE(traps->Testing);
    EXPECT_EQ(traps->cheeseTrap.path, "Pests/CheeseTrap");
    EXPECT_EQ(traps->spawnPosition.Get(), &copy->FindChild("Hole")->transform());
    auto* setup = copy->FindChild("Traps")->GetComponent<MouseTrapABManager>();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->useThisSpawnPosition);
    EXPECT_EQ(setup->cheeseTrapBooster.path, "Boosters/Cheese");
    EXPECT_EQ(setup->boosterPos.Get(), &copy->FindChild("Hole")->transform());
    auto* rock = copy->FindChild("Rock")->GetComponent<Rock>();
    ASSERT_NE(rock, nullptr);
    EXPECT_FLOAT_EQ(rock->rockSpeed, 3);
    auto* trap = copy->FindChild("Trap")->GetComponent<CheeseTrap>();
    EXPECT_EQ(trap->getCheese(), copy->FindChild("Trap")->FindChild("Cheese"));
    EXPECT_FLOAT_EQ(copy->FindChild("Pad")->GetComponent<CheeseTrapBooster>()->timer, 120);
}

TEST_F(PestsContentTest, TestingPutsATenSecondTrapOutTenSecondsIn) {
    CheeseTrapManager* traps = MakeTrapManager({0, 0, 6});
    // Set after the manager's batch has ended but before any frame, so the flag has to be read
    // when the world starts stepping.
    traps->Testing = true;
    Seconds(9.9f);
    EXPECT_FALSE(traps->cheeseTrapAvailable);
    Seconds(0.2f);
    EXPECT_TRUE(traps->cheeseTrapAvailable);
    // The clock now stands at about 20.1 s, just past the trap's ten seconds, which began at 10 s.
    Seconds(10);
    EXPECT_FALSE(traps->cheeseTrapAvailable);
}

TEST_F(PestsContentTest, ARockSwingsAboutItsAxisFromItsPlacedRotation) {
    engine::SceneObject* obj = world->CreateObject("Rock");
    obj->transform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* rock = obj->AddComponent<Rock>();
    rock->rockMagnitude = 10;
    rock->rockSpeed = 2;
    rock->rockAxis = {1, 0, 0};
    // At 0.75 s the swing is 10 * sin(1.5), about 9.97 degrees, close to its peak. That leaves
    // plenty of room above the 5 degrees that prove it moved.
    Seconds(0.75f);
    const float t = static_cast<float>(world->time().time);
    // The placed rotation comes first in the product, so the swing turns about the rock's own x
    // axis and not the world's.
    const engine::Quaternion want =
        engine::Quaternion::Euler(0, 90, 0) * engine::Quaternion::Euler(10 * std::sin(t * 2), 0, 0);
    EXPECT_LT(engine::Quaternion::Angle(obj->transform().localRotation(), want), 0.01f);
    EXPECT_GT(engine::Quaternion::Angle(obj->transform().localRotation(), engine::Quaternion::Euler(0, 90, 0)), 5);
}

TEST_F(PestsContentTest, ContentMistakesAreLoggedAndNothingBreaks) {
    // Opened before anything is built, so messages logged during creation are caught as well.
    engine::Log::Capture log;
    Cooker* cooker = MakeLevel({{4, 0, 0}})[0];
    Fill(cooker, 2);

    // No agent: one line, and the mouse stays put.
    world->BeginBatch();
    engine::SceneObject* lame = world->CreateObject("LameMouse");
    auto* lameMouse = lame->AddComponent<Mouse>();
    // Short enough for the food check to fall inside the one second below, yet the missing agent
    // may be reported only once.
    lameMouse->startDelay = 0.1f;
    world->EndBatch();
    // No hole: it hides where it stands.
    Mouse* homeless = MakeMouse({-6, 0, 0}, 0.1f);
    // Cleared before the first frame, so the mouse never runs with a hole.
    homeless->holePosition = nullptr;
    // A trap manager without spot or template still catches mice, at its own object.
    world->BeginBatch();
    engine::SceneObject* trapObj = world->CreateObject("BareTraps");
    trapObj->transform().SetPosition({0, 0, 8});
    auto* traps = trapObj->AddComponent<CheeseTrapManager>();
    // A pad set-up without a template spawns nothing.
    world->CreateObject("BareSetup")->AddComponent<MouseTrapABManager>();
    world->EndBatch();
    Seconds(1);
    EXPECT_EQ(log.Count("no NavMeshAgent"), 1);
    EXPECT_TRUE(log.Contains("no cheese-trap pad template"));
    EXPECT_TRUE(log.Contains("no booster manager"));

    // The trap counts as available for its 3 s even though no object can be spawned for it, and
    // that is enough to lure the mouse.
    traps->EnableTrap(3);
    EXPECT_TRUE(traps->cheeseTrapAvailable);
    EXPECT_TRUE(log.Contains("no cheese trap template"));
    Frames(2);
    EXPECT_EQ(homeless->mouseStat, Stat::Trapped);
    // With no spawnPosition the manager's own place at z 8 is the centre, and the mouse's target
    // lies near it, not exactly on it.
    EXPECT_LT(Flat(homeless->target, {0, 0, 8}), 1.71f);
    Seconds(3);
    EXPECT_FALSE(traps->cheeseTrapAvailable);
    // Without a hole there is nowhere to run, so the return ends in hiding soon after the trap
    // expires.
    StepUntil([&] { return homeless->mouseStat == Stat::Hiding; }, 2);
    EXPECT_EQ(homeless->mouseStat, Stat::Hiding) << "hides where it stands";
    EXPECT_TRUE(log.Contains("no holePosition"));
    // The mouse without an agent sat through the food check and the trap without leaving its first
    // state.
    EXPECT_EQ(lameMouse->mouseStat, Stat::Hiding);

    // The pad with no trap manager in the scene logs and places nothing.
    world->DestroyImmediate(trapObj);
    world->BeginBatch();
    auto* pad = world->CreateObject("Pad")->AddComponent<CheeseTrapBooster>();
    world->EndBatch();
    pad->GiveBooster();
    EXPECT_TRUE(log.Contains("no CheeseTrapManager"));
}

}  // namespace
