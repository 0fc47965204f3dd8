#pragma once

// Small, consistent configuration tables for the table tests: one level of
// two waves, the sixteen zombie kinds, the three weapons the game hands out
// and a knock-back gun, each with two upgrade levels.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/LevelConfig.h"
#include "data/LevelPropExplodeRate.h"
#include "data/PlayerConfig.h"
#include "data/TryWeaponRelevance.h"
#include "data/WeaponConfig.h"
#include "data/WeaponImage.h"
#include "data/WeaponLevelConfig.h"
#include "data/ZombieConfig.h"
#include "data/ZombieWeight.h"
#include "platform/storage/JsonRecord.h"

namespace zp::test {

struct TableSet {
    AllLevelConfig levels;
    AllZombieWeight weights;
    AllZombieConfig zombies;
    AllWeaponConfig weapons;
    AllWeaponLevelConfig weaponLevels;
    AllTryWeaponRelevance relevances;
    AllLevelPropExplodeRate props;
    AllPlayerConfig players;
    AllWeaponImage images;

    std::vector<std::string> Validate() const;
    // The nine files as JSON, keyed by their path below the resources folder.
    std::map<std::string, Json> ToJson() const;
};

ZombieWeight Wave(const std::string& weights, const std::string& kinds, const std::string& fixed);
TableSet SmallTables();

// A fresh folder under the system's temporary folder, removed again with
// the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void Write(const std::string& relative, const std::string& text) const;
    void WriteTables(const std::map<std::string, Json>& files) const;

private:
    std::filesystem::path path_;
};

}  // namespace zp::test
