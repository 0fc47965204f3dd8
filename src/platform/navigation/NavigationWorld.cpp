#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "platform/core/CostMeter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"

namespace zp {

// A crowd in which nothing can move (every agent stopped, at rest, with a
// path of at most two polygons that ends at its target) and whose last
// update changed nothing but its agents' clocks: updating it again would
// only advance those clocks. `agents` holds the crowd's agents as that
// update left them (see Comparable), `paths` their corridors, `active`
// which places hold one.
struct CrowdRest {
    const dtCrowd* crowd = nullptr;  // the crowd the copy is of; null: no copy
    bool verified = false;           // an update from the copy changed nothing else
    int quietUpdates = 0;            // updates in a row that started at rest
    std::vector<unsigned char> agents;
    std::vector<dtPolyRef> paths;
    std::vector<bool> active;
    // Path searches of removed agents that may still be in the crowd's queue.
    std::vector<dtPathQueueRef> orphans;
};

// The built mesh of one surface with its query object and its crowd.
class NavMeshBuild {
public:
    NavMeshBuild() = default;
    NavMeshBuild(const NavMeshBuild&) = delete;
    NavMeshBuild& operator=(const NavMeshBuild&) = delete;
    ~NavMeshBuild() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    int capacity = 0;          // agents the crowd holds now
    float crowdRadius = 0.0f;  // the largest agent radius the crowd was set up for
    std::uint32_t serial = 0;  // tells builds apart (a new one may reuse an old one's address)
    NavMeshGeometry geometry;  // as built: the ground's height comes from it
    NavBuildSettings settings;
    std::string owner;
    int polygonCount = 0;
    std::vector<dtPolyRef> path;  // scratch for path searches, sized once
    CrowdRest rest;               // whether the crowd's next update can be left out
};

void NavMeshBuildDeleter::operator()(NavMeshBuild* build) const { delete build; }

const dtNavMesh* NavMeshSurface::detourMesh() const { return build_ ? build_->mesh : nullptr; }

namespace {

constexpr unsigned short kWalkFlag = 1;
// The crowd's corridors hold 256 polygons and want strictly fewer.
constexpr int kMaxPathPolys = 255;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 2048;
// How far placement, warps and destinations look for the mesh.
constexpr float kSearchExtents[3] = {5.0f, 5.0f, 5.0f};
// Detour slows agents down on the last stretch; closer than this they are there.
constexpr float kArriveDistance = 0.05f;
// Smaller moves of an object are rounding in its transform, not game code.
constexpr float kMovedEpsilon = 1e-3f;
// A crowd without a fixed size starts with this many places and doubles
// when it is full. Detour's neighbour grid numbers agents in 16 bits.
constexpr int kCrowdBlock = 256;
constexpr int kMaxCrowd = 65535;

std::uint32_t gLastBuildSerial = 0;

// A crowd of `capacity` for the mesh, with the game's avoidance sampling.
dtCrowd* MakeCrowd(int capacity, float maxRadius, dtNavMesh* mesh) {
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(capacity, maxRadius, mesh)) {
        dtFreeCrowd(crowd);
        return nullptr;
    }
    // Avoidance for agents that ask for it: a coarse, cheap sampling.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    return crowd;
}

// Moves every agent of `from` to the same index of the empty `to`, with its
// state: path, position, velocities, neighbours, move request.
void MoveAgents(dtCrowd& from, dtCrowd& to) {
    const int n = from.getAgentCount();
    // Places that are free in `from` are taken by a stand-in for the moment,
    // so that every agent keeps its index (and with it its turn in the update).
    std::vector<int> standIns;
    dtCrowdAgentParams standInParams{};
    standInParams.radius = 0.1f;
    standInParams.height = 0.1f;
    for (int i = 0; i < n; ++i) {
        const dtCrowdAgent* old = from.getAgent(i);
        if (!old->active) {
            const float nowhere[3] = {0, 0, 0};
            standIns.push_back(to.addAgent(nowhere, &standInParams));
            continue;
        }
        const int index = to.addAgent(old->npos, &old->params);
        dtCrowdAgent* ag = to.getEditableAgent(index);
        ag->corridor.reset(old->corridor.getFirstPoly(), old->corridor.getPos());
        ag->corridor.setCorridor(old->corridor.getTarget(), old->corridor.getPath(), old->corridor.getPathCount());
        // The walls nearby (Detour keeps them to itself) are read again at the next update.
        ag->state = old->state;
        ag->partial = old->partial;
        ag->topologyOptTime = old->topologyOptTime;
        std::copy(std::begin(old->neis), std::end(old->neis), std::begin(ag->neis));
        ag->nneis = old->nneis;
        ag->desiredSpeed = old->desiredSpeed;
        dtVcopy(ag->npos, old->npos);
        dtVcopy(ag->disp, old->disp);
        dtVcopy(ag->dvel, old->dvel);
        dtVcopy(ag->nvel, old->nvel);
        dtVcopy(ag->vel, old->vel);
        std::copy(std::begin(old->cornerVerts), std::end(old->cornerVerts), std::begin(ag->cornerVerts));
        std::copy(std::begin(old->cornerFlags), std::end(old->cornerFlags), std::begin(ag->cornerFlags));
        std::copy(std::begin(old->cornerPolys), std::end(old->cornerPolys), std::begin(ag->cornerPolys));
        ag->ncorners = old->ncorners;
        ag->targetRef = old->targetRef;
        dtVcopy(ag->targetPos, old->targetPos);
        ag->targetReplan = old->targetReplan;
        ag->targetReplanTime = old->targetReplanTime;
        ag->targetState = old->targetState;
        ag->targetPathqRef = DT_PATHQ_INVALID;
        // A path search queued in the old crowd starts again in the new one.
        if (old->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            old->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
            ag->targetState = DT_CROWDAGENT_TARGET_REQUESTING;
        }
    }
    for (int index : standIns) to.removeAgent(index);
}

// Resting crowds. Detour's update of a crowd in which nothing moves writes
// back what it read except two clocks per agent: the time since its path was
// planned (it plans again after a second when its path ends short of its
// target) and the time since its path was last shortened (every half second
// one agent's path of three polygons or more is tried). For agents whose
// paths end at their targets within two polygons neither clock changes
// anything else, so such an update can be left out and the clocks advanced
// as Detour would.
constexpr float kTopologyInterval = 0.5f;  // Detour's own, in seconds
constexpr int kRestPathPolys = 2;
// Real updates of a crowd at rest before any is left out: a finished search
// keeps its place in the crowd's path queue for a few updates.
constexpr int kQuietUpdates = 8;

bool AgentAtRest(const dtCrowdAgent& ag) {
    if (ag.state == DT_CROWDAGENT_STATE_OFFMESH || ag.targetPathqRef != DT_PATHQ_INVALID) return false;
    if (ag.targetState != DT_CROWDAGENT_TARGET_NONE && ag.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    if (ag.params.maxSpeed != 0.0f || ag.desiredSpeed != 0.0f) return false;
    for (int k = 0; k < 3; ++k) {
        if (ag.vel[k] != 0.0f || ag.nvel[k] != 0.0f || ag.dvel[k] != 0.0f) return false;
    }
    const int polys = ag.corridor.getPathCount();
    if (polys > kRestPathPolys) return false;
    return ag.targetState != DT_CROWDAGENT_TARGET_VALID || (polys > 0 && ag.corridor.getLastPoly() == ag.targetRef);
}

// The agent's bytes as far as they matter to the next update and to game
// code: its two clocks taken as zero, and so the velocities the update works
// out afresh before it reads them (for a walking agent the new velocity and
// the displacement, with a target also the desired velocity; a stopped
// agent's turn out as -0 where the game's stop wrote +0).
template <typename Use>
auto Comparable(dtCrowdAgent& ag, Use use) {
    struct Saved {
        float replan, topology, dvel[3], nvel[3], disp[3];
    } saved{ag.targetReplanTime, ag.topologyOptTime, {}, {}, {}};
    dtVcopy(saved.dvel, ag.dvel);
    dtVcopy(saved.nvel, ag.nvel);
    dtVcopy(saved.disp, ag.disp);
    ag.targetReplanTime = 0.0f;
    ag.topologyOptTime = 0.0f;
    if (ag.state == DT_CROWDAGENT_STATE_WALKING) {
        dtVset(ag.nvel, 0, 0, 0);
        dtVset(ag.disp, 0, 0, 0);
        if (ag.targetState != DT_CROWDAGENT_TARGET_NONE) dtVset(ag.dvel, 0, 0, 0);
    }
    auto result = use(static_cast<const void*>(&ag));
    ag.targetReplanTime = saved.replan;
    ag.topologyOptTime = saved.topology;
    dtVcopy(ag.dvel, saved.dvel);
    dtVcopy(ag.nvel, saved.nvel);
    dtVcopy(ag.disp, saved.disp);
    return result;
}

void CopyRest(dtCrowd& crowd, CrowdRest& rest) {
    const auto n = static_cast<std::size_t>(crowd.getAgentCount());
    rest.agents.resize(n * sizeof(dtCrowdAgent));
    rest.paths.assign(n * kRestPathPolys, 0);
    rest.active.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        dtCrowdAgent* ag = crowd.getEditableAgent(static_cast<int>(i));
        rest.active[i] = ag->active;
        // An empty place holds nothing an update reads.
        if (!ag->active) continue;
        Comparable(*ag, [&](const void* bytes) {
            return std::memcpy(&rest.agents[i * sizeof(dtCrowdAgent)], bytes, sizeof(dtCrowdAgent));
        });
        const int polys = std::min(ag->corridor.getPathCount(), kRestPathPolys);
        std::copy_n(ag->corridor.getPath(), polys, &rest.paths[i * kRestPathPolys]);
    }
    rest.crowd = &crowd;
}

bool SameAsRest(dtCrowd& crowd, const CrowdRest& rest) {
    const auto n = static_cast<std::size_t>(crowd.getAgentCount());
    if (rest.crowd != &crowd || rest.active.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        dtCrowdAgent* ag = crowd.getEditableAgent(static_cast<int>(i));
        if (ag->active != rest.active[i]) return false;
        if (!ag->active) continue;
        const bool same = Comparable(*ag, [&](const void* bytes) {
            return std::memcmp(&rest.agents[i * sizeof(dtCrowdAgent)], bytes, sizeof(dtCrowdAgent)) == 0;
        });
        if (!same) return false;
        const int polys = std::min(ag->corridor.getPathCount(), kRestPathPolys);
        if (!std::equal(ag->corridor.getPath(), ag->corridor.getPath() + polys, &rest.paths[i * kRestPathPolys])) {
            return false;
        }
    }
    return true;
}

// What Detour's update does to a crowd at rest.
void AdvanceRestingClocks(dtCrowd& crowd, float dt) {
    dtCrowdAgent* shortened = nullptr;  // the first with the longest wait, as Detour picks it
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        dtCrowdAgent* ag = crowd.getEditableAgent(i);
        if (!ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
        if (ag->targetState == DT_CROWDAGENT_TARGET_NONE || ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY) continue;
        ag->targetReplanTime += dt;
        if ((ag->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) == 0) continue;
        ag->topologyOptTime += dt;
        if (ag->topologyOptTime >= kTopologyInterval &&
            (!shortened || ag->topologyOptTime > shortened->topologyOptTime)) {
            shortened = ag;
        }
    }
    // Its path of at most two polygons has nothing to shorten.
    if (shortened) shortened->topologyOptTime = 0.0f;
}

// Whether nothing in the crowd can move and its path queue holds nothing of
// agents that have left it.
bool CrowdAtRest(NavMeshBuild& build) {
    CrowdRest& rest = build.rest;
    if (!rest.orphans.empty()) {
        // Not found in the queue (or failed, and about to be let go).
        const dtPathQueue* queue = build.crowd->getPathQueue();
        if (std::erase_if(rest.orphans, [&](dtPathQueueRef ref) { return queue->getRequestStatus(ref) == DT_FAILURE; })) {
            rest.quietUpdates = 0;
        }
        if (!rest.orphans.empty()) return false;
    }
    for (int i = 0; i < build.crowd->getAgentCount(); ++i) {
        const dtCrowdAgent* ag = build.crowd->getAgent(i);
        if (ag->active && !AgentAtRest(*ag)) return false;
    }
    return true;
}

// Takes the agent out of the crowd, remembering a path search it leaves in
// the crowd's queue.
void RemoveFromCrowd(NavMeshBuild& build, int index) {
    const dtPathQueueRef search = build.crowd->getAgent(index)->targetPathqRef;
    if (search != DT_PATHQ_INVALID) build.rest.orphans.push_back(search);
    build.crowd->removeAgent(index);
}

// Zombies only follow a destination at a speed. Smooth turns and the
// occasional local re-plan (one agent per update) cost next to nothing; the
// visibility shortcut adds a ray cast per agent and step (20-30 % of the
// update) for paths that the corner funnel already pulls taut. Separation
// and avoidance come on top from the agent's avoidance mode.
constexpr unsigned char kPathFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;

unsigned char UpdateFlags(NavAvoidance avoidance) {
    switch (avoidance) {
        case NavAvoidance::None:
            return kPathFlags;
        case NavAvoidance::Separation:
            return kPathFlags | DT_CROWD_SEPARATION;
        case NavAvoidance::Full:
            return kPathFlags | DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    return kPathFlags;
}

// Forwards Recast's own complaints to the game log under the surface's name.
class BuildContext : public rcContext {
public:
    explicit BuildContext(const std::string& owner) : rcContext(true), owner_(owner) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) Log::Error("NavMeshSurface on '{}': {}", owner_, std::string_view(msg, len));
    }

private:
    const std::string& owner_;
};

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

float Distance2D(const float* a, const float* b) { return dtVdist2D(a, b); }

// Top faces of the walkable boxes as triangles whose normals point up:
// Recast's slope test takes the others for ceilings, and the build then
// silently yields nothing.
void GroundTriangles(const NavMeshGeometry& geometry, std::vector<float>& verts, std::vector<int>& tris) {
    for (const NavBox& box : geometry.walkable) {
        if (box.size.x == 0.0f || box.size.z == 0.0f) continue;
        Vector3 c[4];
        box.Corners(c);
        const float top = box.top();
        const int base = static_cast<int>(verts.size() / 3);
        for (const Vector3& v : c) verts.insert(verts.end(), {v.x, top, v.z});
        const int faces[2][3] = {{0, 1, 2}, {0, 2, 3}};
        for (const auto& f : faces) {
            Vector3 a = c[f[0]], b = c[f[1]], d = c[f[2]];
            float normalY = (b.z - a.z) * (d.x - a.x) - (b.x - a.x) * (d.z - a.z);
            if (normalY >= 0.0f) {
                tris.insert(tris.end(), {base + f[0], base + f[1], base + f[2]});
            } else {
                tris.insert(tris.end(), {base + f[0], base + f[2], base + f[1]});
            }
        }
    }
}

std::unique_ptr<NavMeshBuild, NavMeshBuildDeleter> BuildMesh(const NavMeshGeometry& geometry,
                                                             const NavBuildSettings& settings,
                                                             const std::string& owner) {
    if (geometry.walkable.empty()) {
        Log::Error("NavMeshSurface on '{}': no walkable ground to build a navigation mesh from", owner);
        return nullptr;
    }
    if (!(settings.cellSize > 0.0f) || !(settings.cellHeight > 0.0f) || !(settings.agentHeight > 0.0f)) {
        Log::Error("NavMeshSurface on '{}': cell size, cell height and agent height must be positive", owner);
        return nullptr;
    }
    std::vector<float> verts;
    std::vector<int> tris;
    GroundTriangles(geometry, verts, tris);
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    if (ntris == 0) {
        Log::Error("NavMeshSurface on '{}': the walkable boxes have no area", owner);
        return nullptr;
    }

    BuildContext ctx(owner);
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlopeDegrees;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    cfg.bmin[1] -= 1.0f;
    cfg.bmax[1] += settings.agentHeight + 1.0f;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Log::Error("NavMeshSurface on '{}': could not allocate a {}x{} height field", owner, cfg.width, cfg.height);
        return nullptr;
    }
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
        return nullptr;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
    solid.reset();
    // Holes first, then erosion, so agents keep their radius from obstacles too.
    for (const NavBox& box : geometry.obstacles) {
        Vector3 c[4];
        box.Corners(c);
        float poly[12];
        for (int i = 0; i < 4; ++i) {
            poly[i * 3 + 0] = c[i].x;
            poly[i * 3 + 1] = c[i].y;
            poly[i * 3 + 2] = c[i].z;
        }
        rcMarkConvexPolyArea(&ctx, poly, 4, box.bottom() - settings.agentMaxClimb, box.top(), RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    // Layer partitioning: nearly as tidy as watershed regions at a third of
    // the cost on a large open field.
    if (!rcBuildLayerRegions(&ctx, *chf, 0, cfg.minRegionArea)) return nullptr;

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return nullptr;
    }
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return nullptr;
    if (polys->npolys == 0) {
        Log::Error(
            "NavMeshSurface on '{}': the walkable ground gives no polygons (too small for agents of radius {}, "
            "or covered by obstacles)",
            owner, settings.agentRadius);
        return nullptr;
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        return nullptr;
    }
    for (int i = 0; i < polys->npolys; ++i) {
        // Detour's default filter drops polygons without flags.
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        polys->areas[i] = 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error("NavMeshSurface on '{}': Detour refused the mesh ({} polygons, {} vertices)", owner,
                   polys->npolys, polys->nverts);
        return nullptr;
    }

    std::unique_ptr<NavMeshBuild, NavMeshBuildDeleter> build(new NavMeshBuild);
    build->mesh = dtAllocNavMesh();
    if (!build->mesh || dtStatusFailed(build->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Log::Error("NavMeshSurface on '{}': could not set up the navigation mesh", owner);
        return nullptr;
    }
    build->query = dtAllocNavMeshQuery();
    const int capacity = settings.maxAgents > 0 ? std::min(settings.maxAgents, kMaxCrowd) : kCrowdBlock;
    const float maxRadius = std::max(settings.maxAgentRadius, settings.agentRadius);
    if (!build->query || dtStatusFailed(build->query->init(build->mesh, kQueryNodes)) ||
        !(build->crowd = MakeCrowd(capacity, maxRadius, build->mesh))) {
        Log::Error("NavMeshSurface on '{}': could not set up the crowd of {} agents", owner, capacity);
        return nullptr;
    }
    build->capacity = capacity;
    build->crowdRadius = maxRadius;
    build->serial = ++gLastBuildSerial;

    build->geometry = geometry;
    build->settings = settings;
    build->settings.maxAgents = std::max(0, std::min(settings.maxAgents, kMaxCrowd));
    build->settings.maxAgentRadius = maxRadius;
    build->owner = owner;
    build->polygonCount = polys->npolys;
    build->path.resize(kMaxPathPolys);
    return build;
}

}  // namespace

NavMeshBuild* NavigationWorld::BuildOf(NavMeshSurface* surface) { return surface ? surface->build_.get() : nullptr; }

NavigationWorld::NavigationWorld() = default;
NavigationWorld::~NavigationWorld() = default;

NavigationWorld& NavigationWorld::For(Scene& scene) {
    if (NavigationWorld* found = Find(scene)) return *found;
    return scene.AddService(std::unique_ptr<NavigationWorld>(new NavigationWorld()));
}

NavigationWorld* NavigationWorld::Find(const Scene& scene) { return scene.FindService<NavigationWorld>(); }

std::size_t NavigationWorld::placedAgentCount() const {
    return static_cast<std::size_t>(
        std::count_if(agents_.begin(), agents_.end(), [](const NavMeshAgent* a) { return a->crowdIndex_ >= 0; }));
}

// Surfaces.

NavMeshBuild* NavigationWorld::ActiveBuild() {
    if (active_ && !active_->build_ && !active_->buildAttempted_) BuildSurface(*active_);
    return BuildOf(active_);
}

bool NavigationWorld::BuildSurface(NavMeshSurface& surface) {
    const bool isActive = active_ == &surface;
    surface.buildAttempted_ = true;
    if (isActive) DetachAll();
    surface.build_ = BuildMesh(surface.geometry, surface.settings, surface.gameObject()->Path());
    surface.polygonCount_ = surface.build_ ? surface.build_->polygonCount : 0;
    if (isActive) AttachAll();
    return surface.build_ != nullptr;
}

void NavigationWorld::SurfaceEnabled(NavMeshSurface& surface) {
    std::erase(surfaces_, &surface);
    surfaces_.push_back(&surface);
    SwitchTo(&surface);
}

void NavigationWorld::SurfaceDisabled(NavMeshSurface& surface) {
    std::erase(surfaces_, &surface);
    if (active_ == &surface) SwitchTo(surfaces_.empty() ? nullptr : surfaces_.back());
}

void NavigationWorld::SwitchTo(NavMeshSurface* surface) {
    if (active_ == surface) return;
    DetachAll();
    active_ = surface;
    AttachAll();
}

void NavigationWorld::DetachAll() {
    NavMeshBuild* build = BuildOf(active_);
    for (NavMeshAgent* agent : agents_) {
        if (build && agent->crowdIndex_ >= 0) RemoveFromCrowd(*build, agent->crowdIndex_);
        agent->crowdIndex_ = -1;
        agent->waitingForSlot_ = false;
        agent->arrived_ = false;
    }
}

void NavigationWorld::AttachAll() {
    // A surface not built yet places everyone once it is (its geometry may
    // still be on its way).
    if (!BuildOf(active_)) return;
    for (NavMeshAgent* agent : agents_) {
        agent->reportedOffMesh_ = false;
        Place(*agent);
    }
}

// Agents.

void NavigationWorld::AgentEnabled(NavMeshAgent& agent) {
    CostMeter::Scope cost(CostMeter::Navigation);
    std::erase(agents_, &agent);
    agents_.push_back(&agent);
    agent.reportedOffMesh_ = false;
    Place(agent);
}

void NavigationWorld::AgentDisabled(NavMeshAgent& agent) {
    CostMeter::Scope cost(CostMeter::Navigation);
    std::erase(agents_, &agent);
    const bool freedSlot = agent.crowdIndex_ >= 0;
    NavMeshBuild* build = BuildOf(active_);
    if (build && freedSlot) RemoveFromCrowd(*build, agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.waitingForSlot_ = false;
    agent.hasDestination_ = false;
    agent.arrived_ = false;
    if (!freedSlot) return;
    for (NavMeshAgent* waiting : agents_) {
        if (waiting->waitingForSlot_ && Place(*waiting)) break;
    }
}

bool NavigationWorld::Place(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0) return true;
    NavMeshBuild* build = ActiveBuild();
    if (!build) return false;
    if (agent.crowdIndex_ >= 0) return true;  // the first build placed everyone
    GameObject* object = agent.gameObject();
    const Vector3 p = object->position();
    agent.lastWritten_ = p;
    const float center[3] = {p.x, p.y, p.z};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(build->query->findNearestPoly(center, kSearchExtents, &build->filter, &ref, nearest)) ||
        ref == 0) {
        if (!agent.reportedOffMesh_) {
            Log::Error("NavMeshAgent on '{}': no navigation mesh near ({:.2f}, {:.2f}, {:.2f})", object->Path(), p.x,
                       p.y, p.z);
            agent.reportedOffMesh_ = true;
        }
        return false;
    }
    dtCrowdAgentParams params{};
    params.radius = std::min(agent.radius_, build->settings.maxAgentRadius);
    params.height = agent.height_;
    params.collisionQueryRange = params.radius * 8.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = UpdateFlags(agent.avoidance_);
    int index = build->crowd->addAgent(nearest, &params);
    if (index < 0 && build->settings.maxAgents == 0 && GrowCrowd(*build)) index = build->crowd->addAgent(nearest, &params);
    if (index < 0) {
        agent.waitingForSlot_ = true;
        Log::Error("NavMeshAgent on '{}': the crowd of '{}' is full ({} agents)", object->Path(), build->owner,
                   build->settings.maxAgents);
        return false;
    }
    agent.crowdIndex_ = index;
    agent.waitingForSlot_ = false;
    agent.arrived_ = false;
    agent.appliedSpeed_ = 0.0f;
    WriteObject(agent, 0.0f);
    // A destination from before (another surface, or set while waiting)
    // holds only if this mesh reaches near it.
    if (agent.hasDestination_ && !RequestTarget(agent)) agent.hasDestination_ = false;
    ApplyParameters(agent);
    return true;
}

bool NavigationWorld::GrowCrowd(NavMeshBuild& build) {
    if (build.capacity >= kMaxCrowd) return false;
    const int capacity = std::min(build.capacity * 2, kMaxCrowd);
    dtCrowd* grown = MakeCrowd(capacity, build.crowdRadius, build.mesh);
    if (!grown) {
        Log::Error("NavMeshSurface on '{}': could not grow the crowd to {} agents", build.owner, capacity);
        return false;
    }
    MoveAgents(*build.crowd, *grown);
    dtFreeCrowd(build.crowd);
    build.crowd = grown;
    build.capacity = capacity;
    // The new crowd's queue is empty; searches under way start again in it.
    build.rest = CrowdRest{};
    return true;
}

bool NavigationWorld::SetDestination(NavMeshAgent& agent, Vector3 target) {
    CostMeter::Scope cost(CostMeter::Navigation);
    GameObject* object = agent.gameObject();
    if (!agent.IsActiveAndEnabled()) {
        // Called by a component enabled before the agent: it is placed, and
        // walks there, as soon as its own turn comes.
        if (agent.enabled() && object->activeInHierarchy()) {
            agent.destination_ = target;
            agent.hasDestination_ = true;
            return true;
        }
        Log::Error("NavMeshAgent on '{}': SetDestination needs an enabled agent", object->Path());
        return false;
    }
    if (agent.crowdIndex_ < 0) {
        agent.destination_ = target;
        agent.hasDestination_ = true;
        Log::Error("NavMeshAgent on '{}': SetDestination needs an agent placed on a navigation mesh", object->Path());
        return false;
    }
    FollowMovedObject(agent);
    const Vector3 previous = agent.destination_;
    const bool hadDestination = agent.hasDestination_;
    agent.destination_ = target;
    agent.hasDestination_ = true;
    if (!RequestTarget(agent)) {
        agent.destination_ = previous;
        agent.hasDestination_ = hadDestination;
        return false;
    }
    return true;
}

bool NavigationWorld::RequestTarget(NavMeshAgent& agent) {
    NavMeshBuild& build = *BuildOf(active_);
    dtPolyRef ref = 0;
    float nearest[3];
    if (agent.targetMesh_ == build.serial && std::memcmp(&agent.targetOf_, &agent.destination_, sizeof(Vector3)) == 0) {
        // The same destination on the same mesh has the same nearest point: a
        // stopped or paused zombie that asks for its own place again (every
        // frame while the game holds it) costs no search.
        ref = agent.targetRef_;
        dtVset(nearest, agent.target_.x, agent.target_.y, agent.target_.z);
        if (HoldsRequest(agent, build, ref, nearest)) {
            // Planning again would set what the crowd already holds.
            build.crowd->getEditableAgent(agent.crowdIndex_)->targetReplanTime = 0.0f;
            UpdateArrival(agent, false);
            ApplyParameters(agent);
            return true;
        }
    } else {
        const float center[3] = {agent.destination_.x, agent.destination_.y, agent.destination_.z};
        if (dtStatusFailed(build.query->findNearestPoly(center, kSearchExtents, &build.filter, &ref, nearest)) ||
            ref == 0) {
            return false;
        }
        agent.targetRef_ = ref;
        agent.target_ = {nearest[0], nearest[1], nearest[2]};
        agent.targetOf_ = agent.destination_;
        agent.targetMesh_ = build.serial;
    }
    build.crowd->requestMoveTarget(agent.crowdIndex_, ref, nearest);
    {
        const float* from = build.crowd->getAgent(agent.crowdIndex_)->npos;
        agent.requestedFrom_ = {from[0], from[1], from[2]};
    }

    // Find the whole path now rather than through the crowd's queue, which
    // serves a few agents per update and leaves the rest standing.
    dtCrowdAgent* ag = build.crowd->getEditableAgent(agent.crowdIndex_);
    int count = 0;
    const dtStatus status = build.query->findPath(ag->corridor.getFirstPoly(), ref, ag->npos, nearest, &build.filter,
                                                  build.path.data(), &count, kMaxPathPolys);
    if (dtStatusSucceed(status) && count > 0) {
        float end[3];
        dtVcopy(end, nearest);
        const bool partial = build.path[count - 1] != ref;
        if (!partial || dtStatusSucceed(build.query->closestPointOnPoly(build.path[count - 1], nearest, end, nullptr))) {
            ag->corridor.setCorridor(end, build.path.data(), count);
            // The walls nearby are read again from the new place; only
            // obstacle avoidance steers by them, so only its agents pay.
            if (agent.avoidance_ == NavAvoidance::Full) ag->boundary.reset();
            ag->partial = partial;
            ag->targetState = DT_CROWDAGENT_TARGET_VALID;
            ag->targetReplanTime = 0.0f;
        }
    }
    UpdateArrival(agent, false);
    ApplyParameters(agent);
    return true;
}

bool NavigationWorld::HoldsRequest(const NavMeshAgent& agent, const NavMeshBuild& build, std::uint64_t ref,
                                   const float* nearest) const {
    // The request planned last, for an agent that has not moved since and
    // stands on its target's polygon: a path from that polygon to itself is
    // that polygon alone, so planning again would write the same target,
    // corridor and state (and read the same walls from the same place).
    const dtCrowdAgent* ag = build.crowd->getAgent(agent.crowdIndex_);
    const float at[3] = {agent.requestedFrom_.x, agent.requestedFrom_.y, agent.requestedFrom_.z};
    auto same = [](const float* a, const float* b) { return std::memcmp(a, b, 3 * sizeof(float)) == 0; };
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->targetReplan || ag->partial ||
        ag->targetPathqRef != DT_PATHQ_INVALID || ag->targetRef != ref || !same(ag->targetPos, nearest)) {
        return false;
    }
    if (ag->corridor.getPathCount() != 1 || ag->corridor.getFirstPoly() != ref ||
        !same(ag->corridor.getTarget(), nearest) || !same(ag->npos, at)) {
        return false;
    }
    return agent.avoidance_ != NavAvoidance::Full || same(ag->boundary.getCenter(), ag->npos);
}

void NavigationWorld::ResetPath(NavMeshAgent& agent) {
    CostMeter::Scope cost(CostMeter::Navigation);
    agent.hasDestination_ = false;
    agent.arrived_ = false;
    if (agent.crowdIndex_ < 0) return;
    BuildOf(active_)->crowd->resetMoveTarget(agent.crowdIndex_);
    ApplyParameters(agent);
}

void NavigationWorld::ApplyParameters(NavMeshAgent& agent) {
    CostMeter::Scope cost(CostMeter::Navigation);
    if (agent.crowdIndex_ < 0) return;
    NavMeshBuild& build = *BuildOf(active_);
    dtCrowdAgent* ag = build.crowd->getEditableAgent(agent.crowdIndex_);
    const bool walking = agent.hasDestination_ && !agent.isStopped_ && !agent.arrived_;
    const float speed = walking ? agent.speed_ : 0.0f;
    dtCrowdAgentParams params = ag->params;
    params.radius = std::min(agent.radius_, build.settings.maxAgentRadius);
    params.height = agent.height_;
    params.maxAcceleration = agent.acceleration_;
    params.maxSpeed = speed;
    params.collisionQueryRange = params.radius * 8.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.updateFlags = UpdateFlags(agent.avoidance_);
    build.crowd->updateAgentParameters(agent.crowdIndex_, &params);
    // Detour would ease into a new top speed at the agent's acceleration;
    // the game wants stops and speed changes to show at once.
    if (speed <= 0.0f) {
        Halt(agent);
    } else if (agent.appliedSpeed_ > 0.0f && speed != agent.appliedSpeed_) {
        dtVscale(ag->vel, ag->vel, speed / agent.appliedSpeed_);
    }
    agent.appliedSpeed_ = speed;
}

void NavigationWorld::Halt(NavMeshAgent& agent) {
    dtCrowdAgent* ag = BuildOf(active_)->crowd->getEditableAgent(agent.crowdIndex_);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    ag->desiredSpeed = 0.0f;
}

bool NavigationWorld::Warp(NavMeshAgent& agent, Vector3 position) {
    CostMeter::Scope cost(CostMeter::Navigation);
    if (agent.crowdIndex_ < 0) {
        agent.gameObject()->position(position);
        return Place(agent);
    }
    NavMeshBuild& build = *BuildOf(active_);
    dtCrowdAgent* ag = build.crowd->getEditableAgent(agent.crowdIndex_);
    const float wanted[3] = {position.x, ag->npos[1], position.z};
    // A move the ground allows in a straight line keeps the path.
    if (ag->corridor.getPathCount() > 0 && ag->corridor.movePosition(wanted, build.query, &build.filter) &&
        Distance2D(ag->corridor.getPos(), wanted) <= kMovedEpsilon) {
        dtVcopy(ag->npos, ag->corridor.getPos());
    } else {
        // Across a wall or off the mesh: start over from the nearest mesh
        // point, the way the crowd sets up a new agent.
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusFailed(build.query->findNearestPoly(wanted, kSearchExtents, &build.filter, &ref, nearest)) ||
            ref == 0) {
            dtVcopy(ag->npos, ag->corridor.getPos());
            WriteObject(agent, 0.0f);
            return false;
        }
        ag->corridor.reset(ref, nearest);
        ag->boundary.reset();
        ag->partial = false;
        ag->topologyOptTime = 0.0f;
        ag->targetReplanTime = 0.0f;
        ag->nneis = 0;
        ag->ncorners = 0;
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVcopy(ag->npos, nearest);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        build.crowd->resetMoveTarget(agent.crowdIndex_);
        if (agent.hasDestination_ && !RequestTarget(agent)) ResetPath(agent);
    }
    UpdateArrival(agent, false);
    WriteObject(agent, 0.0f);
    return true;
}

void NavigationWorld::FollowMovedObject(NavMeshAgent& agent) {
    const Vector3 p = agent.gameObject()->position();
    if (std::fabs(p.x - agent.lastWritten_.x) <= kMovedEpsilon &&
        std::fabs(p.z - agent.lastWritten_.z) <= kMovedEpsilon) {
        return;
    }
    if (agent.crowdIndex_ < 0) {
        if (!agent.waitingForSlot_) Place(agent);
        agent.lastWritten_ = p;
        return;
    }
    Warp(agent, p);
}

float NavigationWorld::RemainingDistance(const NavMeshAgent& agent) const {
    if (!agent.hasDestination_) return 0.0f;
    NavMeshBuild* build = BuildOf(active_);
    if (!build || agent.crowdIndex_ < 0) {
        Vector3 d = agent.destination_ - agent.gameObject()->position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
    const dtCrowdAgent* ag = build->crowd->getAgent(agent.crowdIndex_);
    const float target[3] = {agent.target_.x, agent.target_.y, agent.target_.z};
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0) return Distance2D(ag->npos, target);
    // Along the corners the crowd steers by, then straight on (the corners
    // end short of the target when the path is long or cannot reach it).
    float length = 0.0f;
    const float* previous = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
        const float* corner = &ag->cornerVerts[i * 3];
        length += Distance2D(previous, corner);
        previous = corner;
    }
    return length + Distance2D(previous, target);
}

Vector3 NavigationWorld::Velocity(const NavMeshAgent& agent) const {
    NavMeshBuild* build = BuildOf(active_);
    if (!build || agent.crowdIndex_ < 0) return {};
    const dtCrowdAgent* ag = build->crowd->getAgent(agent.crowdIndex_);
    return {ag->vel[0], 0.0f, ag->vel[2]};
}

void NavigationWorld::UpdateArrival(NavMeshAgent& agent, bool alongPath) {
    if (!agent.hasDestination_) {
        agent.arrived_ = false;
        return;
    }
    const float threshold = std::max(agent.stoppingDistance_, kArriveDistance);
    float remaining;
    if (alongPath) {
        // The rest of the path is at least its first stretch: a walker still
        // clearly farther than the threshold needs no sum of square roots.
        // (The margin keeps the decision the same as the full sum's.)
        const dtCrowdAgent* ag = BuildOf(active_)->crowd->getAgent(agent.crowdIndex_);
        const bool corners = ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0;
        const float target[3] = {agent.target_.x, agent.target_.y, agent.target_.z};
        const float* next = corners ? ag->cornerVerts : target;
        const float dx = next[0] - ag->npos[0], dz = next[2] - ag->npos[2];
        const float far = threshold * 1.001f + 1e-6f;
        if (!agent.arrived_ && dx * dx + dz * dz > far * far) return;
        remaining = RemainingDistance(agent);
    } else {
        const dtCrowdAgent* ag = BuildOf(active_)->crowd->getAgent(agent.crowdIndex_);
        const float target[3] = {agent.target_.x, agent.target_.y, agent.target_.z};
        remaining = Distance2D(ag->npos, target);
    }
    const bool arrived = remaining <= threshold;
    if (arrived == agent.arrived_) return;
    agent.arrived_ = arrived;
    ApplyParameters(agent);
}

void NavigationWorld::WriteObject(NavMeshAgent& agent, float dt) {
    NavMeshBuild& build = *BuildOf(active_);
    const dtCrowdAgent* ag = build.crowd->getAgent(agent.crowdIndex_);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    GameObject* object = agent.gameObject();
    Vector3 p = object->position();
    // Detour keeps agents a little above the ground; the game wants them on it.
    float y = p.y;
    build.geometry.GroundHeight({ag->npos[0], ag->npos[1], ag->npos[2]}, y, build.settings.cellSize);
    object->position({ag->npos[0], y, ag->npos[2]});
    agent.lastWritten_ = object->position();

    const float vx = ag->vel[0], vz = ag->vel[2];
    if (dt <= 0.0f || agent.angularSpeed_ <= 0.0f || vx * vx + vz * vz < 1e-6f) return;
    const Vector3 forward = object->forward();
    const float current = std::atan2(forward.x, forward.z) * kRad2Deg;
    const float wanted = std::atan2(vx, vz) * kRad2Deg;
    const float maxTurn = agent.angularSpeed_ * dt;
    const float turn = std::clamp(std::remainder(wanted - current, 360.0f), -maxTurn, maxTurn);
    object->rotation(Quaternion::Euler({0.0f, current + turn, 0.0f}));
}

void NavigationWorld::Step(float dt) {
    CostMeter::Scope cost(CostMeter::Navigation);
    if (agents_.empty()) return;
    NavMeshBuild* build = ActiveBuild();
    if (!build) return;
    for (NavMeshAgent* agent : agents_) FollowMovedObject(*agent);
    UpdateCrowd(*build, dt);
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) continue;
        if (agent->hasDestination_ && !agent->arrived_) UpdateArrival(*agent, true);
        WriteObject(*agent, dt);
    }
}

void NavigationWorld::UpdateCrowd(NavMeshBuild& build, float dt) {
    CrowdRest& rest = build.rest;
    if (!CrowdAtRest(build)) {
        rest.quietUpdates = 0;
        rest.verified = false;
        build.crowd->update(dt, nullptr);
        return;
    }
    if (skipsRestingCrowd_ && rest.verified && rest.quietUpdates >= kQuietUpdates && SameAsRest(*build.crowd, rest)) {
        AdvanceRestingClocks(*build.crowd, dt);
        ++skippedCrowdUpdates_;
        return;
    }
    // A real update, checked: did it change anything but the clocks?
    ++rest.quietUpdates;
    CopyRest(*build.crowd, rest);
    build.crowd->update(dt, nullptr);
    rest.verified = SameAsRest(*build.crowd, rest);
}

bool NavigationWorld::SamplePosition(Vector3 source, float maxDistance, Vector3& out) {
    CostMeter::Scope cost(CostMeter::Navigation);
    NavMeshBuild* build = ActiveBuild();
    if (!build || maxDistance < 0.0f) return false;
    const float center[3] = {source.x, source.y, source.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(build->query->findNearestPoly(center, extents, &build->filter, &ref, nearest)) || ref == 0) {
        return false;
    }
    Vector3 point{nearest[0], nearest[1], nearest[2]};
    build->geometry.GroundHeight(point, point.y, build->settings.cellSize);
    if (Vector3::Distance(point, source) > maxDistance) return false;
    out = point;
    return true;
}

bool NavigationWorld::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
    CostMeter::Scope cost(CostMeter::Navigation);
    corners.clear();
    NavMeshBuild* build = ActiveBuild();
    if (!build) return false;
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(build->query->findNearestPoly(a, kSearchExtents, &build->filter, &startRef, start)) ||
        dtStatusFailed(build->query->findNearestPoly(b, kSearchExtents, &build->filter, &endRef, end)) ||
        startRef == 0 || endRef == 0) {
        return false;
    }
    int count = 0;
    if (dtStatusFailed(build->query->findPath(startRef, endRef, start, end, &build->filter, build->path.data(), &count,
                                              kMaxPathPolys)) ||
        count == 0) {
        return false;
    }
    if (build->path[count - 1] != endRef) {
        float closest[3];
        if (dtStatusSucceed(build->query->closestPointOnPoly(build->path[count - 1], end, closest, nullptr))) {
            dtVcopy(end, closest);
        }
    }
    std::vector<float> straight(kMaxCorners * 3);
    int straightCount = 0;
    if (dtStatusFailed(build->query->findStraightPath(start, end, build->path.data(), count, straight.data(), nullptr,
                                                      nullptr, &straightCount, kMaxCorners))) {
        return false;
    }
    corners.reserve(static_cast<std::size_t>(straightCount));
    for (int i = 0; i < straightCount; ++i) {
        Vector3 p{straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]};
        build->geometry.GroundHeight(p, p.y, build->settings.cellSize);
        corners.push_back(p);
    }
    return true;
}

}  // namespace zp
