// The navigation system: mesh rebuilds, the crowd that moves agents, obstacle circles, followers, mesh queries.
#include "engine/nav/NavSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/PathFollower.h"

namespace engine {

namespace {

// Keeps a Detour mesh, its query object and a crowd in step with the registered surfaces,
// obstacles and agents, and moves agents through that crowd. Changes to floors or carving only
// mark the mesh dirty; EnsureReady later turns the mark into a rebuild, which replaces the mesh
// first and then the crowd that refers to it. An agent or circle is tied to its crowd slot by
// crowdIndex, -1 while it has none, and a crowd rebuild hands out new slots. In a frame, outside
// moves of the transforms are taken in before the crowd steps, and the results are written back
// after it.
constexpr int kMaxPathPolys = 256;  // the crowd's corridor holds no more
constexpr int kMaxCorners = 256;
// Size of the search node pool; it bounds how much of the mesh one path search can explore.
constexpr int kQueryNodes = 4096;
// Starting capacity. RebuildCrowd doubles it until every agent and circle fits with 8 to spare: 60
// of them need 68, so 64 becomes 128.
constexpr int kInitialCrowd = 64;
// An agent whose path left is this short has arrived even with a stopping distance of 0: the crowd slows down
// toward the goal and would otherwise creep for a long time over the last centimetres.
constexpr float kArriveEpsilon = 0.05f;
// Longest crowd step; longer frames are split so that agents do not overshoot corners or each other.
constexpr float kMaxSubstep = 0.05f;
constexpr float kSurfaceMoveEpsilon = 1e-3f;
// A transform moved by someone else by up to this much was pushed, not teleported.
constexpr float kNudgeDistance = 1.0f;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
void F(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float Dist2D(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Clears the actual, desired and adjusted velocity together. If vel were left, the agent would
// coast on, slowed only by its maximum acceleration.
void ZeroVelocity(dtCrowdAgent* ag) {
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
}

std::string NameOf(const Component& c) { return "'" + c.sceneObject().name() + "'"; }

}  // namespace

// Owns the Detour objects through raw pointers. crowdCapacity and crowdMaxRadius outlive
// FreeCrowd, so the next crowd starts from the size the last one had grown to.
struct NavSystem::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    int crowdCapacity = 0;
    float crowdMaxRadius = 0;
    int polygons = 0;
    // Set while RebuildCrowd re-adds the agents. PlaceAgent must not start another rebuild then,
    // because that would free the crowd being filled.
    bool rebuildingCrowd = false;
    // A floor rectangle as origin + two edges, with the inverse of its x-z edge matrix, to read exact heights.
    struct Plane {
        // o is corner 0, e1 runs to corner 1 and e2 to corner 3. The i values turn an x-z offset
        // from o into u along e1 and v along e2, both 0 to 1 inside the rectangle.
        Vector3 o, e1, e2;
        float i00, i01, i10, i11;
    };
    std::vector<Plane> floors;
    // Scratch for corner and path queries.
    std::vector<float> cornerVerts = std::vector<float>(kMaxCorners * 3);
    std::vector<unsigned char> cornerFlags = std::vector<unsigned char>(kMaxCorners);
    std::vector<dtPolyRef> cornerRefs = std::vector<dtPolyRef>(kMaxCorners);
    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);

    void FreeCrowd() {
        if (crowd) dtFreeCrowd(crowd);
        crowd = nullptr;
    }
    // The crowd is left alone: a rebuild still reads its agents' velocities (it never touches the mesh).
    void FreeMesh() {
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
        polygons = 0;
    }
    ~Impl() {
        FreeCrowd();
        FreeMesh();
    }
};

NavSystem::NavSystem(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
// Defined here because deleting Impl needs its complete type.
NavSystem::~NavSystem() = default;

// The search radii apply from this call on, while the mesh itself follows with the next rebuild.
void NavSystem::SetSettings(const NavSettings& s) {
    settings_ = s;
    dirty_ = true;
}

bool NavSystem::hasMesh() const { return impl_->mesh != nullptr; }
int NavSystem::polygonCount() const { return impl_->polygons; }

// ---------------------------------------------------------------- registration

void NavSystem::Register(NavMeshSurface* s) {
    if (s->rt_->registered) return;
    s->rt_->registered = true;
    surfaces_.push_back(s);
    dirty_ = true;
}

void NavSystem::Unregister(NavMeshSurface* s) {
    // Disabling and then destroying a surface gets here twice; the flag makes the second call do
    // nothing.
    if (!s->rt_->registered) return;
    s->rt_->registered = false;
    surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), s), surfaces_.end());
    dirty_ = true;
}

void NavSystem::Register(NavMeshObstacle* o) {
    if (o->rt_->registered) return;
    o->rt_->registered = true;
    obstacles_.push_back(o);
    // Code often sets `carve` right after adding the component: look at it again at the next query or frame.
    freshObstacles_.push_back(o);
}

void NavSystem::Unregister(NavMeshObstacle* o) {
    if (!o->rt_->registered) return;
    o->rt_->registered = false;
    obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), o), obstacles_.end());
    freshObstacles_.erase(std::remove(freshObstacles_.begin(), freshObstacles_.end(), o), freshObstacles_.end());
    // A rebuild is needed only if the current mesh has this obstacle's hole in it. A circle just
    // leaves the crowd.
    if (o->rt_->builtCarve) dirty_ = true;
    o->rt_->builtCarve = false;
    o->rt_->builtHull.clear();
    if (o->rt_->crowdIndex >= 0 && impl_->crowd) impl_->crowd->removeAgent(o->rt_->crowdIndex);
    o->rt_->crowdIndex = -1;
}

// The agent gets no crowd slot yet: UpdateAgents or AgentSetDestination places it when they find
// crowdIndex below 0.
void NavSystem::Register(NavMeshAgent* a) {
    if (a->rt_->registered) return;
    a->rt_->registered = true;
    agents_.push_back(a);
}

void NavSystem::Unregister(NavMeshAgent* a) {
    if (!a->rt_->registered) return;
    // Must come before the agent leaves the list and its state is cleared, since the slot is found
    // through crowdIndex. The resets below make a re-enabled agent start with no path and able to
    // warn again.
    RemoveFromCrowd(*a);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end());
    auto& rt = a->rt_.value;
    rt.registered = false;
    rt.hasPath = rt.arrived = rt.failed = rt.stoppedApplied = rt.hasWritten = false;
    rt.warnedOffMesh = false;
    rt.loggedFailure.clear();
    rt.velocity = {};
}

void NavSystem::Register(PathFollower* f) {
    if (f->rt_->registered) return;
    f->rt_->registered = true;
    followers_.push_back(f);
}

void NavSystem::Unregister(PathFollower* f) {
    if (!f->rt_->registered) return;
    f->rt_->registered = false;
    followers_.erase(std::remove(followers_.begin(), followers_.end(), f), followers_.end());
}

// ---------------------------------------------------------------- building

void NavSystem::EnsureReady() {
    for (NavMeshObstacle* o : freshObstacles_)
        if (o->carve) dirty_ = true;
    freshObstacles_.clear();
    // At most one rebuild per frame number through this path. If a surface is added after a query
    // has already rebuilt in this frame, dirty_ stays set and the first call in a later frame does
    // the work.
    if (dirty_ && lastBuildFrame_ != world_.time().frameCount) Rebuild();
}

// Ignores both dirty_ and the once-a-frame limit, but records the frame, so EnsureReady will not
// build again until the frame number changes.
void NavSystem::RebuildNow() { Rebuild(); }

// Compares floors and carved boxes with what the last build recorded, not with the last frame, so
// slow drift adds up: a corner creeping 0.0004 a frame passes the 0.001 limit on the third frame,
// at 0.0012. One difference is enough, so it stops at the first.
void NavSystem::DetectMoves() {
    if (dirty_) return;
    for (NavMeshSurface* s : surfaces_) {
        const auto corners = s->WorldCorners();
        for (int i = 0; i < 4; ++i)
            if ((corners[i] - s->rt_->built[i]).sqrMagnitude() > kSurfaceMoveEpsilon * kSurfaceMoveEpsilon) {
                dirty_ = true;
                return;
            }
    }
    std::vector<Vector3> hull;
    float minY, maxY;
    // The lower bound keeps a threshold of 0 from rebuilding on rounding noise.
    const float t = std::max(settings_.carvingMoveThreshold, 1e-4f);
    for (NavMeshObstacle* o : obstacles_) {
        auto& rt = o->rt_.value;
        // Catches carve being switched either way since the last build.
        if (o->carve != rt.builtCarve) {
            dirty_ = true;
            return;
        }
        // Circles are not part of the mesh; SyncObstacleCircles moves them on each update.
        if (!o->carve) continue;
        o->WorldFootprint(hull, minY, maxY);
        // The point counts are compared first so that the loop below never reads past builtHull.
        // Heights need their own test because Dist2D ignores y.
        bool moved = hull.size() != rt.builtHull.size() || std::fabs(minY - rt.builtMinY) > t ||
                     std::fabs(maxY - rt.builtMaxY) > t;
        for (size_t i = 0; !moved && i < hull.size(); ++i) moved = Dist2D(hull[i], rt.builtHull[i]) > t;
        if (moved) {
            dirty_ = true;
            return;
        }
    }
}

void NavSystem::Rebuild() {
    const auto t0 = std::chrono::steady_clock::now();
    lastBuildFrame_ = world_.time().frameCount;
    // Cleared before the outcome is known, so a failed build is not retried each frame but waits
    // for the next change.
    dirty_ = false;
    ++buildCount_;

    std::vector<navbuild::Floor> floors;
    floors.reserve(surfaces_.size());
    for (NavMeshSurface* s : surfaces_) {
        // Remembered as the baseline for DetectMoves.
        s->rt_->built = s->WorldCorners();
        floors.push_back({s->rt_->built});
    }
    std::vector<navbuild::Carve> carves;
    for (NavMeshObstacle* o : obstacles_) {
        auto& rt = o->rt_.value;
        rt.builtCarve = o->carve;
        rt.builtHull.clear();
        if (!o->carve) continue;
        o->WorldFootprint(rt.builtHull, rt.builtMinY, rt.builtMaxY);
        carves.push_back({rt.builtHull, rt.builtMinY, rt.builtMaxY});
    }

    navbuild::Result r = navbuild::Build(settings_, floors, carves);
    // From here until RebuildCrowd the old crowd still points at the freed mesh, so nothing in
    // between may update it.
    impl_->FreeMesh();
    builtOnce_ = true;
    if (!r.error.empty()) Log::Error("Navigation mesh not built: " + r.error);
    if (r.mesh) {
        impl_->mesh = r.mesh;
        impl_->polygons = r.polygons;
        impl_->query = dtAllocNavMeshQuery();
        // Mesh and query exist together or not at all: if the query cannot be made, the mesh goes
        // too.
        if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh, kQueryNodes))) {
            Log::Error("Navigation mesh: cannot create its query");
            impl_->FreeMesh();
        }
    } else if (r.error.empty() && !floors.empty()) {
        Log::Warning("Navigation mesh is empty: the walkable surfaces leave no room for an agent of radius " +
                     std::to_string(settings_.agentRadius));
    }

    impl_->floors.clear();
    for (const auto& f : floors) {
        Impl::Plane p{};
        p.o = f.corners[0];
        p.e1 = f.corners[1] - f.corners[0];
        p.e2 = f.corners[3] - f.corners[0];
        // For a flat 10 by 10 floor centred on the origin, e1 is (0, 10) and e2 is (10, 0) in x-z,
        // so det is -100, i01 and i10 are 0.1 and the other two are 0. A point 5 along x and 2
        // along z from corner 0 then gives u = 0.2 and v = 0.5.
        const float det = p.e1.x * p.e2.z - p.e2.x * p.e1.z;
        if (std::fabs(det) < 1e-8f) continue;  // seen edge-on from above: no height to read
        p.i00 = p.e2.z / det;
        p.i01 = -p.e2.x / det;
        p.i10 = -p.e1.z / det;
        p.i11 = p.e1.x / det;
        impl_->floors.push_back(p);
    }

    // Needed even when no mesh came out: it then frees the old crowd and marks the agents as off
    // the mesh.
    RebuildCrowd(std::max(impl_->crowdCapacity, kInitialCrowd), impl_->crowdMaxRadius);
    lastBuildMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

Vector3 NavSystem::OnFloor(Vector3 p) const {
    // Mesh heights are voxel heights; the floor rectangles give the exact one. Pick the floor nearest in height.
    float best = p.y;
    // Floors further off in height than this are ignored, so a point is not pulled to another
    // storey. With a cell height of 0.2 the limit is 0.65; if no floor qualifies, the height
    // passed in is kept.
    float bestErr = settings_.cellHeight * 3 + 0.05f;
    for (const auto& f : impl_->floors) {
        const float dx = p.x - f.o.x, dz = p.z - f.o.z;
        const float u = f.i00 * dx + f.i01 * dz, v = f.i10 * dx + f.i11 * dz;
        // The small margin keeps points lying right on a floor's edge from being lost to rounding.
        if (u < -1e-3f || u > 1.001f || v < -1e-3f || v > 1.001f) continue;
        const float h = f.o.y + u * f.e1.y + v * f.e2.y;
        const float err = std::fabs(h - p.y);
        if (err < bestErr) {
            bestErr = err;
            best = h;
        }
    }
    return {p.x, best, p.z};
}

// ---------------------------------------------------------------- crowd

namespace {

// Derives the crowd's settings from the component, raising bad values to usable minimums: a
// negative speed becomes 0. The ranges scale with size, so a radius of 0.5 gives a collision query
// range of 6 and a path optimization range of 15.
dtCrowdAgentParams AgentParams(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Selects the avoidance set that RebuildCrowd tunes.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// Speed and acceleration stay 0 from the value-initialisation, and no steering flags are set, so
// the circle has no movement of its own.
dtCrowdAgentParams CircleParams(float radius, float height) {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, radius);
    p.height = std::max(0.1f, height);
    p.collisionQueryRange = p.radius;
    p.pathOptimizationRange = p.radius;
    p.updateFlags = 0;
    return p;
}

}  // namespace

void NavSystem::RebuildCrowd(int capacity, float maxRadius) {
    // Everything in the crowd is re-added from the transforms; walking agents get a fresh path.
    std::vector<std::pair<NavMeshAgent*, Vector3>> velocities;
    // Velocities are saved before the old crowd is freed, so that walking agents do not stop and
    // speed up again at every rebuild.
    if (impl_->crowd)
        for (NavMeshAgent* a : agents_)
            if (a->rt_->crowdIndex >= 0) velocities.push_back({a, V(impl_->crowd->getAgent(a->rt_->crowdIndex)->vel)});
    impl_->FreeCrowd();
    // The old slots died with the crowd; a leftover index would point into the new crowd at some
    // other agent.
    for (NavMeshAgent* a : agents_) a->rt_->crowdIndex = -1;
    for (NavMeshObstacle* o : obstacles_) o->rt_->crowdIndex = -1;
    if (!impl_->mesh) {
        for (NavMeshAgent* a : agents_) a->rt_->onMesh = false;
        return;
    }

    int needed = static_cast<int>(agents_.size());
    // A crowd's maximum radius is fixed when it is initialised, so it must cover the largest agent
    // and circle up front. Growing it later means building a new crowd.
    float radius = std::max(maxRadius, 0.5f);
    for (NavMeshAgent* a : agents_) radius = std::max(radius, a->radius);
    for (NavMeshObstacle* o : obstacles_) {
        if (o->carve) continue;
        ++needed;
        Vector3 c;
        float r, h;
        o->WorldCircle(c, r, h);
        radius = std::max(radius, r);
    }
    while (capacity < needed + 8) capacity *= 2;

    impl_->crowd = dtAllocCrowd();
    if (!impl_->crowd || !impl_->crowd->init(capacity, radius, impl_->mesh)) {
        Log::Error("Navigation: cannot create the crowd for " + std::to_string(capacity) + " agents");
        impl_->FreeCrowd();
        return;
    }
    impl_->crowdCapacity = capacity;
    impl_->crowdMaxRadius = radius;
    // Copies set 0, changes four values and stores it back, so the remaining defaults stay as
    // Detour set them.
    dtObstacleAvoidanceParams ap = *impl_->crowd->getObstacleAvoidanceParams(0);
    ap.velBias = 0.5f;
    ap.adaptiveDivs = 7;
    ap.adaptiveRings = 2;
    ap.adaptiveDepth = 3;
    impl_->crowd->setObstacleAvoidanceParams(0, &ap);

    impl_->rebuildingCrowd = true;
    for (NavMeshAgent* a : agents_) {
        auto& rt = a->rt_.value;
        rt.hasWritten = false;
        PlaceAgent(*a);
        if (rt.crowdIndex < 0) continue;
        // A newly added agent starts at rest, so its saved velocity is put back here. PlanPath
        // below zeroes it again if the agent is stopped or already at its goal.
        for (auto& [agent, vel] : velocities)
            if (agent == a) F(vel, impl_->crowd->getEditableAgent(rt.crowdIndex)->vel);
        // The old corridor refers to polygons of the former crowd's mesh, so the route is searched
        // again. Arrived agents keep their state and get no new path.
        if (rt.hasPath && !rt.arrived) PlanPath(*a, rt.meshDestination, true);
    }
    impl_->rebuildingCrowd = false;
    // Runs after the flag is lowered, and may itself call RebuildCrowd if a circle does not fit.
    SyncObstacleCircles();
}

// Puts the agent on the nearest mesh point and gives it a crowd slot; callers read success from
// crowdIndex, which stays -1 on failure. The agent must hold no slot on entry, since a second
// addAgent would orphan the first. It may replace the whole crowd, so pointers to crowd agents
// taken before the call are no longer valid after it.
void NavSystem::PlaceAgent(NavMeshAgent& a) {
    auto& rt = a.rt_.value;
    rt.onMesh = false;
    if (!impl_->crowd || !impl_->query) {
        if (!rt.warnedOffMesh && builtOnce_)
            Log::Warning("NavMeshAgent on " + NameOf(a) + ": there is no navigation mesh to stand on");
        rt.warnedOffMesh = true;
        return;
    }
    const Vector3 pos = a.transform().position();
    const float r = std::max(settings_.placementSearchRadius, 0.01f);
    // Half extents of the search box. Upwards and downwards it reaches at least the agent's
    // height, so a radius of 1 and a height of 2 search 1, 2, 1.
    const float ext[3] = {r, std::max(r, a.height), r};
    float p[3], nearest[3];
    F(pos, p);
    dtPolyRef ref = 0;
    impl_->query->findNearestPoly(p, ext, &impl_->filter, &ref, nearest);
    if (!ref || !Finite(pos)) {
        if (!rt.warnedOffMesh)
            Log::Warning("NavMeshAgent on " + NameOf(a) + ": no navigation mesh within " + std::to_string(r) +
                         " m of its position");
        rt.warnedOffMesh = true;
        return;
    }
    // The rebuild places every registered agent, this one included, through nested calls, so
    // nothing is left to do here afterwards.
    if (!impl_->rebuildingCrowd && a.radius > impl_->crowdMaxRadius) {
        RebuildCrowd(impl_->crowdCapacity, a.radius);
        return;
    }
    const dtCrowdAgentParams params = AgentParams(a);
    const int idx = impl_->crowd->addAgent(nearest, &params);
    // A full crowd is doubled and refilled. During a rebuild that is not allowed, so the agent is
    // left out and the error logged.
    if (idx < 0) {
        if (!impl_->rebuildingCrowd)
            RebuildCrowd(impl_->crowdCapacity * 2, impl_->crowdMaxRadius);
        else
            Log::Error("NavMeshAgent on " + NameOf(a) + ": the crowd is full");
        return;
    }
    rt.crowdIndex = idx;
    rt.onMesh = true;
    rt.warnedOffMesh = false;
    // UpdateAgents compares these with the component to notice changed settings.
    rt.pushedSpeed = a.speed;
    rt.pushedAccel = a.acceleration;
    rt.pushedRadius = a.radius;
    rt.pushedHeight = a.height;
    rt.stoppedApplied = false;
    a.transform().SetPosition(OnFloor(V(nearest)));
    // Read back from the transform instead of reusing the value just set, so that rounding there
    // does not look like an outside move to FollowExternalMove.
    rt.written = a.transform().position();
    rt.hasWritten = true;
}

// Leaves hasPath and the destination alone, which lets a teleported agent be placed again and
// replanned.
void NavSystem::RemoveFromCrowd(NavMeshAgent& a) {
    auto& rt = a.rt_.value;
    if (rt.crowdIndex >= 0 && impl_->crowd) impl_->crowd->removeAgent(rt.crowdIndex);
    rt.crowdIndex = -1;
    rt.onMesh = false;
}

void NavSystem::SyncObstacleCircles() {
    if (!impl_->crowd) return;
    for (NavMeshObstacle* o : obstacles_) {
        auto& rt = o->rt_.value;
        if (o->carve) {
            // The obstacle was switched to carving: its hole in the mesh takes over from the
            // circle.
            if (rt.crowdIndex >= 0) impl_->crowd->removeAgent(rt.crowdIndex);
            rt.crowdIndex = -1;
            continue;
        }
        Vector3 c;
        float r, h;
        o->WorldCircle(c, r, h);
        // RebuildCrowd ends by calling this method again for all obstacles, so the current loop
        // must stop.
        if (r > impl_->crowdMaxRadius) {
            RebuildCrowd(impl_->crowdCapacity, r);
            return;
        }
        if (rt.crowdIndex < 0) {
            const dtCrowdAgentParams params = CircleParams(r, h);
            float p[3];
            F(c, p);
            rt.crowdIndex = impl_->crowd->addAgent(p, &params);
            if (rt.crowdIndex < 0) {
                RebuildCrowd(impl_->crowdCapacity * 2, impl_->crowdMaxRadius);
                return;
            }
        }
        // A standing circle: never walked by the crowd (not "walking"), but seen by every walker near it.
        dtCrowdAgent* ag = impl_->crowd->getEditableAgent(rt.crowdIndex);
        // addAgent chooses a state and may snap the position to the mesh, so both are overwritten
        // with the obstacle's own values, which also makes it follow a moving box.
        ag->state = DT_CROWDAGENT_STATE_INVALID;
        F(c, ag->npos);
        ZeroVelocity(ag);
        ag->params.radius = std::max(0.01f, r);
        ag->params.height = std::max(0.1f, h);
    }
}

// Searches the whole route at once and writes it straight into the crowd agent, so the result
// tells the caller immediately whether the target can be reached, with no wait for the crowd's
// path queue. On failure the agent stands still with failed set and no path.
bool NavSystem::PlanPath(NavMeshAgent& a, Vector3 target, bool logFailure) {
    auto& rt = a.rt_.value;
    auto fail = [&](const std::string& why) {
        rt.failed = true;
        rt.hasPath = rt.arrived = false;
        rt.velocity = {};
        if (rt.crowdIndex >= 0 && impl_->crowd) {
            impl_->crowd->resetMoveTarget(rt.crowdIndex);
            ZeroVelocity(impl_->crowd->getEditableAgent(rt.crowdIndex));
        }
        // The same reason for the same target is logged once, so a repeated request does not flood
        // the log. A successful plan clears the memory.
        if (logFailure && (why != rt.loggedFailure || !(target == rt.loggedFailureTarget))) {
            Log::Warning("NavMeshAgent on " + NameOf(a) + ": " + why);
            rt.loggedFailure = why;
            rt.loggedFailureTarget = target;
        }
        return false;
    };
    if (!Finite(target)) return fail("destination is not a finite point");
    if (rt.crowdIndex < 0 || !impl_->crowd) return fail("not on a navigation mesh");
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(rt.crowdIndex);
    const dtPolyRef startRef = ag->corridor.getFirstPoly();
    if (!startRef) return fail("not on a navigation mesh");

    const float d = std::max(settings_.destinationSearchRadius, 0.01f);
    const float ext[3] = {d, std::max(settings_.agentHeight, d), d};
    float tp[3], endPos[3];
    F(target, tp);
    dtPolyRef endRef = 0;
    impl_->query->findNearestPoly(tp, ext, &impl_->filter, &endRef, endPos);
    if (!endRef) return fail("no navigation mesh near the destination");

    dtPolyRef polys[kMaxPathPolys];
    int n = 0;
    const dtStatus st = impl_->query->findPath(startRef, endRef, ag->npos, endPos, &impl_->filter, polys, &n,
                                               kMaxPathPolys);
    // findPath also succeeds with a partial route toward the target, so the last polygon has to be
    // checked. A route of more than 256 polygons is cut off and rejected by the same test.
    if (dtStatusFailed(st) || n == 0 || polys[n - 1] != endRef) return fail("destination cannot be reached");

    // reset is needed first because it sets the corridor's position; setCorridor replaces only the
    // target and the polygons.
    ag->corridor.reset(startRef, ag->npos);
    ag->corridor.setCorridor(endPos, polys, n);
    // Drops the cached walls around the agent so that they are collected again.
    ag->boundary.reset();
    ag->targetRef = endRef;
    dtVcopy(ag->targetPos, endPos);
    // With no queued request and a valid target state, the crowd follows the corridor as if it had
    // found the path itself. Leaving a replan pending would let it search again over this one.
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->partial = false;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    // Corners of the former route must not be counted toward the new one.
    ag->ncorners = 0;

    rt.hasPath = true;
    rt.arrived = false;
    rt.failed = false;
    rt.loggedFailure.clear();
    // The mesh point is kept for later searches, while destination gets the exact floor height.
    rt.meshDestination = V(endPos);
    rt.destination = OnFloor(rt.meshDestination);
    // A stopped agent still gets its path, so the distance left can be asked for, but no target to
    // walk to. UpdateAgents plans again from meshDestination once isStopped is cleared.
    if (a.isStopped) {
        impl_->crowd->resetMoveTarget(rt.crowdIndex);
        ZeroVelocity(ag);
        rt.stoppedApplied = true;
        rt.velocity = {};
    } else {
        rt.stoppedApplied = false;
        // The straight distance equals the walking distance only inside one polygon. A goal 0.03
        // away across a thin wall has n above 1 and does not count as arrived.
        if (n == 1 && dtVdist(ag->npos, endPos) <= std::max(a.stoppingDistance, kArriveEpsilon)) {
            impl_->crowd->resetMoveTarget(rt.crowdIndex);
            ZeroVelocity(ag);
            rt.arrived = true;
            rt.velocity = {};
        }
    }
    return true;
}

void NavSystem::FollowExternalMove(NavMeshAgent& a) {
    auto& rt = a.rt_.value;
    if (rt.crowdIndex < 0 || !rt.hasWritten || !impl_->crowd) return;
    const Vector3 now = a.transform().position();
    // The limit is squared: moves of up to 0.001 count as rounding.
    if ((now - rt.written).sqrMagnitude() <= 1e-6f) return;
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(rt.crowdIndex);
    if (Finite(now) && Dist2D(now, rt.written) <= kNudgeDistance && ag->state == DT_CROWDAGENT_STATE_WALKING &&
        ag->corridor.getFirstPoly()) {
        // A push (a body, a bump): slide along the mesh to it and keep the path.
        float p[3];
        F(now, p);
        // The slide stops at mesh edges, so the agent may end up short of the pushed position;
        // npos takes the point actually reached.
        ag->corridor.movePosition(p, impl_->query, &impl_->filter);
        dtVcopy(ag->npos, ag->corridor.getPos());
        // Without this the same push would be handled again on the next call.
        rt.written = now;
        return;
    }
    // A teleport: a warp that keeps the destination.
    RemoveFromCrowd(a);
    PlaceAgent(a);
    // Applies to an agent that had already arrived as well: moved far from its goal, it walks
    // back.
    if (rt.crowdIndex >= 0 && rt.hasPath) PlanPath(a, rt.meshDestination, true);
}

// ---------------------------------------------------------------- agent operations

bool NavSystem::AgentSetDestination(NavMeshAgent& a, Vector3 target) {
    // Must come first, as a rebuild replaces the crowd and its slots.
    EnsureReady();
    auto& rt = a.rt_.value;
    // Start from where the game may have put the transform since the last frame.
    FollowExternalMove(a);
    if (rt.crowdIndex < 0) PlaceAgent(a);
    return PlanPath(a, target, true);
}

// Checks the target point before changing anything, so a failed search leaves the agent where it
// was with its path intact. Unlike a teleport through the transform, a successful warp drops the
// path.
bool NavSystem::AgentWarp(NavMeshAgent& a, Vector3 position) {
    EnsureReady();
    if (!impl_->query || !Finite(position)) {
        Log::Warning("NavMeshAgent on " + NameOf(a) + ": Warp found no navigation mesh");
        return false;
    }
    const float r = std::max(settings_.placementSearchRadius, 0.01f);
    const float ext[3] = {r, std::max(r, a.height), r};
    float p[3], nearest[3];
    F(position, p);
    dtPolyRef ref = 0;
    impl_->query->findNearestPoly(p, ext, &impl_->filter, &ref, nearest);
    if (!ref) {
        Log::Warning("NavMeshAgent on " + NameOf(a) + ": Warp found no navigation mesh near the point");
        return false;
    }
    auto& rt = a.rt_.value;
    RemoveFromCrowd(a);
    rt.hasPath = rt.arrived = rt.failed = rt.stoppedApplied = false;
    rt.velocity = {};
    a.transform().SetPosition(position);
    PlaceAgent(a);
    return rt.crowdIndex >= 0;
}

// The agent keeps its crowd slot, so others still avoid it and can push it.
void NavSystem::AgentResetPath(NavMeshAgent& a) {
    auto& rt = a.rt_.value;
    rt.hasPath = rt.arrived = rt.failed = rt.stoppedApplied = false;
    rt.velocity = {};
    if (rt.crowdIndex >= 0 && impl_->crowd) {
        impl_->crowd->resetMoveTarget(rt.crowdIndex);
        ZeroVelocity(impl_->crowd->getEditableAgent(rt.crowdIndex));
    }
}

// Fills cornerVerts with the corners still ahead, three floats each and ending at the destination,
// and returns how many. The agent's own position is not among them. The next call overwrites the
// buffer, and callers must first check that the crowd and the slot exist. Searches ask for at most
// kMaxCorners - 1 corners, which leaves room for a destination added at the end.
int NavSystem::CornersLeft(const NavMeshAgent& a) const {
    const auto& rt = a.rt_.value;
    float* verts = impl_->cornerVerts.data();
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(rt.crowdIndex);
    int nc = 0;
    if (!rt.arrived && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        nc = ag->corridor.findCorners(verts, impl_->cornerFlags.data(), impl_->cornerRefs.data(), kMaxCorners - 1,
                                      impl_->query, &impl_->filter);
        // The end flag says the list reaches the goal; otherwise the destination is appended
        // below.
        if (nc > 0 && (impl_->cornerFlags[static_cast<size_t>(nc) - 1] & DT_STRAIGHTPATH_END)) return nc;
    } else {
        // Standing (arrived or stopped): the way left is planned afresh, without touching the crowd.
        float ep[3], endPos[3];
        F(rt.meshDestination, ep);
        const float ext[3] = {0.5f, settings_.agentHeight, 0.5f};
        dtPolyRef endRef = 0;
        impl_->query->findNearestPoly(ep, ext, &impl_->filter, &endRef, endPos);
        int n = 0;
        if (endRef)
            impl_->query->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, endPos, &impl_->filter,
                                   impl_->polys.data(), &n, kMaxPathPolys);
        if (n > 0)
            impl_->query->findStraightPath(ag->npos, endPos, impl_->polys.data(), n, verts, impl_->cornerFlags.data(),
                                           nullptr, &nc, kMaxCorners - 1);
        // The first corner is the start itself.
        if (nc > 0) {
            // With start, A and B found, floats 3 to 8 move to 0 to 5 and nc drops from 3 to 2.
            std::copy(verts + 3, verts + nc * 3, verts);
            --nc;
        }
        // The flags were not shifted with the corners, so the last corner's flag now sits at index
        // nc: in the example above, B's is still at 2.
        if (nc > 0 && (impl_->cornerFlags[static_cast<size_t>(nc)] & DT_STRAIGHTPATH_END)) return nc;
    }
    // Closes a list that was cut short or came back empty with a straight line to the destination.
    F(rt.meshDestination, verts + nc * 3);
    return nc + 1;
}

NavMeshPath NavSystem::AgentPath(const NavMeshAgent& a) const {
    NavMeshPath out;
    const auto& rt = a.rt_.value;
    if (!rt.hasPath) return out;
    out.status = NavMeshPathStatus::PathComplete;
    // Without a crowd slot there is no corridor to read, so the path is a straight line from the
    // transform.
    if (rt.crowdIndex < 0 || !impl_->crowd) {
        out.corners = {a.transform().position(), rt.destination};
        return out;
    }
    out.corners.push_back(OnFloor(V(impl_->crowd->getAgent(rt.crowdIndex)->npos)));
    const int nc = CornersLeft(a);
    for (int i = 0; i < nc; ++i) out.corners.push_back(OnFloor(V(&impl_->cornerVerts[static_cast<size_t>(i) * 3])));
    return out;
}

float NavSystem::AgentRemainingDistance(const NavMeshAgent& a) const {
    const auto& rt = a.rt_.value;
    if (!rt.hasPath) return 0;
    if (rt.crowdIndex < 0 || !impl_->crowd) return Vector3::Distance(a.transform().position(), rt.destination);
    const float* pos = impl_->crowd->getAgent(rt.crowdIndex)->npos;
    // An arrived agent has no target in the crowd any more; what is left is the short gap allowed
    // by the stopping distance.
    if (rt.arrived) return Vector3::Distance(V(pos), rt.meshDestination);
    const int nc = CornersLeft(a);
    float sum = 0;
    for (int i = 0; i < nc; ++i) {
        const float* c = &impl_->cornerVerts[static_cast<size_t>(i) * 3];
        // c - 3 is the previous corner. From (0, 0, 0) through (3, 0, 0) to (3, 0, 4) the sum is 3
        // + 4 = 7.
        sum += dtVdist(i == 0 ? pos : c - 3, c);
    }
    return sum;
}

// ---------------------------------------------------------------- frame

void NavSystem::PreUpdate() {
    DetectMoves();
    EnsureReady();
    const float dt = world_.time().deltaTime;
    UpdateAgents(dt);
    AdvanceFollowers(dt);
}

void NavSystem::UpdateAgents(float dt) {
    for (NavMeshAgent* a : agents_) {
        auto& rt = a->rt_.value;
        // Must precede the crowd step and WriteBack, which would overwrite a position set from
        // outside.
        FollowExternalMove(*a);
        if (rt.crowdIndex < 0) {
            PlaceAgent(*a);
            if (rt.crowdIndex < 0) continue;
        }
        // Either call above can rebuild the crowd, and a failed rebuild leaves none.
        if (!impl_->crowd) return;
        if (a->speed != rt.pushedSpeed || a->acceleration != rt.pushedAccel || a->radius != rt.pushedRadius ||
            a->height != rt.pushedHeight) {
            if (a->radius > impl_->crowdMaxRadius) {
                RebuildCrowd(impl_->crowdCapacity, a->radius);
                // The rebuild gave out new slots, so the pass starts over. The new maximum covers
                // this radius and PlaceAgent records the current settings, so the agent does not
                // trigger it again.
                UpdateAgents(dt);
                return;
            }
            const dtCrowdAgentParams params = AgentParams(*a);
            impl_->crowd->updateAgentParameters(rt.crowdIndex, &params);
            rt.pushedSpeed = a->speed;
            rt.pushedAccel = a->acceleration;
            rt.pushedRadius = a->radius;
            rt.pushedHeight = a->height;
        }
        dtCrowdAgent* ag = impl_->crowd->getEditableAgent(rt.crowdIndex);
        // stoppedApplied makes the stop act once, on the change. Resuming needs a new plan because
        // resetMoveTarget dropped the target.
        if (a->isStopped && !rt.stoppedApplied) {
            impl_->crowd->resetMoveTarget(rt.crowdIndex);
            ZeroVelocity(ag);
            rt.stoppedApplied = true;
        } else if (!a->isStopped && rt.stoppedApplied) {
            rt.stoppedApplied = false;
            if (rt.hasPath && !rt.arrived) PlanPath(*a, rt.meshDestination, true);
        } else if (rt.hasPath && rt.arrived && !a->isStopped) {
            // Pushed off the spot by others: walk back.
            const float slack = std::max(a->stoppingDistance, kArriveEpsilon) + std::max(a->radius, 0.1f);
            // With a stopping distance of 0 and a radius of 0.5 the slack is 0.05 + 0.5 = 0.55, so
            // small shoves among neighbours do not set the agent walking again.
            if (Dist2D(V(ag->npos), rt.meshDestination) > slack) PlanPath(*a, rt.meshDestination, true);
        }
    }
    if (!impl_->crowd) return;
    SyncObstacleCircles();
    // Syncing the circles can rebuild the crowd too, so it is checked once more.
    if (!impl_->crowd) return;

    if (dt > 0) {
        // A dt of 0.12 gives 2.4, rounded up to 3 steps of 0.04. The small subtraction keeps a dt
        // of 0.1 at 2 steps even if the division lands slightly above 2.
        const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubstep - 1e-4f)));
        const float h = dt / static_cast<float>(steps);
        for (int s = 0; s < steps; ++s) {
            impl_->crowd->update(h, nullptr);
            for (NavMeshAgent* a : agents_) {
                auto& rt = a->rt_.value;
                if (rt.crowdIndex < 0 || !rt.hasPath || rt.arrived || rt.stoppedApplied) continue;
                dtCrowdAgent* ag = impl_->crowd->getEditableAgent(rt.crowdIndex);
                const float threshold = std::max(a->stoppingDistance, kArriveEpsilon);
                // The crowd's own look-ahead corners are enough near the goal; beyond them the goal is far.
                float rem;
                if (ag->ncorners == 0) {
                    rem = dtVdist(ag->npos, ag->targetPos);
                } else {
                    rem = dtVdist(ag->npos, ag->cornerVerts);
                    for (int i = 1; i < ag->ncorners; ++i)
                        rem += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
                    // If the look-ahead stops before the goal, its length leaves out the rest of
                    // the route. The full length is computed only when the short one would already
                    // count as arrival.
                    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) && rem <= threshold)
                        rem = AgentRemainingDistance(*a);
                }
                if (rem <= threshold) {
                    impl_->crowd->resetMoveTarget(rt.crowdIndex);
                    ZeroVelocity(ag);
                    rt.arrived = true;
                    // The last approach may have switched avoidance off; a standing agent gets its
                    // normal flags back.
                    ag->params.updateFlags = AgentParams(*a).updateFlags;
                    continue;
                }
                // The avoidance treats mesh edges as walls ahead and stalls an agent whose goal lies on an edge
                // (a seat by a table, a spot at a counter). Over the last stretch the agent steers straight in;
                // collisions with other agents are still resolved.
                const bool finalApproach = ag->ncorners <= 1 && rem <= threshold + 2 * std::max(a->radius, 0.1f);
                // Taken afresh each step, so an agent pushed out of the last stretch regains
                // avoidance. With a stopping distance of 0 and a radius of 0.5, that stretch
                // begins at 0.05 + 1 = 1.05.
                const unsigned char flags = AgentParams(*a).updateFlags;
                ag->params.updateFlags = finalApproach ? (flags & ~DT_CROWD_OBSTACLE_AVOIDANCE) : flags;
            }
        }
    }
    // Transforms are written once, after all substeps, and also when dt is 0.
    for (NavMeshAgent* a : agents_)
        if (a->rt_->crowdIndex >= 0) WriteBack(*a, dt);
}

void NavSystem::WriteBack(NavMeshAgent& a, float dt) {
    auto& rt = a.rt_.value;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(rt.crowdIndex);
    Transform& t = a.transform();
    t.SetPosition(OnFloor(V(ag->npos)));
    rt.written = t.position();
    rt.hasWritten = true;
    rt.velocity = V(ag->vel);
    if (a.updateRotation && a.angularSpeed > 0 && dt > 0) {
        // Only the horizontal direction counts, so slopes do not tilt the agent. Below a speed of
        // 0.01 it keeps its facing, as the direction means little there. The turn is limited per
        // second: an angularSpeed of 120 and a dt of 0.05 allow 6.
        const Vector3 flat(rt.velocity.x, 0, rt.velocity.z);
        if (flat.sqrMagnitude() > 1e-4f)
            t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(flat), a.angularSpeed * dt));
    }
}

void NavSystem::AdvanceFollowers(float dt) {
    if (followers_.empty()) return;
    // End callbacks may enable, disable or destroy followers: walk a copy and re-check each.
    std::vector<Handle<PathFollower>> list(followers_.begin(), followers_.end());
    for (auto& h : list) {
        PathFollower* f = h.Get();
        // The registered test also skips a follower that an earlier callback in this loop has
        // disabled.
        if (f && f->rt_->registered && f->isActiveAndEnabled()) f->Advance(dt);
    }
}

// ---------------------------------------------------------------- queries

bool NavSystem::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) {
    hit = {};
    EnsureReady();
    // Written as a negated comparison so that a NaN distance is refused too.
    if (!impl_->query || !Finite(point) || !(maxDistance > 0)) return false;
    // Keeps the search box finite for a huge or infinite maxDistance; the caller's own limit is
    // tested below.
    const float e = std::min(maxDistance, 1e4f);
    const float ext[3] = {e, e, e};
    float p[3], nearest[3];
    F(point, p);
    dtPolyRef ref = 0;
    impl_->query->findNearestPoly(p, ext, &impl_->filter, &ref, nearest);
    if (!ref) return false;
    const Vector3 at = OnFloor(V(nearest));
    const float d = Vector3::Distance(point, at);
    // The box reaches further at its corners than at its sides: with a maxDistance of 1 it can
    // find a point about 1.7 away, which is refused here.
    if (d > maxDistance + 1e-4f) return false;
    hit = {at, d, true};
    return true;
}

// Works on the mesh alone and changes no agent. Unlike PlanPath it accepts a partial route and
// returns true for it, so callers must look at the status to know whether the target was reached.
bool NavSystem::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
    path.Clear();
    EnsureReady();
    if (!impl_->query || !Finite(from) || !Finite(to)) return false;
    // The start is searched with the placement radius and the end with the destination radius, as
    // for agents.
    const float r = std::max(settings_.placementSearchRadius, 0.01f);
    const float d = std::max(settings_.destinationSearchRadius, 0.01f);
    const float extFrom[3] = {r, std::max(r, settings_.agentHeight), r};
    const float extTo[3] = {d, std::max(d, settings_.agentHeight), d};
    float fp[3], tp[3], startPos[3], endPos[3];
    F(from, fp);
    F(to, tp);
    dtPolyRef startRef = 0, endRef = 0;
    impl_->query->findNearestPoly(fp, extFrom, &impl_->filter, &startRef, startPos);
    impl_->query->findNearestPoly(tp, extTo, &impl_->filter, &endRef, endPos);
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPathPolys];
    int n = 0;
    if (dtStatusFailed(
            impl_->query->findPath(startRef, endRef, startPos, endPos, &impl_->filter, polys, &n, kMaxPathPolys)) ||
        n == 0)
        return false;
    const bool complete = polys[n - 1] == endRef;
    if (!complete) {
        float clamped[3];
        // The target lies outside the last polygon reached, so the path is made to end at the
        // point of that polygon nearest to it.
        if (dtStatusSucceed(impl_->query->closestPointOnPoly(polys[n - 1], endPos, clamped, nullptr)))
            dtVcopy(endPos, clamped);
    }
    std::vector<float> verts(kMaxCorners * 3);
    int nc = 0;
    impl_->query->findStraightPath(startPos, endPos, polys, n, verts.data(), nullptr, nullptr, &nc, kMaxCorners);
    if (nc == 0) return false;
    for (int i = 0; i < nc; ++i) path.corners.push_back(OnFloor(V(&verts[static_cast<size_t>(i) * 3])));
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

// Testing the status as well is what rules out partial routes. The answer is also false when
// either point has no mesh nearby.
bool NavSystem::IsReachable(Vector3 from, Vector3 to) {
    NavMeshPath p;
    return CalculatePath(from, to, p) && p.status == NavMeshPathStatus::PathComplete;
}

}  // namespace engine
