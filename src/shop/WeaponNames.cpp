/*
 * Chooses the texts for weapon names and levels by the game's language. Chinese names come from a
 * fixed table searched by id; a miss falls back to the name in the weapon's own record.
 */
#include "shop/WeaponNames.h"

#include <algorithm>
#include <iterator>

#include "data/GameData.h"
#include "data/WeaponConfig.h"

namespace zp {
namespace {

struct ChineseName {
    int id;
    std::string_view name;
};

// The ids have gaps, 1013 and 1019 among them, so entries are found by id and not by position.
constexpr ChineseName kChineseNames[] = {
    {1001, "泵动霰弹枪"}, {1002, "双管猎枪"},   {1003, "战斗霰弹枪"}, {1004, "自动霰弹枪"},
    {1005, "火焰喷射器"}, {1006, "雷霆霰弹枪"}, {1007, "卡宾枪"},     {1008, "突击步枪"},
    {1009, "战斗步枪"},   {1010, "重型步枪"},   {1011, "脉冲步枪"},   {1012, "风暴步枪"},
    {1014, "手枪"},       {1015, "马格南"},     {1016, "沙漠之鹰"},   {1017, "手炮"},
    {1018, "电磁手枪"},   {1020, "冲击波枪"},   {2001, "转管机枪"},
};

}  // namespace

std::string_view ChineseWeaponName(int id) {
    const auto* found = std::find_if(std::begin(kChineseNames), std::end(kChineseNames),
                                     [id](const ChineseName& entry) { return entry.id == id; });
    // The view refers to a string literal and stays valid for the whole run.
    return found == std::end(kChineseNames) ? std::string_view{} : found->name;
}

std::string_view DisplayName(const WeaponConfig& weapon, bool chinese) {
    if (chinese) {
        if (const std::string_view name = ChineseWeaponName(weapon.id); !name.empty()) return name;
    }
    return weapon.name;
}

std::string WeaponLevelText(int powerLevel, bool spaced) {
    // The spaced flag has no effect in Chinese: level 3 reads "3级" either way.
    if (GameData::IsChinese()) return std::to_string(powerLevel) + "级";
    return (spaced ? "LV " : "LV") + std::to_string(powerLevel);
}

std::string_view DisplayName(const WeaponConfig& weapon) { return DisplayName(weapon, GameData::IsChinese()); }

}  // namespace zp
