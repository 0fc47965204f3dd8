#pragma once

#include <memory>
#include <string>

namespace zp {

// A text file of the game's resources, read whole (a font description).
struct TextAsset {
    std::string name;  // its path under the resources folder
    std::string text;

    // Reads `path` under the run's resources folder; nothing, with `error`
    // naming the file, when it cannot be read.
    static std::shared_ptr<const TextAsset> Load(const std::string& path, std::string& error);
};

}  // namespace zp
