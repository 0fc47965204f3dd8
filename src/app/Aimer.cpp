#include "app/Aimer.h"

#include <algorithm>
#include <cmath>

namespace zp {

std::string Aimer::Next(const OrderedJson& state) {
    const OrderedJson& crosshair = state["player"]["crosshair"];
    const float cx = crosshair[0].get<float>(), cy = crosshair[1].get<float>();
    float bestX = 0, bestY = 0, best = 1e30f;
    std::uint32_t bestLife = 0;
    if (avoidLeft_ > 0 && --avoidLeft_ == 0) avoided_ = 0;
    // Bullets do nothing to an invincible zombie: it is a target only when
    // there is no other.
    bool others = false;
    for (const auto& z : state["zombies"]) {
        if (z.value("mode", "") != "invincible" && z["hp"].get<int>() > 0) others = true;
    }
    for (const auto& z : state["zombies"]) {
        if (!z.contains("headScreen") || z["hp"].get<int>() <= 0) continue;
        const std::uint32_t life = z.value("life", 0u);
        if (life != 0 && life == avoided_) continue;
        if (others && z.value("mode", "") == "invincible") continue;
        const float x = z["headScreen"][0].get<float>(), y = z["headScreen"][1].get<float>();
        if (x < 0 || x > 1920 || y < 0 || y > 1080) continue;
        const float d = std::hypot(x - cx, y - cy);
        if (d < best) {
            best = d;
            bestX = x;
            bestY = y;
            bestLife = life;
        }
    }
    if (bestLife != target_ || --errorLooks_ <= 0) {
        errorLooks_ = kRedrawLooks;
        if (skill_.aimError > 0) {
            std::normal_distribution<float> error(0.0f, skill_.aimError);
            // Whole pixels, as the crosshair reports itself.
            errorX_ = std::round(error(random_));
            errorY_ = std::round(error(random_));
        }
    }
    if (bestLife != target_ && bestLife != 0) reactionLeft_ = skill_.reactionLooks;
    const std::uint32_t lastTarget = target_;
    target_ = bestLife;
    if (best < 1e29f) {
        bestX += errorX_;
        bestY += errorY_;
        best = std::hypot(bestX - cx, bestY - cy);
    }
    // Moves that bring the crosshair no nearer: that head is out of reach
    // (not while the bot waits to react: then it does not move at all).
    if (reactionLeft_ == 0 && bestLife != 0 && bestLife == lastTarget && best > 1 && best >= lastDistance_ - 0.5f) {
        if (++stuck_ >= kStuckLooks) {
            avoided_ = bestLife;
            avoidLeft_ = kAvoidLooks;
            stuck_ = 0;
        }
    } else {
        stuck_ = 0;
    }
    lastDistance_ = best;
    if (reactionLeft_ > 0) {
        // Not yet seen: the finger stays up (and the weapon quiet).
        --reactionLeft_;
        return Release();
    }
    if (!fingerDown_) {
        fingerDown_ = true;
        fingerX_ = 960;
        fingerY_ = 540;
        return "down 960 540";
    }
    if (best > 1e29f) return {};  // nothing to aim at: hold still
    // The crosshair moves by the finger's move times the aim sensitivity.
    float gain = 1.0f;
    if (const auto settings = state.find("settings"); settings != state.end()) {
        gain = settings->value("aimSensitivity", 1.0f);
    }
    const float dx = std::clamp((bestX - cx) / gain, -kStep, kStep);
    const float dy = std::clamp((bestY - cy) / gain, -kStep, kStep);
    if (std::fabs(dx) < 1 && std::fabs(dy) < 1) return {};  // on target: the weapon fires
    const float x = fingerX_ + dx, y = fingerY_ + dy;
    if (x < kMargin || x > 1920 - kMargin || y < kMargin || y > 1080 - kMargin) return Release();
    fingerX_ = x;
    fingerY_ = y;
    return "move " + std::to_string(x) + " " + std::to_string(y);
}

std::string Aimer::Release() {
    if (!fingerDown_) return {};
    fingerDown_ = false;
    return "up";
}

}  // namespace zp
