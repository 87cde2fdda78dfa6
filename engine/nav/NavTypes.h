// Plain values shared by the navigation classes: build settings, query results, and a member that copies fresh.
#pragma once

#include <cmath>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// How the walkable mesh is voxelised and which body it is carved for. Changing them rebuilds the mesh.
struct NavSettings {
    float cellSize = 0.2f;     // horizontal voxel size, metres
    float cellHeight = 0.1f;   // vertical voxel size, metres
    // Walls and carving obstacles are pushed back by this much (rounded up to whole cells): the body every agent
    // is assumed to have against static geometry.
    float agentRadius = 0.3f;
    float agentHeight = 2.0f;  // an obstacle lower than this above a floor blocks it
    float maxClimb = 0.4f;     // steps between floors up to this height are walkable
    float maxSlope = 45.0f;    // degrees
    // A carving obstacle must move this far (any corner of its footprint) before the mesh is rebuilt.
    float carvingMoveThreshold = 0.1f;
    // SetDestination and path queries accept goals up to this far (horizontally) from the mesh.
    float destinationSearchRadius = 2.0f;
    // An agent enabled or warped up to this far from the mesh is placed on its nearest point.
    float placementSearchRadius = 2.0f;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// The nearest point on the mesh found by a sampling query.
struct NavMeshHit {
    Vector3 position{};
    float distance = INFINITY;
    bool hit = false;
};

// A computed path: its corners from start to end (both included).
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    float Length() const {
        float sum = 0;
        for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
        return sum;
    }
    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

namespace detail {
// Runtime bookkeeping inside a component: a spawned copy starts with a default value instead of the original's.
template <class T>
struct NotCopied {
    T value{};
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
};
}  // namespace detail

}  // namespace engine
