#pragma once

// The crowd's step of our own, taken in place of Detour's update whenever
// the crowd is in the plain state a battle keeps it in: every agent walking
// a planned path (or standing without one), no path search waiting, no
// agent steering around obstacles, a mesh without off-mesh links. It runs
// Detour's stages in Detour's order with Detour's arithmetic, so it leaves
// every agent where Detour's update would, byte for byte; what it does
// differently is what costs in a dense crowd:
// - the neighbour search reads a grid of its own, the agents' cells laid
//   out in one array with each agent's place and height beside them,
//   instead of Detour's hashed lists of its large agent records, and tells
//   an agent already found by a mark instead of a search of those found;
//   it hands out the same candidates in the same order (the first 32 found
//   cell by cell), so the same neighbours are kept;
// - the walls around an agent are not read: only obstacle avoidance steers
//   by them, and a crowd with an avoiding agent takes Detour's update.

#include <cstdint>
#include <vector>

class dtCrowd;
struct dtCrowdAgent;

namespace zp {

class CrowdStep {
public:
    // Steps `crowd` by `dt` and returns true when the crowd can take this
    // step; false (and nothing changed) when it needs Detour's update.
    bool TryStep(dtCrowd& crowd, float dt);
    // To be called around each of Detour's own updates of the crowd, with
    // whether its path queue may hold a search (see QueueMayHold): a finished
    // search is kept in the queue for a few updates, which only Detour's
    // update counts down.
    void DetourUpdated(bool queueHeldBefore, bool queueHeldAfter);
    // Whether an agent of `crowd` waits for, or runs, a search in its path queue.
    static bool QueueMayHold(dtCrowd& crowd);
    // Whether the crowd's mesh has links off the mesh (Detour's own update
    // moves agents over them); false keeps every step Detour's.
    void meshWithoutLinks(bool value) { meshWithoutLinks_ = value; }
    // Off: every step is Detour's (to compare).
    void enabled(bool value) { enabled_ = value; }
    bool enabled() const { return enabled_; }
    std::uint64_t ownSteps() const { return ownSteps_; }

private:
    bool CanStep(dtCrowd& crowd, float dt) const;
    void Gather(dtCrowd& crowd);
    bool BuildGrid();
    void AdvanceClocks(dtCrowd& crowd, float dt);
    void FindNeighbours();
    int Candidates(const float* pos, float range, unsigned short* ids);
    void FindCorners(dtCrowd& crowd);
    void Steer();
    void Integrate(float dt);
    void ResolveCollisions();
    void MoveAlongMesh(dtCrowd& crowd);

    bool enabled_ = true;
    bool meshWithoutLinks_ = false;
    int quietQueueUpdates_ = 1 << 20;  // a new crowd's queue is empty
    std::uint64_t ownSteps_ = 0;

    // Scratch of one step, kept between steps.
    struct Cells {
        int x0, y0, x1, y1;
    };
    struct Place {
        float x, y, z, height;
    };
    std::vector<dtCrowdAgent*> agents_;  // the active agents, by index
    dtCrowdAgent* first_ = nullptr;      // the crowd's first agent record
    std::vector<Cells> cells_;           // the grid cells each agent covers
    std::vector<Place> places_;          // each agent's place and height
    std::vector<int> cellStart_;         // per grid cell, its first item in items_
    std::vector<unsigned short> items_;  // the agents of each cell, latest first
    std::vector<std::uint32_t> marks_;   // per agent, the last query that found it
    std::uint32_t query_ = 0;
    float invCellSize_ = 0.0f;
    int gridX0_ = 0, gridY0_ = 0, gridWidth_ = 0, gridHeight_ = 0;
};

}  // namespace zp
