#pragma once

#include <array>
#include <string_view>

#include "frontend/Mat4.h"

namespace zp {

class Animator;

// How a model built from parts moves with its animator. The animator only
// keeps states and times; the pose is made here from the parts' names
// (Torso, Head, ArmL, ArmR, LegL, LegR; anything else rides on the body, or
// on the head when it sits above the head's middle) and the current state:
// a sway in Idle, a walk cycle in Walk and Walking whose stride the "Walk"
// float blends from a shamble to a full step, a run, an arm swing in Attack
// and Punching, raised arms in Scream, a fall backwards in Dying and Death.
// Unknown states hold the rest pose. Model space: y up, the model faces +z.
class ModelPose {
public:
    enum class Limb { Body, Torso, Head, ArmL, ArmR, LegL, LegR };

    static Limb LimbOf(std::string_view partName);

    // The pose of this moment; nullptr gives the rest pose.
    void Set(const Animator* animator);

    // Model-space transform of the whole body (parts that are no limb).
    const Mat4& Body() const { return body_; }
    // Model-space transform of a limb turning about `joint` (the shoulder or
    // hip at the top of an arm or leg, the neck under the head), body included.
    Mat4 Part(Limb limb, Vector3 joint) const;

    // The pose angles, degrees, for tests and tools.
    float armSwing(bool left) const { return left ? armL_ : armR_; }
    float legSwing(bool left) const { return left ? legL_ : legR_; }
    float fall() const { return fall_; }
    float lean() const { return lean_; }

private:
    void Finish();

    float lean_ = 0;   // forward tilt of the body about the feet
    float roll_ = 0;   // sideways rock
    float fall_ = 0;   // backwards fall about the heels
    float bob_ = 0;    // up and down, metres
    float armL_ = 0, armR_ = 0;        // forward swing of the arms
    float spreadL_ = 0, spreadR_ = 0;  // outward swing of the arms
    float legL_ = 0, legR_ = 0;        // forward swing of the legs
    float headPitch_ = 0;              // forward nod
    float headRoll_ = 0;
    Mat4 body_;
    std::array<Quaternion, 7> turns_{};  // by Limb
};

}  // namespace zp
