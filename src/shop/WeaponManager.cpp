/*
 * Looks up weapon figures and arms the player for a battle. A lookup copies the saved row and
 * overlays it with a level row, at the saved level for an owned weapon or at the try-out level for
 * a lent one. InitWeapon runs the preparation in order: the saved slots are copied into handgunID,
 * rifleID and scaterID, the player is armed from those copies, the slot buttons are drawn from
 * them, and the list of weapons not owned is rebuilt.
 */
#include "shop/WeaponManager.h"

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "player/Player.h"
#include "player/Weapon.h"
#include "shop/DynamicGetImage.h"

namespace zp {

const AllWeaponLevelConfig& WeaponManager::allWeaponLevelConfig() { return ResourceManager::GetAllWeaponLevelConfig(); }

const AllTryWeaponRelevance& WeaponManager::allweaponRelevance() { return ResourceManager::GetAllTryWeaponRelevance(); }

const zp::AllWeaponConfig& WeaponManager::AllWeaponConfig() { return ResourceManager::GetAllWeaponConfig(); }

// Among rows with the same id the last one wins. The result is a copy, so callers may change it
// without touching the save.
WeaponConfig WeaponManager::GetWeaponConfig(int id) {
    const WeaponConfig* last = nullptr;
    for (const WeaponConfig& row : GameData::allWeaponConfig.weaponConfigs) {
        if (row.id == id) last = &row;
    }
    WeaponConfig copy;
    if (!last) return copy;
    copy = *last;
    // The price belongs to a level, not to the weapon: only a leveled copy has one.
    copy.upLevelCoins = 0;
    return copy;
}

WeaponConfig WeaponManager::GetLevelWeaponInfo(int id) {
    WeaponConfig config = GetWeaponConfig(id);
    // Without a level row the copy keeps the figures of the saved row and a price of 0.
    if (const WeaponLevelConfig* level = allWeaponLevelConfig().GetWeaponLevelConfig(id, config.powerLevel)) {
        config.attack = level->hurt;
        config.bulletCount = level->bulletTotal;
        config.reloadButtletTime = level->replaceBulletClipTime;
        config.upLevelCoins = level->consumptionCoins;
    }
    return config;
}

const TryWeaponRelevance* WeaponManager::GetTryWeaponRelevance(int id) {
    return allweaponRelevance().GetWeaponRelevance(id);
}

WeaponConfig WeaponManager::GetMaxWeaponConfig(const TryWeaponRelevance* relevance) {
    if (!relevance) return WeaponConfig{};
    WeaponConfig config = GetWeaponConfig(relevance->id);
    // The level is raised in the copy only, so the save keeps the weapon's own level. If the level
    // table has no row for it, the level still reads maxLevel while the figures stay those of the
    // saved row.
    config.powerLevel = relevance->maxLevel;
    if (const WeaponLevelConfig* level = allWeaponLevelConfig().GetWeaponLevelConfig(relevance->id, relevance->maxLevel)) {
        config.attack = level->hurt;
        config.bulletCount = level->bulletTotal;
        config.reloadButtletTime = level->replaceBulletClipTime;
        config.upLevelCoins = level->consumptionCoins;
    }
    config.weaponType = GetWeaponType(relevance->id);
    return config;
}

WeaponConfig WeaponManager::GetMaxWeaponConfig(int id) {
    const TryWeaponRelevance* relevance = GetTryWeaponRelevance(id);
    // A weapon the relation table forgot is lent as it stands in the save.
    return relevance ? GetMaxWeaponConfig(relevance) : GetLevelWeaponInfo(id);
}

WeaponType WeaponManager::GetWeaponType(int id) {
    // Id 0 stands for an empty slot and has no kind.
    if (id == 0) return WeaponType::Null;
    return GetWeaponConfig(id).weaponType;
}

// Weapons of kind repel share the rifle slot. Code that chooses a slot or its button must go
// through this mapping first, or those weapons find none.
WeaponType WeaponManager::SlotKind(WeaponType weaponType) {
    return weaponType == WeaponType::repel ? WeaponType::Shoots : weaponType;
}

// Points into the player record itself, so writing through it changes the choice at once, though
// not the save. Kinds without a slot give nullptr, which callers must test.
std::int32_t* WeaponManager::SlotOf(WeaponType weaponType) {
    switch (SlotKind(weaponType)) {
        case WeaponType::Shoots: return &GameData::playerInfo.selectRifeID;
        case WeaponType::HighHurt: return &GameData::playerInfo.selectHandgunID;
        case WeaponType::MeleeAttackGroup: return &GameData::playerInfo.selectScatterID;
        default: return nullptr;
    }
}

void WeaponManager::UnlockWeapon(WeaponType weaponType, int id) {
    std::int32_t* slot = SlotOf(weaponType);
    // A kind without a slot changes neither record nor button. For the others handgunID, rifleID
    // and scaterID keep their values until InitWeaponID copies the record again.
    if (!slot) return;
    *slot = id;
    switch (SlotKind(weaponType)) {
        case WeaponType::Shoots: if (rifle) rifle->SetImage(id); break;
        case WeaponType::HighHurt: if (handgun) handgun->SetImage(id); break;
        case WeaponType::MeleeAttackGroup: if (scatter) scatter->SetImage(id); break;
        default: break;
    }
}

void WeaponManager::InitWeapon() {
    InitPlyerWeapon();
    // Must follow InitPlyerWeapon, which refreshes the three copied ids that the buttons are drawn
    // from.
    InitPlyerWeaponButtonImage();
    InitNotUnlockWeponList();
}

void WeaponManager::InitWeaponID() {
    handgunID = GameData::playerInfo.selectHandgunID;
    rifleID = GameData::playerInfo.selectRifeID;
    scaterID = GameData::playerInfo.selectScatterID;
}

// Takes the assigned player, then the published one, then searches the scene. The result can still
// be null, and callers go on without a player.
Player* WeaponManager::ArmedPlayer() const {
    if (player) return player.Get();
    // The player publishes itself on its first battle, which begins right after this.
    return Player::Instance ? Player::Instance : const_cast<WeaponManager*>(this)->scene().FindObjectOfType<Player>();
}

void WeaponManager::InitPlyerWeapon() {
    InitWeaponID();
    Player* armed = ArmedPlayer();
    if (armed) {
        armed->ClearWeapon();
        // All four ids are added before the first InitWeapon call; an empty slot passes 0.
        for (int id : {rifleID, handgunID, scaterID, kRotaryGunID}) armed->AddWeapon(id);
        // The rotary gun of the boost has no saved level of its own: its
        // table row. First: a lent rotary gun shares its model and keeps
        // the level it was lent at.
        armed->InitWeapon(GetLevelWeaponInfo(kRotaryGunID));
    }
    // The two arrays are paired by index, so their order must stay the same. The ids are the
    // copies, which still name a lent weapon after its record has been put back.
    std::int32_t* records[] = {&GameData::playerInfo.selectHandgunID, &GameData::playerInfo.selectRifeID,
                               &GameData::playerInfo.selectScatterID};
    const std::int32_t ids[] = {handgunID, rifleID, scaterID};
    for (int i = 0; i < 3; ++i) {
        const std::int32_t id = ids[i];
        // A weapon that sits in a slot without being owned is a lent one. Suppose the rifle slot
        // held 5 and 9 is lent: the player gets 9 at its try-out level, selectRifeID returns to 5,
        // and rifleID stays 9 for the slot button. The record is put back even when there is no
        // player.
        if (id != 0 && !GameData::HaveWeapon(id)) {
            // The weapon lent for a try-out serves this battle only: the slot
            // goes back to what it held before.
            if (armed) armed->InitWeapon(GetMaxWeaponConfig(id));
            *records[i] = GameData::lastWeaponID;
        } else if (armed) {
            armed->InitWeapon(GetLevelWeaponInfo(id));
        }
    }
    // The loan is used up. Left set, it would make the weapon screen put the lent weapon into its
    // slot again.
    GameData::tryWeapon = 0;
}

void WeaponManager::ShowSlot(const Ref<DynamicGetImage>& button, int id) {
    if (!button) return;
    if (id == 0) {
        button->ShowLock(0);
    } else if (GameData::HaveWeapon(id)) {
        button->ShowNormal(id);
    } else {
        button->ShowTryWeapon(id);
    }
}

void WeaponManager::InitPlyerWeaponButtonImage() {
    ShowScatterImage();
    ShowHangunImage();
    ShowRifleImage();
}

void WeaponManager::ShowScatterImage() { ShowSlot(scatter, scaterID); }
void WeaponManager::ShowHangunImage() { ShowSlot(handgun, handgunID); }
void WeaponManager::ShowRifleImage() { ShowSlot(rifle, rifleID); }

void WeaponManager::InitNotUnlockWeponList() {
    // The level table has one row per level, so a weapon with three rows is entered three times
    // and is three times as likely to be drawn as one with a single row.
    notUnlockWeaponID.clear();
    for (const WeaponLevelConfig& row : allWeaponLevelConfig().weaponLevelConfigs) {
        if (!GameData::HaveWeapon(row.id)) notUnlockWeaponID.push_back(row.id);
    }
}

std::int32_t WeaponManager::GetRandNotUnlockWeaponID() const {
    // Returns -1 when the list is empty. The draw uses the list as InitNotUnlockWeponList last
    // built it.
    if (notUnlockWeaponID.empty()) return -1;
    return notUnlockWeaponID[static_cast<std::size_t>(Random::Range(0, static_cast<int>(notUnlockWeaponID.size())))];
}

// Follows the held weapon to its row in the relation table and on to nextID. A missing player,
// weapon or row gives 0, meaning no next weapon.
std::int32_t WeaponManager::GetNextWeaponID() const {
    Player* armed = ArmedPlayer();
    Weapon* held = armed ? armed->GetCurWeapon() : nullptr;
    const TryWeaponRelevance* relevance = held ? GetTryWeaponRelevance(held->id) : nullptr;
    return relevance ? relevance->nextID : 0;
}

}  // namespace zp
