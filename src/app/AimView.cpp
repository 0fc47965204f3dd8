/*
 * Fills the AimView that Aimer::Next decides on, either by parsing a JSON state report or by
 * reading the live singletons for player, waves and camera. Both paths write into the caller's
 * view and clear its targets before refilling them, so one view can serve look after look and
 * reuse its list's storage.
 */
#include "app/AimView.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "app/ZombieKindReport.h"
#include "data/GameSettings.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/ScreenProjection.h"
#include "player/Player.h"
#include "waves/MonsterManager.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieZones.h"

namespace zp {

void AimView::FromReport(const OrderedJson& state, AimView& view) {
    const OrderedJson& crosshair = state["player"]["crosshair"];
    view.crossX = crosshair[0].get<float>();
    view.crossY = crosshair[1].get<float>();
    view.gain = 1.0f;
    // Settings are optional in a report; without them the gain stays 1, so Aimer's division by it
    // leaves distances unchanged.
    if (const auto settings = state.find("settings"); settings != state.end()) {
        view.gain = settings->value("aimSensitivity", 1.0f);
    }
    view.targets.clear();
    for (const auto& z : state["zombies"]) {
        Target& t = view.targets.emplace_back();
        t.alive = z["hp"].get<int>() > 0;
        t.invincible = z.value("mode", "") == "invincible";
        t.life = z.value("life", 0u);
        // A target without a head position is still listed: Aimer counts it when deciding whether
        // an invincible zombie may be aimed at.
        if (const auto head = z.find("headScreen"); head != z.end()) {
            t.onScreen = true;
            t.x = (*head)[0].get<float>();
            t.y = (*head)[1].get<float>();
        }
    }
}

bool AimView::FromScene(Scene&, AimView& view) {
    const UIManager* ui = UIManager::Instance;
    auto open = [](const Ref<GameObject>& dialog) { return dialog && dialog->activeInHierarchy(); };
    // Returns before the view is touched, so on false it still holds the previous look's figures.
    if (ui && (open(ui->winDialog) || open(ui->loserDialog))) return false;
    // Rounded as the state report rounds them, so that both views aim alike.
    if (const Player* player = Player::Instance) {
        const Vector2 sight = player->AimScreenPoint();
        view.crossX = std::round(sight.x);
        view.crossY = std::round(sight.y);
    }
    // Two decimals, worked out in double: 1.237 becomes 123.7, then 124, then 1.24.
    view.gain = static_cast<float>(std::round(static_cast<double>(Settings::Current().aimSensitivity) * 100.0) / 100.0);
    view.targets.clear();
    const MonsterManager* waves = MonsterManager::Instance;
    if (!waves) return true;
    const Camera* camera = Camera::Main();
    const auto projection = camera ? std::optional(ScreenProjection::Of(*camera)) : std::nullopt;
    auto add = [&](const Zombie& zombie) {
        Target& t = view.targets.emplace_back();
        t.alive = zombie.CurHP() > 0;
        t.invincible = std::string_view(ZombieMode(zombie)) == "invincible";
        t.life = zombie.Life();
        if (projection && zombie.zombieHead) {
            const Vector3 head = projection->WorldToScreenPoint(zombie.zombieHead->gameObject()->position());
            // Means only that a position was computed; it may lie outside the screen, and Aimer
            // does the bounds check.
            t.onScreen = true;
            t.x = std::round(head.x);
            t.y = std::round(head.y);
        }
    };
    // Order settles ties: Aimer takes a later target only when it is strictly nearer.
    for (const Zombie* zombie : waves->zombies) add(*zombie);
    for (const Zombie* zombie : waves->tempZombies) add(*zombie);
    return true;
}

}  // namespace zp
