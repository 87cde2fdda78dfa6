// The turntable's spin, coast and snap, and where its items stand.
#include "cosmetics/ScrollRing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "ui/ColorHelpers.h"

namespace {
// Turns a ring of items through three phases, stepped once per frame by OnUpdate and told apart by
// two flags. Until touched is set, the intro spin fades out by itself; while touching is set,
// OnUpdate leaves the turning to Scroll; after release the ring coasts on lastTouchSpeed and is
// drawn to the angle of the nearest item. Scroll calls therefore belong between StartedTouching
// and StoppedTouching. Showing and hiding are separate and move the ring along y between its
// starting place and a raised one.
constexpr float Deg = 3.14159265358979f / 180.0f;
}

void ScrollRing::OnCreate() {
    // Taken once, as the hidden position. Show and Hide aim at fixed points measured from it, so
    // repeated calls to Show do not climb higher.
    startingLocalPosition = transform().localPosition();
    RegisterInvoke("Show", &ScrollRing::Show);
}

void ScrollRing::Turn(float degrees) { transform().Rotate({0, degrees, 0}); }

void ScrollRing::AddItem(ScrollRingItem* item, engine::Vector3 localScale) {
    if (!item) return;
    const float a = angleSpacing * static_cast<float>(items.size());
    lastRot = a;
    engine::Transform& t = item->transform();
    t.SetParent(&transform(), false);
    // Angle 0 is the front of an unturned ring, at local z -0.9. With 60 degree spacing the second
    // item lands at x 0.78, z -0.45.
    t.SetLocalPosition({Radius * std::sin(a * Deg), itemYOffset, -Radius * std::cos(a * Deg)});
    t.SetLocalRotation(engine::Quaternion::identity());
    t.SetLocalScale(localScale);
    items.emplace_back(item);
    lastPositions.push_back(t.position());
}

void ScrollRing::Reset() {
    for (auto& item : items)
        if (ScrollRingItem* i = item.Get()) world().Destroy(&i->sceneObject());
    items.clear();
    lastPositions.clear();
    transform().SetLocalRotation(engine::Quaternion::identity());
}

void ScrollRing::Scroll(float amount) {
    Turn(-amount);
    // A running average: scrolls of 10 degrees from rest give 1, 1.9, then 2.71, so a single jerk
    // leaves little coast.
    lastTouchSpeed = 0.1f * amount + 0.9f * lastTouchSpeed;
}

void ScrollRing::StartedTouching() {
    touched = true;
    touching = true;
    autoRotateSpeed = 0;
}

void ScrollRing::StoppedTouching() { touching = false; }

void ScrollRing::ScrollToEnd() {
    engine::Log::Info("ScrollRing: turning to " + std::to_string(lastRot));
    engine::KillTweens(transform());
    engine::DoRotate(transform(), {0, lastRot, 0}, TweenTime);
}

ScrollRingItem* ScrollRing::GetItem(int i) const {
    if (i < 0 || i >= static_cast<int>(lastPositions.size()) || i >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(i)].Get();
}

engine::Vector3 ScrollRing::GetItemPosition(int i) const {
    const ScrollRingItem* item = GetItem(i);
    return item ? item->transform().position() : engine::Vector3{};
}

engine::Vector3 ScrollRing::GetLastItemPosition(int i) const {
    if (i < 0 || i >= static_cast<int>(lastPositions.size())) return {};
    return lastPositions[static_cast<size_t>(i)];
}

ScrollRingItem* ScrollRing::GetClosestItem() const {
    ScrollRingItem* best = nullptr;
    float bestZ = 0;
    for (const auto& h : items) {
        ScrollRingItem* item = h.Get();
        if (!item) continue;
        const float z = item->transform().position().z;
        if (!best || z < bestZ) {
            best = item;
            bestZ = z;
        }
    }
    return best;
}

int ScrollRing::GetClosestItemIndex() const {
    const ScrollRingItem* item = GetClosestItem();
    return item ? item->itemIndex : 0;
}

float ScrollRing::SnapAngle(const ScrollRingItem& item) {
    const engine::Vector3 p = item.transform().localPosition();
    // Undoes the placement in AddItem: an item at x 0.78, z -0.45 gives -30 + 90 = 60, its own
    // angle. The ring's current turn does not matter because the position is local.
    return std::atan2(p.z, p.x) / Deg + 90.0f;
}

void ScrollRing::OnPhysicsStep() {
    // A destroyed item keeps its slot and its last stored position, so indexes go on matching
    // those of items.
    lastPositions.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        if (ScrollRingItem* item = items[i].Get()) lastPositions[i] = item->transform().position();
}

void ScrollRing::OnUpdate() {
    if (engine::Graphic* ring = ringMaterial.Get())
        ring->color = ColorHelpers::HsvToColor(transform().localEulerAngles().y + 0.5f, 0.3f, 1.0f);
    if (!touched) {
        Turn(autoRotateSpeed);
        autoRotateSpeed *= 0.96f;
        if (autoRotateSpeed < 0.4f) {
            autoRotateSpeed = 0;
            touched = true;
        }
        return;
    }
    if (touching) return;
    Turn(-lastTouchSpeed);
    lastTouchSpeed *= 0.9f;
    if (const ScrollRingItem* nearest = GetClosestItem()) {
        const engine::Quaternion target = engine::Quaternion::Euler({0, SnapAngle(*nearest), 0});
        // The pull toward the nearest item starts only once the coast drops below 0.2 degrees a
        // frame: at 0.15 it closes 5% of the gap per frame, at rest 20%. After a release at 10
        // degrees a frame that takes 38 frames.
        const float fraction = std::max(0.0f, 0.2f - std::fabs(lastTouchSpeed));
        transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), target, fraction));
    }
}

void ScrollRing::Show() {
    engine::KillTweens(transform());
    engine::DoLocalMove(transform(), startingLocalPosition + engine::Vector3{0, ShowLift, 0}, TweenTime)
        .SetEase(engine::Ease::OutBack);
}

void ScrollRing::Hide() {
    engine::KillTweens(transform());
    engine::DoLocalMove(transform(), startingLocalPosition, TweenTime).SetEase(engine::Ease::OutExpo);
}

// Finds Show by the text registered in OnCreate, so the two strings have to match.
void ScrollRing::DelayedShow(float t) { Invoke("Show", t); }

void ScrollRing::ShowInstant() { transform().SetLocalPosition(startingLocalPosition + engine::Vector3{0, ShowLift, 0}); }

void ScrollRing::HideInstant() { transform().SetLocalPosition(startingLocalPosition); }
