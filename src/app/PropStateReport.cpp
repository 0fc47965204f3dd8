/*
 * Adds the coin and prop entries to the state report, read from the game's singletons.
 * AddPropState writes the coins first, then the prop panel through Panel and Button, and last
 * makes one pass over the pool's children with Field. A missing manager leaves its keys out, while
 * the two field lists are written in any case and stay empty without a pool.
 */
#include "app/PropStateReport.h"

#include <cmath>

#include "data/GameData.h"
#include "economy/Coin.h"
#include "economy/CoinManager.h"
#include "economy/CoinText.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "props/CylindricalPile.h"
#include "props/Fence.h"
#include "props/FieldEffect.h"
#include "props/PropButtons.h"
#include "props/PropManager.h"
#include "props/PropTooltip.h"
#include "waves/ObjectPoolManager.h"

namespace zp {
namespace {

// Two decimals are kept: 3.14159 becomes 3.14.
double Rounded(double value) { return std::round(value * 100.0) / 100.0; }

OrderedJson Place(Vector3 v) { return OrderedJson::array({Rounded(v.x), Rounded(v.y), Rounded(v.z)}); }

OrderedJson Button(const PropUI* button) {
    if (!button) return nullptr;
    return {{"count", button->Number()}, {"shown", button->gameObject()->activeInHierarchy()}};
}

// Each button's count and whether it shows; and the drag under way, with
// where its indicator stands.
OrderedJson Panel(const PropTooltip& panel) {
    // Read with the index of panel.Buttons(), so the names must stay in that order and Buttons()
    // may give at most six.
    constexpr const char* kNames[] = {"blackHole", "frozen", "swamp", "barrel", "powerGrid", "fence"};
    OrderedJson out = OrderedJson::object();
    OrderedJson drag = nullptr;
    const auto buttons = panel.Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const char* name = kNames[i];
        const PropUI* button = buttons[i];
        out[name] = Button(button);
        // A set skillObject marks the button being dragged. If several had one, the last would be
        // reported; with none, drag stays null.
        if (button && button->skillObject) {
            drag = {{"prop", name}, {"indicator", Place(button->skillObject->position())}};
            // The fence's preview says whether it may be dropped where it stands.
            if (auto* pile = dynamic_cast<const CylindricalPile*>(button)) {
                drag["blocked"] = pile->fence && pile->fence->FenceType() == FenceType::Disable;
            }
        }
    }
    out["drag"] = std::move(drag);
    return out;
}

// What the pool has handed out and not taken back: its object's active children.
void Field(GameObject& poolObject, OrderedJson& props, OrderedJson& coins) {
    for (std::size_t i = 0; i < poolObject.childCount(); ++i) {
        GameObject* object = poolObject.GetChild(i);
        if (!object->activeInHierarchy()) continue;
        // FieldEffect is asked for first, so an object with both components counts as a prop, and
        // one with neither is passed over.
        if (auto* effect = object->GetComponent<FieldEffect>()) {
            props.push_back({{"kind", effect->Kind()},
                             {"position", Place(object->position())},
                             {"timeLeft", Rounded(effect->TimeLeft())}});
        } else if (auto* coin = object->GetComponent<Coin>()) {
            coins.push_back({{"position", Place(object->position())}, {"flying", coin->flying()}});
        }
    }
}

}  // namespace

void AddPropState(Scene&, OrderedJson& state) {
    OrderedJson coins = OrderedJson::object();
    coins["saved"] = GameData::playerInfo.playerCoins;
    // Without a CoinManager only the saved number is reported.
    if (CoinManager* manager = CoinManager::Instance) {
        coins["shown"] = manager->CoinNumber();
        coins["text"] = manager->coinText ? OrderedJson(manager->coinText->text) : OrderedJson(nullptr);
        coins["shotHead"] = manager->shotHead;
    }
    state["coins"] = std::move(coins);
    UIManager* ui = UIManager::Instance;
    // The panel is reached through UIManager, so if either is missing there is no propPanel key at
    // all.
    if (PropTooltip* panel = ui ? ui->propTooltip.Get() : nullptr) {
        OrderedJson report = Panel(*panel);
        if (PropManager* props = PropManager::Instance) report["dropped"] = props->propsCreated;
        state["propPanel"] = std::move(report);
    }
    OrderedJson props = OrderedJson::array(), flying = OrderedJson::array();
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance) Field(*pools->gameObject(), props, flying);
    state["fieldProps"] = std::move(props);
    state["coinsInFlight"] = std::move(flying);
}

}  // namespace zp
