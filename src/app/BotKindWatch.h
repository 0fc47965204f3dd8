#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/storage/JsonRecord.h"

namespace zp {

// What a level run checks of each zombie on the field, from the state
// report: none stands idle longer than its kind's configured times, none
// walks slower than its speed allows, and the sprinter breaks into its run.
class BotKindWatch {
public:
    // Seconds of Idle allowed: the wave director's longest stand at the spawn
    // (its idle time and 2 s more in the first area), a throw's cycle for the
    // thrower, four jumps for the teleporter; each with a second of slack.
    struct Limits {
        double spawnIdle = 5.0;
        double throwCycle = 5.5;
        double teleport = 13.0;
        double sprintAfter = 5.5;  // the sprinter runs by then
    };

    explicit BotKindWatch(Limits limits) : limits_(limits) {}

    // A new battle: forget every zombie.
    void Reset() { seen_.clear(); }
    // False with `error` set when a zombie breaks a rule at game time `now`.
    bool Check(const OrderedJson& zombies, double now, std::string& error);

private:
    struct Seen {
        double first = 0;       // game time it was first seen
        double idleSince = -1;  // start of its current Idle, or -1
        int throws = 0;
    };
    Limits limits_;
    std::map<std::uint32_t, Seen> seen_;  // by life
};

}  // namespace zp
