/*
 * Holds each living zombie of a state report against what earlier calls remembered under its life
 * number, and stops at the first broken rule with that zombie's JSON in the error. Idle time runs
 * from the look that first saw it, so `now` must not go backwards between calls without a Reset.
 */
#include "app/BotKindWatch.h"

namespace zp {

bool BotKindWatch::Check(const OrderedJson& zombies, double now, std::string& error) {
    for (const auto& z : zombies) {
        if (!z.contains("life") || z["hp"].get<int>() <= 0) continue;
        const auto key = z["life"].get<std::uint32_t>();
        auto [it, added] = seen_.try_emplace(key);
        Seen& seen = it->second;
        if (added) seen.first = now;
        const std::string cls = z.value("class", "");
        const std::string action = z.value("action", "");
        const int throws = z.value("throws", 0);
        // A thrower standing between throws is at work: each throw starts its count again.
        if (throws != seen.throws) {
            seen.throws = throws;
            if (seen.idleSince >= 0) seen.idleSince = now;
        }
        if (action == "Idle") {
            if (seen.idleSince < 0) seen.idleSince = now;
        } else {
            seen.idleSince = -1;
        }
        // A thrower that has not thrown yet keeps the spawn limit. With the default limits and
        // Idle since 10.0, it fails once `now` passes 15.0, or 15.5 after its first throw.
        double limit = limits_.spawnIdle;
        if (cls == "TeleportZombie") limit = limits_.teleport;
        if (cls == "ThrowingZombie" && throws > 0) limit = limits_.throwCycle;
        if (seen.idleSince >= 0 && now - seen.idleSince > limit) {
            error = "a zombie stood idle for " + std::to_string(now - seen.idleSince) + " s: " + z.dump();
            return false;
        }
        const float speed = z.value("speed", 0.0f), moveSpeed = z.value("moveSpeed", 0.0f);
        const bool walking = action == "Walk" || action == "Run";
        const bool held = z.value("look", "") == "frozen";
        // The 0.001 absorbs float rounding: at moveSpeed 1.0, a speed of 0.9995 passes and 0.99
        // fails.
        if (walking && !held && speed + 1e-3f < moveSpeed) {
            error = "a zombie walks slower than its speed " + std::to_string(moveSpeed) + ": " + z.dump();
            return false;
        }
        if (cls == "SpeedChangeZombie" && now - seen.first > limits_.sprintAfter && !z.value("running", false)) {
            error = "the sprinter has not broken into its run: " + z.dump();
            return false;
        }
    }
    return true;
}

}  // namespace zp
