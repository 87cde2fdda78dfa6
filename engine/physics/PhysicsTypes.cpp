// Field lists of the physics components. Reference fields (a hinge's connected body, a follow target) are remapped
// when a template is spawned, so a copied ragdoll's hinges join the copy's own bones.
#include "engine/physics/PhysicsTypes.h"

#include "engine/content/FieldList.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SmoothFollow.h"
#include "engine/physics/WalkerController.h"
#include "engine/physics/WalkerMover.h"

namespace engine {

// Gives content loading a name for each physics component and a list of the fields that data may
// set, with one RegisterComponent call per type. The strings are the keys used in content, so
// changing one breaks data written with the old key. Members without an entry, such as a hinge's
// measured angle, are runtime state and keep the values their class gives them.
void RegisterPhysicsTypes() {
    RegisterComponent<BoxCollider>("BoxCollider", [](FieldList<BoxCollider>& f) {
        // isTrigger and center belong to Collider but are listed again for each of the three
        // shapes, so a new base field has to be added in three places.
        f.Add("isTrigger", &Collider::isTrigger).Add("center", &Collider::center).Add("size", &BoxCollider::size);
    });
    RegisterComponent<SphereCollider>("SphereCollider", [](FieldList<SphereCollider>& f) {
        f.Add("isTrigger", &Collider::isTrigger)
            .Add("center", &Collider::center)
            .Add("radius", &SphereCollider::radius);
    });
    RegisterComponent<CapsuleCollider>("CapsuleCollider", [](FieldList<CapsuleCollider>& f) {
        // direction goes in as a plain integer with no range given here; CapsuleCollider::ShapeFor
        // deals with values outside 0..2.
        f.Add("isTrigger", &Collider::isTrigger)
            .Add("center", &Collider::center)
            .Add("radius", &CapsuleCollider::radius)
            .Add("height", &CapsuleCollider::height)
            .Add("direction", &CapsuleCollider::direction);
    });
    RegisterComponent<Rigidbody>("Rigidbody", [](FieldList<Rigidbody>& f) {
        f.Add("mass", &Rigidbody::mass)
            .Add("drag", &Rigidbody::drag)
            .Add("angularDrag", &Rigidbody::angularDrag)
            .Add("useGravity", &Rigidbody::useGravity)
            .Add("isKinematic", &Rigidbody::isKinematic)
            .Add("velocity", &Rigidbody::velocity)
            .Add("angularVelocity", &Rigidbody::angularVelocity)
            .Add("constraints", &Rigidbody::constraints);
        // Content names the mode by text, so a new CollisionDetection value needs its own pair
        // here before data can use it.
        f.AddEnum("collisionDetection", &Rigidbody::collisionDetection,
                  {{"Discrete", CollisionDetection::Discrete}, {"Continuous", CollisionDetection::Continuous}});
    });
    RegisterComponent<HingeJoint>("HingeJoint", [](FieldList<HingeJoint>& f) {
        // connectedAnchor from content counts only when autoConfigureConnectedAnchor is false;
        // otherwise the first step the hinge acts overwrites it. The limits are a nested struct
        // whose own Fields list names min and max.
        f.Add("connectedBody", &HingeJoint::connectedBody)
            .Add("anchor", &HingeJoint::anchor)
            .Add("axis", &HingeJoint::axis)
            .Add("autoConfigureConnectedAnchor", &HingeJoint::autoConfigureConnectedAnchor)
            .Add("connectedAnchor", &HingeJoint::connectedAnchor)
            .Add("useLimits", &HingeJoint::useLimits)
            .Add("limits", &HingeJoint::limits);
    });
    RegisterComponent<WalkerController>("WalkerController", [](FieldList<WalkerController>& f) {
        f.Add("movementSpeed", &WalkerController::movementSpeed);
    });
    RegisterComponent<WalkerMover>("WalkerMover", [](FieldList<WalkerMover>& f) {
        f.Add("radius", &WalkerMover::radius)
            .Add("height", &WalkerMover::height)
            .Add("center", &WalkerMover::center)
            .Add("skinWidth", &WalkerMover::skinWidth);
    });
    RegisterComponent<TurnTowardVelocity>("TurnTowardVelocity", [](FieldList<TurnTowardVelocity>& f) {
        f.Add("turnSpeed", &TurnTowardVelocity::turnSpeed).Add("minSpeed", &TurnTowardVelocity::minSpeed);
    });
    RegisterComponent<SmoothFollow>("SmoothFollow", [](FieldList<SmoothFollow>& f) {
        f.Add("target", &SmoothFollow::target)
            .Add("smoothDampTime", &SmoothFollow::smoothDampTime)
            .Add("offset", &SmoothFollow::offset);
    });
}

}  // namespace engine
