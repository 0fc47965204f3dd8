#pragma once

#include <string>
#include <string_view>

namespace zp {

struct WeaponConfig;

// The name a weapon shows on screen: the table's own (English) name, or its
// Chinese name when the game speaks Chinese. A weapon the Chinese list does
// not know keeps the table's name.
std::string_view DisplayName(const WeaponConfig& weapon);
std::string_view DisplayName(const WeaponConfig& weapon, bool chinese);
// A weapon's level as its badge shows it: "LV3" ("LV 3" spaced), "3级" in Chinese.
std::string WeaponLevelText(int powerLevel, bool spaced = false);
// The Chinese name of a weapon id, empty for an unknown id.
std::string_view ChineseWeaponName(int id);

}  // namespace zp
