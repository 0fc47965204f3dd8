/*
 * Counts play events in one static record and hands it to the save store when Save is called. The
 * counting methods raise a dirty flag when they change the record, and Save lowers it once the
 * store has accepted the data. Load replaces the whole record, so it has to run before counting
 * starts. It also puts the kills in kind order, which Kill relies on to find an entry by index.
 */
#include "data/Statistics.h"

#include <algorithm>

#include "data/CheckedNumbers.h"
#include "data/ResourceManager.h"
#include "data/SaveChecks.h"
#include "data/WeaponConfig.h"
#include "platform/storage/SaveStore.h"

namespace zp {

PlayerStatistics Statistics::record;
bool Statistics::dirty_ = false;

namespace {

// Room for a few weapons beyond the table (the rotary gun of the boost).
constexpr std::size_t kSpareWeapons = 8;

// The amount is 64 bits wide so that a large coin sum reaches AddSaturating without being cut to
// 32 bits first.
void Increment(std::int32_t& counter, std::int64_t by = 1) { counter = AddSaturating(counter, by); }

// One entry per kind, in kind order, whatever the saved list held.
void CompleteKinds(PlayerStatistics& stats) {
    // Builds a fresh list instead of patching the old one. A saved list holding just kind 3 with 7
    // kills becomes 16 entries, with 7 at index 2 and 0 elsewhere.
    std::vector<KindKills> kinds;
    kinds.reserve(Statistics::kKinds);
    for (std::int32_t kind = 1; kind <= Statistics::kKinds; ++kind) {
        auto it = std::find_if(stats.kills.begin(), stats.kills.end(), [kind](const KindKills& k) { return k.qiality == kind; });
        kinds.push_back({kind, it != stats.kills.end() ? it->kills : 0});
    }
    stats.kills = std::move(kinds);
}

}  // namespace

void Statistics::Load() {
    PlayerStatistics loaded;
    // Without a store the game starts from empty statistics and can still count.
    if (SaveStore* store = SaveStore::Instance()) {
        loaded = store->Get(StatisticsString, PlayerStatistics{}, SaveStore::Check<PlayerStatistics>(CheckStatistics));
    }
    record = std::move(loaded);
    CompleteKinds(record);
    // Has to follow the move, which brings in the loaded vector with its own capacity.
    record.weapons.reserve(ResourceManager::GetAllWeaponConfig().weaponConfigs.size() + kSpareWeapons);
    dirty_ = false;
}

bool Statistics::Save() {
    if (!dirty_) return true;
    SaveStore* store = SaveStore::Instance();
    // A failed write leaves the flag up, so the next Save tries again. With no store there is
    // nothing to write to, and the call counts as a success.
    if (store && !store->Set(StatisticsString, record)) return false;
    dirty_ = false;
    return true;
}

// The pointer is for immediate use: adding another weapon later may move the entries.
WeaponStatistics* Statistics::Entry(std::int32_t weaponId) {
    for (WeaponStatistics& weapon : record.weapons) {
        if (weapon.id == weaponId) return &weapon;
    }
    // A weapon's first shot ever; room was made for the table's weapons at load.
    record.weapons.push_back({weaponId, 0, 0, 0});
    return &record.weapons.back();
}

void Statistics::Shot(std::int32_t weaponId) {
    Increment(Entry(weaponId)->shots);
    dirty_ = true;
}

void Statistics::Hit(std::int32_t weaponId, bool head) {
    WeaponStatistics* weapon = Entry(weaponId);
    Increment(weapon->hits);
    if (head) Increment(weapon->headShots);
    dirty_ = true;
}

void Statistics::Kill(std::int32_t qiality) {
    if (qiality < 1 || qiality > kKinds) return;
    // The list is empty until Load or Reset has run, and the record is public, so its length is
    // checked before indexing. Kind 3 then sits at index 2.
    if (record.kills.size() != static_cast<std::size_t>(kKinds)) CompleteKinds(record);
    Increment(record.kills[static_cast<std::size_t>(qiality - 1)].kills);
    dirty_ = true;
}

void Statistics::Streak(std::int32_t number) {
    // Equalling the best streak changes nothing and causes no write.
    if (number <= record.bestKillStreak) return;
    record.bestKillStreak = number;
    dirty_ = true;
}

void Statistics::LevelPassed() {
    Increment(record.levelsPassed);
    dirty_ = true;
}

void Statistics::Played(double seconds) {
    // Also turns away NaN, which would spoil the total for good once added.
    if (!(seconds > 0)) return;
    record.secondsPlayed += seconds;
    dirty_ = true;
}

void Statistics::CoinsEarned(std::int64_t coins) {
    if (coins <= 0) return;
    Increment(record.coinsEarned, coins);
    dirty_ = true;
}

void Statistics::CoinsSpent(std::int64_t coins) {
    if (coins <= 0) return;
    Increment(record.coinsSpent, coins);
    dirty_ = true;
}

// Unlike Entry, a lookup here does not create the entry, so reading leaves the record unchanged.
const WeaponStatistics* Statistics::Weapon(std::int32_t id) {
    for (const WeaponStatistics& weapon : record.weapons) {
        if (weapon.id == id) return &weapon;
    }
    return nullptr;
}

std::int32_t Statistics::Kills(std::int32_t qiality) {
    for (const KindKills& kind : record.kills) {
        if (kind.qiality == qiality) return kind.kills;
    }
    return 0;
}

std::int32_t Statistics::TotalKills() {
    std::int32_t total = 0;
    for (const KindKills& kind : record.kills) Increment(total, kind.kills);
    return total;
}

// The stored copy is left alone: with the flag down, Save writes nothing until something new is
// counted.
void Statistics::Reset() {
    record = PlayerStatistics{};
    CompleteKinds(record);
    dirty_ = false;
}

}  // namespace zp
