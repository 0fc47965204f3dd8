#pragma once

#include <initializer_list>
#include <limits>
#include <vector>

namespace zp {

// One key of a curve. Tangents are slopes (value per second); an infinite
// out tangent holds the key's value until the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr bool operator==(const Keyframe&) const = default;
};

enum class TangentMode {
    Free,    // tangents as given
    Linear,  // straight lines between keys
    Smooth,  // each key's slope from its neighbours (flat at the ends)
};

// A value over time, made of Hermite segments between keys (a throw's height
// factor, a fade). Evaluate clamps to the first and last keys outside their
// range; an empty curve is 0 everywhere.
class AnimationCurve {
public:
    static constexpr float kStepped = std::numeric_limits<float>::infinity();

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S curve from (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Keys through the given (time, value) points with tangents chosen by `mode`.
    static AnimationCurve FromPoints(std::initializer_list<Keyframe> points, TangentMode mode);

    float Evaluate(float time) const;

    // Keeps the keys ordered by time; a key at an existing time replaces it.
    // Returns the key's index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    void RemoveKey(int index);
    // Recomputes the tangents of every key.
    void SetTangents(TangentMode mode);

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    float duration() const { return endTime() - startTime(); }

private:
    void Sort();

    std::vector<Keyframe> keys_;
};

}  // namespace zp
