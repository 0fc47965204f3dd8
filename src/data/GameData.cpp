#include "data/GameData.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "data/SaveChecks.h"
#include "host/AdData.h"
#include "host/AndroidControl.h"
#include "platform/core/Run.h"
#include "platform/storage/SaveStore.h"

namespace zp {

bool GameData::canMove = true;
PlayerInfo GameData::playerInfo;
AllWeaponConfig GameData::allWeaponConfig;
std::vector<std::int32_t> GameData::unLockWeaponIDs;
std::vector<std::int32_t> GameData::newUnLockList;
std::int32_t GameData::lastWeaponID = 0;
std::int32_t GameData::tryWeapon = 0;

namespace {

bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Without a store the game runs from memory alone, and that counts as success; Commit below treats
// it the same way.
template <typename T>
bool Save(const char* key, const T& value) {
    if (SaveStore* store = SaveStore::Instance()) return store->Set(key, value);
    return true;
}

template <typename T>
T Load(const char* key, T fallback, const SaveStore::Check<T>& check) {
    if (SaveStore* store = SaveStore::Instance()) return store->Get(key, std::move(fallback), check);
    return fallback;
}

bool Commit(const SaveStore::Batch& batch) {
    if (SaveStore* store = SaveStore::Instance()) return store->Commit(batch);
    return true;
}

// The first of each id, in order: saves written before the new-weapon list
// was kept free of repeats may hold some.
std::vector<std::int32_t> WithoutRepeats(const std::vector<std::int32_t>& ids) {
    std::vector<std::int32_t> once;
    for (std::int32_t id : ids) {
        if (!Contains(once, id)) once.push_back(id);
    }
    return once;
}

}  // namespace

void GameData::InitGameData() {
    unLockWeaponIDs = WithoutRepeats(
        Load(WeaponList, std::vector<std::int32_t>{}, SaveStore::Check<std::vector<std::int32_t>>(CheckWeaponIds)));
    newUnLockList = WithoutRepeats(Load(NewUnLockWeaponList, std::vector<std::int32_t>{},
                                        SaveStore::Check<std::vector<std::int32_t>>(CheckWeaponIds)));
}

void GameData::AddUnlockWpeaon(std::int32_t id) {
    // The three weapons the game hands out itself never show the new mark.
    const bool handedOut = id == 1001 || id == 1007 || id == 1014;
    // Both lists change together or not at all: a weapon marked new is always unlocked.
    SaveStore::Batch batch;
    // Not again when the unlocked list lost it (a damaged list replaced): a mark once is enough.
    if (!handedOut && !Contains(unLockWeaponIDs, id) && !Contains(newUnLockList, id)) {
        newUnLockList.push_back(id);
        AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDUnlockCount, std::to_string(id));
        batch.Set(NewUnLockWeaponList, newUnLockList);
    }
    if (!Contains(unLockWeaponIDs, id)) {
        unLockWeaponIDs.push_back(id);
        batch.Set(WeaponList, unLockWeaponIDs);
    }
    Commit(batch);
}

// Writes the list even when the id was not in it.
void GameData::RemoveNewUnlockWeapom(std::int32_t id) {
    auto it = std::find(newUnLockList.begin(), newUnLockList.end(), id);
    if (it != newUnLockList.end()) newUnLockList.erase(it);
    Save(NewUnLockWeaponList, newUnLockList);
}

void GameData::SaveUnLockWeaponID() { Save(WeaponList, unLockWeaponIDs); }

// With tryWeapon 1005 still locked, lastWeaponID 1001 and selectRifeID 1005, the copy has
// selectRifeID 1001 while playerInfo keeps 1005. Once the lent weapon is unlocked the record is
// copied as it stands.
PlayerInfo GameData::PlayerInfoToSave() {
    PlayerInfo saved = playerInfo;
    if (tryWeapon == 0 || HaveWeapon(tryWeapon)) return saved;
    for (std::int32_t* slot : {&saved.selectRifeID, &saved.selectScatterID, &saved.selectHandgunID}) {
        if (*slot == tryWeapon) *slot = lastWeaponID;
    }
    return saved;
}

bool GameData::SavePlayerData() { return Save(PlayerString, PlayerInfoToSave()); }

bool GameData::SaveData() {
    // The coins paid and the level bought are one change.
    SaveStore::Batch batch;
    batch.Set(PlayerString, PlayerInfoToSave());
    batch.Set(AllWeaponConfigString, allWeaponConfig);
    return Commit(batch);
}

bool GameData::HaveWeapon(std::int32_t id) { return Contains(unLockWeaponIDs, id); }

// Goes further than PlayerInfoToSave: it changes the record in memory, and replaces whatever
// locked weapon it finds in a slot, not just tryWeapon. A slot holding 0 is empty and stays so.
// Nothing is written here.
void GameData::TryNotSave() {
    for (std::int32_t* slot : {&playerInfo.selectRifeID, &playerInfo.selectScatterID, &playerInfo.selectHandgunID}) {
        if (*slot != 0 && !HaveWeapon(*slot)) *slot = lastWeaponID;
    }
}

void GameData::SetLanguage(std::string language) { Run::Get().language(std::move(language)); }

namespace {

std::string Lower(const std::string& text) {
    std::string lower;
    // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes,
    // hence the cast.
    for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower;
}

// "zh" in "zh", "zh_CN", "zh-TW", "zh_HK.UTF-8", but not in "zha".
bool HasLanguageCode(const std::string& lower, const char* code) {
    const std::size_t n = std::char_traits<char>::length(code);
    // rfind from position 0 is a prefix test. The character after the code must not be a letter,
    // and is read only when the text is longer than the code.
    return lower.rfind(code, 0) == 0 && (lower.size() == n || !std::isalpha(static_cast<unsigned char>(lower[n])));
}

}  // namespace

bool GameData::IsChineseLanguage(const std::string& language) {
    // "zh", "zh_CN", "zh-TW", "zh_HK.UTF-8", "Chinese (Simplified)"...
    const std::string lower = Lower(language);
    return HasLanguageCode(lower, "zh") || lower.rfind("chinese", 0) == 0;
}

bool GameData::IsEnglishLanguage(const std::string& language) {
    // "en", "en_US.UTF-8", "English"; and the C locale, whose messages are English.
    const std::string lower = Lower(language);
    // "C.UTF-8" passes because a dot follows the code; "cs_CZ" does not, since "s" is a letter.
    return HasLanguageCode(lower, "en") || lower.rfind("english", 0) == 0 || HasLanguageCode(lower, "c") ||
           lower == "posix";
}

std::string GameData::SystemLanguage() {
    if (const std::string& language = Run::Get().language(); !language.empty()) return language;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty is passed over: LC_ALL="" with LANG="en_US" gives
        // "en_US".
        if (value && *value) return value;
    }
    return {};
}

bool GameData::IsChinese() { return IsChineseLanguage(SystemLanguage()); }

bool GameData::IsEnglish() { return IsEnglishLanguage(SystemLanguage()); }

// Resets memory only; the store keeps its values, and the run's language is not touched.
void GameData::ResetForNewRun() {
    canMove = true;
    playerInfo = PlayerInfo();
    allWeaponConfig = AllWeaponConfig();
    unLockWeaponIDs.clear();
    newUnLockList.clear();
    lastWeaponID = 0;
    tryWeapon = 0;
}

}  // namespace zp
