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
//   by them, and a crowd with an avoiding agent takes Detour's update;
// - an agent that stands at its place (stopped, at rest, and left where it
//   was by a whole step) is held out of the steering while nobody comes
//   near enough to touch it within the step: no neighbour search, corner
//   search, steering or move, only its clocks, since Detour's update would
//   find it the same corners, keep its velocity zero and move it nowhere.
//   It stays in the grid, so the others still meet it, and is steered again
//   as soon as one comes near, it is given a speed or it is moved.

#include <cstddef>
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
    // The box of the crowd's mesh (x, y, z), so that the grid over the
    // agents is sized once for the whole mesh rather than grown as they spread.
    void meshBounds(const float* min, const float* max);
    std::uint64_t ownSteps() const { return ownSteps_; }
    // Steps in which an agent was held, summed over the agents.
    std::uint64_t heldAgentSteps() const { return heldAgentSteps_; }
    // What is known of the agent at `index` as it stood is forgotten (its
    // path or place was set from outside the step).
    void Forget(int index);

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
    // Which agents stand where a whole step left them, and which of those
    // nobody can touch this step.
    void HoldSettled(float dt);
    bool NobodyNear(std::size_t i, float reach) const;
    void RecordSettled();

    bool meshWithoutLinks_ = false;
    int quietQueueUpdates_ = 1 << 20;  // a new crowd's queue is empty
    std::uint64_t ownSteps_ = 0;
    std::uint64_t heldAgentSteps_ = 0;

    // Scratch of one step, kept between steps.
    struct Cells {
        int x0, y0, x1, y1;
    };
    struct Place {
        float x, y, z, height;
    };
    // An agent at rest as a step found it: where it stood, its corridor's
    // target and its path (as a count and a hash).
    struct Standing {
        std::uint64_t pathHash;
        std::uint64_t polys;
        float pos[3];
        float target[3];
    };
    struct Settled {
        bool known = false;  // a whole step at rest left it as `was`
        Standing was{};
    };
    std::vector<Settled> settled_;       // by agent index
    std::vector<unsigned char> atRest_;  // by active place: at rest as this step began
    std::vector<Standing> entry_;        // by active place: as this step began
    std::vector<unsigned char> held_;    // by active place: held out of this step
    std::vector<dtCrowdAgent*> agents_;  // the active agents, by index
    dtCrowdAgent* first_ = nullptr;      // the crowd's first agent record
    std::vector<Cells> cells_;           // the grid cells each agent covers
    std::vector<Place> places_;          // each agent's place and height
    std::vector<int> cellStart_;         // per grid cell, its first item in items_
    std::vector<unsigned short> items_;  // the agents of each cell, latest first
    std::vector<std::uint32_t> marks_;   // per agent, the last query that found it
    std::uint32_t query_ = 0;
    float invCellSize_ = 0.0f;
    float meshMin_[2] = {0, 0}, meshMax_[2] = {0, 0};  // x and z
    int gridX0_ = 0, gridY0_ = 0, gridWidth_ = 0, gridHeight_ = 0;
};

}  // namespace zp
