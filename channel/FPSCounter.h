// The frame-rate counter the FPS toggle puts on screen: frames per real second, refreshed twice a second.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class FPSCounter : public engine::Component {
public:
    // The label; the object's own text when left empty.
    engine::Handle<engine::Text> label;
    float refreshSeconds = 0.5f;

    void OnCreate() override;
    void OnUpdate() override;

private:
    float elapsed_ = 0;
    int frames_ = 0;
};
