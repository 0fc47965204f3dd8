#pragma once

#include <cstdint>
#include <vector>

#include "data/TryWeaponRelevance.h"
#include "data/WeaponConfig.h"
#include "data/WeaponLevelConfig.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

class DynamicGetImage;
class Player;

// The weapon catalogue: leveled weapon records, the player armed from the
// three chosen slots at battle start (a weapon lent for a try-out
// included), the pool of locked weapons the result dialogs offer, and the
// pictures of the three slot buttons. It does not publish itself: start-up does.
class WeaponManager : public SceneSingleton<WeaponManager, Publication::ByOthers> {
public:
    static constexpr std::int32_t kRotaryGunID = 2001;

    Ref<zp::Player> player;  // the player to arm; the scene's when not set
    // The player's slots at battle start, copied from the saved record.
    std::int32_t handgunID = 0, rifleID = 0, scaterID = 0;
    // Locked weapons, one entry per upgrade-level row of each: the offers.
    std::vector<std::int32_t> notUnlockWeaponID;
    Ref<DynamicGetImage> scatter, handgun, rifle;  // the slot buttons

    static const AllWeaponLevelConfig& allWeaponLevelConfig();
    static const AllTryWeaponRelevance& allweaponRelevance();
    // The weapon table of the resources, not the saved copy.
    static const zp::AllWeaponConfig& AllWeaponConfig();

    // A copy of the last saved row with that id, or a blank record (id 0,
    // no kind) when there is none. The upgrade price is not copied.
    static WeaponConfig GetWeaponConfig(int id);
    // The saved row overlaid with the level row at its current upgrade level.
    static WeaponConfig GetLevelWeaponInfo(int id);
    static const TryWeaponRelevance* GetTryWeaponRelevance(int id);
    // The weapon as lent for a try-out: at the relation's level. Without a
    // relation, the weapon at its saved level.
    static WeaponConfig GetMaxWeaponConfig(const TryWeaponRelevance* relevance);
    static WeaponConfig GetMaxWeaponConfig(int id);
    // Null for id 0, otherwise the saved row's kind.
    static WeaponType GetWeaponType(int id);
    // The slot a weapon kind goes into: the knock-back gun is a long gun and
    // takes the rifle slot; kinds without a slot come back unchanged.
    static WeaponType SlotKind(WeaponType weaponType);
    // The player record's slot for a kind, or nullptr for a kind without one.
    static std::int32_t* SlotOf(WeaponType weaponType);

    // Puts `id` into the player record's slot of that kind and shows it on
    // the slot button; other kinds are ignored. The caller saves.
    void UnlockWeapon(WeaponType weaponType, int id);

    // Right before a battle: arms the player, draws the slot buttons,
    // rebuilds the offer pool.
    void InitWeapon();
    void InitWeaponID();
    void InitPlyerWeapon();
    void InitPlyerWeaponButtonImage();
    void ShowScatterImage();
    void ShowHangunImage();
    void ShowRifleImage();
    void InitNotUnlockWeponList();
    // A random entry of the offer pool, or -1 when it is empty.
    std::int32_t GetRandNotUnlockWeaponID() const;
    // The next weapon of the held weapon's try-out line (0: none).
    std::int32_t GetNextWeaponID() const;

private:
    zp::Player* ArmedPlayer() const;
    static void ShowSlot(const Ref<DynamicGetImage>& button, int id);
};

}  // namespace zp
