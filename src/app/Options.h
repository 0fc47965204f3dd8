#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zp {

// Command line of the zpost executable.
struct Options {
    bool headless = false;
    std::string savePath;       // empty: the default save location
    std::string resourcesDir;   // empty: found next to the executable or in the source tree
    std::uint64_t seed = 1;
    std::string language;       // empty: the process locale
    std::string scriptPath;     // "-" for standard input; empty: no script
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // non-empty when the command line is bad
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace zp
