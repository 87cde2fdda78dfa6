// The town's panel slides and scale-ins, shared by the build and task panels, the map popups and the sites.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

class TownMotion {
public:
    static constexpr float PanelDuration = 0.5f;
    static constexpr float ScaleInDuration = 0.5f;

    // Activates the panel at `from` and slides it to `to`; it takes touches once it has arrived.
    static void ShowPanel(engine::SceneObject* panel, engine::Vector2 from, engine::Vector2 to);
    // Slides an active panel to `to` and deactivates it there; an inactive panel is left alone.
    static void HidePanel(engine::SceneObject* panel, engine::Vector2 to);
    // Activates the object and grows it from nothing to `scale` (OutBack), or sets `scale` at once.
    static void ScaleIn(engine::SceneObject& obj, engine::Vector3 scale, bool instant);
};
