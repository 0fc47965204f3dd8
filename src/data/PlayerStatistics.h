#pragma once

#include <cstdint>
#include <vector>

namespace zp {

// What one weapon did over every battle.
struct WeaponStatistics {
    std::int32_t id = 0;
    std::int32_t shots = 0;      // shots that left the weapon (a shotgun blast is one)
    std::int32_t hits = 0;       // blows that reached a zombie (each pellet of a blast counts)
    std::int32_t headShots = 0;  // of the hits, those on a head
};

template <typename V>
void VisitFields(WeaponStatistics& r, V&& v) {
    v("id", r.id);
    v("shots", r.shots);
    v("hits", r.hits);
    v("headShots", r.headShots);
}

// Zombies of one kind the player killed (those that reached the post are not kills).
struct KindKills {
    std::int32_t qiality = 0;
    std::int32_t kills = 0;
};

template <typename V>
void VisitFields(KindKills& r, V&& v) {
    v("qiality", r.qiality);
    v("kills", r.kills);
}

// The player's statistics, kept under "Statistics".
struct PlayerStatistics {
    std::vector<WeaponStatistics> weapons;  // in the order each was first fired
    std::vector<KindKills> kills;           // one entry per zombie kind, 1 to 16
    std::int32_t bestKillStreak = 0;        // the highest number the kill-streak counter showed
    std::int32_t levelsPassed = 0;
    double secondsPlayed = 0;  // game seconds in battle (a pause stops the clock)
    std::int32_t coinsEarned = 0;
    std::int32_t coinsSpent = 0;
};

template <typename V>
void VisitFields(PlayerStatistics& r, V&& v) {
    v("weapons", r.weapons);
    v("kills", r.kills);
    v("bestKillStreak", r.bestKillStreak);
    v("levelsPassed", r.levelsPassed);
    v("secondsPlayed", r.secondsPlayed);
    v("coinsEarned", r.coinsEarned);
    v("coinsSpent", r.coinsSpent);
}

}  // namespace zp
