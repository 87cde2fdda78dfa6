// Starting tweens: transform moves, rotations and scales, and generic property tweens bound to a target object.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

// Transform tweens are bound to the transform's scene object. Every tween starts from the value it reads when
// it starts (after its delay), eases with OutQuad unless told otherwise, and first advances in the frame after
// the one it was created in.
Tween DoMove(Transform& t, Vector3 to, float duration);
Tween DoLocalMove(Transform& t, Vector3 to, float duration);
// One axis only: the other axes stay free for other tweens or code.
Tween DoMoveX(Transform& t, float to, float duration);
Tween DoMoveY(Transform& t, float to, float duration);
Tween DoMoveZ(Transform& t, float to, float duration);
Tween DoLocalMoveX(Transform& t, float to, float duration);
Tween DoLocalMoveY(Transform& t, float to, float duration);
Tween DoLocalMoveZ(Transform& t, float to, float duration);
// To Euler angles in degrees, the shortest way round.
Tween DoRotate(Transform& t, Vector3 euler, float duration);
Tween DoLocalRotate(Transform& t, Vector3 euler, float duration);
// Local scale.
Tween DoScale(Transform& t, Vector3 to, float duration);
Tween DoScale(Transform& t, float uniform, float duration);

// Generic property tweens, for types this module does not know (the UI wraps images, texts, canvas groups and
// anchored positions with these). `target` is what the getter and setter reach into: once it is destroyed the
// tween is killed silently, and KillTweens(*target) reaches it. A null target binds the tween to nothing.
// A missing getter or setter logs an error and returns an inactive handle.
Tween DoFloat(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
              Object* target);
Tween DoVector2(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration,
                Object* target);
Tween DoVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration,
                Object* target);
Tween DoColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration,
              Object* target);
// The alpha of a colour property; red, green and blue are read live, so a colour tween may run alongside.
Tween DoFade(std::function<Color()> getter, std::function<void(Color)> setter, float toAlpha, float duration,
             Object* target);

// Kills every running tween and sequence bound to exactly this object (not to its components or children);
// with complete, each first jumps to its end and runs its completion callback. Returns how many.
int KillTweens(Object& target, bool complete = false);
int KillTweens(Transform& t, bool complete = false);
bool IsTweening(const Object& target);
bool IsTweening(const Transform& t);

}  // namespace engine
