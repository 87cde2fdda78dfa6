// Physics components in content files: fields load from JSON, and a spawned copy's hinges join the copy's bodies.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Loads an arm with a hinged hand from JSON, spawns it twice and checks both the loaded fields and
// the physics that results. The hinge names its partner as text, and spawning must turn that into
// a reference to the body in the same copy. The component types have to be registered before the
// template is loaded, and the copies have to be spawned before the world advances.
const char* kArm = R"({
  "root": {
    "name": "Arm",
    "components": [
      {"type": "Rigidbody", "fields": {"isKinematic": true, "mass": 3, "collisionDetection": "Continuous"}},
      {"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 1, "direction": 0, "center": [0.5, 0, 0]}}
    ],
    "children": [{
      "name": "Hand",
      "position": [1, 0, 0],
      "components": [
        {"type": "Rigidbody"},
        {"type": "SphereCollider", "fields": {"radius": 0.1, "isTrigger": true}},
        {"type": "HingeJoint", "fields": {"connectedBody": "Arm", "anchor": [-1, 0, 0], "axis": [0, 0, 1],
                                          "useLimits": true,
                                          "limits": {"min": -45, "max": 10}}}
      ]
    }]
  }
})";

TEST(PhysicsTypes, FieldsLoadAndSpawnedHingesJoinTheCopy) {
    RegisterPhysicsTypes();
    World world;
    // Stores the template under this name, and the lookup below must use the same one.
    LoadResult r = Content::LoadTemplateFromJson(world, "Test/Arm", kArm);
    ASSERT_TRUE(r.ok) << r.error;
    SceneObject* tpl = world.LoadTemplate("Test/Arm");
    ASSERT_NE(tpl, nullptr);

    // Two copies at different places make a wrong link visible: a hinge tied to the template or to
    // the other copy would fail the pointer check and pull its hand away.
    SceneObject* a = world.Spawn(*tpl, Vector3{0, 2, 0}, Quaternion::identity());
    SceneObject* b = world.Spawn(*tpl, Vector3{5, 2, 0}, Quaternion::identity());
    for (SceneObject* copy : {a, b}) {
        auto* arm = copy->GetComponent<Rigidbody>();
        ASSERT_NE(arm, nullptr);
        EXPECT_TRUE(arm->isKinematic);
        EXPECT_EQ(arm->mass, 3.0f);
        EXPECT_EQ(arm->collisionDetection, CollisionDetection::Continuous);
        auto* cap = copy->GetComponent<CapsuleCollider>();
        EXPECT_EQ(cap->direction, 0);
        EXPECT_EQ(cap->center, (Vector3{0.5f, 0, 0}));
        SceneObject* hand = copy->FindChild("Hand");
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(hand->GetComponent<SphereCollider>()->isTrigger);
        auto* hinge = hand->GetComponent<HingeJoint>();
        EXPECT_EQ(hinge->connectedBody.Get(), arm);  // the copy's own arm, not the template's
        // The limits are a nested object in the JSON, so this covers reading a field inside a
        // field.
        EXPECT_EQ(hinge->limits.min, -45.0f);
        EXPECT_EQ(hinge->limits.max, 10.0f);
    }
    // The hands hang from their own arms under gravity, each at its copy's place.
    world.Advance(0.5f, 0.02f);
    // The hand starts 1 m from the arm and its anchor of (-1, 0, 0) lies at the arm's origin. The
    // swing may change its direction but not this distance.
    EXPECT_NEAR(Vector3::Distance(a->FindChild("Hand")->transform().position(), {0, 2, 0}), 1.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(b->FindChild("Hand")->transform().position(), {5, 2, 0}), 1.0f, 1e-3f);
    // Falling from level turns the hand to negative angles, and it comes to rest on the lower
    // limit of -45. The arm itself is kinematic and does not give way.
    EXPECT_NEAR(a->FindChild("Hand")->GetComponent<HingeJoint>()->angle(), -45.0f, 0.01f);
}

}  // namespace
