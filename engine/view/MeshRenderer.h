// Renderers: what the front-end draws for an object. Renderer holds the materials; MeshRenderer draws a primitive.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/view/Material.h"

namespace engine {

// Unit primitives, sized like the usual engine primitives: Box 1 x 1 x 1; Sphere diameter 1; Cylinder and Capsule
// diameter 1, height 2; Cone base diameter 1, height 1; Plane 10 x 10 in xz. All centred on the transform.
enum class PrimitiveMesh { Box, Cylinder, Sphere, Capsule, Cone, Plane };

class Renderer : public Component {
public:
    // One material per slot; each renderer owns its copies.
    std::vector<Material> materials;
    bool castBlobShadow = false;

    // The first slot, created (white) when there is none.
    Material& material();
    // Puts a copy into slot 0 (creating it) and keeps any further slots.
    void SetMaterial(const Material& m);
    // Copies the named asset into slot 0; an unknown name logs an error and changes nothing.
    bool SetMaterial(std::string_view assetName);
    // Colour of slot 0.
    Color color() const { return materials.empty() ? Color::white() : materials.front().color; }
    void SetColor(Color c) { material().color = c; }
    // Enabled and on an active object; the front-end draws only these.
    bool isVisible() const { return isActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;
};

class MeshRenderer : public Renderer {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
};

}  // namespace engine
