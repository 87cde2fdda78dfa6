// Lifecycle rules driven through a recording probe: each scenario lists the exact callbacks it must produce.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Steps a World frame by frame and checks which component callbacks run, in what order, and how
// objects, scenes and systems come and go. Probe components append "tag:callback" to the shared
// g_log, and tests compare that log, or the state of the world, with what they expect. The table
// test runs each Scenario in a fresh World: setup, then frames, then a comparison with the
// expected log. Because the log is global it must be emptied before each run, which SetUp does per
// test and the scenario loop does per entry.
std::vector<std::string> g_log;

// Writes its callbacks to the log and then runs an optional hook, so a scenario can create,
// activate or destroy objects from inside a callback.
class Probe : public Component {
public:
    Probe(std::string t, int o) : tag(std::move(t)), order(o) {}
    std::string tag;
    int order = 0;
    // Turning this off silences Update and Late alone; the onUpdate hook still runs.
    bool logUpdates = true;
    // Hooks may stay empty: the callbacks test them first, since calling an empty std::function
    // throws.
    std::function<void(Probe&)> onCreate, onUpdate, onStart;
    // Lower numbers run earlier, as the scenario with -10 and 5 shows.
    int ExecutionOrder() const override { return order; }
    // The entry is logged before the hook runs, so whatever the hook sets off appears after this
    // probe's own line.
    void OnCreate() override {
        Log("Create");
        if (onCreate) onCreate(*this);
    }
    void OnEnable() override { Log("Enable"); }
    void OnStart() override {
        Log("Start");
        if (onStart) onStart(*this);
    }
    void OnUpdate() override {
        if (logUpdates) Log("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnLateUpdate() override {
        if (logUpdates) Log("Late");
    }
    void OnDisable() override { Log("Disable"); }
    void OnDestroy() override { Log("Destroy"); }

private:
    void Log(const char* what) { g_log.push_back(tag + ":" + what); }
};

// On an active object outside a batch, Create and Enable run inside this call. A hook set on the
// returned pointer is then too late for onCreate, which is why some scenarios open a batch first.
Probe* AddProbe(SceneObject* o, std::string tag, int order = 0) {
    return o->AddComponent<Probe>(std::move(tag), order);
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // A frame of 1/60 s has no physics step, which keeps the expected lists short.
    void Frame() {
        g_log.push_back("--frame");
        world.Step(1.0f / 60.0f);
    }
    World world;
};

using Log = std::vector<std::string>;

// One row of the table test: setup builds the world, frames steps it, and expected is the complete
// log of both together.
struct Scenario {
    const char* name;
    std::function<void(World&)> setup;
    std::function<void(World&)> frames;
    Log expected;
};

}  // namespace

TEST_F(LifecycleTest, Scenarios) {
    const float dt = 1.0f / 60.0f;
    std::vector<Scenario> scenarios = {
        {"spawned at load",
         [](World& w) {
             // The probe is created while the scene loads, so Create and Enable come from the load
             // and Start waits for the first Step.
             w.RegisterScene("S", [](World& ww, Scene&) {
                 AddProbe(ww.CreateObject("A"), "A");
                 return LoadResult{};
             });
             w.LoadSceneNow("S");
         },
         [dt](World& w) { w.Step(dt); },
         {"A:Create", "A:Enable", "A:Start", "A:Update", "A:Late"}},
        {"spawned during update starts next frame",
         [](World& w) {
             auto* a = AddProbe(w.CreateObject("A"), "A");
             a->logUpdates = false;
             a->onUpdate = [](Probe& self) {
                 // The frame count limits this to the first Step; otherwise each update would add
                 // another B. B gets Create and Enable at once, in the middle of A's update, but
                 // Start, Update and Late in the second Step.
                 if (self.world().time().frameCount == 1) AddProbe(self.world().CreateObject("B"), "B");
             };
         },
         [dt](World& w) {
             w.Step(dt);
             w.Step(dt);
         },
         {"A:Create", "A:Enable", "A:Start", "B:Create", "B:Enable", "B:Start", "B:Update", "B:Late"}},
        {"authored inactive then activated",
         [](World& w) {
             auto* o = w.CreateObject("A");
             // An inactive object holds back even Create. The Step before the marker therefore
             // logs nothing, and the expected list begins with "activate".
             o->SetActive(false);
             AddProbe(o, "A");
         },
         [dt](World& w) {
             w.Step(dt);
             g_log.push_back("activate");
             // Passing true lets the search find the object while it is still inactive.
             w.FindObject("A", true)->SetActive(true);
             w.Step(dt);
         },
         {"activate", "A:Create", "A:Enable", "A:Start", "A:Update", "A:Late"}},
        {"activated during another's OnCreate",
         [](World& w) {
             auto* b = w.CreateObject("B");
             b->SetActive(false);
             AddProbe(b, "B")->logUpdates = false;
             // The batch delays A's Create until EndBatch, leaving time to set the onCreate hook.
             w.BeginBatch();
             auto* a = AddProbe(w.CreateObject("A"), "A");
             a->logUpdates = false;
             // Activating B here runs its Create and Enable at once, nested in A's Create, so both
             // appear before A:Enable.
             a->onCreate = [](Probe& self) { self.world().FindObject("B", true)->SetActive(true); };
             w.EndBatch();
         },
         [dt](World& w) { w.Step(dt); },
         // B was created first, so it also starts first.
         {"A:Create", "B:Create", "B:Enable", "A:Enable", "B:Start", "A:Start"}},
        {"disabled before its first frame",
         [](World& w) {
             w.BeginBatch();
             auto* p = AddProbe(w.CreateObject("A"), "A");
             // Disabled while the batch still holds its callbacks, the component gets Create at
             // EndBatch but neither Enable nor Start.
             p->SetEnabled(false);
             w.EndBatch();
         },
         [dt](World& w) {
             w.Step(dt);
             g_log.push_back("enable");
             w.FindObject("A")->GetComponent<Probe>()->SetEnabled(true);
             w.Step(dt);
         },
         {"A:Create", "enable", "A:Enable", "A:Start", "A:Update", "A:Late"}},
        {"destroyed inside its update",
         [](World& w) {
             auto* p = AddProbe(w.CreateObject("A"), "A");
             // After this call the probe gets no Late for the frame, just Disable and Destroy, and
             // the second Step adds nothing.
             p->onUpdate = [](Probe& self) { self.world().Destroy(&self.sceneObject()); };
         },
         [dt](World& w) {
             w.Step(dt);
             w.Step(dt);
         },
         {"A:Create", "A:Enable", "A:Start", "A:Update", "A:Disable", "A:Destroy"}},
        {"destroyed at once by an earlier component's update",
         [](World& w) {
             // The orders -1, 0 and 1 fix the update sequence as A, B, C, so A acts before B has
             // had its turn.
             auto* a = AddProbe(w.CreateObject("A"), "A", -1);
             a->logUpdates = false;
             a->onUpdate = [](Probe& self) {
                 // Disable and Destroy run inside this call while the update pass is under way, so
                 // the pass must cope with losing an entry ahead of it and still reach C.
                 if (self.world().time().frameCount == 1) self.world().DestroyImmediate(self.world().FindObject("B"));
             };
             AddProbe(w.CreateObject("B"), "B");
             AddProbe(w.CreateObject("C"), "C", 1);
         },
         [dt](World& w) {
             w.Step(dt);
             w.Step(dt);
         },
         // B goes before its turn in that frame's pass; the ones after it still run.
         {"A:Create", "A:Enable", "B:Create", "B:Enable", "C:Create", "C:Enable", "A:Start", "B:Start", "C:Start",
          "B:Disable", "B:Destroy", "C:Update", "C:Late", "C:Update", "C:Late"}},
        {"execution order beats creation order",
         [](World& w) {
             AddProbe(w.CreateObject("Late"), "L", 5);
             AddProbe(w.CreateObject("Early"), "E", -10);
             for (auto* p : w.FindAll<Probe>()) p->logUpdates = false;
             // FindAll gives creation order, not execution order: index 0 is L although E runs
             // first. The hooks below rely on that.
             auto probes = w.FindAll<Probe>();
             probes[0]->onUpdate = [](Probe&) { g_log.push_back("L:Update"); };
             probes[1]->onUpdate = [](Probe&) { g_log.push_back("E:Update"); };
         },
         [dt](World& w) { w.Step(dt); },
         {"L:Create", "L:Enable", "E:Create", "E:Enable", "E:Start", "L:Start", "E:Update", "L:Update"}},
        {"deactivating the parent disables children once",
         [](World& w) {
             auto* parent = w.CreateObject("P");
             auto* child = w.CreateObject("C", &parent->transform());
             AddProbe(child, "C")->logUpdates = false;
         },
         [dt](World& w) {
             w.Step(dt);
             w.FindObject("P")->SetActive(false);
             // The child is already off through its parent, so clearing its own flag logs no
             // second Disable.
             w.FindObject("C", true)->SetActive(false);
             // Turning the parent back on doesn't wake the child, whose own flag is still off;
             // both must be on.
             w.FindObject("P", true)->SetActive(true);
             g_log.push_back("child still off");
             // Enable alone is logged here, because Create and Start happen once in a component's
             // life.
             w.FindObject("C", true)->SetActive(true);
         },
         {"C:Create", "C:Enable", "C:Start", "C:Disable", "child still off", "C:Enable"}},
    };

    for (auto& s : scenarios) {
        g_log.clear();
        {
            World w;
            s.setup(w);
            s.frames(w);
            // Written while the world is still alive, so the marker separates the scenario's
            // callbacks from those of the teardown.
            g_log.push_back("end");
        }
        // The world's own teardown adds Disable/Destroy; compare up to "end".
        Log got(g_log.begin(), std::find(g_log.begin(), g_log.end(), "end"));
        EXPECT_EQ(got, s.expected) << "scenario: " << s.name;
    }
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
    int steps = 0;
    auto* p = AddProbe(world.CreateObject("A"), "A");
    p->logUpdates = false;
    struct Counter : Component {
        int* n;
        explicit Counter(int* c) : n(c) {}
        // Counts physics steps into the test's own variable, which outlives the component.
        void OnPhysicsStep() override { ++*n; }
    };
    world.CreateObject("C")->AddComponent<Counter>(&steps);
    // With a scale of 0 the frames still run, but scaled time stands still and no physics time
    // builds up.
    world.SetTimeScale(0);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 30.0f);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(world.time().deltaTime, 0.0f);
    world.SetTimeScale(1);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 30.0f);
    // One second of scaled time is 50 steps of 0.02 s (within one step for the accumulator's rounding).
    EXPECT_NEAR(steps, 50, 1);
    // A long frame is capped at 1/3 s before scaling.
    steps = 0;
    // Uncapped, 5 seconds would give 250 steps. Capped to 1/3 s it is 0.3333 / 0.02 = 16.7, so 16
    // or 17 steps, depending on what the accumulator still held.
    world.Step(5.0f);
    EXPECT_NEAR(world.time().deltaTime, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(steps, 17, 1);
}

TEST_F(LifecycleTest, HandlesReadNoneAfterDestruction) {
    auto* o = world.CreateObject("A");
    auto* p = AddProbe(o, "A");
    Handle<SceneObject> ho(o);
    Handle<Probe> hp(p);
    // A handle to the base type must follow the same object as the handle to Probe and empty
    // together with it.
    Handle<Component> hc(p);
    world.Step(1.0f / 60.0f);
    world.Destroy(o);
    world.Destroy(o);  // twice is harmless
    EXPECT_TRUE(ho);   // still there until the end of the frame
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_EQ(hp.Get(), nullptr);
    // A new object may take the freed slot, but never the old generation.
    auto* n = world.CreateObject("B");
    EXPECT_FALSE(ho);
    EXPECT_NE(ho.Get(), n);
    // B has no components and logs nothing, so A's Destroy is still the last entry.
    EXPECT_EQ(g_log.back(), "A:Destroy");
}

TEST_F(LifecycleTest, DestroyedComponentAloneLeavesItsObject) {
    auto* o = world.CreateObject("A");
    auto* a = AddProbe(o, "A");
    AddProbe(o, "B");
    world.Step(1.0f / 60.0f);
    world.Destroy(a);
    // Before the next Step, GetComponent already passes over the destroyed probe and returns the
    // second one; the component list is checked after the Step.
    EXPECT_EQ(o->GetComponent<Probe>()->tag, "B");
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(o->components().size(), 1u);
}

TEST_F(LifecycleTest, SceneLoadReplacesAllButSurvivors) {
    int loads = 0;
    world.RegisterScene("One", [](World& w, Scene&) {
        AddProbe(w.CreateObject("InOne"), "1")->logUpdates = false;
        return LoadResult{};
    });
    world.RegisterScene("Two", [](World& w, Scene&) {
        w.CreateObject("InTwo");
        return LoadResult{};
    });
    world.SubscribeSceneLoaded([&](Scene& s) {
        ++loads;
        // The name must already be that of the new scene when subscribers are told, so they can
        // ask the world about it.
        EXPECT_EQ(world.activeSceneName(), s.name());
    });
    world.LoadSceneNow("One");
    auto* keeper = world.CreateObject("Keeper");
    // Marks the object to outlive scene changes; InOne has no such mark and must be gone once Two
    // is loaded.
    world.KeepAcrossLoads(keeper);
    world.LoadScene("Two");
    EXPECT_EQ(world.activeSceneName(), "One");  // a request waits for the end of the frame
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.activeSceneName(), "Two");
    EXPECT_EQ(world.FindObject("InOne"), nullptr);
    EXPECT_NE(world.FindObject("Keeper"), nullptr);
    EXPECT_NE(world.FindObject("InTwo"), nullptr);
    // The asynchronous load needs two Steps here: after the first it is still pending, after the
    // second it is done and the scene is active.
    auto op = world.LoadSceneAsync("One");
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(op->isDone);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.activeSceneName(), "One");
    // One through LoadSceneNow, Two through LoadScene and One again through LoadSceneAsync: each
    // way of loading tells the subscriber once.
    EXPECT_EQ(loads, 3);
    EXPECT_FALSE(world.LoadSceneNow("Missing").ok);
}

TEST_F(LifecycleTest, SpawnCopiesTreeAndNamesClone) {
    world.RegisterTemplate("Things/Box", [](World& w, SceneObject& root) {
        auto* child = w.CreateObject("Lid", &root.transform());
        child->transform().SetLocalPosition({0, 1, 0});
        AddProbe(child, "T")->logUpdates = false;
        return LoadResult{};
    });
    SceneObject* templ = world.LoadTemplate("Things/Box");
    ASSERT_NE(templ, nullptr);
    EXPECT_TRUE(g_log.empty());  // templates never run callbacks
    EXPECT_EQ(world.FindObject("Lid", true), nullptr);
    SceneObject* copy = world.Spawn(*templ, Vector3{5, 0, 0}, Quaternion::identity());
    EXPECT_EQ(copy->name(), "Box(Clone)");
    SceneObject* lid = copy->FindChild("Lid");
    ASSERT_NE(lid, nullptr);
    // The copy's root sits at (5, 0, 0) and Lid keeps its local (0, 1, 0), which adds up to (5, 1,
    // 0).
    EXPECT_EQ(lid->transform().position(), (Vector3{5, 1, 0}));
    // Spawning runs Create and Enable at once; Start is absent because no Step has followed.
    EXPECT_EQ(g_log, (Log{"T:Create", "T:Enable"}));
    EXPECT_EQ(world.LoadTemplate("Things/Box"), templ);  // cached
    EXPECT_EQ(world.LoadTemplate("Nope"), nullptr);
}

TEST_F(LifecycleTest, TransformKeepWorldReparenting) {
    auto* a = world.CreateObject("A");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    auto* b = world.CreateObject("B");
    b->transform().SetPosition({10, 0, 5});
    // True keeps the world pose and works out a new local one: B is 5 along world z from A, which
    // becomes -5 on A's local x.
    b->transform().SetParent(&a->transform(), true);
    EXPECT_NEAR(b->transform().position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(b->transform().localPosition().x, -5.0f, 1e-4f);  // +z of the world is -x of a yawed parent
    auto* c = world.CreateObject("C");
    c->transform().SetLocalPosition({0, 0, 1});
    c->transform().SetParent(&a->transform(), false);
    EXPECT_NEAR(c->transform().position().x, 11.0f, 1e-4f);  // local pose kept: forward of A is +x
    EXPECT_EQ(a->FindChild("C"), c);
    // Children keep the order in which they were attached, so B, attached before C, is child 0.
    EXPECT_EQ(a->transform().GetChild(0), &b->transform());
}

TEST_F(LifecycleTest, SystemCreatedDuringUpdateJoinsTheSameFrame) {
    struct Late : WorldSystem {
        explicit Late(World&) {}
        int afterRoutines = 0;
        void AfterRoutines() override { ++afterRoutines; }
    };
    auto* p = AddProbe(world.CreateObject("A"), "A");
    // GetSystem creates the system on the first call and returns the same one later, so running it
    // in each update is harmless.
    p->onUpdate = [](Probe& self) { self.world().GetSystem<Late>(); };
    world.Step(1.0f / 60.0f);
    // Created in the update pass, the system still gets the AfterRoutines call that comes later in
    // the same Step.
    EXPECT_EQ(world.FindSystem<Late>()->afterRoutines, 1);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.FindSystem<Late>()->afterRoutines, 2);
}

TEST_F(LifecycleTest, DestroyImmediateInsideABatchLeavesNothingToActivate) {
    // The open batch holds back Create and Enable, so Gone is destroyed while it is still waiting
    // for them.
    world.BeginBatch();
    auto* keep = world.CreateObject("Keep");
    AddProbe(keep, "K")->logUpdates = false;
    auto* gone = world.CreateObject("Gone");
    AddProbe(gone, "G");
    world.DestroyImmediate(gone);
    world.EndBatch();
    // G leaves no entry at all: a component that never got Create gets no Disable or Destroy
    // either.
    EXPECT_EQ(g_log, (Log{"K:Create", "K:Enable"}));
}
