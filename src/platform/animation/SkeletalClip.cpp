/*
 * Sample turns seconds into a fraction of the clip's length and evaluates the keys of each bone
 * and of the body there. SampleKeys finds the two keys around that fraction and curves through
 * them, using their outer neighbours for the slope. A loop is treated as an endless row of
 * repeated keys, so indices off either end stay valid. All of it relies on keys rising in time.
 */
#include "platform/animation/SkeletalClip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zp {
namespace {

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

}  // namespace

Vector3 SampleKeys(const std::vector<ClipKey>& keys, float t, bool loop) {
    if (keys.empty()) return Vector3::Zero();
    if (keys.size() == 1) return keys.front().value;
    const int n = static_cast<int>(keys.size());
    if (loop) {
        // Negative times wrap as well: -0.25 becomes 0.75.
        t -= std::floor(t);
    } else {
        if (t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
    }
    // The segment [k, k + 1] that holds t; in a loop the last one runs
    // from the last key round to the first key one period later.
    int k = n - 1;
    // With keys at 0.25 and 0.75, t = 0.1 lies between the last key moved back to -0.25 and the
    // first at 0.25, so u is 0.7.
    if (loop && t < keys.front().time) k = -1;  // from the last key, one period back
    for (int i = 0; k >= 0 && i + 1 < n; ++i) {
        if (t < keys[static_cast<std::size_t>(i + 1)].time) {
            k = i;
            break;
        }
    }
    auto at = [&](int i) -> const ClipKey& {
        if (loop) return keys[static_cast<std::size_t>((i % n + n) % n)];
        return keys[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    auto timeOf = [&](int i) {
        // Index n is the first key one period later and -1 the last key one period earlier; floor
        // gives +1 and -1 for them, where integer division would give 0 for -1.
        const float wraps = loop ? std::floor(static_cast<float>(i) / static_cast<float>(n)) : 0.0f;
        return at(i).time + wraps;
    };
    const float start = timeOf(k), end = timeOf(k + 1);
    // Two keys at the same time leave no span to divide by, so the later value is taken.
    const float u = end > start ? std::clamp((t - start) / (end - start), 0.0f, 1.0f) : 1.0f;
    // A clip that plays once holds still at its ends: the outer points repeat.
    const Vector3 before = (!loop && k == 0) ? at(k).value : at(k - 1).value;
    const Vector3 after = (!loop && k + 1 == n - 1) ? at(k + 1).value : at(k + 2).value;
    return CatmullRom(before, at(k).value, at(k + 1).value, after, u);
}

void SkeletalClip::Sample(float seconds, SkeletonPose& pose) const {
    const float t = length > 0 ? seconds / length : 1.0f;
    for (Quaternion& turn : pose.turns) turn = Quaternion::Identity();
    for (const ClipChannel& channel : turns) {
        // Channels for bones this pose lacks are skipped.
        if (channel.bone < 0 || static_cast<std::size_t>(channel.bone) >= pose.turns.size()) continue;
        pose.turns[static_cast<std::size_t>(channel.bone)] = Quaternion::Euler(SampleKeys(channel.keys, t, loop));
    }
    pose.bodyTurn = bodyTurn.empty() ? Quaternion::Identity() : Quaternion::Euler(SampleKeys(bodyTurn, t, loop));
    pose.bodyOffset = SampleKeys(bodyOffset, t, loop);
}

SkeletalClip& SkeletalClip::Turn(int bone, std::vector<ClipKey> keys) {
    for (ClipChannel& channel : turns) {
        if (channel.bone == bone) {
            channel.keys.insert(channel.keys.end(), keys.begin(), keys.end());
            std::sort(channel.keys.begin(), channel.keys.end(),
                      [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
            return *this;
        }
    }
    // A bone's first keys are stored in the order given, so they must already rise; only a later
    // merge sorts.
    turns.push_back(ClipChannel{bone, std::move(keys)});
    return *this;
}

}  // namespace zp
