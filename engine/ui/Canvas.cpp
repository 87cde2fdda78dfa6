// Canvas scaling and registration with the UI system.
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"

namespace engine {

// Gives each canvas a creation number and keeps the UISystem's registrations in step with its
// enabled state. Scaling depends on the hierarchy: scaleFactor works out a ratio from the screen
// size only for a screen-space canvas with no enabled canvas above it, and gives 1 otherwise.
// CreateCanvas adds the rect transform first, so OnCreate finds one already there.
Canvas* CreateCanvas(World& world, std::string name, int sortingOrder) {
    SceneObject* o = world.CreateObject(std::move(name));
    o->AddComponent<RectTransform>();
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

void Canvas::OnCreate() {
    if (!GetComponent<RectTransform>()) sceneObject().AddComponent<RectTransform>();
    creationSeq_ = world().GetSystem<UISystem>().NextCanvasSeq();
}

void Canvas::OnEnable() { world().GetSystem<UISystem>().AddCanvas(this); }
void Canvas::OnDisable() {
    if (auto* ui = world().FindSystem<UISystem>()) ui->RemoveCanvas(this);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->sceneObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

// The walk does not stop at the first hit, so the topmost enabled canvas wins.
Canvas* Canvas::rootCanvas() {
    Canvas* found = this;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->sceneObject().GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

float Canvas::scaleFactor() const {
    if (!isScreenSpace() || !isRootCanvas()) return 1;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A zero, negative or NaN reference falls back to the default, which keeps the divisions below
    // defined.
    const float rw = referenceResolution.x > 0 ? referenceResolution.x : 1080.0f;
    const float rh = referenceResolution.y > 0 ? referenceResolution.y : 1920.0f;
    switch (scaleMode) {
        case ScaleMode::ConstantPixelSize: return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
        case ScaleMode::MatchWidthOrHeight: {
            const float m = Mathf::Clamp01(matchWidthOrHeight);
            // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at m = 0.5 give 1, where
            // a plain average would give 1.25.
            return std::exp2(std::log2(w / rw) * (1 - m) + std::log2(h / rh) * m);
        }
        case ScaleMode::Expand: return std::min(w / rw, h / rh);
        case ScaleMode::Shrink: return std::max(w / rw, h / rh);
    }
    return 1;
}

Camera* Canvas::eventCamera() const {
    if (isScreenSpace()) return nullptr;
    if (Camera* c = worldCamera.Get()) return c;
    return Camera::main();
}

}  // namespace engine
