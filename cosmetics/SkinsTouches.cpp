// Turning the pointer's moves into ring swipes.
#include "cosmetics/SkinsTouches.h"

#include "cosmetics/Skins.h"
#include "engine/ui/Input.h"
#include "engine/view/Screen.h"

namespace {
engine::Vector3 Pointer() {
    const engine::Vector2 p = engine::Input::mousePosition();
    return {p.x, p.y, 0};
}
}  // namespace

// Ends a swipe under way at once: when the new index is not 0, the release in OnUpdate no longer
// calls StoppedTouching.
void SkinsTouches::SetMenuIndex(int index) {
    menuIndex = index;
    if (Skins* s = skins.Get()) s->StoppedTouching();
}

void SkinsTouches::ResetStartingPoint() { startingPoint = Pointer(); }

void SkinsTouches::OnUpdate() {
    const engine::Vector3 pointer = Pointer();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    Skins* s = skins.Get();
    if (mouseDown && width > 0) {
        // Dividing by the relative width makes a swipe count by its share of the screen: at 960
        // pixels wide, a 100-pixel move gives 100 * 0.0021 / 2 = 0.105, as 50 pixels do at 480.
        const engine::Vector3 d = (pointer - lastPoint) * DragScale / (width / ReferenceWidth);
        if (touching && menuIndex == 0 && s) s->Touching(d, d);
        lastPoint = pointer;
    }
    if (engine::Input::GetMouseButtonDown(0) && pointer.y < 0.8f * height) {
        lastPoint = pointer;
        mouseDown = true;
        if (pointer.y < 0.5f * height) {
            touching = true;
            if (menuIndex == 0 && s) s->StartedTouching(pointer);
        }
        startingPoint = pointer;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        // Only a press that passed the 0.8 height test sets mouseDown, so letting go after a press
        // on the tab bars stops nothing.
        if (mouseDown) {
            mouseDown = false;
            if (menuIndex == 0 && s) s->StoppedTouching();
        }
        touching = false;
    }
}
