// The world's navigation: the walkable mesh, the crowd of agents, the path followers and the mesh queries.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavMeshSurface;
class NavMeshObstacle;
class NavMeshAgent;
class PathFollower;

// Obtained with world.GetSystem<NavSystem>(). In PreUpdate it rebuilds the mesh if the walkable layout changed,
// then moves the agents and the path followers, so the update phase sees this frame's positions.
class NavSystem : public WorldSystem {
public:
    explicit NavSystem(World& world);
    ~NavSystem() override;

    void PreUpdate() override;

    const NavSettings& settings() const { return settings_; }
    // Takes effect at the next rebuild, which this requests.
    void SetSettings(const NavSettings& s);

    // The mesh point nearest `point` no farther than maxDistance.
    bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit);
    // A path between the mesh points nearest `from` and `to`. True when a path was found: complete, or partial
    // (ending as near `to` as the mesh allows) when `to` lies on a part of the mesh `from` cannot reach.
    bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
    bool IsReachable(Vector3 from, Vector3 to);

    // Rebuilds at once, whatever was built this frame (tools, tests, benchmarks).
    void RebuildNow();
    // As of the last build (queries build first when the layout changed).
    bool hasMesh() const;
    int polygonCount() const;
    int buildCount() const { return buildCount_; }
    float lastBuildMilliseconds() const { return lastBuildMs_; }

    // ---- plumbing for the navigation components
    void Register(NavMeshSurface* s);
    void Unregister(NavMeshSurface* s);
    void Register(NavMeshObstacle* o);
    void Unregister(NavMeshObstacle* o);
    void Register(NavMeshAgent* a);
    void Unregister(NavMeshAgent* a);
    void Register(PathFollower* f);
    void Unregister(PathFollower* f);
    // The walkable layout changed: rebuild before the next query, or in the next PreUpdate.
    void MarkDirty() { dirty_ = true; }

    bool AgentSetDestination(NavMeshAgent& a, Vector3 target);
    bool AgentWarp(NavMeshAgent& a, Vector3 position);
    void AgentResetPath(NavMeshAgent& a);
    float AgentRemainingDistance(const NavMeshAgent& a) const;
    NavMeshPath AgentPath(const NavMeshAgent& a) const;

private:
    struct Impl;
    // Rebuilds when dirty and no rebuild happened this frame; then places agents waiting for the crowd.
    void EnsureReady();
    void Rebuild();
    void RebuildCrowd(int capacity, float maxRadius);
    void DetectMoves();
    void PlaceAgent(NavMeshAgent& a);
    void FollowExternalMove(NavMeshAgent& a);
    void RemoveFromCrowd(NavMeshAgent& a);
    void SyncObstacleCircles();
    void UpdateAgents(float dt);
    void WriteBack(NavMeshAgent& a, float dt);
    bool PlanPath(NavMeshAgent& a, Vector3 target, bool logFailure);
    void AdvanceFollowers(float dt);
    Vector3 OnFloor(Vector3 p) const;
    // The corners left to walk, in mesh space, into the scratch buffer (destination last); returns their count.
    int CornersLeft(const NavMeshAgent& a) const;

    World& world_;
    std::unique_ptr<Impl> impl_;
    NavSettings settings_;
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<NavMeshObstacle*> freshObstacles_;  // registered since the last check of their carve flag
    std::vector<NavMeshAgent*> agents_;
    std::vector<PathFollower*> followers_;
    bool dirty_ = false;
    bool builtOnce_ = false;
    int lastBuildFrame_ = -1;
    int buildCount_ = 0;
    float lastBuildMs_ = 0;
};

}  // namespace engine
