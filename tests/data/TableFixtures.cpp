/*
 * Builds a small set of game tables in memory whose rows refer to each other correctly, and puts
 * them on disk as JSON for tests that load through files. A test takes the set from SmallTables,
 * damages it, then either calls Validate on the structs or passes ToJson's map to
 * TempDir::WriteTables. Tests address rows by index and expect exact messages, so the order and
 * values pushed here are part of what they rely on.
 */
#include "data/TableFixtures.h"

#include <fstream>
#include <random>

#include "data/TableValidator.h"

namespace zp::test {

// Fills both forms of a wave: the texts, which end up in the JSON, and the parsed lists. The texts
// must be set before the Init calls that parse them. A fixed text of "0" yields no fixed zombie.
ZombieWeight Wave(const std::string& weights, const std::string& kinds, const std::string& fixed) {
    ZombieWeight wave;
    wave.weightText = weights;
    wave.zombieModeIDText = kinds;
    wave.zombieTypeString = fixed;
    wave.InitWeight();
    wave.InitZombieModeID();
    wave.InitFixationZombieType();
    return wave;
}

TableSet SmallTables() {
    TableSet t;
    LevelInfo level;
    level.id = 1001;
    level.level = 1;
    level.HPAddition = 1;
    level.hurtAddition = 1;
    level.counts = {3, 4};
    level.allCount = 7;
    level.headshotCoin = 5;
    level.levelCoin = 500;
    level.firstProportion = 0.35f;
    level.secondProportion = 0.35f;
    level.thirdProportion = 0.30f;
    level.unitCoin = 1;
    t.levels.levelInfos = {level};

    WeightConfig mix;
    mix.id = 1001;
    mix.levelNumber = 1;
    mix.zombieWeights = {Wave("10,20", "1,2", "0"), Wave("10,20", "1,2", "13")};
    t.weights.weightConfigs = {mix};

    // Row r holds kind r + 1 with id 101 + r, so kind 9 sits at index 8. The constructor gets an
    // empty model list because InitZombieModeID appends to it.
    for (int kind = 1; kind <= 16; ++kind) {
        ZombieConfig zombie(100 + kind, kind, 40, 1.5f, 1, 1.0f, {});
        zombie.zombieModeString = std::to_string(kind);
        zombie.InitZombieModeID();
        t.zombies.zombieConfigs.push_back(zombie);
    }

    const std::pair<int, WeaponType> weapons[] = {{1007, WeaponType::Shoots},
                                                  {1014, WeaponType::HighHurt},
                                                  {1001, WeaponType::MeleeAttackGroup},
                                                  {1020, WeaponType::repel}};
    for (std::size_t i = 0; i < std::size(weapons); ++i) {
        const auto [id, type] = weapons[i];
        WeaponConfig weapon;
        weapon.id = id;
        weapon.weaponType = type;
        weapon.name = "weapon " + std::to_string(id);
        weapon.attack = 10;
        weapon.attackSpeed = 120;
        weapon.bulletCount = 10;
        weapon.reloadButtletTime = 1500;
        weapon.recoveryTime = 1;
        weapon.powerLevel = 1;
        t.weapons.weaponConfigs.push_back(weapon);
        // Two rows per weapon, so weapon i owns rows 2i and 2i + 1; the pictures below follow the
        // same pattern.
        for (int levelID : {1, 2}) {
            t.weaponLevels.weaponLevelConfigs.push_back({id, levelID, 10 * levelID, 10, 1500, 100 * levelID});
        }
        // The next weapons form a ring: 1007 leads to 1014, and the last, 1020, wraps back to
        // 1007.
        t.relevances.tryWeaponRelevances.push_back({id, 2, weapons[(i + 1) % std::size(weapons)].first});
        t.images.sprites.push_back({std::to_string(id) + "_UI"});
        t.images.sprites.push_back({std::to_string(id) + "_z"});
    }

    t.props.levelPropExplodeRates = {LevelPropExplodeRate(1)};
    t.players.playerConfigs = {{101, 5, 1000}};
    return t;
}

std::vector<std::string> TableSet::Validate() const {
    return ValidateTables(levels, weights, zombies, weapons, weaponLevels, relevances, props, players, images);
}

std::map<std::string, Json> TableSet::ToJson() const {
    return {
        {"AllPlayerConfig.json", players},
        {"AllTryWeaponRelevance.json", relevances},
        {"AllZombieConfig.json", zombies},
        {"AllZombieWeight.json", weights},
        {"LevelConfig/AllLevelConfig.json", levels},
        {"LevelConfig/AllLevelPropExplodeRate.json", props},
        {"WeaponConfig/AllWeaponConfig.json", weapons},
        {"WeaponConfig/AllWeaponLevelConfig.json", weaponLevels},
        {"ImageConfig/AllWeaponImageConfig.json", images},
    };
}

TempDir::TempDir() {
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the folder already exists, so a number in use leads to
    // another draw.
    do {
        path_ = base / ("zpost-tables-" + std::to_string(device()));
    } while (!std::filesystem::create_directory(path_));
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the data is flushed before
    // Write returns.
    std::ofstream(file, std::ios::binary) << text;
}

void TempDir::WriteTables(const std::map<std::string, Json>& files) const {
    for (const auto& [relative, json] : files) Write(relative, json.dump(1));
}

}  // namespace zp::test
