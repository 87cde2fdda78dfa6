// Hinge joints: keep a body's anchor on a fixed point of another body (or of the world) and let it turn about one
// axis only, optionally between two angles. Removing the component frees the body.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody;

struct JointLimits {
    float min = 0;  // degrees
    float max = 0;
    template <class FieldList>
    static void Fields(FieldList& f) {
        f.Add("min", &JointLimits::min).Add("max", &JointLimits::max);
    }
};

// Sits on the object of the dynamic body it constrains. The constraint is one-way: the connected body is not
// pulled back by this one.
class HingeJoint : public Component {
public:
    // Null: the hinge is fixed in the world.
    Handle<Rigidbody> connectedBody;
    // In this object's local space.
    Vector3 anchor{};
    Vector3 axis{1, 0, 0};
    // When set, the connected anchor is taken where the anchor is at the first step the joint acts.
    bool autoConfigureConnectedAnchor = true;
    // In the connected body's local space, or world space without a connected body.
    Vector3 connectedAnchor{};
    bool useLimits = false;
    JointLimits limits;

    // Degrees turned about the axis since the joint first acted, in (-180, 180].
    float angle() const { return angle_; }

private:
    friend class PhysicsWorld;
    struct Frame {
        Frame() = default;
        Frame(const Frame&) {}
        Frame& operator=(const Frame&) { return *this; }
        bool configured = false;
        bool hadBody = false;  // configured against a connected body
        Vector3 axisInConnected{1, 0, 0};
        Quaternion reference{};  // body rotation relative to the connected frame when configured
    };
    Frame frame_;
    float angle_ = 0;
};

}  // namespace engine
