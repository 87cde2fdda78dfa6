// The browser's turntable: items stand round a ring of radius 0.9, the player spins it, it coasts and then settles
// with the item nearest the camera (smallest world z) straight in front.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Graphic;
}

// One figure (or card slot) on a ring: which skin or emote it stands for, and the card that shows it.
class ScrollRingItem : public engine::Component {
public:
    int itemIndex = 0;
    engine::Handle<engine::SceneObject> card;
};

class ScrollRing : public engine::Component {
public:
    static constexpr float Radius = 0.9f;
    static constexpr float ShowLift = 5.0f;
    static constexpr float TweenTime = 0.5f;

    // The ring's picture; its colour follows the ring's turn (the hue of its y angle).
    engine::Handle<engine::Graphic> ringMaterial;
    bool touched = false;
    bool touching = false;
    float lastTouchSpeed = 0;   // degrees per frame
    float autoRotateSpeed = 0;  // degrees per frame, the intro spin
    std::vector<engine::Handle<ScrollRingItem>> items;
    std::vector<engine::Vector3> lastPositions;
    float angleSpacing = 60;  // degrees
    engine::Vector3 startingLocalPosition;
    float itemYOffset = 0;
    float lastRot = 0;  // degrees, the angle of the last item added

    void AddItem(ScrollRingItem* item, engine::Vector3 localScale);
    // Destroys the items and turns the ring back to 0.
    void Reset();
    // Turns by -amount degrees; a fast series of scrolls leaves the ring coasting.
    void Scroll(float amount);
    void StartedTouching();
    void StoppedTouching();
    void ScrollToEnd();
    const std::vector<engine::Handle<ScrollRingItem>>& GetItems() const { return items; }
    ScrollRingItem* GetItem(int i) const;
    engine::Vector3 GetItemPosition(int i) const;
    engine::Vector3 GetLastItemPosition(int i) const;
    // Smallest world z; the first of equals. Null with no items.
    ScrollRingItem* GetClosestItem() const;
    int GetClosestItemIndex() const;
    void Show();
    void Hide();
    void DelayedShow(float t);
    void ShowInstant();
    void HideInstant();
    // The y angle (degrees) that puts `item` straight in front.
    static float SnapAngle(const ScrollRingItem& item);

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;

private:
    void Turn(float degrees);
};
