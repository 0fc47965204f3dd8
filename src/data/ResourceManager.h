#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zp {

struct AllLevelConfig;
struct AllLevelPropExplodeRate;
struct AllPlayerConfig;
struct AllTryWeaponRelevance;
struct AllWeaponConfig;
struct AllWeaponImage;
struct AllWeaponLevelConfig;
struct AllZombieConfig;
struct AllZombieWeight;

// Loads the nine configuration tables from ROOT/<path>.json and hands out
// one cached container per path, loaded on first use. A getter whose table
// cannot be read logs the reason and returns an empty container; LoadAll is
// the start-up check that stops the game instead.
//
// Load messages name the file (relative to the root), the row (counted
// from 0, with its id or level when the row has one) and the field, e.g.
//   LevelConfig/AllLevelConfig.json: row 3 (id 1004, level 4), field "counts": expected a list
class ResourceManager {
public:
    static constexpr const char* playerConifgPath = "AllPlayerConfig";
    static constexpr const char* weaponRelevancePath = "AllTryWeaponRelevance";
    static constexpr const char* zombiePath = "AllZombieConfig";
    static constexpr const char* zombieWeightPath = "AllZombieWeight";
    static constexpr const char* levelConfigPath = "LevelConfig/AllLevelConfig";
    static constexpr const char* levelPropExplodeRatePath = "LevelConfig/AllLevelPropExplodeRate";
    static constexpr const char* weaponConfigPath = "WeaponConfig/AllWeaponConfig";
    static constexpr const char* weaponLevelConfigPath = "WeaponConfig/AllWeaponLevelConfig";
    static constexpr const char* weaponImageConfigPath = "ImageConfig/AllWeaponImageConfig";

    // The resources folder: the run's (Run::resourceRoot), "resources"
    // (relative to the working folder) unless the run says otherwise.
    // Setting it empties the cache.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // References stay valid until Clear or SetRoot.
    static const AllPlayerConfig& GetAllPlayerConfig();
    static const AllTryWeaponRelevance& GetAllTryWeaponRelevance();
    static const AllZombieConfig& GetAllZombieConfig();
    static const AllZombieWeight& GetAllZombieWeight();
    static const AllWeaponImage& GetAllWeaponImage();
    static const AllLevelConfig& GetAllLevelConfig();
    static const AllLevelPropExplodeRate& GetAllLevelPropExplodeRate();
    static const AllWeaponConfig& GetAllWeaponConfig();
    static const AllWeaponLevelConfig& GetAllWeaponLevelConfig();

    // Reloads all nine tables and checks them against each other. Returns
    // the first load error, or else the first rule the tables break
    // (every broken rule is also written to the error log); nothing when
    // the tables are fit to play.
    static std::optional<std::string> LoadAll();

    // Like LoadAll, with the table at `path` (one of the path constants) read
    // from `text` instead of its file, and the other tables kept as loaded
    // (from their files when not yet loaded). For
    // feeding one table of many variants to the loader, as the fuzzer does.
    static std::optional<std::string> LoadWithText(const std::string& path, const std::string& text);

    // Forgets every loaded table.
    static void Clear();
};

}  // namespace zp
