// Reads the includes of every source file under src/ and holds the folders to
// their layers (docs/architecture.md):
//   platform/  includes only platform/; each library only in the runtime
//              folder that wraps it
//   game folders and app/  no library headers but the runtime's doors
//   game folders  neither app/ nor frontend/
//   frontend/  the runtime, the game's plain types, and the WindowGame the
//              app hands it: no app/, no game manager
//   game folders  in an order: a file includes from its own folder or from a
//              lower rank, and the upward includes of today may only go
// and the per-frame hooks to their declarations (a class that overrides
// Update, LateUpdate or FixedUpdate declares kTicks, or the scene never
// calls the hook).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace zp {
namespace {

namespace fs = std::filesystem;

// Root of the walk in ReadTree and the base of the relative paths that the rules match against.
const fs::path kSource = ZPOST_SOURCE_TREE;

// A new game folder has to be added here, or the quoted includes of its files go unchecked. app is
// not in the set: only the angle-bracket rules bind it.
const std::set<std::string> kGameFolders = {"data",  "flow",     "waves", "zombies", "player",       "props",
                                            "economy", "shop",   "tutorial", "host", "presentation", "scene"};

// The C++ standard library.
const std::set<std::string> kStandard = {
    "algorithm", "any", "array", "atomic", "bit", "bitset", "cassert", "cctype", "cerrno", "cfloat", "charconv",
    "chrono", "cinttypes", "climits", "clocale", "cmath", "compare", "concepts", "condition_variable", "coroutine",
    "csignal", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cwchar", "deque", "exception",
    "execution", "filesystem", "format", "forward_list", "fstream", "functional", "future", "initializer_list",
    "iomanip", "ios", "iosfwd", "iostream", "istream", "iterator", "limits", "list", "locale", "map", "memory",
    "memory_resource", "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges",
    "ratio", "regex", "scoped_allocator", "set", "shared_mutex", "source_location", "span", "sstream", "stack",
    "stdexcept", "stop_token", "streambuf", "string", "string_view", "system_error", "thread", "tuple",
    "type_traits", "typeindex", "typeinfo", "unordered_map", "unordered_set", "utility", "valarray", "variant",
    "vector", "version"};

// Every other angle-bracket header, and the files that may include it.
struct Library {
    // Matched against the whole path as written between the brackets, so a pattern for a directory
    // needs its trailing ".*".
    std::regex header;
    std::regex where;  // a path relative to src/
    // Appended to the report line when the header turns up outside `where`.
    const char* rule;
};
const std::vector<Library>& Libraries() {
    static const std::vector<Library> libraries = {
        {std::regex("btBullet.*|bullet/.*"), std::regex("platform/physics/.*"), "Bullet only in platform/physics"},
        {std::regex("(Detour|Recast).*"), std::regex("platform/navigation/.*"), "Recast/Detour only in platform/navigation"},
        {std::regex("sqlite3\\.h"), std::regex("platform/storage/.*"), "SQLite only in platform/storage"},
        {std::regex("nlohmann/.*"), std::regex("platform/storage/JsonRecord\\.h"),
         "nlohmann-json only through platform/storage/JsonRecord.h"},
        {std::regex("fmt/.*"), std::regex("platform/.*"), "fmt only in the runtime (platform/core/Format.h is its door)"},
        {std::regex("pugixml\\.hpp"), std::regex("platform/.*"), "pugixml only in the runtime"},
        {std::regex("cxxabi\\.h|fcntl\\.h|pwd\\.h|unistd\\.h|sys/file\\.h|sys/mman\\.h|sanitizer/.*"),
         std::regex("platform/.*|frontend/.*"),
         "system headers only in the runtime and the window"},
        {std::regex("SDL.*|epoxy/.*|GLES3/.*|stb_.*|dlfcn\\.h|link\\.h"), std::regex("frontend/.*"),
         "SDL, OpenGL and stb only in frontend"},
        {std::regex("emscripten(/.*|\\.h)"), std::regex("frontend/web/.*"), "Emscripten only in frontend/web"},
    };
    return libraries;
}

// The game folders, lowest first. A file may include from its own folder and
// from a lower rank; where a game type must be told about a higher one it
// takes a plain value (a zombie's life number, a bullet's attack) or listens
// to an event. A header named here sits on a rank of its own, below its
// folder, for its many users: the pool every folder takes copies from, and
// the UI hub every folder reaches the battle screen through. The sound
// manager sits low with its folder.
const std::vector<std::string>& Ranks() {
    static const std::vector<std::string> ranks = {
        "host",                       // the ad control
        "data",                       // tables, the save, the statistics
        "waves/ObjectPoolManager.h",  // the pool
        "presentation",               // sounds, texts, animations, materials
        "flow/UIManager.h",           // the UI hub
        "tutorial",
        "economy",
        "zombies",
        "waves",
        "props",
        "shop",
        "player",
        "flow",
        "scene",
    };
    return ranks;
}

// The includes that still run from a lower rank to a higher one. The list
// may only shrink: a new upward include fails, and so does an entry that is
// no longer used.
using Edge = std::pair<std::string, std::string>;  // the including file, the included path
const std::set<Edge>& UpwardIncludes() {
    static const std::set<Edge> upward = {
        {"economy/Coin.h", "props/Prop.h"},
        {"shop/TryOutDialog.cpp", "flow/SceneChangeManager.h"},
        {"shop/UnlockGun.cpp", "flow/SceneChangeManager.h"},
        {"shop/WeaponManager.cpp", "player/Player.h"},
        {"shop/WeaponManager.cpp", "player/Weapon.h"},
        {"shop/WeaponOfferDialog.cpp", "flow/SceneChangeManager.h"},
        {"shop/WeaponOfferDialog.h", "flow/Dialog.h"},
        {"waves/MonsterManager.cpp", "player/killStreak.h"},
        {"waves/MonsterManager.cpp", "props/PropManager.h"},
        {"waves/ObjectPoolManager.cpp", "props/PropType.h"},
        {"zombies/Bloodstain.h", "props/Prop.h"},
        {"zombies/ClonedZombie.cpp", "props/PropManager.h"},
        {"zombies/ShieldZombie.cpp", "props/Shield.h"},
        {"zombies/ThrowingZombie.cpp", "props/PropManager.h"},
        {"zombies/ThrowingZombie.cpp", "waves/MonsterManager.h"},
        {"zombies/Zombie.cpp", "props/PropManager.h"},
        {"zombies/Zombie.cpp", "waves/DestinationManager.h"},
    };
    return upward;
}

// The rank of a file under src/: its own if it has one, else its folder's;
// -1 outside the ranked folders.
int RankOf(const std::string& relative) {
    const std::vector<std::string>& ranks = Ranks();
    auto own = std::find(ranks.begin(), ranks.end(), relative);
    if (own == ranks.end()) own = std::find(ranks.begin(), ranks.end(), relative.substr(0, relative.find('/')));
    return own == ranks.end() ? -1 : static_cast<int>(own - ranks.begin());
}

// Game headers the window may include: plain types, no managers.
const std::set<std::string> kWindowMayInclude = {"data/WeaponType.h"};

// Built by position in ReadTree and in the made-up cases, so the order of the fields matters.
struct Include {
    std::string path;  // as written
    // Picks the set of rules: true for <...>, checked against the libraries, false for "...",
    // checked against the folders.
    bool angled;
    int line;
};

struct SourceFile {
    std::string relative;  // from src/, with forward slashes
    // For a file directly under src/ there is no slash to cut at, and this is the whole file name,
    // which matches no layer.
    std::string folder;    // first component
    // Kept whole because the ::Instance rule and the tick check search the text, not the includes.
    std::string text;
    std::vector<Include> includes;
};

std::vector<SourceFile> ReadTree() {
    // Group 1 is the opening delimiter and group 2 the path. The anchor at the line's start keeps
    // out an include that stands behind "//".
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<SourceFile> files;
    // Throws if the root does not exist, which fails the calling test before it checks anything.
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
        SourceFile file;
        // The generic form has forward slashes on every platform; the patterns and the folder cut
        // rely on them.
        file.relative = fs::relative(p, kSource).generic_string();
        file.folder = file.relative.substr(0, file.relative.find('/'));
        std::ifstream in(p);
        std::stringstream whole;
        whole << in.rdbuf();
        file.text = whole.str();
        std::istringstream lines(file.text);
        std::string line;
        // The number goes up for lines without an include too, so it is the line an editor shows,
        // counted from 1.
        for (int number = 1; std::getline(lines, line); ++number) {
            std::smatch m;
            if (std::regex_search(line, m, include)) file.includes.push_back({m[2].str(), m[1].str() == "<", number});
        }
        files.push_back(std::move(file));
    }
    // Directory iteration has no specified order; sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.relative < b.relative; });
    return files;
}

// "data/WeaponType.h" gives "data". A path without a slash comes back whole, so a platform file
// that includes a bare "Foo.h" is reported as leaving platform/.
std::string FolderOf(const std::string& include) { return include.substr(0, include.find('/')); }

// Gives for example `zombies/Zombie.cpp:3: <SDL.h>`, with the delimiters put back as they were
// written.
std::string Where(const SourceFile& file, const Include& include) {
    return file.relative + ":" + std::to_string(include.line) + ": " + (include.angled ? "<" : "\"") + include.path +
           (include.angled ? ">" : "\"");
}

// The broken rules, one line each.
std::vector<std::string> LayeringProblems(const std::vector<SourceFile>& files) {
    std::vector<std::string> problems;
    for (const SourceFile& file : files) {
        for (const Include& include : file.includes) {
            if (include.angled) {
                if (kStandard.count(include.path)) continue;
                bool known = false;
                // The loop does not stop at the first match: a header that fits several entries
                // has to satisfy each of them.
                for (const Library& library : Libraries()) {
                    if (!std::regex_match(include.path, library.header)) continue;
                    known = true;
                    if (!std::regex_match(file.relative, library.where)) {
                        problems.push_back(Where(file, include) + ": " + library.rule);
                    }
                }
                // An unlisted library is refused in every folder, platform/ included, so taking up
                // a new one means adding an entry to Libraries() first.
                if (!known) problems.push_back(Where(file, include) + ": a library header the layering does not know");
                continue;
            }
            const std::string to = FolderOf(include.path);
            // One chain, so a quoted include gives at most one problem. "flow/UIManager.h" in a
            // frontend file falls through the first three branches and is caught by the last,
            // since flow is a game folder and the path is not in kWindowMayInclude.
            if (file.folder == "platform" && to != "platform") {
                problems.push_back(Where(file, include) + ": the runtime includes only platform/");
            } else if (kGameFolders.count(file.folder) && (to == "app" || to == "frontend")) {
                problems.push_back(Where(file, include) + ": the game includes neither app/ nor frontend/");
            } else if (file.folder == "frontend" && to == "app") {
                problems.push_back(Where(file, include) + ": the window reaches the app only through WindowGame");
            } else if (file.folder == "frontend" && kGameFolders.count(to) && !kWindowMayInclude.count(include.path)) {
                problems.push_back(Where(file, include) +
                                   ": the window reaches the game only through WindowGame (plain types allowed: "
                                   "data/WeaponType.h)");
            }
        }
        // A plain search of the whole text, comments and strings included, reported once per file
        // however often it occurs.
        if (file.folder == "frontend" && file.text.find("::Instance") != std::string::npos) {
            problems.push_back(file.relative + ": the window reaches no scene-wide object (::Instance)");
        }
    }
    return problems;
}

// Includes from one game folder up to a higher rank that `known` does not
// list, and entries of `known` that no include uses any more.
std::vector<std::string> RankProblems(const std::vector<SourceFile>& files, const std::set<Edge>& known) {
    std::vector<std::string> problems;
    std::set<Edge> used;
    for (const SourceFile& file : files) {
        const int from = RankOf(file.relative);
        if (from < 0) continue;
        for (const Include& include : file.includes) {
            const int to = RankOf(include.path);
            if (include.angled || FolderOf(include.path) == file.folder || to <= from) continue;
            const Edge edge{file.relative, include.path};
            if (known.count(edge)) {
                used.insert(edge);
                continue;
            }
            problems.push_back(Where(file, include) + ": " + Ranks()[static_cast<std::size_t>(from)] +
                               " is ranked below " + Ranks()[static_cast<std::size_t>(to)] +
                               ": include a lower folder, take a plain value or listen to an event");
        }
    }
    for (const Edge& edge : known) {
        if (!used.count(edge)) {
            problems.push_back(edge.first + " -> " + edge.second +
                               ": no longer included upward; take it off the list of upward includes");
        }
    }
    return problems;
}

// The bodies of the classes and structs in `text`, each with its name.
std::vector<std::pair<std::string, std::string>> ClassBodies(const std::string& text) {
    // Between the name and the brace no semicolon or parenthesis may stand, which leaves out
    // forward declarations and template parameters in front of a function.
    static const std::regex head(R"(\b(class|struct)\s+(\w+)[^;{()]*\{)");
    std::vector<std::pair<std::string, std::string>> bodies;
    // The search resumes just after the opening brace, not after the body, so a nested class is
    // found as well and gets its own entry.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), head); it != std::sregex_iterator(); ++it) {
        // The match ends with the brace, so one less than its end is the brace itself: "struct A
        // {" matches 10 characters from 0 and gives 9.
        std::size_t open = static_cast<std::size_t>(it->position(0) + it->length(0)) - 1;
        int depth = 0;
        std::size_t close = open;
        // Counts braces from the opening one, which makes the depth 1, to the one that brings it
        // back to 0. If none does, `close` ends at the text's size and substr cuts the body there.
        for (; close < text.size(); ++close) {
            if (text[close] == '{') ++depth;
            if (text[close] == '}' && --depth == 0) break;
        }
        bodies.emplace_back((*it)[2].str(), text.substr(open, close - open + 1));
    }
    return bodies;
}

// A class passes when kTicks occurs in its own body; one that a base class declares is not looked
// up.
std::vector<std::string> TickProblems(const std::vector<SourceFile>& files) {
    // Needs override or final after the parentheses, so a base's own declaration of a hook does
    // not count, nor does a definition such as `void Zombie::FixedUpdate() {`.
    static const std::regex hook(R"(void\s+(Update|LateUpdate|FixedUpdate)\s*\(\s*\)\s*(override|final))");
    std::vector<std::string> problems;
    for (const SourceFile& file : files) {
        // "Update()" is also the tail of LateUpdate() and FixedUpdate(), so one cheap search rules
        // out most files before the regex and the brace counting run.
        if (file.text.find("Update()") == std::string::npos || !std::regex_search(file.text, hook)) continue;
        for (const auto& [name, body] : ClassBodies(file.text)) {
            std::smatch m;
            // The match holds the first hook in the body, so a class with several hooks gets one
            // problem that names the first.
            if (std::regex_search(body, m, hook) && body.find("kTicks") == std::string::npos) {
                problems.push_back(file.relative + ": " + name + " overrides " + m[1].str() + " but declares no kTicks");
            }
        }
    }
    return problems;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "  " + line + "\n";
    return out;
}

TEST(Layering, EveryFolderIncludesOnlyWhatItsLayerMay) {
    const std::vector<SourceFile> files = ReadTree();
    // An empty or misplaced tree would give no problems and pass; this stops the test instead.
    ASSERT_GT(files.size(), 100u) << "no sources under " << kSource;
    const std::vector<std::string> problems = LayeringProblems(files);
    EXPECT_TRUE(problems.empty()) << "includes that break the layering:\n" << Lines(problems);
}

TEST(Layering, GameFoldersIncludeDownwardButForTheListedExceptions) {
    const std::vector<std::string> problems = RankProblems(ReadTree(), UpwardIncludes());
    EXPECT_TRUE(problems.empty()) << "includes against the order of the game folders:\n" << Lines(problems);
}

TEST(Layering, EveryGameFolderHasARank) {
    for (const std::string& folder : kGameFolders) EXPECT_GE(RankOf(folder + "/"), 0) << folder << " has no rank";
    for (const std::string& rank : Ranks()) {
        if (rank.find('/') == std::string::npos) continue;
        EXPECT_TRUE(fs::exists(kSource / rank)) << rank << " is ranked but gone";
    }
}

TEST(Layering, ComponentsThatTickDeclareIt) {
    const std::vector<std::string> problems = TickProblems(ReadTree());
    EXPECT_TRUE(problems.empty()) << "hooks the scene will never call:\n" << Lines(problems);
}

// The rules themselves, on made-up files.
SourceFile MadeUp(std::string relative, std::vector<Include> includes, std::string text = "") {
    SourceFile f;
    f.relative = relative;
    f.folder = relative.substr(0, relative.find('/'));
    f.includes = std::move(includes);
    f.text = std::move(text);
    return f;
}

TEST(Layering, TheRulesCatchTheEdgesTheyForbid) {
    struct Case {
        SourceFile file;
        bool broken;
    };
    const Case cases[] = {
        {MadeUp("zombies/Zombie.cpp", {{"SDL.h", true, 3}}), true},
        {MadeUp("platform/core/Scene.cpp", {{"zombies/Zombie.h", false, 5}}), true},
        {MadeUp("data/TableValidator.cpp", {{"fmt/format.h", true, 7}}), true},
        {MadeUp("app/Driver.h", {{"nlohmann/json.hpp", true, 8}}), true},
        {MadeUp("platform/storage/SaveStore.cpp", {{"nlohmann/json.hpp", true, 8}}), true},
        {MadeUp("platform/core/Scene.cpp", {{"btBulletCollisionCommon.h", true, 8}}), true},
        {MadeUp("flow/UIManager.cpp", {{"app/Driver.h", false, 9}}), true},
        {MadeUp("frontend/FrontendLoop.cpp", {{"app/Driver.h", false, 12}}), true},
        {MadeUp("frontend/FrontendLoop.cpp", {{"flow/UIManager.h", false, 14}}), true},
        {MadeUp("frontend/FrontendLoop.cpp", {}, "UIManager::Instance->pause"), true},
        {MadeUp("frontend/Renderer3D.cpp", {{"SDL.h", true, 3}, {"data/WeaponType.h", false, 4}}), false},
        {MadeUp("platform/physics/PhysicsWorld.cpp", {{"btBulletCollisionCommon.h", true, 12}}), false},
        {MadeUp("platform/storage/JsonRecord.h", {{"nlohmann/json.hpp", true, 22}}), false},
        {MadeUp("app/Driver.cpp", {{"flow/UIManager.h", false, 3}, {"frontend/WindowGame.h", false, 4}}), false},
        {MadeUp("waves/MonsterManager.cpp", {{"vector", true, 3}, {"zombies/Zombie.h", false, 9}}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!LayeringProblems({c.file}).empty(), c.broken)
            << c.file.relative << " " << (c.file.includes.empty() ? c.file.text : c.file.includes[0].path);
    }
    SourceFile quiet = MadeUp("zombies/Zombie.h", {}, "class Zombie : public Component {\n  void FixedUpdate() override;\n};");
    EXPECT_EQ(TickProblems({quiet}).size(), 1u);
    quiet.text = "class Zombie : public Component {\n  static constexpr Ticks kTicks = Ticks::FixedUpdate;\n"
                 "  void FixedUpdate() override;\n};";
    EXPECT_TRUE(TickProblems({quiet}).empty());
}

TEST(Layering, TheOrderCatchesUpwardIncludesAndUnusedExceptions) {
    const std::set<Edge> none;
    const std::set<Edge> known = {{"zombies/Zombie.cpp", "waves/MonsterManager.h"}};
    struct Case {
        SourceFile file;
        const std::set<Edge>& known;
        std::size_t problems;
    };
    const Case cases[] = {
        {MadeUp("zombies/Zombie.cpp", {{"waves/MonsterManager.h", false, 4}}), none, 1},   // up to a higher folder
        {MadeUp("data/Statistics.cpp", {{"zombies/Zombie.h", false, 4}}), none, 1},
        {MadeUp("zombies/Zombie.cpp", {{"waves/MonsterManager.h", false, 4}}), known, 0},  // a listed exception
        {MadeUp("zombies/Zombie.cpp", {{"waves/Obstacle.h", false, 4}}), known, 2},  // the list names files: new, and unused
        {MadeUp("zombies/Zombie.cpp", {}), known, 1},                                       // an exception no longer used
        {MadeUp("zombies/Zombie.cpp", {{"flow/UIManager.h", false, 4}}), none, 0},         // the hub sits low
        {MadeUp("presentation/TextManager.cpp", {{"waves/ObjectPoolManager.h", false, 4}}), none, 0},  // the pool too
        {MadeUp("presentation/TextManager.cpp", {{"flow/UIManager.h", false, 4}}), none, 1},  // but not below all
        {MadeUp("flow/UIManager.h", {{"flow/HPBarPool.h", false, 4}}), none, 0},             // its own folder
        {MadeUp("waves/MonsterManager.cpp", {{"zombies/Zombie.h", false, 4}}), none, 0},    // down
        {MadeUp("scene/Battlefield.cpp", {{"flow/GameManager.h", false, 4}}), none, 0},
        {MadeUp("app/Game.cpp", {{"scene/GameSceneBuilder.h", false, 4}}), none, 0},         // the app is not ranked
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RankProblems({c.file}, c.known).size(), c.problems)
            << c.file.relative << " " << (c.file.includes.empty() ? "(no include)" : c.file.includes[0].path);
    }
}

}  // namespace
}  // namespace zp
