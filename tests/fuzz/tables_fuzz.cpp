// libFuzzer target: one configuration table read from the input by the
// table loader and checked by the validator against the shipped other
// eight. The first byte picks the table ('0' to '8', in the order of the
// path constants); the rest is the table's text. Whatever the text, the
// loader returns an error or tables that pass every check; afterwards the
// shipped table is put back, so inputs do not leak into each other.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "data/ResourceManager.h"
#include "platform/core/Log.h"

namespace {

using zp::ResourceManager;

const char* const kPaths[] = {
    ResourceManager::playerConifgPath,        ResourceManager::weaponRelevancePath,
    ResourceManager::zombiePath,              ResourceManager::zombieWeightPath,
    ResourceManager::levelConfigPath,         ResourceManager::levelPropExplodeRatePath,
    ResourceManager::weaponConfigPath,        ResourceManager::weaponLevelConfigPath,
    ResourceManager::weaponImageConfigPath,
};

std::map<std::string, std::string> gShipped;  // each table's shipped text

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zp::Log::SetStderr(false);
    ResourceManager::SetRoot(ZPOST_FUZZ_RESOURCES);
    for (const char* path : kPaths) {
        std::ifstream in(std::string(ZPOST_FUZZ_RESOURCES) + "/" + path + ".json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        gShipped[path] = text.str();
    }
    if (ResourceManager::LoadAll()) std::abort();  // the shipped tables must pass
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char* path = kPaths[static_cast<std::uint8_t>(data[0] - '0') % std::size(kPaths)];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    zp::Log::Clear();
    ResourceManager::LoadWithText(path, text);
    zp::Log::Clear();
    if (ResourceManager::LoadWithText(path, gShipped[path])) std::abort();
    return 0;
}
