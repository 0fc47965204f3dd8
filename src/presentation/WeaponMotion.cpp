#include "presentation/WeaponMotion.h"

#include <algorithm>

namespace zp {
namespace {

float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

// Lowered for the refill, still in sight: dropped a little, drawn back,
// the muzzle a little down, turned on its side.
constexpr Vector3 kDipOffset{-0.02f, -0.05f, -0.03f};
constexpr float kDipPitch = -4.0f;
constexpr float kDipRoll = 35.0f;
// Out of sight below, before it is raised.
constexpr Vector3 kRaiseOffset{0.0f, -0.28f, -0.08f};
constexpr float kRaisePitch = -35.0f;

}  // namespace

Quaternion HeldPose::Turn() const {
    if (pitchUp == 0.0f && roll == 0.0f) return Quaternion::Identity();
    // A turn about x tips +z down; the muzzle's up is the negative turn.
    return Quaternion::Euler({-pitchUp, 0.0f, roll});
}

HeldPose HeldPose::operator+(const HeldPose& other) const {
    return {offset + other.offset, pitchUp + other.pitchUp, roll + other.roll};
}

float KickLeft(float since, float seconds) {
    if (seconds <= 0.0f) return 0.0f;
    const float t = std::clamp(since / seconds, 0.0f, 1.0f);
    return (1.0f - t) * (1.0f - t);
}

HeldPose Kick(const KickShape& shape, float since) {
    const float k = KickLeft(since, shape.seconds);
    if (k == 0.0f) return {};
    return {{0.0f, shape.up * k, -shape.back * k}, shape.pitchUp * k, 0.0f};
}

float DipToward(float dip, bool dry, float dt, float seconds) {
    if (seconds <= 0.0f) return dry ? 1.0f : 0.0f;
    const float step = dt / seconds;
    return std::clamp(dry ? dip + step : dip - step, 0.0f, 1.0f);
}

HeldPose Dipped(float dip) {
    if (dip <= 0.0f) return {};
    const float e = Ease(std::min(dip, 1.0f));
    return {kDipOffset * e, kDipPitch * e, kDipRoll * e};
}

HeldPose Raising(float since, float seconds) {
    if (seconds <= 0.0f || since >= seconds) return {};
    const float left = 1.0f - Ease(std::clamp(since / seconds, 0.0f, 1.0f));
    if (left <= 0.0f) return {};
    return {kRaiseOffset * left, kRaisePitch * left, 0.0f};
}

}  // namespace zp
