// Builds the Detour mesh from world-space floor rectangles and carving footprints (internal to engine/nav).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

class dtNavMesh;

namespace engine::navbuild {

struct Floor {
    std::array<Vector3, 4> corners;  // world, in order around the rectangle
};

struct Carve {
    std::vector<Vector3> hull;  // convex, world x-z
    float minY = 0, maxY = 0;
};

struct Result {
    dtNavMesh* mesh = nullptr;  // owned by the caller (dtFreeNavMesh); null when nothing is walkable
    int polygons = 0;
    std::string error;          // set when the inputs could not be built (the mesh is then null)
};

Result Build(const NavSettings& settings, const std::vector<Floor>& floors, const std::vector<Carve>& carves);

}  // namespace engine::navbuild
