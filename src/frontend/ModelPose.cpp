/*
 * Poses a blocky figure in code from its animator's state, with no stored animation clips. Set
 * turns the state name and its timing into a few angles and a bob height, and Finish turns those
 * into one body matrix and one rotation per limb. Part then combines the two for a model part,
 * given the limb from LimbOf and the joint it turns about. Set must therefore run before Part
 * whenever the animator has advanced.
 */
#include "frontend/ModelPose.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "platform/animation/Animator.h"

namespace zp {
namespace {

constexpr float kTau = 2.0f * kPi;
constexpr float kArmsReach = 72.0f;  // a zombie walks with its arms held out

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Piecewise-linear keys over 0..1.
float Keys(float t, std::initializer_list<std::pair<float, float>> keys) {
    // Keys must be in ascending order of time. Between two keys the value follows a smoothstep
    // curve, so motion slows near each key; before the first and after the last it holds the end
    // value. For the attack swing at 0.4, u is 0.25 and smooth about 0.156, which takes 150
    // towards 35 as far as about 132.
    const std::pair<float, float>* previous = nullptr;
    for (const auto& key : keys) {
        if (t <= key.first) {
            if (!previous) return key.second;
            const float span = key.first - previous->first;
            const float u = span > 0 ? (t - previous->first) / span : 1.0f;
            const float smooth = u * u * (3.0f - 2.0f * u);
            return Lerp(previous->second, key.second, smooth);
        }
        previous = &key;
    }
    return previous ? previous->second : 0.0f;
}

bool Is(std::string_view state, std::string_view name) { return state == name; }

}  // namespace

ModelPose::Limb ModelPose::LimbOf(std::string_view name) {
    if (name == "Torso") return Limb::Torso;
    if (name == "Head") return Limb::Head;
    if (name == "ArmL") return Limb::ArmL;
    if (name == "ArmR") return Limb::ArmR;
    if (name == "LegL") return Limb::LegL;
    if (name == "LegR") return Limb::LegR;
    // Unknown names move with the body as a whole and have no joint of their own.
    return Limb::Body;
}

void ModelPose::Set(const Animator* animator) {
    // Everything is reset first because each state below sets just what it moves. A state with no
    // branch here keeps this rest pose, arms held out.
    lean_ = roll_ = fall_ = bob_ = 0;
    armL_ = armR_ = kArmsReach;
    spreadL_ = spreadR_ = 4.0f;
    legL_ = legR_ = 0;
    headPitch_ = headRoll_ = 0;
    if (!animator || animator->currentState().empty()) {
        Finish();
        return;
    }
    const std::string_view state = animator->currentState();
    const float phase = animator->phase();
    const float t = animator->timeInState();
    // Capped at 1, so one-shot motions hold their last key once they have played through.
    const float progress = std::min(animator->normalizedTime(), 1.0f);
    const float s = std::sin(kTau * phase);
    const float c = std::cos(kTau * phase);

    if (Is(state, "Idle")) {
        roll_ = 2.5f * s;
        bob_ = 0.01f * std::sin(2.0f * kTau * phase);
        // The offsets 1.0 and 2.2 keep the two arms out of step with each other and with the sway.
        armL_ = kArmsReach - 8.0f + 6.0f * std::sin(kTau * phase + 1.0f);
        armR_ = kArmsReach - 8.0f + 6.0f * std::sin(kTau * phase + 2.2f);
        headRoll_ = -4.0f * s;
        headPitch_ = 6.0f + 3.0f * c;
    } else if (Is(state, "Walk") || Is(state, "Walking")) {
        // Without a "Walk" parameter the full stride is used. A value of 0.5 gives a leg swing of
        // 23 degrees, halfway from 16 to 30.
        const float stride = animator->HasParameter("Walk") ? Clamp01(animator->GetFloat("Walk")) : 1.0f;
        const float step = Lerp(16.0f, 30.0f, stride);
        legL_ = step * s;
        legR_ = -step * s;
        // Each arm swings against the leg on its own side.
        armL_ = kArmsReach - Lerp(4.0f, 10.0f, stride) * s;
        armR_ = kArmsReach + Lerp(4.0f, 10.0f, stride) * s;
        roll_ = Lerp(7.0f, 3.0f, stride) * s;  // a shamble rocks more
        lean_ = Lerp(11.0f, 6.0f, stride);
        // Highest, at +0.02, as the legs pass each other (s = 0), and lowest, at -0.015, at full
        // stride, twice per cycle.
        bob_ = 0.035f * (1.0f - std::fabs(s)) - 0.015f;
        headRoll_ = -Lerp(6.0f, 2.0f, stride) * s;
        headPitch_ = 4.0f * c;
    } else if (Is(state, "Run")) {
        legL_ = 45.0f * s;
        legR_ = -45.0f * s;
        armL_ = 85.0f - 25.0f * s;
        armR_ = 85.0f + 25.0f * s;
        roll_ = 3.0f * s;
        lean_ = 18.0f;
        bob_ = 0.07f * (1.0f - std::fabs(s)) - 0.03f;
    } else if (Is(state, "Attack") || Is(state, "Punching")) {
        // Wind up to 150 by 35% of the state, strike down to 35 by 55%, then return to the
        // held-out pose. "Attack" uses both arms; "Punching" swings the right while the left dips
        // to 50.
        const float swing = Keys(progress, {{0.0f, kArmsReach}, {0.35f, 150.0f}, {0.55f, 35.0f}, {1.0f, kArmsReach}});
        armR_ = swing;
        armL_ = Is(state, "Attack") ? swing : Keys(progress, {{0.0f, kArmsReach}, {0.5f, 50.0f}, {1.0f, kArmsReach}});
        lean_ = Keys(progress, {{0.0f, 4.0f}, {0.35f, -6.0f}, {0.55f, 16.0f}, {1.0f, 4.0f}});
        headPitch_ = lean_ * 0.5f;
    } else if (Is(state, "Scream")) {
        const float rise = Keys(progress, {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}});
        armL_ = armR_ = Lerp(kArmsReach, 110.0f, rise);
        spreadL_ = spreadR_ = Lerp(4.0f, 50.0f, rise);
        headPitch_ = -25.0f * rise;
        lean_ = -8.0f * rise;
        // The tremble runs on time in the state, so its speed does not depend on the state's
        // length, and rise fades it in and out.
        roll_ = 3.0f * rise * std::sin(40.0f * t);
    } else if (Is(state, "Dying") || Is(state, "Death")) {
        const float length = std::max(animator->stateLength(), 0.01f);
        // The fall takes the first 55% of the state and then holds. With length 2 and t = 0.55, f
        // is 0.5 and eased 0.25, so the body has tipped 22 degrees while the limbs are halfway.
        const float f = Clamp01(t / (length * 0.55f));
        const float eased = f * f;  // gathers speed as it falls
        fall_ = 88.0f * eased;
        armL_ = Lerp(kArmsReach, 150.0f, f);
        armR_ = Lerp(kArmsReach, 135.0f, f);
        spreadL_ = spreadR_ = Lerp(4.0f, 30.0f, f);
        legL_ = 12.0f * f;
        legR_ = -6.0f * f;
        headPitch_ = -20.0f * f;
        bob_ = -0.06f * eased;
    }
    Finish();
}

void ModelPose::Finish() {
    // The rightmost turn applies first: fall, then lean, then roll. The fall is negated, so it
    // tips the body the opposite way to a positive lean.
    const Quaternion tilt = Quaternion::AngleAxis(roll_, Vector3::Forward()) *
                            Quaternion::AngleAxis(lean_, Vector3::Right()) *
                            Quaternion::AngleAxis(-fall_, Vector3::Right());
    // A fall turns about the heels, a sway about the feet.
    const Vector3 pivot{0.0f, 0.0f, fall_ > 0 ? -0.12f : 0.0f};
    // The bob is applied last, so it stays vertical however far the body is tilted.
    body_ = Mat4::Translation({0.0f, bob_, 0.0f}).Affine(Mat4::RotationAbout(pivot, tilt));
    // Each limb's turn about its joint, once for all the model's parts.
    auto turn = [this](Limb limb) -> Quaternion& { return turns_[static_cast<std::size_t>(limb)]; };
    // Arms pitch first and then spread sideways, with opposite signs so that left and right mirror
    // each other.
    turn(Limb::ArmL) =
        Quaternion::AngleAxis(-spreadL_, Vector3::Forward()) * Quaternion::AngleAxis(-armL_, Vector3::Right());
    turn(Limb::ArmR) =
        Quaternion::AngleAxis(spreadR_, Vector3::Forward()) * Quaternion::AngleAxis(-armR_, Vector3::Right());
    turn(Limb::LegL) = Quaternion::AngleAxis(-legL_, Vector3::Right());
    turn(Limb::LegR) = Quaternion::AngleAxis(-legR_, Vector3::Right());
    turn(Limb::Head) =
        Quaternion::AngleAxis(headRoll_, Vector3::Forward()) * Quaternion::AngleAxis(headPitch_, Vector3::Right());
}

Mat4 ModelPose::Part(Limb limb, Vector3 joint) const {
    // Body and Torso have no entry set in turns_, so they must return before the lookup.
    if (limb == Limb::Body || limb == Limb::Torso) return body_;
    // The limb turns about its joint in the untilted model, then the body matrix carries it along,
    // so limbs stay attached in a lean or a fall.
    return body_.Affine(Mat4::RotationAbout(joint, turns_[static_cast<std::size_t>(limb)]));
}

}  // namespace zp
