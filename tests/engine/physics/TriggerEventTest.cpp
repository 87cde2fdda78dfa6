// Trigger event sequences: each scenario lists, step by step, the exact callbacks the physics diff must deliver.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Runs scenarios as a build function followed by beats: each beat changes the world, takes one
// physics step and compares the callbacks heard with an expected string. Recorder components
// append to this one shared list, and RunStep clears it after the beat's change but before
// stepping, so only callbacks from the step itself count. The comparison is on the whole joined
// string, so a missing, additional or reordered callback fails. The tests after the table drive
// worlds directly to cover step timing, many pairs at once and templates.
std::vector<std::string> g_events;

// Logs "object.Kind(other object)" for every trigger callback it hears.
class Recorder : public Component {
public:
    // Optional hook, run after the event is logged, that lets a scenario switch off or destroy the
    // other object while callbacks are still being delivered.
    std::function<void(Recorder&, Collider&)> onEnter;
    void OnTriggerEnter(Collider& o) override {
        Note("Enter", o);
        if (onEnter) onEnter(*this, o);
    }
    void OnTriggerStay(Collider& o) override { Note("Stay", o); }
    void OnTriggerExit(Collider& o) override { Note("Exit", o); }

private:
    void Note(const char* kind, Collider& o) {
        // Stores text rather than pointers, so an entry stays readable after its object has been
        // destroyed.
        g_events.push_back(sceneObject().name() + "." + kind + "(" + o.sceneObject().name() + ")");
    }
};

// The objects of one scenario, built fresh in a fresh world.
struct Rig {
    World& world;
    // The lookup must return inactive objects too: one scenario finds the body again after
    // deactivating it. Callers use the result unchecked, so the name has to exist.
    SceneObject* Find(const char* name) { return world.FindObject(name, true); }
    template <class T>
    T* Get(const char* name) {
        // Asking for Collider gives the body's sphere or the zone's box alike, and it must work on
        // disabled colliders because scenarios fetch them again to enable them.
        return Find(name)->GetComponent<T>();
    }
    // A static trigger box of size 2 centred at x.
    SceneObject* Zone(const char* name, float x) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition({x, 1, 0});
        // The box reaches 1 to each side of x and a body's sphere has radius 0.5, so the two
        // overlap while their centres are less than 1.5 apart.
        o->AddComponent<BoxCollider>(Vector3{2, 2, 2})->isTrigger = true;
        o->AddComponent<Recorder>();
        return o;
    }
    // A kinematic body with a solid sphere: it stays where it is put.
    SceneObject* Body(const char* name, float x) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition({x, 1, 0});
        // The rigid body is what makes the pair count at all: a zone and a collider without one on
        // either side report nothing.
        o->AddComponent<Rigidbody>()->isKinematic = true;
        o->AddComponent<SphereCollider>(0.5f);
        o->AddComponent<Recorder>();
        return o;
    }
    // A static solid: it has a collider but no rigid body, so beside a plain Zone it stays silent.
    SceneObject* Wall(const char* name, float x) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition({x, 1, 0});
        o->AddComponent<BoxCollider>(Vector3{1, 1, 1});
        o->AddComponent<Recorder>();
        return o;
    }
    // Keeps y at 1 and z at 0 like the builders above, so x alone decides what overlaps.
    void MoveTo(const char* name, float x) { Find(name)->transform().SetPosition({x, 1, 0}); }
};

// An empty expected string is a real check: the step must deliver no callback.
struct Beat {
    std::function<void(Rig&)> before;  // runs before the step
    std::string expected;              // the step's callbacks, in order, space-separated
};

// The build function runs once and the beats then run in order, each starting from the state the
// previous one left behind.
struct Scenario {
    const char* name;
    std::function<void(Rig&)> build;
    std::vector<Beat> beats;
};

// The solid side hears first and the trigger side second, even though BuildPair creates the zone
// first.
const std::string kEnter = "body.Enter(zone) zone.Enter(body)";
const std::string kStay = "body.Stay(zone) zone.Stay(body)";
const std::string kExit = "body.Exit(zone) zone.Exit(body)";
auto nothing = [](Rig&) {};

// Both stand at x = 0, so they already overlap at the first step and the first beat expects an
// enter.
void BuildPair(Rig& r) {
    r.Zone("zone", 0);
    r.Body("body", 0);
}

std::vector<Scenario> Scenarios() {
    return {
        {"enter, stay every step at rest, exit once",
         BuildPair,
         {{nothing, kEnter}, {nothing, kStay}, {nothing, kStay}, {[](Rig& r) { r.MoveTo("body", 10); }, kExit},
          {nothing, ""}}},
        {"disabling the collider sends no exit; enabling it again sends enter",
         BuildPair,
         {{nothing, kEnter},
          {[](Rig& r) { r.Get<Collider>("body")->SetEnabled(false); }, ""},
          {nothing, ""},
          {[](Rig& r) { r.Get<Collider>("body")->SetEnabled(true); }, kEnter},
          {nothing, kStay}}},
        {"disabled and enabled again between two steps starts over with enter",
         BuildPair,
         {{nothing, kEnter},
          {[](Rig& r) {
               // By the next step the collider is enabled and in the same place as before, yet
               // enter is expected instead of stay. Comparing overlaps alone would miss this;
               // disabling has to forget the pair.
               r.Get<Collider>("body")->SetEnabled(false);
               r.Get<Collider>("body")->SetEnabled(true);
           },
           kEnter}}},
        {"deactivating the body's object sends no exit; reactivating sends enter",
         BuildPair,
         {{nothing, kEnter},
          {[](Rig& r) { r.Find("body")->SetActive(false); }, ""},
          {[](Rig& r) { r.Find("body")->SetActive(true); }, kEnter}}},
        {"a destroyed zone sends no exit",
         BuildPair,
         {{nothing, kEnter}, {[](Rig& r) { r.world.Destroy(r.Find("zone")); }, ""}, {nothing, ""}}},
        {"a disabled zone collider: no exit, and enter again once enabled",
         BuildPair,
         {{nothing, kEnter},
          {[](Rig& r) { r.Get<Collider>("zone")->SetEnabled(false); }, ""},
          {[](Rig& r) { r.Get<Collider>("zone")->SetEnabled(true); }, kEnter}}},
        {"disabled components still hear trigger events",
         [](Rig& r) {
             BuildPair(r);
             // Only the recorders are disabled; the colliders stay enabled, so the overlap itself
             // is unaffected.
             r.Get<Recorder>("body")->SetEnabled(false);
             r.Get<Recorder>("zone")->SetEnabled(false);
         },
         {{nothing, kEnter}, {nothing, kStay}}},
        {"a child collider reports to its own object and to the body's object",
         [](Rig& r) {
             r.Zone("zone", 0);
             // The body has no collider of its own, so everything it hears comes through its
             // child.
             SceneObject* body = r.world.CreateObject("body");
             body->transform().SetPosition({5, 1, 0});
             body->AddComponent<Rigidbody>()->isKinematic = true;
             body->AddComponent<Recorder>();
             SceneObject* hand = r.world.CreateObject("hand", &body->transform());
             // 5 - 5 = 0 puts the hand in the middle of the zone while the body's own position is
             // outside it. The zone is told once, with the hand's collider as the other side.
             hand->transform().SetLocalPosition({-5, 0, 0});
             hand->AddComponent<SphereCollider>(0.5f);
             hand->AddComponent<Recorder>();
         },
         {{nothing, "hand.Enter(zone) body.Enter(zone) zone.Enter(hand)"},
          {nothing, "hand.Stay(zone) body.Stay(zone) zone.Stay(hand)"},
          {[](Rig& r) { r.MoveTo("body", 20); }, "hand.Exit(zone) body.Exit(zone) zone.Exit(hand)"}}},
        {"a static collider moved under a body takes part from the next step, reporting to the body too",
         [](Rig& r) {
             r.Zone("zone", 0);
             r.Wall("item", 0);
             // The cook has a rigid body but no collider, and the item a collider but no rigid
             // body, so the first beat is silent. Parenting joins the two halves.
             SceneObject* cook = r.world.CreateObject("cook");
             cook->transform().SetPosition({0, 1, 0});
             cook->AddComponent<Rigidbody>()->isKinematic = true;
             cook->AddComponent<Recorder>();
         },
         {{nothing, ""},
          {[](Rig& r) { r.Find("item")->transform().SetParent(&r.Find("cook")->transform()); },
           "item.Enter(zone) cook.Enter(zone) zone.Enter(item)"},
          {nothing, "item.Stay(zone) cook.Stay(zone) zone.Stay(item)"}}},
        {"the layer matrix: ignored layers meet nothing; ignoring while inside sends exit",
         [](Rig& r) {
             BuildPair(r);
             r.Find("body")->SetLayer("TriggerTestBody");
             r.Find("zone")->SetLayer("TriggerTestZone");
             // Set before the first step, so the overlapping pair is never reported until the
             // ignore is lifted.
             r.world.GetSystem<PhysicsWorld>().IgnoreLayerCollision(Layers::NameToLayer("TriggerTestBody"),
                                                                    Layers::NameToLayer("TriggerTestZone"));
         },
         {{nothing, ""},
          {[](Rig& r) {
               // Passing false lifts the ignore. Nothing has moved, but the pair is new to the
               // physics step, so it starts with enter.
               r.world.GetSystem<PhysicsWorld>().IgnoreLayerCollision(
                   Layers::NameToLayer("TriggerTestBody"), Layers::NameToLayer("TriggerTestZone"), false);
           },
           kEnter},
          {[](Rig& r) {
               // Ignoring the layers ends a running pair with an exit, unlike disabling a collider
               // or deactivating its object, which ends it silently.
               r.world.GetSystem<PhysicsWorld>().IgnoreLayerCollision(Layers::NameToLayer("TriggerTestBody"),
                                                                      Layers::NameToLayer("TriggerTestZone"));
           },
           kExit}}},
        {"a resting zone is placed again when its parent moves or its own centre or size changes",
         [](Rig& r) {
             // The zone starts at x = 10 with its parent and comes to 0 when the room moves.
             // Centre 5 makes it span 4 to 6, out of reach of a sphere ending at 0.5; size 20
             // widens it to -5 to 15. With size 2 again and the room scaled by 0.1, the centre
             // falls at 0.5 and the box spans 0.4 to 0.6, which touches the sphere.
             SceneObject* room = r.world.CreateObject("room");
             room->transform().SetPosition({10, 1, 0});
             SceneObject* zone = r.world.CreateObject("zone", &room->transform());
             zone->AddComponent<BoxCollider>(Vector3{2, 2, 2})->isTrigger = true;
             zone->AddComponent<Recorder>();
             r.Body("body", 0);
         },
         {{nothing, ""},
          {nothing, ""},
          {[](Rig& r) { r.Find("room")->transform().SetPosition({0, 1, 0}); }, kEnter},
          {nothing, kStay},
          {[](Rig& r) { r.Get<BoxCollider>("zone")->center = {5, 0, 0}; }, kExit},
          {nothing, ""},
          {[](Rig& r) { r.Get<BoxCollider>("zone")->size = {20, 2, 2}; }, kEnter},
          {[](Rig& r) { r.Get<BoxCollider>("zone")->size = {2, 2, 2}; }, kExit},
          // Scaled down, the room brings the zone's centre back within reach.
          {[](Rig& r) { r.Find("room")->transform().SetLocalScale({0.1f, 1, 1}); }, kEnter}}},
        {"without a rigid body on either side nothing is reported",
         [](Rig& r) {
             r.Zone("zone", 0);
             r.Wall("wall", 0);
         },
         {{nothing, ""}, {nothing, ""}}},
        {"a trigger on a body meets a static solid",
         [](Rig& r) {
             // The same layout as the previous scenario except for this rigid body, which is
             // enough for the static wall to be reported.
             r.Zone("zone", 0)->AddComponent<Rigidbody>()->isKinematic = true;
             r.Wall("wall", 0);
         },
         {{nothing, "wall.Enter(zone) zone.Enter(wall)"}, {nothing, "wall.Stay(zone) zone.Stay(wall)"}}},
        {"leaving one zone for another: the exit comes before the enter",
         [](Rig& r) {
             // The zones span -1 to 1 and 4 to 6, so one move from 0 to 5 leaves the first and
             // enters the second within a single step.
             r.Zone("first", 0);
             r.Zone("second", 5);
             r.Body("body", 0);
         },
         {{nothing, "body.Enter(first) first.Enter(body)"},
          {[](Rig& r) { r.MoveTo("body", 5); },
           "body.Exit(first) first.Exit(body) body.Enter(second) second.Enter(body)"}}},
        {"an object deactivated by an earlier callback hears nothing more",
         [](Rig& r) {
             BuildPair(r);
             // The body hears first, so the zone is switched off while its own enter is still
             // pending. That enter is dropped, and the next step sends no exit.
             r.Get<Recorder>("body")->onEnter = [](Recorder&, Collider& zone) { zone.sceneObject().SetActive(false); };
         },
         {{nothing, "body.Enter(zone)"}, {nothing, ""}}},
        {"an object destroyed by an earlier callback hears nothing more",
         [](Rig& r) {
             BuildPair(r);
             // The capture by reference outlives the build call, since the hook fires during a
             // later step. It holds because the rig lives as long as the scenario's beats.
             r.Get<Recorder>("body")->onEnter = [&r](Recorder&, Collider& zone) {
                 r.world.Destroy(&zone.sceneObject());
             };
         },
         {{nothing, "body.Enter(zone)"}, {nothing, ""}}},
    };
}

// Joins the events with single spaces and no leading one, so a silent step gives an empty string.
std::string RunStep(World& world) {
    g_events.clear();
    world.Step(0.02f);  // exactly one physics step
    std::string out;
    for (const auto& e : g_events) out += (out.empty() ? "" : " ") + e;
    return out;
}

TEST(TriggerEvents, Sequences) {
    for (const Scenario& s : Scenarios()) {
        // A new world for each scenario keeps objects and the ignored layer pairs of one from
        // reaching the next. The rig only refers to the world, so the world is declared first.
        World world;
        Rig rig{world};
        s.build(rig);
        for (size_t i = 0; i < s.beats.size(); ++i) {
            s.beats[i].before(rig);
            EXPECT_EQ(RunStep(world), s.beats[i].expected) << s.name << ", step " << i + 1;
        }
    }
}

TEST(TriggerEvents, FrameWithoutPhysicsStepDeliversNothing) {
    World world;
    Rig rig{world};
    BuildPair(rig);
    g_events.clear();
    // Half of the 0.02 s physics step, so time is stored up but no step runs.
    world.Step(0.01f);
    EXPECT_TRUE(g_events.empty());
    world.Step(0.01f);  // the accumulator reaches one step
    // One overlapping pair gives two events, one for each side.
    EXPECT_EQ(g_events.size(), 2u);
}

TEST(TriggerEvents, ManyBodiesInManyZonesAreEachReportedOnceInIdOrder) {
    World world;
    Rig rig{world};
    // A row of zones, each holding one body, plus bodies far away from every zone.
    for (int i = 0; i < 30; ++i) {
        std::string z = "z" + std::to_string(i), b = "b" + std::to_string(i), far = "f" + std::to_string(i);
        // Zones stand 4 apart and a body reaches a zone only within 1.5, so each body meets its
        // own zone and no neighbour.
        rig.Zone(z.c_str(), static_cast<float>(i) * 4);
        rig.Body(b.c_str(), static_cast<float>(i) * 4);
        // The move to y = 50 happens before any step, so the body is never seen at its first
        // position inside the zone.
        rig.Body(far.c_str(), static_cast<float>(i) * 4)->transform().SetPosition({static_cast<float>(i) * 4, 50, 0});
    }
    RunStep(world);
    // 30 pairs with two callbacks each; a body reported twice or a far body reported at all would
    // change the count.
    ASSERT_EQ(g_events.size(), 60u);
    for (int i = 0; i < 30; ++i) {
        // Even entries are the bodies' callbacks; the odd ones between them belong to the zones.
        EXPECT_EQ(g_events[static_cast<size_t>(2 * i)], "b" + std::to_string(i) + ".Enter(z" + std::to_string(i) + ")");
    }
    EXPECT_EQ(world.GetSystem<PhysicsWorld>().overlapPairCount(), 30u);
}

TEST(TriggerEvents, CollidersFromTemplatesTakeNoPartUntilSpawned) {
    World world;
    world.RegisterTemplate("Zone", [](World&, SceneObject& root) {
        root.AddComponent<BoxCollider>(Vector3{2, 2, 2})->isTrigger = true;
        root.AddComponent<Recorder>();
        return LoadResult{};
    });
    Rig rig{world};
    rig.Body("body", 0);
    SceneObject* tpl = world.LoadTemplate("Zone");
    ASSERT_NE(tpl, nullptr);
    // Puts the template right on the body, so the silence in the next step comes from its being a
    // template and not from distance.
    tpl->transform().SetPosition({0, 1, 0});
    EXPECT_EQ(RunStep(world), "");
    // The spawned copy takes part at the same spot where the template did not, and its name gains
    // the "(Clone)" suffix that the events show.
    world.Spawn(*tpl, Vector3{0, 1, 0}, Quaternion::identity());
    EXPECT_EQ(RunStep(world), "body.Enter(Zone(Clone)) Zone(Clone).Enter(body)");
}

}  // namespace
