#include "platform/navigation/CrowdStep.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourProximityGrid.h>

namespace zp {

namespace {

// Detour's own figures, which its update steps by.
constexpr int kLookAhead = 10;              // corridor polygons checked every step
constexpr float kReplanDelay = 1.0f;        // s before a path that ends short is planned again
constexpr float kTopologyDelay = 0.5f;      // s between tries to shorten one agent's path
constexpr int kMaxCandidates = 32;          // agents one neighbour query hands out
constexpr float kCollisionResolve = 0.7f;   // share of an overlap undone per iteration
constexpr int kCollisionIterations = 4;
constexpr int kItemsPerAgent = 4;           // grid places per agent Detour keeps
constexpr int kQueueKeepAlive = 3;          // updates a finished search stays in the queue
// A grid over a larger box than this takes Detour's update instead.
constexpr long kMaxCells = 1 << 16;
constexpr int kShortCells = 32767;          // Detour keeps grid coordinates in 16 bits
// Share of its radius an agent can be pushed by one collision iteration
// (half the overlap, times the resolve factor, at most the two radii), and
// of its speed when it stands on top of another.
constexpr float kPushPerRadius = 0.5f * kCollisionResolve;
constexpr float kOnTopPush = 0.01f;
// Rounding room in how near an agent may come to one that is held.
constexpr float kReachSlack = 0.01f;

bool Walking(const dtCrowdAgent& ag) { return ag.state == DT_CROWDAGENT_STATE_WALKING; }

bool FollowsPath(const dtCrowdAgent& ag) {
    return ag.targetState != DT_CROWDAGENT_TARGET_NONE && ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

bool WaitsForSearch(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The crowd's own query object: its update searches with it, and so does
// this step (a search's node pool is part of what it finds).
dtNavMeshQuery* QueryOf(dtCrowd& crowd) { return const_cast<dtNavMeshQuery*>(crowd.getNavMeshQuery()); }

const dtQueryFilter* FilterOf(dtCrowd& crowd, const dtCrowdAgent& ag) {
    return crowd.getFilter(ag.params.queryFilterType);
}

// Stopped, with no velocity of any kind, on a planned path or none.
bool AtRest(const dtCrowdAgent& ag) {
    if (ag.targetState != DT_CROWDAGENT_TARGET_NONE && ag.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    if (ag.params.maxSpeed != 0.0f || ag.desiredSpeed != 0.0f) return false;
    for (int k = 0; k < 3; ++k) {
        if (ag.vel[k] != 0.0f || ag.nvel[k] != 0.0f || ag.dvel[k] != 0.0f) return false;
    }
    return true;
}

// How fast the agent can go within a step: its velocity turns towards the
// desired one, which is at most its top speed (without a path it keeps its own).
float SpeedBound(const dtCrowdAgent& ag) {
    return std::max({ag.params.maxSpeed, dtVlen(ag.vel), dtVlen(ag.dvel)});
}

std::uint64_t PathHash(const dtPathCorridor& corridor) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(corridor.getPath());
    const std::size_t size = sizeof(dtPolyRef) * static_cast<std::size_t>(corridor.getPathCount());
    for (std::size_t k = 0; k < size; ++k) hash = (hash ^ bytes[k]) * 1099511628211ull;
    return hash;
}

int Cell(float coordinate, float invCellSize) { return static_cast<int>(std::floor(coordinate * invCellSize)); }

// Detour's insertion of a neighbour by distance: the nearest `maxNeis` kept.
int AddNeighbour(int idx, float dist, dtCrowdNeighbour* neis, int nneis, int maxNeis) {
    dtCrowdNeighbour* nei = nullptr;
    if (!nneis) {
        nei = &neis[nneis];
    } else if (dist >= neis[nneis - 1].dist) {
        if (nneis >= maxNeis) return nneis;
        nei = &neis[nneis];
    } else {
        int i = 0;
        while (i < nneis && !(dist <= neis[i].dist)) ++i;
        const int target = i + 1;
        const int moved = std::min(nneis - i, maxNeis - target);
        for (int k = moved - 1; k >= 0; --k) neis[target + k] = neis[i + k];
        nei = &neis[i];
    }
    nei->idx = idx;
    nei->dist = dist;
    return std::min(nneis + 1, maxNeis);
}

void SmoothSteerDirection(const dtCrowdAgent& ag, float* dir) {
    if (!ag.ncorners) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    const float* p0 = &ag.cornerVerts[0];
    const float* p1 = &ag.cornerVerts[std::min(1, ag.ncorners - 1) * 3];
    float dir0[3], dir1[3];
    dtVsub(dir0, p0, ag.npos);
    dtVsub(dir1, p1, ag.npos);
    dir0[1] = 0;
    dir1[1] = 0;
    const float len0 = dtVlen(dir0);
    const float len1 = dtVlen(dir1);
    if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
    dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
    dir[1] = 0;
    dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
    dtVnormalize(dir);
}

void StraightSteerDirection(const dtCrowdAgent& ag, float* dir) {
    if (!ag.ncorners) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    dtVsub(dir, &ag.cornerVerts[0], ag.npos);
    dir[1] = 0;
    dtVnormalize(dir);
}

float DistanceToGoal(const dtCrowdAgent& ag, float range) {
    if (!ag.ncorners) return range;
    if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) {
        return std::min(dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]), range);
    }
    return range;
}

// Pushes the desired velocity away from the neighbours within the agent's
// query range, the nearer the harder.
void Separate(const dtCrowdAgent& ag, const dtCrowdAgent* first, float* dvel) {
    const float separationDist = ag.params.collisionQueryRange;
    const float invSeparationDist = 1.0f / separationDist;
    const float separationWeight = ag.params.separationWeight;
    float w = 0;
    float disp[3] = {0, 0, 0};
    for (int j = 0; j < ag.nneis; ++j) {
        const dtCrowdAgent* nei = &first[ag.neis[j].idx];
        float diff[3];
        dtVsub(diff, ag.npos, nei->npos);
        diff[1] = 0;
        const float distSqr = dtVlenSqr(diff);
        if (distSqr < 0.00001f) continue;
        if (distSqr > dtSqr(separationDist)) continue;
        const float dist = std::sqrt(distSqr);
        const float weight = separationWeight * (1.0f - dtSqr(dist * invSeparationDist));
        dtVmad(disp, disp, diff, weight / dist);
        w += 1.0f;
    }
    if (w > 0.0001f) {
        dtVmad(dvel, dvel, disp, 1.0f / w);
        const float speedSqr = dtVlenSqr(dvel);
        const float desiredSqr = dtSqr(ag.desiredSpeed);
        if (speedSqr > desiredSqr) dtVscale(dvel, dvel, desiredSqr / speedSqr);
    }
}

// The agent's share of undoing its overlaps with its neighbours.
void CollisionDisplacement(dtCrowdAgent& ag, const dtCrowdAgent* first) {
    const int idx0 = static_cast<int>(&ag - first);
    dtVset(ag.disp, 0, 0, 0);
    float w = 0;
    for (int j = 0; j < ag.nneis; ++j) {
        const dtCrowdAgent* nei = &first[ag.neis[j].idx];
        const int idx1 = static_cast<int>(nei - first);
        float diff[3];
        dtVsub(diff, ag.npos, nei->npos);
        diff[1] = 0;
        float dist = dtVlenSqr(diff);
        if (dist > dtSqr(ag.params.radius + nei->params.radius)) continue;
        dist = std::sqrt(dist);
        float pen = (ag.params.radius + nei->params.radius) - dist;
        if (dist < 0.0001f) {
            // On top of each other: apart in diverging directions.
            if (idx0 > idx1) {
                dtVset(diff, -ag.dvel[2], 0, ag.dvel[0]);
            } else {
                dtVset(diff, ag.dvel[2], 0, -ag.dvel[0]);
            }
            pen = 0.01f;
        } else {
            pen = (1.0f / dist) * (pen * 0.5f) * kCollisionResolve;
        }
        dtVmad(ag.disp, ag.disp, diff, pen);
        w += 1.0f;
    }
    if (w > 0.0001f) dtVscale(ag.disp, ag.disp, 1.0f / w);
}

}  // namespace

bool CrowdStep::QueueMayHold(dtCrowd& crowd) {
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        const dtCrowdAgent* ag = crowd.getAgent(i);
        if (ag->active && WaitsForSearch(*ag)) return true;
    }
    return false;
}

void CrowdStep::meshBounds(const float* min, const float* max) {
    meshMin_[0] = min[0];
    meshMin_[1] = min[2];
    meshMax_[0] = max[0];
    meshMax_[1] = max[2];
}

void CrowdStep::Forget(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < settled_.size()) settled_[index].known = false;
}

void CrowdStep::DetourUpdated(bool queueHeldBefore, bool queueHeldAfter) {
    quietQueueUpdates_ = queueHeldBefore || queueHeldAfter ? 0 : std::min(quietQueueUpdates_ + 1, 1 << 20);
}

// Whether Detour's update of the crowd would do no more than this step does:
// no path to plan again or search to serve (its checks of the path's
// validity would pass), nobody avoiding obstacles or over an off-mesh link.
bool CrowdStep::CanStep(dtCrowd& crowd, float dt) const {
    if (!meshWithoutLinks_ || quietQueueUpdates_ < kQueueKeepAlive) return false;
    dtNavMeshQuery* query = QueryOf(crowd);
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        const dtCrowdAgent* ag = crowd.getAgent(i);
        if (!ag->active) continue;
        if (ag->state == DT_CROWDAGENT_STATE_OFFMESH) return false;
        if (WaitsForSearch(*ag)) return false;
        // An agent off the mesh only takes its place in the neighbour grid.
        if (!Walking(*ag)) continue;
        if (ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) return false;
        if (ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
        const dtQueryFilter* filter = FilterOf(crowd, *ag);
        if (!query->isValidPolyRef(ag->corridor.getFirstPoly(), filter)) return false;
        if (ag->targetState == DT_CROWDAGENT_TARGET_NONE) continue;
        if (!query->isValidPolyRef(ag->targetRef, filter)) return false;
        // Detour's corridor check is read-only; its signature is not.
        if (!const_cast<dtPathCorridor&>(ag->corridor).isValid(kLookAhead, query, filter)) return false;
        const float replanTime = ag->targetReplanTime + dt;
        if (replanTime > kReplanDelay && ag->corridor.getPathCount() < kLookAhead &&
            ag->corridor.getLastPoly() != ag->targetRef) {
            return false;
        }
    }
    return true;
}

bool CrowdStep::TryStep(dtCrowd& crowd, float dt) {
    if (!CanStep(crowd, dt)) return false;
    Gather(crowd);
    invCellSize_ = 1.0f / crowd.getGrid()->getCellSize();
    if (!BuildGrid()) return false;
    AdvanceClocks(crowd, dt);
    HoldSettled(dt);
    FindNeighbours();
    FindCorners(crowd);
    Steer();
    Integrate(dt);
    ResolveCollisions();
    MoveAlongMesh(crowd);
    RecordSettled();
    ++ownSteps_;
    return true;
}

void CrowdStep::Gather(dtCrowd& crowd) {
    const int capacity = crowd.getAgentCount();
    if (agents_.capacity() < static_cast<std::size_t>(capacity)) {
        agents_.reserve(capacity);
        cells_.resize(capacity);
        places_.resize(capacity);
        marks_.assign(capacity, 0);
        items_.resize(static_cast<std::size_t>(capacity) * kItemsPerAgent);
        settled_.resize(capacity);
        atRest_.resize(capacity);
        entry_.resize(capacity);
        held_.resize(capacity);
    }
    agents_.clear();
    first_ = crowd.getEditableAgent(0);
    for (int i = 0; i < capacity; ++i) {
        dtCrowdAgent* ag = crowd.getEditableAgent(i);
        if (ag->active) agents_.push_back(ag);
    }
}

// Each agent in every cell its circle's box touches, as Detour registers
// them, and the cells' agents in the order Detour's lists hold them.
bool CrowdStep::BuildGrid() {
    const int n = static_cast<int>(agents_.size());
    gridX0_ = gridY0_ = kShortCells;
    int gridX1 = -kShortCells, gridY1 = -kShortCells;
    for (int i = 0; i < n; ++i) {
        const dtCrowdAgent& ag = *agents_[i];
        const float* p = ag.npos;
        const float r = ag.params.radius;
        Cells& c = cells_[i];
        c = {Cell(p[0] - r, invCellSize_), Cell(p[2] - r, invCellSize_), Cell(p[0] + r, invCellSize_),
             Cell(p[2] + r, invCellSize_)};
        gridX0_ = std::min(gridX0_, c.x0);
        gridY0_ = std::min(gridY0_, c.y0);
        gridX1 = std::max(gridX1, c.x1);
        gridY1 = std::max(gridY1, c.y1);
        places_[i] = {p[0], p[1], p[2], ag.params.height};
    }
    if (n == 0) {
        gridWidth_ = gridHeight_ = 0;
        return true;
    }
    if (gridX0_ < -kShortCells || gridY0_ < -kShortCells || gridX1 > kShortCells || gridY1 > kShortCells) return false;
    gridWidth_ = gridX1 - gridX0_ + 1;
    gridHeight_ = gridY1 - gridY0_ + 1;
    if (static_cast<long>(gridWidth_) * gridHeight_ > kMaxCells) return false;
    const std::size_t cells = static_cast<std::size_t>(gridWidth_) * gridHeight_ + 1;
    if (cells > cellStart_.capacity()) {
        // Room for agents anywhere on the mesh, each a cell beyond its edge at most.
        const auto across = [&](int axis) {
            return static_cast<std::size_t>((meshMax_[axis] - meshMin_[axis]) * invCellSize_) + 3;
        };
        cellStart_.reserve(std::max(cells, across(0) * across(1) + 1));
    }
    cellStart_.assign(cells, 0);
    int items = 0;
    for (int i = 0; i < n; ++i) {
        const Cells& c = cells_[i];
        for (int y = c.y0; y <= c.y1; ++y) {
            for (int x = c.x0; x <= c.x1; ++x) ++cellStart_[(y - gridY0_) * gridWidth_ + (x - gridX0_) + 1];
        }
        items += (c.y1 - c.y0 + 1) * (c.x1 - c.x0 + 1);
    }
    // Detour drops what does not fit its pool; agents no wider than its cells never overflow it.
    if (items > static_cast<int>(items_.size())) return false;
    for (std::size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
    // Filled from the last agent so that each cell lists its agents latest first.
    std::vector<int>& next = cellStart_;
    for (int i = n - 1; i >= 0; --i) {
        const Cells& c = cells_[i];
        for (int y = c.y0; y <= c.y1; ++y) {
            for (int x = c.x0; x <= c.x1; ++x) items_[next[(y - gridY0_) * gridWidth_ + (x - gridX0_)]++] = i;
        }
    }
    // `next` now holds each cell's end, which is the next cell's start.
    return true;
}

// The clocks Detour's path checks advance, and its shortening of the path of
// the agent that waited longest (one a step).
void CrowdStep::AdvanceClocks(dtCrowd& crowd, float dt) {
    dtCrowdAgent* shortened = nullptr;
    for (dtCrowdAgent* ag : agents_) {
        if (Walking(*ag)) ag->targetReplanTime += dt;
    }
    for (dtCrowdAgent* ag : agents_) {
        if (!Walking(*ag) || !FollowsPath(*ag) || (ag->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) == 0) continue;
        ag->topologyOptTime += dt;
        if (ag->topologyOptTime >= kTopologyDelay && (!shortened || ag->topologyOptTime > shortened->topologyOptTime)) {
            shortened = ag;
        }
    }
    if (shortened) {
        shortened->corridor.optimizePathTopology(QueryOf(crowd), FilterOf(crowd, *shortened));
        shortened->topologyOptTime = 0;
    }
}

// The first `kMaxCandidates` agents found in the cells the box around `pos`
// touches, row by row: what Detour's grid hands out for the same box. The
// cells' ends are read from the start of the cell after each.
int CrowdStep::Candidates(const float* pos, float range, unsigned short* ids) {
    if (++query_ == 0) {
        std::fill(marks_.begin(), marks_.end(), 0);
        query_ = 1;
    }
    const int x0 = std::max(Cell(pos[0] - range, invCellSize_), gridX0_);
    const int y0 = std::max(Cell(pos[2] - range, invCellSize_), gridY0_);
    const int x1 = std::min(Cell(pos[0] + range, invCellSize_), gridX0_ + gridWidth_ - 1);
    const int y1 = std::min(Cell(pos[2] + range, invCellSize_), gridY0_ + gridHeight_ - 1);
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int cell = (y - gridY0_) * gridWidth_ + (x - gridX0_);
            const int begin = cell == 0 ? 0 : cellStart_[cell - 1];
            const int end = cellStart_[cell];
            for (int k = begin; k < end; ++k) {
                const unsigned short id = items_[k];
                if (marks_[id] == query_) continue;
                if (n >= kMaxCandidates) return n;
                marks_[id] = query_;
                ids[n++] = id;
            }
        }
    }
    return n;
}

void CrowdStep::FindNeighbours() {
    unsigned short ids[kMaxCandidates];
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        dtCrowdAgent& ag = *agents_[i];
        if (!Walking(ag) || held_[i]) continue;
        const float range = ag.params.collisionQueryRange;
        const int count = gridWidth_ > 0 ? Candidates(ag.npos, range, ids) : 0;
        // Read once: the neighbours written below could alias them for the compiler.
        const Place me = places_[i];
        const float rangeSqr = dtSqr(range);
        int n = 0;
        for (int k = 0; k < count; ++k) {
            if (ids[k] == i) continue;
            const Place& other = places_[ids[k]];
            float diff[3] = {me.x - other.x, me.y - other.y, me.z - other.z};
            if (std::fabs(diff[1]) >= (me.height + other.height) / 2.0f) continue;
            diff[1] = 0;
            const float distSqr = dtVlenSqr(diff);
            if (distSqr > rangeSqr) continue;
            n = AddNeighbour(ids[k], distSqr, ag.neis, n, DT_CROWDAGENT_MAX_NEIGHBOURS);
        }
        ag.nneis = n;
        for (int j = 0; j < n; ++j) ag.neis[j].idx = static_cast<int>(agents_[ag.neis[j].idx] - first_);
    }
}

void CrowdStep::FindCorners(dtCrowd& crowd) {
    dtNavMeshQuery* query = QueryOf(crowd);
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        dtCrowdAgent* ag = agents_[i];
        if (!Walking(*ag) || !FollowsPath(*ag) || held_[i]) continue;
        const dtQueryFilter* filter = FilterOf(crowd, *ag);
        ag->ncorners = ag->corridor.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys,
                                                DT_CROWDAGENT_MAX_CORNERS, query, filter);
        if ((ag->params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && ag->ncorners > 0) {
            const float* target = &ag->cornerVerts[std::min(1, ag->ncorners - 1) * 3];
            ag->corridor.optimizePathVisibility(target, ag->params.pathOptimizationRange, query, filter);
        }
    }
}

// The desired velocity towards the next corners, slowing on the last
// stretch, pushed away from the neighbours; with no obstacle avoidance it
// is the new velocity as it stands.
void CrowdStep::Steer() {
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        dtCrowdAgent* ag = agents_[i];
        if (!Walking(*ag) || held_[i]) continue;
        if (ag->targetState != DT_CROWDAGENT_TARGET_NONE) {
            float dvel[3] = {0, 0, 0};
            if (ag->params.updateFlags & DT_CROWD_ANTICIPATE_TURNS) {
                SmoothSteerDirection(*ag, dvel);
            } else {
                StraightSteerDirection(*ag, dvel);
            }
            const float slowDownRadius = ag->params.radius * 2;
            const float speedScale = DistanceToGoal(*ag, slowDownRadius) / slowDownRadius;
            ag->desiredSpeed = ag->params.maxSpeed;
            dtVscale(dvel, dvel, ag->desiredSpeed * speedScale);
            if (ag->params.updateFlags & DT_CROWD_SEPARATION) Separate(*ag, first_, dvel);
            dtVcopy(ag->dvel, dvel);
        }
        dtVcopy(ag->nvel, ag->dvel);
    }
}

void CrowdStep::Integrate(float dt) {
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        dtCrowdAgent* ag = agents_[i];
        if (!Walking(*ag) || held_[i]) continue;
        // Detour's stand-in for inertia: the velocity turns at most the acceleration's worth.
        const float maxDelta = ag->params.maxAcceleration * dt;
        float dv[3];
        dtVsub(dv, ag->nvel, ag->vel);
        const float ds = dtVlen(dv);
        if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
        dtVadd(ag->vel, ag->vel, dv);
        if (dtVlen(ag->vel) > 0.0001f) {
            dtVmad(ag->npos, ag->npos, ag->vel, dt);
        } else {
            dtVset(ag->vel, 0, 0, 0);
        }
    }
}

void CrowdStep::ResolveCollisions() {
    for (int iter = 0; iter < kCollisionIterations; ++iter) {
        for (std::size_t i = 0; i < agents_.size(); ++i) {
            if (Walking(*agents_[i]) && !held_[i]) CollisionDisplacement(*agents_[i], first_);
        }
        for (std::size_t i = 0; i < agents_.size(); ++i) {
            if (Walking(*agents_[i]) && !held_[i]) dtVadd(agents_[i]->npos, agents_[i]->npos, agents_[i]->disp);
        }
    }
}

void CrowdStep::MoveAlongMesh(dtCrowd& crowd) {
    dtNavMeshQuery* query = QueryOf(crowd);
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        dtCrowdAgent* ag = agents_[i];
        if (!Walking(*ag) || held_[i]) continue;
        // Moved from where it stood by nobody but the mesh's own rounding, or not at all?
        if (atRest_[i]) atRest_[i] = std::memcmp(ag->npos, entry_[i].pos, sizeof(entry_[i].pos)) == 0;
        ag->corridor.movePosition(ag->npos, query, FilterOf(crowd, *ag));
        dtVcopy(ag->npos, ag->corridor.getPos());
        if (!FollowsPath(*ag)) {
            ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
            ag->partial = false;
        }
    }
}

// An agent held this step would be left by Detour's update as it was but
// for velocities of zero (its new velocity and its collision push zero):
// the same corners from the same place, path and target, no speed to walk
// at, nobody touching it (anyone farther than the reach cannot come within
// the two radii in this step) and a move along the mesh from its place to
// its place that a whole step has shown to leave it there.
void CrowdStep::HoldSettled(float dt) {
    float widest = 0.0f, fastest = 0.0f;
    for (const dtCrowdAgent* ag : agents_) {
        widest = std::max(widest, ag->params.radius);
        if (Walking(*ag)) fastest = std::max(fastest, SpeedBound(*ag));
    }
    const float push = std::max(kPushPerRadius * 2.0f * widest, kOnTopPush * fastest);
    const float othersReach = widest + fastest * dt + kCollisionIterations * push + kReachSlack;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        dtCrowdAgent& ag = *agents_[i];
        held_[i] = 0;
        atRest_[i] = Walking(ag) && AtRest(ag);
        if (!atRest_[i]) continue;
        Standing& now = entry_[i];
        now.pathHash = PathHash(ag.corridor);
        now.polys = static_cast<std::uint64_t>(ag.corridor.getPathCount());
        dtVcopy(now.pos, ag.npos);
        dtVcopy(now.target, ag.corridor.getTarget());
        const Settled& known = settled_[static_cast<std::size_t>(&ag - first_)];
        if (!known.known || std::memcmp(&known.was, &now, sizeof(Standing)) != 0) continue;
        if (!NobodyNear(i, ag.params.radius + othersReach)) continue;
        held_[i] = 1;
        ++heldAgentSteps_;
        // What the integration and the collisions would write.
        dtVset(ag.vel, 0, 0, 0);
        dtVset(ag.disp, 0, 0, 0);
    }
}

bool CrowdStep::NobodyNear(std::size_t i, float reach) const {
    const Place& me = places_[i];
    const int x0 = std::max(Cell(me.x - reach, invCellSize_), gridX0_);
    const int y0 = std::max(Cell(me.z - reach, invCellSize_), gridY0_);
    const int x1 = std::min(Cell(me.x + reach, invCellSize_), gridX0_ + gridWidth_ - 1);
    const int y1 = std::min(Cell(me.z + reach, invCellSize_), gridY0_ + gridHeight_ - 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int cell = (y - gridY0_) * gridWidth_ + (x - gridX0_);
            for (int k = cell == 0 ? 0 : cellStart_[cell - 1]; k < cellStart_[cell]; ++k) {
                const std::size_t other = items_[k];
                if (other == i) continue;
                const float dx = places_[other].x - me.x, dz = places_[other].z - me.z;
                if (dx * dx + dz * dz <= reach * reach) return false;
            }
        }
    }
    return true;
}

// An agent that began the step at rest and that the whole step left where it
// stood, with its path and target, is known to stand there.
void CrowdStep::RecordSettled() {
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (held_[i]) continue;
        const dtCrowdAgent& ag = *agents_[i];
        Settled& known = settled_[static_cast<std::size_t>(&ag - first_)];
        known.known = false;
        if (!atRest_[i]) continue;
        const Standing& was = entry_[i];
        known.known = std::memcmp(ag.npos, was.pos, sizeof(was.pos)) == 0 &&
                      std::memcmp(ag.corridor.getTarget(), was.target, sizeof(was.target)) == 0 &&
                      static_cast<std::uint64_t>(ag.corridor.getPathCount()) == was.polys &&
                      PathHash(ag.corridor) == was.pathHash;
        known.was = was;
    }
}

}  // namespace zp
