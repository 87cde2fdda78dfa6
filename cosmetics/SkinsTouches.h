// The browser's finger: a horizontal swipe in the lower half of the screen spins the ring of the current mode;
// touches in the top fifth (the tab bars) never reach it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Skins;

class SkinsTouches : public engine::Component {
public:
    // Screen-space drag (pixels at a 480-pixel-wide screen) to the delta the browser scrolls by.
    static constexpr float DragScale = 0.0021f;
    static constexpr float ReferenceWidth = 480.0f;

    engine::Handle<Skins> skins;
    bool mouseDown = false;
    engine::Vector3 startingPoint;
    engine::Vector3 lastPoint;
    bool touching = false;
    // 0: the ring menu takes the swipes.
    int menuIndex = 0;

    void SetMenuIndex(int index);
    void ResetStartingPoint();

    void OnUpdate() override;
};
