// Triangle meshes of the unit primitives (sizes in DrawList.h), built once on the CPU.
#pragma once

#include "app/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace render {

struct MeshVertex {
    float position[3];
    float normal[3];
};

// Triangles wind so that cross(b - a, c - a) points along the outward normal; on screen, with this engine's
// left-handed world and projection, that is clockwise, so the renderer culls with glFrontFace(GL_CW).
struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

PrimitiveMesh BuildPrimitiveMesh(PrimitiveKind kind);

}  // namespace render
