/*
 * Reads JSON files into typed tables and keeps each in a static slot chosen by its container type.
 * A getter runs Get, Reload, LoadTable, ReadJson, ParseJson and ReadRows while its slot is unset,
 * and afterwards just dereferences the slot. LoadAll and LoadWithText walk the same slots through
 * ForEachTable and go on to the cross-table check when that walk gave no load error. Errors travel
 * upwards as optional strings, with nothing meaning success, and the layers put their own location
 * in front: file, then row, then field.
 */
#include "data/ResourceManager.h"

#include <fstream>
#include <sstream>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/LevelConfig.h"
#include "data/LevelPropExplodeRate.h"
#include "data/PlayerConfig.h"
#include "data/TableValidator.h"
#include "data/TryWeaponRelevance.h"
#include "data/WeaponConfig.h"
#include "data/WeaponImage.h"
#include "data/WeaponLevelConfig.h"
#include "data/ZombieConfig.h"
#include "data/ZombieWeight.h"
#include "platform/core/Log.h"
#include "platform/core/Run.h"
#include "platform/storage/JsonRecord.h"

namespace zp {
namespace {

// Table and error travel together, so that Reload can store a usable container even when the load
// failed.
template <typename T>
struct Loaded {
    T table;                           // empty when `error` is set
    std::optional<std::string> error;  // what failed, naming file, row and field
};

// The path constants carry no extension. The relative name made here both opens the file under the
// root and starts the error message.
std::string FileName(const char* path) { return std::string(path) + ".json"; }

// "row 3 (id 1004, level 4)": the index from 0 and whichever keys the row has.
std::string RowName(const Json& row, std::size_t index) {
    std::string name = "row " + std::to_string(index);
    std::string keys;
    if (row.is_object()) {
        // The list order is the order in the message: a first row with id 7 and quality 2 is
        // called "row 0 (id 7, quality 2)".
        for (const char* key : {"id", "ID", "level", "levelID", "quality"}) {
            auto it = row.find(key);
            // Rows are named before their fields are checked, and get would throw on a string. A
            // key of the wrong type is therefore left out of the name here and is left to the
            // strict read to report.
            if (it == row.end() || !it->is_number_integer()) continue;
            if (!keys.empty()) keys += ", ";
            keys += std::string(key) + " " + std::to_string(it->get<long long>());
        }
    }
    return keys.empty() ? name : name + " (" + keys + ")";
}

std::string BadListText(const std::string& where, const char* field, const std::string& text) {
    return where + ", field \"" + field + "\": \"" + text + "\" is not a comma-separated list of whole numbers";
}

// Fills the lists that the table rows keep only as authoring text.
std::optional<std::string> DeriveLists(ZombieConfig& row, const std::string& where) {
    if (!row.InitZombieModeID()) return BadListText(where, "zombieModeString", row.zombieModeString);
    return std::nullopt;
}

std::optional<std::string> DeriveLists(WeightConfig& row, const std::string& where) {
    // Waves are counted from 0 in the message, as rows are. The first bad list ends the check of
    // the row.
    for (std::size_t w = 0; w < row.zombieWeights.size(); ++w) {
        ZombieWeight& wave = row.zombieWeights[w];
        std::string waveWhere = where + ", field \"zombieWeights\"[" + std::to_string(w) + "]";
        if (!wave.InitWeight()) return BadListText(waveWhere, "weightText", wave.weightText);
        if (!wave.InitZombieModeID()) return BadListText(waveWhere, "zombieModeIDText", wave.zombieModeIDText);
        if (!wave.InitFixationZombieType()) {
            return BadListText(waveWhere, "zombieTypeString", wave.zombieTypeString);
        }
    }
    return std::nullopt;
}

// Chosen for row types without text lists: overload resolution prefers the two non-template
// functions above for their exact types. A new row type with such a list needs its own overload
// above ReadRows, or its list silently stays unfilled.
template <typename Row>
std::optional<std::string> DeriveLists(Row&, const std::string&) {
    return std::nullopt;
}

// The rows of the container's one field. Records are read strictly: every
// field present and of its type.
template <typename Row>
std::optional<std::string> ReadRows(const Json& list, std::vector<Row>& rows) {
    // Stops at the first bad row. The rows before it are already in the vector by then, and
    // LoadTable throws them away.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = RowName(list[i], i);
        Row row{};
        // A Sprite row is a bare JSON string and not an object, so it has no fields for ReadStrict
        // to visit.
        if constexpr (std::is_same_v<Row, Sprite>) {
            if (!list[i].is_string()) return where + ": expected a picture name";
            row.name = list[i].get<std::string>();
        } else {
            // The strict read has to come first, because DeriveLists works on the text fields it
            // fills.
            if (auto error = ReadStrict(list[i], row, where)) return error;
            if (auto error = DeriveLists(row, where)) return error;
        }
        rows.push_back(std::move(row));
    }
    return std::nullopt;
}

// Turns the JSON library's exceptions into returned text, so that a broken file takes the same
// error path as a missing one.
std::optional<std::string> ParseJson(const std::string& text, Json& json) {
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        std::string reason = e.what();
        if (std::size_t end = reason.find("] "); reason.rfind("[json.exception.", 0) == 0 && end != reason.npos) {
            reason.erase(0, end + 2);
        }
        return "JSON syntax error at byte " + std::to_string(e.byte) + ": " + reason;
    } catch (const Json::exception& e) {
        return std::string("unreadable JSON: ") + e.what();
    }
    return std::nullopt;
}

std::optional<std::string> ReadJson(const std::filesystem::path& file, Json& json) {
    // Binary mode stops newline translation, so the byte position in a syntax error matches the
    // file on disk.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string("cannot open the file");
    std::stringstream text;
    // An empty file leaves the text empty, which the parser then rejects as a syntax error.
    text << in.rdbuf();
    return ParseJson(text.str(), json);
}

// Where each container lives.
template <typename T>
constexpr const char* kPath = nullptr;
// A specialization ties a container type to its path, and the loader finds the file through the
// type alone. A container added to ForEachTable needs one here too, since FileName builds a string
// from this pointer and null is not allowed there.
template <>
constexpr const char* kPath<AllPlayerConfig> = ResourceManager::playerConifgPath;
template <>
constexpr const char* kPath<AllTryWeaponRelevance> = ResourceManager::weaponRelevancePath;
template <>
constexpr const char* kPath<AllZombieConfig> = ResourceManager::zombiePath;
template <>
constexpr const char* kPath<AllZombieWeight> = ResourceManager::zombieWeightPath;
template <>
constexpr const char* kPath<AllLevelConfig> = ResourceManager::levelConfigPath;
template <>
constexpr const char* kPath<AllLevelPropExplodeRate> = ResourceManager::levelPropExplodeRatePath;
template <>
constexpr const char* kPath<AllWeaponConfig> = ResourceManager::weaponConfigPath;
template <>
constexpr const char* kPath<AllWeaponLevelConfig> = ResourceManager::weaponLevelConfigPath;
template <>
constexpr const char* kPath<AllWeaponImage> = ResourceManager::weaponImageConfigPath;

// From its file, or from `text` when given.
template <typename T>
Loaded<T> LoadTable(const std::string* text = nullptr) {
    Loaded<T> loaded;
    const std::string name = FileName(kPath<T>);
    Json json;
    std::optional<std::string> error = text ? ParseJson(*text, json) : ReadJson(Run::Get().resourceRoot() / name, json);
    if (!error) {
        // Every container has one field: the list of its rows.
        VisitFields(loaded.table, [&](const char* field, auto& rows) {
            const std::string quoted = std::string("field \"") + field + "\"";
            // Tested before the lookup so that a file whose top level is a list is told apart from
            // an object that lacks the field.
            if (!json.is_object()) {
                error = "expected an object with the " + quoted;
            } else if (auto it = json.find(field); it == json.end()) {
                error = quoted + ": missing";
            } else if (!it->is_array()) {
                error = quoted + ": expected a list";
            } else {
                error = ReadRows(*it, rows);
            }
        });
    }
    if (error) {
        // Drops the rows read before the failure: callers see a whole table or an empty one, never
        // a part.
        loaded.table = T{};
        loaded.error = name + ": " + *error;
    }
    return loaded;
}

// The cache: one slot per container type, and so per path.
template <typename T>
std::optional<T>& Slot() {
    // Each T gets its own static. An unset slot means "not loaded yet", which differs from a slot
    // holding an empty table.
    static std::optional<T> slot;
    return slot;
}

// Loads T afresh into its slot; returns the load error, if any.
template <typename T>
std::optional<std::string> Reload(const std::string* text = nullptr) {
    Loaded<T> loaded = LoadTable<T>(text);
    // The slot is filled after a failure too, so Get does not read the file and log the error
    // again on each call. When the slot already holds a table, the container stays in place and
    // its contents are replaced, so pointers to its old rows must not be kept.
    Slot<T>() = std::move(loaded.table);
    return loaded.error;
}

// Calls `f.template operator()<T>()` for the nine containers, in the order
// of the path constants.
template <typename F>
void ForEachTable(F&& f) {
    // This order decides which error counts as the first one in LoadAll and LoadWithText.
    f.template operator()<AllPlayerConfig>();
    f.template operator()<AllTryWeaponRelevance>();
    f.template operator()<AllZombieConfig>();
    f.template operator()<AllZombieWeight>();
    f.template operator()<AllLevelConfig>();
    f.template operator()<AllLevelPropExplodeRate>();
    f.template operator()<AllWeaponConfig>();
    f.template operator()<AllWeaponLevelConfig>();
    f.template operator()<AllWeaponImage>();
}

template <typename T>
const T& Get() {
    if (!Slot<T>()) {
        if (auto error = Reload<T>()) Log::Error("{}", *error);
    }
    return *Slot<T>();
}

}  // namespace

void ResourceManager::SetRoot(std::filesystem::path root) {
    // The cache is emptied after the root changes, or getters would go on serving tables from the
    // old folder.
    Run::Get().resourceRoot(std::move(root));
    Clear();
}

const std::filesystem::path& ResourceManager::Root() { return Run::Get().resourceRoot(); }

const AllPlayerConfig& ResourceManager::GetAllPlayerConfig() { return Get<AllPlayerConfig>(); }
const AllTryWeaponRelevance& ResourceManager::GetAllTryWeaponRelevance() { return Get<AllTryWeaponRelevance>(); }
const AllZombieConfig& ResourceManager::GetAllZombieConfig() { return Get<AllZombieConfig>(); }
const AllZombieWeight& ResourceManager::GetAllZombieWeight() { return Get<AllZombieWeight>(); }
const AllWeaponImage& ResourceManager::GetAllWeaponImage() { return Get<AllWeaponImage>(); }
const AllLevelConfig& ResourceManager::GetAllLevelConfig() { return Get<AllLevelConfig>(); }
const AllLevelPropExplodeRate& ResourceManager::GetAllLevelPropExplodeRate() {
    return Get<AllLevelPropExplodeRate>();
}
const AllWeaponConfig& ResourceManager::GetAllWeaponConfig() { return Get<AllWeaponConfig>(); }
const AllWeaponLevelConfig& ResourceManager::GetAllWeaponLevelConfig() { return Get<AllWeaponLevelConfig>(); }

namespace {

// The cross-table check of the loaded tables: the first broken rule, with
// every one of them written to the error log.
std::optional<std::string> ValidateLoaded() {
    // Dereferences all nine slots, so they must be filled before the call; both callers make sure
    // of that in their ForEachTable pass.
    std::vector<std::string> problems =
        ValidateTables(*Slot<AllLevelConfig>(), *Slot<AllZombieWeight>(), *Slot<AllZombieConfig>(),
                       *Slot<AllWeaponConfig>(), *Slot<AllWeaponLevelConfig>(), *Slot<AllTryWeaponRelevance>(),
                       *Slot<AllLevelPropExplodeRate>(), *Slot<AllPlayerConfig>(), *Slot<AllWeaponImage>());
    if (problems.empty()) return std::nullopt;
    for (const std::string& problem : problems) Log::Error("{}", problem);
    if (problems.size() == 1) return problems.front();
    // With four problems the text is the first one followed by "(and 3 more, see the error log)".
    return problems.front() + " (and " + std::to_string(problems.size() - 1) + " more, see the error log)";
}

}  // namespace

std::optional<std::string> ResourceManager::LoadAll() {
    // Ends the life of references handed out earlier, even if the new load succeeds.
    Clear();
    std::optional<std::string> first;
    auto keep = [&](std::optional<std::string> error) {
        if (!error) return;
        Log::Error("{}", *error);
        if (!first) first = std::move(error);
    };
    // Every table is tried, so the log lists every unreadable one.
    ForEachTable([&]<typename T>() { keep(Reload<T>()); });
    // A table that failed is empty by now, and checking the others against it would add misleading
    // errors about missing rows.
    if (first) return first;
    return ValidateLoaded();
}

std::optional<std::string> ResourceManager::LoadWithText(const std::string& path, const std::string& text) {
    std::optional<std::string> first;
    bool known = false;
    // Load errors are returned but not logged here, unlike in LoadAll. Tables already in their
    // slots are not read again, which keeps repeated calls cheap.
    ForEachTable([&]<typename T>() {
        std::optional<std::string> error;
        if (path == kPath<T>) {
            known = true;
            error = Reload<T>(&text);
        } else if (!Slot<T>()) {
            error = Reload<T>();
        }
        if (error && !first) first = std::move(error);
    });
    // Comes before the load errors, because a wrong path is the caller's mistake. The tables that
    // were not yet loaded have been read from their files even so.
    if (!known) return "no table at \"" + path + "\"";
    if (first) return first;
    return ValidateLoaded();
}

void ResourceManager::Clear() {
    ForEachTable([]<typename T>() { Slot<T>().reset(); });
}

}  // namespace zp
