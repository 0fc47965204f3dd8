/*
 * Reads a resource file whole into a shared, read-only TextAsset, resolving its path against the
 * current run's resource root.
 */
#include "platform/core/TextAsset.h"

#include <fstream>
#include <sstream>

#include "platform/core/Run.h"

namespace zp {

std::shared_ptr<const TextAsset> TextAsset::Load(const std::string& path, std::string& error) {
    const std::filesystem::path file = Run::Get().resourceRoot() / path;
    // Binary mode keeps the line endings as they are in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto asset = std::make_shared<TextAsset>();
    asset->name = path;
    asset->text = text.str();
    return asset;
}

}  // namespace zp
