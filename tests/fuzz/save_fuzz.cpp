// libFuzzer target: the save record reader with the game's checks. The
// first byte picks the record ('0' the player record, '1' a weapon list,
// '2' the saved weapon table); the rest is the stored text. A text is read
// or refused, never half read: what is read passes the checks and writes
// back to a text that reads as the same value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/PlayerInfo.h"
#include "data/ResourceManager.h"
#include "data/SaveChecks.h"
#include "data/WeaponConfig.h"
#include "platform/core/Log.h"
#include "platform/storage/SaveStore.h"

namespace {

using zp::Json;
using zp::SaveStore;

void Require(bool holds) {
    if (!holds) std::abort();
}

template <typename T>
void ReadBack(const std::string& text, T defaults, const SaveStore::Check<T>& check) {
    T value = defaults;
    if (SaveStore::Parse(text, value, check)) return;
    Require(!check(value));
    const std::string written = Json(value).dump();
    T again = defaults;
    Require(!SaveStore::Parse(written, again, check));
    Require(Json(again).dump() == written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zp::Log::SetStderr(false);
    zp::ResourceManager::SetRoot(ZPOST_FUZZ_RESOURCES);
    if (zp::ResourceManager::LoadAll()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    zp::Log::Clear();
    switch (static_cast<std::uint8_t>(data[0] - '0') % 3) {
        case 0: {
            const zp::PlayerInfo defaults(101, 0, 1, 0, 0, 1007, false, false, true, 0);
            ReadBack(text, defaults, SaveStore::Check<zp::PlayerInfo>(zp::CheckPlayerInfo));
            zp::PlayerInfo read = defaults;
            if (!SaveStore::Parse(text, read, SaveStore::Check<zp::PlayerInfo>(zp::CheckPlayerInfo))) {
                Require(read.unlockLevel >= 1 && read.playerCoins >= 0 && read.selectIndex >= 0 && read.selectIndex <= 2);
            }
            break;
        }
        case 1:
            ReadBack(text, std::vector<std::int32_t>{}, SaveStore::Check<std::vector<std::int32_t>>(zp::CheckWeaponIds));
            break;
        default:
            ReadBack(text, zp::ResourceManager::GetAllWeaponConfig(),
                     SaveStore::Check<zp::AllWeaponConfig>(zp::CheckSavedWeaponTable));
            break;
    }
    return 0;
}
