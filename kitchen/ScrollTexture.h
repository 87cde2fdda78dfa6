// Scrolls a material's texture offset each frame, turning the direction as it goes: the cooker's moving belt.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/view/Material.h"

namespace engine {
class Renderer;
}

class ScrollTexture : public engine::Component {
public:
    engine::Vector2 direction{0, 1};
    float speed = 0;
    float rotateSpeed = 0;  // degrees per frame
    // Written to when the object has no renderer of its own; otherwise the renderer's material is.
    engine::Material mat;
    engine::Vector2 textureOffset{};
    std::string textureName = "_MainTex";

    void OnStart() override;
    void OnUpdate() override;

    // The material being scrolled: the renderer's, else `mat`.
    engine::Material& material();

private:
    engine::Handle<engine::Renderer> renderer_;
    std::string Property(const char* axis) const { return textureName + axis; }
};
