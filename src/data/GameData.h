#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/PlayerInfo.h"
#include "data/WeaponConfig.h"

namespace zp {

// Static home of everything the player keeps between runs, plus three
// run-time values that are never saved. Every change is written at once.
class GameData {
public:
    // Save identifiers.
    static constexpr const char* PlayerString = "PlayerInfo";
    static constexpr const char* AllWeaponConfigString = "AllWeaponConfig";
    static constexpr const char* WeaponList = "WeaponList";
    static constexpr const char* NewUnLockWeaponList = "NewUnLockWeaponList";

    static bool canMove;  // drag-aiming allowed
    static PlayerInfo playerInfo;
    static AllWeaponConfig allWeaponConfig;  // working copy; upgrade levels change here
    static std::vector<std::int32_t> unLockWeaponIDs;
    static std::vector<std::int32_t> newUnLockList;  // unlocked, not yet looked at
    static std::int32_t lastWeaponID;  // the weapon a try-out displaced
    static std::int32_t tryWeapon;     // weapon lent for the next battle; 0 = none

    static void InitGameData();
    static void AddUnlockWpeaon(std::int32_t id);
    static void RemoveNewUnlockWeapom(std::int32_t id);
    static void SaveUnLockWeaponID();
    // Both write the player record with the weapon lent for the next
    // battle (tryWeapon, while it is locked) replaced by lastWeaponID, as
    // TryNotSave would, without changing the record in memory: the lent
    // weapon never reaches the save and stays in its slot until the battle.
    // False when the write failed (nothing of it was written).
    static bool SavePlayerData();
    static bool SaveData();
    // The player record as it is saved (see SavePlayerData).
    static PlayerInfo PlayerInfoToSave();
    static bool HaveWeapon(std::int32_t id);
    static bool IsChinese();
    static void TryNotSave();

    // Language of this run: a locale name such as "zh_CN.UTF-8" or "en".
    // Empty: taken from the process locale (LC_ALL, LC_MESSAGES, LANG).
    static void SetLanguage(std::string language);
    static bool IsChineseLanguage(const std::string& language);
    // The language in force: the run's, else the first of LC_ALL,
    // LC_MESSAGES and LANG that is set; empty when none is.
    static std::string SystemLanguage();
    // English only (language pictures keep the scene's own for any other
    // language but Chinese). The C locale counts as English.
    static bool IsEnglish();
    static bool IsEnglishLanguage(const std::string& language);

    // Back to the values of a fresh run (tests, and a new game in one process).
    static void ResetForNewRun();
};

}  // namespace zp
