// The map camera's zoom: close while on the boat, wider over the island.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class MapCam : public engine::Component {
public:
    static inline engine::Handle<MapCam> Instance;
    static constexpr float BoatSize = 16;
    static constexpr float IslandSize = 22;
    static constexpr float ZoomDuration = 1;

    engine::Handle<engine::Camera> cam;
    bool onBoat = true;

    // Leaves the boat (if on it) and widens the view, over 1 s with tween, else at once.
    void SetIsland(bool tween);
    // Boards the boat (if off it) and closes the view in the same way.
    void SetBoat(bool tween);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Zoom(float size, bool tween);
};
