/*
 * Polls the player once per frame and copies level, ammunition, energy, slots and boosts to the
 * screen. The shown... members hold what was last written, with -1 for nothing yet, so a text is
 * touched only on a change. Hurts are found by comparing hit points with those of the frame
 * before, which starts the timers for the flash and the camera shake.
 */
#include "player/HudReadout.h"

#include <cmath>
#include <string>

#include "data/GameData.h"
#include "data/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/BulletsCountUI.h"
#include "player/Player.h"
#include "player/Weapon.h"

namespace zp {

namespace {
// What a boost costs now: 0 the free first use, 1 a video, 2 running.
const char* PriceText(int price, bool chinese) {
    if (chinese) return price == 2 ? "生效中" : price == 1 ? "视频" : "免费";
    return price == 2 ? "ON" : price == 1 ? "VIDEO" : "FREE";
}

void SetCameraShake(Vector3 offset) {
    if (Camera* camera = Camera::Main()) camera->shakeOffset = offset;
}
}  // namespace

void HudReadout::OnEnable() {
    // Starting from the current hit points keeps a loss from before the screen opened from
    // flashing now.
    lastHp_ = player ? player->HP() : 0;
    flashLeft_ = shakeLeft_ = 0;
    if (hurtFlash) hurtFlash->SetEnabled(false);
    SetCameraShake({});
}

void HudReadout::OnDisable() {
    flashLeft_ = shakeLeft_ = 0;
    // The offset lives on the main camera, so one left behind would keep the picture displaced.
    SetCameraShake({});
}

void HudReadout::Update() {
    if (!player) return;
    ShowLevel();
    ShowWeapon();
    ShowBoosts();
    WatchHurts();
}

void HudReadout::ShowLevel() {
    // A win advances the level at once; the battle behind its dialog is still the one passed.
    if (winDialog && winDialog->activeInHierarchy()) return;
    const int level = LevelManager::Instance->CurLevel();
    // Without a text shownLevel_ stays as it was, so the level is written once a text is there.
    if (level == shownLevel_ || !levelText) return;
    shownLevel_ = level;
    levelText->text = GameData::IsChinese() ? "第" + std::to_string(level) + "关" : "LEVEL " + std::to_string(level);
}

void HudReadout::ShowWeapon() {
    const Weapon* weapon = player->GetCurWeapon();
    const int count = weapon ? weapon->curBulletCount : 0;
    const int total = weapon ? weapon->allBulletCount : 0;
    if (bullets && (count != shownCount_ || total != shownTotal_)) {
        bullets->CurBulltesNumber(count);
        bullets->TotalBulltesCount(total);
        shownCount_ = count;
        shownTotal_ = total;
    }
    if (energyBar) energyBar->fillAmount(weapon ? weapon->EnergyFill() : 0.0f);
    for (std::size_t slot = 0; slot < slotButtons.size(); ++slot) {
        Button* button = slotButtons[slot].Get();
        if (!button) continue;
        const bool filled = slot < player->weapons.size() && player->weapons[slot];
        if (button->gameObject()->activeSelf() != filled) button->gameObject()->SetActive(filled);
    }
}

void HudReadout::ShowBoosts() {
    const bool anyRunning = player->playerBuff && player->BuffTimeLeft() > 0;
    for (Boost& boost : boosts) {
        const bool running = anyRunning && player->playerBuff == boost.buff;
        // Rounded up, so 2.3 seconds left reads 3 and a running boost never reads 0; -1 stands for
        // not running and empties the text.
        const int seconds = running ? static_cast<int>(std::ceil(player->BuffTimeLeft())) : -1;
        if (boost.timeLeft && seconds != boost.shownSeconds) {
            boost.timeLeft->text = seconds >= 0 ? std::to_string(seconds) : std::string();
            boost.shownSeconds = seconds;
        }
        // A boost with no flag to read counts as free.
        const int price = running ? 2 : boost.firstUseSpent && *boost.firstUseSpent ? 1 : 0;
        if (boost.price && price != boost.shownPrice) {
            boost.price->text = PriceText(price, GameData::IsChinese());
            boost.shownPrice = price;
        }
    }
}

void HudReadout::WatchHurts() {
    const int hp = player->HP();
    // Only a drop counts. A new hurt restarts both timers instead of adding to them.
    if (hp < lastHp_) {
        flashLeft_ = kFlashTime;
        shakeLeft_ = kShakeTime;
    }
    lastHp_ = hp;
    const float dt = scene().time().deltaTime;
    if (hurtFlash) {
        const bool on = flashLeft_ > 0;
        if (hurtFlash->enabled() != on) hurtFlash->SetEnabled(on);
        // Drawn before the timer is stepped, so the first frame has the full 0.85; with 0.25 s
        // left it is 0.425.
        if (on) hurtFlash->color.a = 0.85f * flashLeft_ / kFlashTime;
    }
    if (flashLeft_ > 0) flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    if (shakeLeft_ > 0) {
        // Stepped before use, so the last frame has fade 0 and writes a zero offset, which brings
        // the camera back to rest.
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        // A quick dying wobble.
        const float fade = shakeLeft_ / kShakeTime;
        const float phase = shakeLeft_ * 90.0f;
        SetCameraShake(Vector3{std::sin(phase), std::cos(phase * 1.3f), 0.0f} * (kShakeSize * fade));
    }
}

}  // namespace zp
