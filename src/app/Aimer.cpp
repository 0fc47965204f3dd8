#include "app/Aimer.h"

#include <algorithm>
#include <cmath>

namespace zp {

std::string Aimer::Next(const OrderedJson& state) {
    const OrderedJson& crosshair = state["player"]["crosshair"];
    const float cx = crosshair[0].get<float>(), cy = crosshair[1].get<float>();
    float bestX = 0, bestY = 0, best = 1e30f;
    for (const auto& z : state["zombies"]) {
        if (!z.contains("headScreen") || z["hp"].get<int>() <= 0) continue;
        const float x = z["headScreen"][0].get<float>(), y = z["headScreen"][1].get<float>();
        if (x < 0 || x > 1920 || y < 0 || y > 1080) continue;
        const float d = std::hypot(x - cx, y - cy);
        if (d < best) {
            best = d;
            bestX = x;
            bestY = y;
        }
    }
    if (!fingerDown_) {
        fingerDown_ = true;
        fingerX_ = 960;
        fingerY_ = 540;
        return "down 960 540";
    }
    if (best > 1e29f) return {};  // nothing to aim at: hold still
    const float dx = std::clamp(bestX - cx, -kStep, kStep);
    const float dy = std::clamp(bestY - cy, -kStep, kStep);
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
