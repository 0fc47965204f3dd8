#pragma once

#include <array>
#include <string>

#include "platform/storage/JsonRecord.h"

namespace zp {

// The bot's visit to the weapon screen between two battles, as a player
// would make it with the screen's own buttons: it opens each category it
// may, picks the strongest weapon it owns there, and then upgrades the
// cheapest affordable of the three, again and again, while the coins last.
//
// Focused, it spends on its rifle line only and saves for the next upgrade:
// on the owned rifle that grows strongest at its top level, even while an
// older one still hits harder (it keeps firing the one that hits hardest
// now, and takes the new one into its slot once that one has caught up);
// the handgun and the shotgun only when every owned rifle is at its top.
//
// A purchase that does not go through (the coins stay, as when the save
// cannot be written) is tried once more, then given up for the visit: a
// visit always ends.
class BotShop {
public:
    BotShop() = default;
    explicit BotShop(bool focused) : focused_(focused) {}

    // Starts a new visit.
    void Begin();
    bool Busy() const { return phase_ != Phase::Done; }
    // The next command for the driver, given the state report; empty when
    // the visit is over (the start button is the caller's).
    std::string Next(const OrderedJson& state);

    int upgrades = 0;  // upgrades bought, all visits
    int picks = 0;     // weapons picked into a slot, all visits
    int lastWeapon = 0;  // the weapon and price of the last upgrade bought
    long lastPrice = 0;
    int failedUpgrades = 0;  // upgrades clicked that did not go through, all visits
    int givenUp = 0;         // upgrades given up after failing twice, all visits
    static constexpr int kTriesPerUpgrade = 2;

private:
    enum class Phase { Pick, Upgrade, Repick, Done };
    struct List {
        const char* name;    // as the state report calls it
        const char* button;  // the category button
        bool tried = false;  // its button was pressed this visit
        bool visited = false;
        int weapon = 0;      // the weapon to upgrade: the slot's, or focused the rifle to grow
        long price = -1;     // its upgrade price; -1: none to buy
        int failures = 0;    // purchases of its upgrade that did not go through, this visit
    };
    // The owned rifle with the strongest top level that can still go up; 0 for none.
    static int RifleToGrow(const OrderedJson& shop, long& price);
    std::string PickStep(const OrderedJson& shop);
    std::string UpgradeStep(const OrderedJson& state, const OrderedJson& shop);

    bool focused_ = false;
    Phase phase_ = Phase::Done;
    long coinsBeforeBuy_ = 0;  // the saved coins when the last upgrade was clicked
    std::array<List, 3> lists_{{{"rifles", "UIButtons/fusillade"},
                                {"handguns", "UIButtons/singlePointHigh"},
                                {"shotguns", "UIButtons/meleeAttackGroup"}}};
};

}  // namespace zp
