// A box that agents must not walk through: carved out of the mesh, or avoided as a circle by the crowd.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

namespace engine {

// carve = true: the box's footprint (grown by the mesh's agent radius) is cut out of the mesh, so paths go around
// it. Toggling, moving (past NavSettings::carvingMoveThreshold) or resizing it rebuilds the mesh next frame.
// carve = false: the mesh stays whole and walking agents steer around the obstacle as a standing circle of radius
// max(half width, half depth); cheap to move every frame.
class NavMeshObstacle : public Component {
public:
    Vector3 center{};           // local
    Vector3 size{1, 1, 1};      // local
    bool carve = false;

    // World-space footprint: a convex polygon in x-z (y of each point is the box's bottom), and the height range.
    void WorldFootprint(std::vector<Vector3>& hull, float& minY, float& maxY) const;
    // Centre (at the box's bottom) and radius of the circle used while not carving.
    void WorldCircle(Vector3& bottomCenter, float& radius, float& height) const;

    void OnEnable() override;
    void OnDisable() override;
    ~NavMeshObstacle() override;

private:
    friend class NavSystem;
    struct Runtime {
        bool registered = false;
        int crowdIndex = -1;  // the standing circle, while not carving
        bool builtCarve = false;
        std::vector<Vector3> builtHull;  // footprint the current mesh was carved with
        float builtMinY = 0, builtMaxY = 0;
    };
    detail::NotCopied<Runtime> rt_;
};

}  // namespace engine
