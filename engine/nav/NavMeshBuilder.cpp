// The Recast pipeline: floors rasterised, carved, eroded by the agent radius, packed into a one-tile Detour mesh.
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace engine::navbuild {

namespace {

// Collects Recast's error lines so a failed build can say why.
class Context : public rcContext {
public:
    Context() : rcContext(true) {}
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<size_t>(len));
    }
};

struct Deleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Deleter>;

// Beyond this the grid would take hundreds of megabytes; such a level is a content mistake.
constexpr long long kMaxCells = 4096LL * 4096LL;
constexpr unsigned short kWalkFlag = 1;

Result Fail(const std::string& what, const Context& ctx) {
    Result r;
    r.error = what;
    if (!ctx.errors.empty()) r.error += " (" + ctx.errors + ")";
    return r;
}

}  // namespace

Result Build(const NavSettings& s, const std::vector<Floor>& floors, const std::vector<Carve>& carves) {
    Context ctx;
    if (floors.empty()) return {};
    if (!(s.cellSize > 0.001f) || !(s.cellHeight > 0.001f) || !(s.agentHeight > 0) || s.agentRadius < 0 ||
        s.maxClimb < 0)
        return Fail("navigation settings out of range (cell size, cell height and agent height must be positive)",
                    ctx);

    // Geometry: two triangles per floor, wound so that their normal points up.
    std::vector<float> verts;
    std::vector<int> tris;
    float bmin[3] = {INFINITY, INFINITY, INFINITY}, bmax[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (const Floor& f : floors) {
        const int base = static_cast<int>(verts.size() / 3);
        for (const Vector3& c : f.corners) {
            if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z))
                return Fail("a walkable surface has a non-finite corner", ctx);
            verts.insert(verts.end(), {c.x, c.y, c.z});
            bmin[0] = std::min(bmin[0], c.x), bmin[1] = std::min(bmin[1], c.y), bmin[2] = std::min(bmin[2], c.z);
            bmax[0] = std::max(bmax[0], c.x), bmax[1] = std::max(bmax[1], c.y), bmax[2] = std::max(bmax[2], c.z);
        }
        const Vector3 n = Vector3::Cross(f.corners[1] - f.corners[0], f.corners[2] - f.corners[0]);
        if (n.y >= 0)
            tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - 1e-3f));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Small regions are kept: a nook of a few cells is still a place a table can stand in.
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6 < 0.9f ? 0 : cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    // One cell of margin around the floors; the base sits on the height grid so that floors at whole multiples
    // of the cell height rasterise without rounding.
    cfg.bmin[0] = bmin[0] - cfg.cs;
    cfg.bmin[1] = std::floor(bmin[1] / cfg.ch) * cfg.ch - cfg.ch;
    cfg.bmin[2] = bmin[2] - cfg.cs;
    cfg.bmax[0] = bmax[0] + cfg.cs;
    cfg.bmax[1] = bmax[1] + s.agentHeight + cfg.ch * 2;
    cfg.bmax[2] = bmax[2] + cfg.cs;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells)
        return Fail("walkable surfaces span " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                        " cells, more than the 4096 x 4096 a mesh may have; raise the cell size",
                    ctx);

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("cannot allocate the height field", ctx);
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return Fail("cannot rasterise the walkable surfaces", ctx);
    // No ledge filter: floors are thin sheets, so every floor edge would count as a ledge; the erosion below
    // already keeps agents off the edges.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail("cannot build the compact height field", ctx);
    solid.reset();

    // Carving before erosion, so the agent radius keeps agents clear of obstacles as well as of floor edges.
    // An obstacle blocks a floor when it reaches down to within an agent's height above it and is not below it.
    std::vector<float> poly;
    for (const Carve& c : carves) {
        if (c.hull.size() < 3) continue;
        poly.clear();
        for (const Vector3& p : c.hull) poly.insert(poly.end(), {p.x, c.minY, p.z});
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(c.hull.size()), c.minY - s.agentHeight + cfg.ch,
                             c.maxY, RC_NULL_AREA, *chf);
    }
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return Fail("cannot erode the walkable area", ctx);
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail("cannot build the distance field", ctx);
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail("cannot build regions", ctx);

    Owned<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return Fail("cannot build contours", ctx);
    Owned<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return Fail("cannot build polygons", ctx);
    Owned<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return Fail("cannot build the height detail", ctx);
    if (pmesh->npolys == 0) return {};  // everything was carved or eroded away
    if (pmesh->nverts >= 0xffff) return Fail("the mesh has too many vertices; raise the cell size", ctx);

    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("cannot pack the navigation mesh", ctx);
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh) {
        dtFree(data);
        return Fail("cannot allocate the navigation mesh", ctx);
    }
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return Fail("cannot initialise the navigation mesh", ctx);
    }
    Result r;
    r.mesh = mesh;
    r.polygons = pmesh->npolys;
    return r;
}

}  // namespace engine::navbuild
