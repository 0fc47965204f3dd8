/*
 * Turns successive state reports into single click commands for one weapon screen visit. Begin
 * resets the per-visit notes, then the caller passes a fresh report to Next after each click has
 * been played, until Next returns an empty line. No call waits for its click to take effect: the
 * next report shows what is open, selected and priced, and the steps work out from it how far they
 * got. What a report cannot tell, such as the phase, a category already tried or a purchase
 * awaiting its outcome, is kept in phase_, lists_ and coinsBeforeBuy_.
 */
#include "app/BotShop.h"

#include <charconv>

#include "shop/WeaponManager.h"

namespace zp {
namespace {

// The panel's price as a number; -1 for "Max" or an empty text.
long Number(const OrderedJson& text) {
    if (!text.is_string()) return -1;
    const std::string digits = text.get<std::string>();
    long value = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must parse: "1200" gives 1200, while "1,200" stops at the comma and gives -1.
    return ec == std::errc{} && end == digits.data() + digits.size() ? value : -1;
}

long Price(const OrderedJson& panel) {
    if (!panel.is_object() || !panel.value("upgradable", false)) return -1;
    return Number(panel["price"]);
}

// The defaults lean towards refusal: an entry without "locked" or "interactable" does not count as
// owned.
bool Owned(const OrderedJson& entry) {
    return !entry.value("locked", true) && entry.value("interactable", false) && !entry.value("try", false);
}

}  // namespace

void BotShop::Begin() {
    phase_ = Phase::Pick;
    for (List& list : lists_) {
        list.tried = list.visited = false;
        list.weapon = 0;
        list.price = -1;
        list.failures = 0;
    }
}

// Phases fall through within one call, so an empty line means the visit is over, not that a step
// had nothing to click.
std::string BotShop::Next(const OrderedJson& state) {
    if (!state.contains("weaponShop")) {
        phase_ = Phase::Done;
        return {};
    }
    const OrderedJson& shop = state["weaponShop"];
    if (phase_ == Phase::Pick) {
        if (std::string line = PickStep(shop); !line.empty()) return line;
        phase_ = Phase::Upgrade;
    }
    if (phase_ == Phase::Upgrade) {
        if (std::string line = UpgradeStep(state, shop); !line.empty()) return line;
        phase_ = Phase::Done;
        if (focused_) {
            // Growing a rifle took it into the slot: the one that hits hardest goes back.
            lists_[0].tried = lists_[0].visited = false;
            // The other two lists are still marked visited, so this pass touches the rifles alone.
            phase_ = Phase::Repick;
        }
    }
    if (phase_ == Phase::Repick) {
        if (std::string line = PickStep(shop); !line.empty()) return line;
        phase_ = Phase::Done;
    }
    return {};
}

// Ranks by attack at the top level, not by today's bar: a rifle at 30 that ends at 120 beats one
// at 50 that ends at 90. Without a candidate it returns 0 and sets price to -1.
int BotShop::RifleToGrow(const OrderedJson& shop, long& price) {
    int grow = 0;
    int strongest = -1;
    price = -1;
    for (const auto& entry : shop["entries"]) {
        const long entryPrice = Number(entry["price"]);
        if (!Owned(entry) || entryPrice < 0) continue;
        const int id = entry["id"].get<int>();
        const int top = WeaponManager::GetMaxWeaponConfig(id).attack;
        if (top > strongest) {
            strongest = top;
            grow = id;
            price = entryPrice;
        }
    }
    return grow;
}

std::string BotShop::PickStep(const OrderedJson& shop) {
    const std::string open = shop.value("open", "none");
    for (List& list : lists_) {
        if (list.visited) continue;
        if (open != list.name) {
            if (list.tried) {
                // The category does not open yet (no weapon of the kind).
                list.visited = true;
                continue;
            }
            list.tried = true;
            return "click " + std::string(list.button);
        }
        // The strongest owned weapon of the list (by its damage bar).
        const OrderedJson* best = nullptr;
        for (const auto& entry : shop["entries"]) {
            if (!Owned(entry)) continue;
            if (!best || entry["bars"].value("attack", 0.0) > (*best)["bars"].value("attack", 0.0)) best = &entry;
        }
        // The list stays unvisited after this click, so the next report comes back here, finds the
        // weapon selected and only then records its price.
        if (best && !best->value("selected", false)) {
            ++picks;
            return "click WeaponSelect/weapon" + std::to_string((*best)["id"].get<int>());
        }
        list.weapon = best ? (*best)["id"].get<int>() : 0;
        list.price = best ? Price(shop["panel"]) : -1;
        if (focused_ && &list == &lists_[0]) list.weapon = RifleToGrow(shop, list.price);
        list.visited = true;
    }
    return {};
}

std::string BotShop::UpgradeStep(const OrderedJson& state, const OrderedJson& shop) {
    const long coins = state["coins"].value("saved", 0L);
    const std::string open = shop.value("open", "none");
    const OrderedJson& panel = shop["panel"];
    for (;;) {
        // A price bought a moment ago is read again from the panel.
        for (List& list : lists_) {
            // -2 marks a purchase whose outcome is unknown; it is settled before anything else is
            // bought.
            if (list.price != -2) continue;
            if (open != list.name) return "click " + std::string(list.button);
            if (panel.value("id", 0) != list.weapon) return "click WeaponSelect/weapon" + std::to_string(list.weapon);
            list.price = Price(panel);
            // With 500 coins before the click, 200 now means it was paid; still 500 means it
            // failed. A first failure keeps the price, so the loop below may click it again.
            if (coins < coinsBeforeBuy_) continue;  // it went through
            ++failedUpgrades;
            --upgrades;  // counted when clicked
            if (++list.failures >= kTriesPerUpgrade) {
                ++givenUp;
                list.price = -1;  // not for this visit
            }
        }
        // The cheapest upgrade the coins pay for: the price must be below them.
        List* cheapest = nullptr;
        List& held = lists_[0];
        if (focused_ && held.weapon != 0 && held.price >= 0) {
            // With the rifle at 800 and 600 coins, the visit buys nothing, even if a handgun
            // upgrade costs 200.
            if (held.price >= coins) return {};  // saving for it
            cheapest = &held;
        }
        for (List& list : lists_) {
            if (cheapest == &held) break;
            if (list.weapon != 0 && list.price >= 0 && list.price < coins && (!cheapest || list.price < cheapest->price)) {
                cheapest = &list;
            }
        }
        if (!cheapest) return {};
        if (open != cheapest->name) return "click " + std::string(cheapest->button);
        if (panel.value("id", 0) != cheapest->weapon) return "click WeaponSelect/weapon" + std::to_string(cheapest->weapon);
        // The noted price was out of date: choose again with the panel's, as another list may now
        // be cheaper.
        if (const long price = Price(panel); price != cheapest->price) {
            cheapest->price = price;
            continue;
        }
        // Counted at the click because Bot::Act compares this counter around Next to report the
        // purchase.
        ++upgrades;
        lastWeapon = cheapest->weapon;
        lastPrice = cheapest->price;
        coinsBeforeBuy_ = coins;
        cheapest->price = -2;  // read again from the panel after the purchase
        return "click WeaponSelect/weaponUpLevel";
    }
}

}  // namespace zp
