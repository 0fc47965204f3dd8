#pragma once

// The window's shader files (src/frontend/shaders), built into the game as
// text: the browser build has no files to read them from.

#include <string_view>
#include <vector>

namespace zp {

struct ShaderFile {
    std::string_view name;  // the file's name, "mesh.vert"
    std::string_view text;
};

// Every shader file, in the order of their names.
const std::vector<ShaderFile>& ShaderFiles();

// The text of the file named `name`, or empty when there is none.
inline std::string_view ShaderText(std::string_view name) {
    for (const ShaderFile& file : ShaderFiles()) {
        if (file.name == name) return file.text;
    }
    return {};
}

}  // namespace zp
