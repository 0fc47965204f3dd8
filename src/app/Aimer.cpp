#include "app/Aimer.h"

#include <algorithm>
#include <cmath>

namespace zp {

std::string Aimer::Next(const OrderedJson& state) {
    AimView::FromReport(state, read_);
    return Next(read_);
}

std::string Aimer::Next(const AimView& view) {
    const float cx = view.crossX, cy = view.crossY;
    float bestX = 0, bestY = 0, best = 1e30f;
    std::uint32_t bestLife = 0;
    if (avoidLeft_ > 0 && --avoidLeft_ == 0) avoided_ = 0;
    // Bullets do nothing to an invincible zombie: it is a target only when
    // there is no other.
    bool others = false;
    for (const AimView::Target& z : view.targets) {
        if (!z.invincible && z.alive) others = true;
    }
    for (const AimView::Target& z : view.targets) {
        if (!z.onScreen || !z.alive) continue;
        if (z.life != 0 && z.life == avoided_) continue;
        if (others && z.invincible) continue;
        const float x = z.x, y = z.y;
        if (x < 0 || x > 1920 || y < 0 || y > 1080) continue;
        const float d = std::hypot(x - cx, y - cy);
        if (d < best) {
            best = d;
            bestX = x;
            bestY = y;
            bestLife = z.life;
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
    const float gain = view.gain;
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
