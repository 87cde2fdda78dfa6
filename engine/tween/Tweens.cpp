// Tween entry points: each builds a tweener node from a getter, a setter and an interpolation.
#include "engine/tween/Tweens.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// Turns each request into a tweener node whose capture closure reads a start value and whose apply
// closure writes an interpolated one. The public functions differ in the getter, setter and
// interpolation they hand to MakeTween, which finds the world, fills the node and gives it to that
// world's TweenSystem. No property is read or written at creation; that happens later through the
// two closures, capture before apply. KillTweens and IsTweening go from target to world in the
// same way, then ask the system about the nodes bound to that object.
World* WorldOf(const Object* target) {
    if (auto* so = dynamic_cast<const SceneObject*>(target)) return &so->world();
    if (auto* c = dynamic_cast<const Component*>(target)) return &c->world();
    // A dynamic_cast of null gives null, so a tween without a target ends up here and runs in the
    // current world, if there is one.
    return World::CurrentOrNull();
}

// Callers name T explicitly because it cannot be deduced from a lambda passed as a std::function.
template <class T, class Lerp>
Tween MakeTween(const char* op, Object* target, std::function<T()> get, std::function<void(T)> set, T to,
                float duration, Lerp lerp) {
    if (!get || !set) {
        Log::Error(std::string(op) + ": needs a getter and a setter");
        return {};
    }
    World* world = WorldOf(target);
    if (!world) {
        Log::Error(std::string(op) + ": no world");
        return {};
    }
    // The negated test also catches NaN, for which duration < 0 would be false. Zero is valid and
    // passes.
    if (!(duration >= 0)) {
        Log::Warning(std::string(op) + ": negative or invalid duration " + std::to_string(duration) + ", using 0");
        duration = 0;
    }
    auto node = std::make_shared<detail::TweenNode>();
    node->duration = duration;
    // Kept apart from the handle, so that a target destroyed since can be told from one that was
    // never given.
    node->bound = target != nullptr;
    node->target = target;
    // Both closures point at one heap value. Captured by value, apply would keep its own default T
    // and never see what capture read.
    auto from = std::make_shared<T>();
    node->capture = [get, from] { *from = get(); };
    // The ends are written exactly: interpolation rounding must not leave a finished tween a hair off.
    node->apply = [set = std::move(set), from, to, lerp](float e) {
        set(e == 0.0f ? *from : e == 1.0f ? to : lerp(*from, to, e));
    };
    // The system becomes a shared owner, so the node lives on until it is erased there, whether or
    // not the caller keeps the handle.
    world->GetSystem<TweenSystem>().Add(node);
    return Tween(node);
}

// Unclamped, so an ease that overshoots keeps its effect: from 0 to 10, a progress of 1.1 gives
// 11.
float LerpFloat(float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); }
Vector2 LerpVector2(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
Vector3 LerpVector3(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
// Unclamped so that OutBack overshoots colours the way it overshoots positions.
Color LerpColor(Color a, Color b, float t) {
    // Channels may leave 0..1 here: an alpha going from 1 to 0 comes out as -0.1 at t = 1.1, and
    // the setter receives it as it is.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Quaternion SlerpRotation(Quaternion a, Quaternion b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }

Tween MoveAxis(const char* op, Transform& t, int axis, bool local, float to, float duration) {
    Transform* tr = &t;
    return MakeTween<float>(
        op, &t.sceneObject(),
        [tr, axis, local] { return (local ? tr->localPosition() : tr->position())[axis]; },
        [tr, axis, local](float v) {
            // Read afresh on every write. A position remembered from the start would undo what a
            // tween on another axis has moved since, as when DoMoveX and DoMoveY run together.
            Vector3 p = local ? tr->localPosition() : tr->position();
            p[axis] = v;
            if (local)
                tr->SetLocalPosition(p);
            else
                tr->SetPosition(p);
        },
        to, duration, LerpFloat);
}

}  // namespace

// The closures hold a raw Transform pointer. Binding to the scene object lets AfterRoutines end
// the tween once that object is gone, before it would advance and call them.
Tween DoMove(Transform& t, Vector3 to, float duration) {
    Transform* tr = &t;
    return MakeTween<Vector3>(
        "DoMove", &t.sceneObject(), [tr] { return tr->position(); }, [tr](Vector3 v) { tr->SetPosition(v); }, to,
        duration, LerpVector3);
}

// Start and end are both in the parent's space, so the object still follows a parent that moves
// meanwhile; DoMove heads for a fixed world point.
Tween DoLocalMove(Transform& t, Vector3 to, float duration) {
    Transform* tr = &t;
    return MakeTween<Vector3>(
        "DoLocalMove", &t.sceneObject(), [tr] { return tr->localPosition(); },
        [tr](Vector3 v) { tr->SetLocalPosition(v); }, to, duration, LerpVector3);
}

Tween DoMoveX(Transform& t, float to, float duration) { return MoveAxis("DoMoveX", t, 0, false, to, duration); }
Tween DoMoveY(Transform& t, float to, float duration) { return MoveAxis("DoMoveY", t, 1, false, to, duration); }
Tween DoMoveZ(Transform& t, float to, float duration) { return MoveAxis("DoMoveZ", t, 2, false, to, duration); }
Tween DoLocalMoveX(Transform& t, float to, float duration) {
    return MoveAxis("DoLocalMoveX", t, 0, true, to, duration);
}
Tween DoLocalMoveY(Transform& t, float to, float duration) {
    return MoveAxis("DoLocalMoveY", t, 1, true, to, duration);
}
Tween DoLocalMoveZ(Transform& t, float to, float duration) {
    return MoveAxis("DoLocalMoveZ", t, 2, true, to, duration);
}

// The angles become a single quaternion at once, so whole turns are lost: 370 degrees ends in the
// same rotation as 10.
Tween DoRotate(Transform& t, Vector3 euler, float duration) {
    Transform* tr = &t;
    return MakeTween<Quaternion>(
        "DoRotate", &t.sceneObject(), [tr] { return tr->rotation(); }, [tr](Quaternion q) { tr->SetRotation(q); },
        Quaternion::Euler(euler), duration, SlerpRotation);
}

Tween DoLocalRotate(Transform& t, Vector3 euler, float duration) {
    Transform* tr = &t;
    return MakeTween<Quaternion>(
        "DoLocalRotate", &t.sceneObject(), [tr] { return tr->localRotation(); },
        [tr](Quaternion q) { tr->SetLocalRotation(q); }, Quaternion::Euler(euler), duration, SlerpRotation);
}

Tween DoScale(Transform& t, Vector3 to, float duration) {
    Transform* tr = &t;
    return MakeTween<Vector3>(
        "DoScale", &t.sceneObject(), [tr] { return tr->localScale(); }, [tr](Vector3 v) { tr->SetLocalScale(v); },
        to, duration, LerpVector3);
}

Tween DoScale(Transform& t, float uniform, float duration) {
    return DoScale(t, Vector3(uniform, uniform, uniform), duration);
}

// An empty function is passed on as it is; MakeTween rejects it before any node exists.
Tween DoFloat(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
              Object* target) {
    return MakeTween<float>("DoFloat", target, std::move(getter), std::move(setter), to, duration, LerpFloat);
}

Tween DoVector2(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration,
                Object* target) {
    return MakeTween<Vector2>("DoVector2", target, std::move(getter), std::move(setter), to, duration, LerpVector2);
}

Tween DoVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration,
                Object* target) {
    return MakeTween<Vector3>("DoVector3", target, std::move(getter), std::move(setter), to, duration, LerpVector3);
}

// Writes all four channels. When a DoFade runs on the same colour, whichever is applied later in
// the frame decides the alpha.
Tween DoColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration,
              Object* target) {
    return MakeTween<Color>("DoColor", target, std::move(getter), std::move(setter), to, duration, LerpColor);
}

Tween DoFade(std::function<Color()> getter, std::function<void(Color)> setter, float toAlpha, float duration,
             Object* target) {
    // Tested here because the lambdas below are never empty: MakeTween's own test would pass, and
    // a missing function would throw only when first called.
    if (!getter || !setter) {
        Log::Error("DoFade: needs a getter and a setter");
        return {};
    }
    return MakeTween<float>(
        "DoFade", target, [getter] { return getter().a; },
        [getter, setter](float a) {
            Color c = getter();
            c.a = a;
            setter(c);
        },
        toAlpha, duration, LerpFloat);
}

int KillTweens(Object& target, bool complete) {
    World* world = WorldOf(&target);
    // With no world or no tween system there is nothing to kill, and the count is 0.
    auto* system = world ? world->FindSystem<TweenSystem>() : nullptr;
    return system ? system->KillTweens(target, complete) : 0;
}

// Transform tweens are bound to the scene object, so a search by the transform itself would miss
// them.
int KillTweens(Transform& t, bool complete) { return KillTweens(t.sceneObject(), complete); }

// Paused tweens and those still waiting for their first frame count too, since the system does not
// look at either state.
bool IsTweening(const Object& target) {
    World* world = WorldOf(&target);
    auto* system = world ? world->FindSystem<TweenSystem>() : nullptr;
    return system && system->IsTweening(target);
}

bool IsTweening(const Transform& t) { return IsTweening(t.sceneObject()); }

}  // namespace engine
