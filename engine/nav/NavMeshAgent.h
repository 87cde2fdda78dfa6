// A walker on the navigation mesh: goes to a destination along a computed path, avoiding other agents.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

namespace engine {

// The agent owns its object's world position while enabled: it moves the transform once per frame, before the
// update phase, and turns it toward the walking direction. Setting the transform's position directly counts as a
// Warp that keeps the destination. Tuning fields are read every frame.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // top speed, m/s
    float acceleration = 8.0f;    // m/s², speeding up, slowing for the goal and steering around others
    float angularSpeed = 120.0f;  // degrees per second the transform turns toward the walking direction
    float radius = 0.3f;          // body radius against other agents (walls use NavSettings::agentRadius)
    float height = 2.0f;
    float stoppingDistance = 0.0f;  // arrive once the path left is this short
    // Kept for content; the crowd treats every neighbour alike (see engine/nav/README.md).
    int avoidancePriority = 50;
    bool updateRotation = true;
    // While true the agent stands still and keeps its destination; clearing it walks on along a fresh path.
    bool isStopped = false;

    // Computes the path at once. False (with a log line) when the agent is not on the mesh, the target has no mesh
    // within NavSettings::destinationSearchRadius, or the target cannot be reached: the agent then stands where it
    // is, with no path. A target off the mesh is moved to the nearest mesh point.
    bool SetDestination(Vector3 target);
    // The (mesh-snapped) destination of the current path; the agent's position when it has none.
    Vector3 destination() const;
    // Path length left to the destination; near 0 once arrived; 0 with no destination; infinite after a
    // SetDestination that failed.
    float remainingDistance() const;
    Vector3 velocity() const;
    // A destination is set (walking toward it, stopped, or arrived).
    bool hasPath() const;
    // Paths are computed inside SetDestination, so this is always false.
    bool pathPending() const { return false; }
    // Arrived at the destination (within stoppingDistance) and standing.
    bool hasArrived() const;
    NavMeshPathStatus pathStatus() const;
    bool isOnNavMesh() const;
    // Moves the agent at once to the mesh point nearest `position` (within NavSettings::placementSearchRadius) and
    // clears its path; false when no mesh is near.
    bool Warp(Vector3 position);
    // Forgets the destination and stands still.
    void ResetPath();
    // The corners the agent will still walk through, from its position to the destination.
    NavMeshPath path() const;

    void OnEnable() override;
    void OnDisable() override;
    ~NavMeshAgent() override;

private:
    friend class NavSystem;
    struct Runtime {
        bool registered = false;
        int crowdIndex = -1;
        bool onMesh = false;
        bool warnedOffMesh = false;
        bool hasPath = false;
        bool arrived = false;
        bool failed = false;         // the last SetDestination found no way
        // The last failure logged, so that a guest retrying the same way every frame logs it once.
        std::string loggedFailure;
        Vector3 loggedFailureTarget{};
        bool stoppedApplied = false;
        Vector3 destination{};       // on the floor
        Vector3 meshDestination{};   // on the mesh (heights differ by the voxel rounding)
        Vector3 written{};           // where we last put the transform
        bool hasWritten = false;
        Vector3 velocity{};
        // Crowd parameters last pushed.
        float pushedSpeed = -1, pushedAccel = -1, pushedRadius = -1, pushedHeight = -1;
    };
    detail::NotCopied<Runtime> rt_;
};

}  // namespace engine
