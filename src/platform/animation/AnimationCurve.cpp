/*
 * Evaluates a value over time from keys joined by cubic Hermite segments. Evaluation relies on
 * keys_ being in time order: the constructors sort, AddKey inserts in place, and removing a key or
 * changing tangents leaves the order alone. Tangents are stored per key and are not refreshed by
 * AddKey or RemoveKey, so SetTangents has to run again after an edit if they should follow the new
 * neighbours.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zp {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below; a single key makes the curve v1 everywhere.
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe{t0, value, 0, 0}, Keyframe{t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::FromPoints(std::initializer_list<Keyframe> points, TangentMode mode) {
    AnimationCurve curve(points);
    curve.SetTangents(mode);
    return curve;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN falls through the comparisons below; treat it as the start.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // First key strictly after `time`; the segment starts one before it.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // The two early returns leave `time` strictly between the first and last key, so `next` is
    // neither begin() nor end(). Among keys with equal times, `a` is the last one, which keeps
    // span above zero.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs 0..1, hence the factor span. EaseInOut(0, 0, 1, 10) at
    // 0.25 has only the h01 term: 0.15625 * 10 = 1.5625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        // Inserting may move the storage, so the iterator is taken anew before the index is
        // computed from it.
        at = keys_.insert(at, key);
    }
    return static_cast<int>(at - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SetTangents(TangentMode mode) {
    if (mode == TangentMode::Free) return;
    const std::size_t n = keys_.size();
    auto slope = [this](std::size_t i, std::size_t j) {
        const float dt = keys_[j].time - keys_[i].time;
        // Keys that share a time have no slope between them; they count as flat.
        return dt != 0.0f ? (keys_[j].value - keys_[i].value) / dt : 0.0f;
    };
    for (std::size_t i = 0; i < n; ++i) {
        Keyframe& k = keys_[i];
        if (mode == TangentMode::Linear) {
            // An end key has one neighbour and uses that segment's slope on both sides. Keys (0,
            // 0), (1, 2), (3, 2) get in/out slopes 2/2, 2/0 and 0/0.
            k.inTangent = i > 0 ? slope(i - 1, i) : (n > 1 ? slope(0, 1) : 0.0f);
            k.outTangent = i + 1 < n ? slope(i, i + 1) : k.inTangent;
        } else {
            // Inner keys take the slope through their neighbours; the ends stay
            // flat so the curve settles into its first and last values.
            const float t = (i > 0 && i + 1 < n) ? slope(i - 1, i + 1) : 0.0f;
            k.inTangent = t;
            k.outTangent = t;
        }
    }
}

void AnimationCurve::Sort() {
    // Stable, so keys given with the same time keep their order and the last of them starts the
    // following segment.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace zp
