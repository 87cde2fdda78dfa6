// Belt texture scrolling. Offsets are kept as two float properties "<name>_x" and "<name>_y" of the material,
// which is how a renderer reads a texture offset here.
#include "kitchen/ScrollTexture.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/view/MeshRenderer.h"

engine::Material& ScrollTexture::material() {
    engine::Renderer* renderer = renderer_.Get();
    return renderer ? renderer->material() : mat;
}

void ScrollTexture::OnStart() {
    renderer_ = GetComponent<engine::Renderer>();
    engine::Material& m = material();
    textureOffset = {m.GetFloat(Property("_x")), m.GetFloat(Property("_y"))};
}

void ScrollTexture::OnUpdate() {
    const float dt = world().time().deltaTime;
    textureOffset = textureOffset + direction * (speed * dt * 60.0f);
    const float rad = rotateSpeed * engine::Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    direction = {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
    engine::Material& m = material();
    m.SetFloat(Property("_x"), textureOffset.x);
    m.SetFloat(Property("_y"), textureOffset.y);
}
