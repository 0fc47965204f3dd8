/*
 * Measures the synthesised clips: loudness as root mean square, pitch as sign changes a second,
 * and join quality as the step between neighbouring samples. Make builds a new clip on each call,
 * while Shared hands out a kept one, and both must hold the same samples. The tests that walk
 * AllSounds hold a newly added sound to the same limits on range, length and difference from the
 * rest. The remaining tests pin single sounds by comparing windows of one clip, or the lengths of
 * several, so they depend on ratios more than on absolute pitches.
 */
#include "scene/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"

namespace zp {
namespace {

using Sound = SoundSynth::Sound;

// The casts need the enumerators to run from 0 to kSoundCount - 1 without gaps.
std::vector<Sound> AllSounds() {
    std::vector<Sound> all;
    for (int i = 0; i < SoundSynth::kSoundCount; ++i) all.push_back(static_cast<Sound>(i));
    return all;
}

// Covers the half-open range from..to, and the caller keeps `to` within the vector. An empty range
// gives 0. The samples 0.3 and -0.4 give sqrt((0.09 + 0.16) / 2), about 0.35.
double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Sign changes a second between two times: rises with pitch.
double Crossings(const AudioClip& clip, double from, double to) {
    const auto& s = clip.samples();
    const auto a = static_cast<std::size_t>(from * clip.sampleRate());
    // Only the end index is clamped to the clip. The division below still uses the whole time
    // span, so a window has to lie inside the clip for a true rate.
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * clip.sampleRate()));
    int count = 0;
    // Starts one past `a` because each step looks back a sample. Zero counts as positive, so
    // touching zero from above is no crossing. A plain 440 Hz tone crosses twice a cycle and gives
    // about 880.
    for (std::size_t i = a + 1; i < b; ++i) count += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    return count / (to - from);
}

TEST(AudioSynth, EverySoundIsAudibleWithinRangeAndShort) {
    for (Sound sound : AllSounds()) {
        AudioClipPtr clip = SoundSynth::Make(sound);
        ASSERT_TRUE(clip) << SoundSynth::Name(sound);
        const auto& s = clip->samples();
        EXPECT_EQ(clip->name(), SoundSynth::Name(sound));
        EXPECT_EQ(clip->sampleRate(), SoundSynth::kSampleRate);
        // An ASSERT, so a broken clip stops at its first bad sample instead of reporting
        // thousands.
        for (float v : s) ASSERT_TRUE(std::isfinite(v) && v >= -1.0f && v <= 1.0f) << clip->name();
        EXPECT_GT(Rms(s, 0, s.size()), 0.02) << clip->name();

        const bool jingle = sound == Sound::PassJingle || sound == Sound::FailureJingle;
        // The loop may last 4 s, the two jingles 1.5 s and other sounds 0.6 s.
        const double longest = sound == Sound::BattleLoop ? 4.0 : jingle ? 1.5 : 0.6;
        EXPECT_LE(clip->length(), longest + 1e-9) << clip->name();
        // A one-shot clip that stops away from zero jumps to silence, which is heard as a click.
        // The loop runs on into its own start, so BattleLoopIsSeamless judges its join instead.
        if (sound != Sound::BattleLoop) {
            EXPECT_LT(std::fabs(s.back()), 1e-3f) << clip->name() << " ends in a click";
        }
    }
}

TEST(AudioSynth, SameSamplesEveryTimeAndTheGameRandomUntouched) {
    // A copy of the whole engine state: a single number drawn from it while a sound is made would
    // leave the comparison at the end unequal.
    std::mt19937_64 before = Random::Engine();
    for (Sound sound : AllSounds()) {
        EXPECT_EQ(SoundSynth::Make(sound)->samples(), SoundSynth::Make(sound)->samples()) << SoundSynth::Name(sound);
    }
    EXPECT_EQ(Random::Engine(), before);
}

TEST(AudioSynth, EverySoundDiffersFromEveryOther) {
    std::vector<AudioClipPtr> clips;
    for (Sound sound : AllSounds()) clips.push_back(SoundSynth::Make(sound));
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a clip with itself.
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            EXPECT_NE(clips[i]->name(), clips[j]->name());
            // Compare over the shorter clip: same-length copies must differ clearly.
            const auto& a = clips[i]->samples();
            const auto& b = clips[j]->samples();
            const std::size_t n = std::min(a.size(), b.size());
            double diff = 0.0;
            for (std::size_t k = 0; k < n; ++k) diff += std::fabs(a[k] - b[k]);
            // The mean absolute difference per sample. Were either clip empty, the division would
            // be 0 / 0 and the comparison with NaN would fail.
            EXPECT_GT(diff / static_cast<double>(n), 0.01) << clips[i]->name() << " vs " << clips[j]->name();
        }
    }
}

TEST(AudioSynth, SharedClipsAreMadeOnceAndMatchFreshOnes) {
    for (Sound sound : AllSounds()) {
        AudioClipPtr shared = SoundSynth::Shared(sound);
        // Compares the pointers, so the second call has to return the very same clip.
        EXPECT_EQ(shared, SoundSynth::Shared(sound));
        AudioClipPtr fresh = SoundSynth::Make(sound);
        // The length is known before the samples are made, and is theirs.
        EXPECT_EQ(shared->sampleCount(), fresh->sampleCount()) << SoundSynth::Name(sound);
        EXPECT_EQ(shared->name(), fresh->name());
        EXPECT_EQ(shared->samples(), fresh->samples()) << SoundSynth::Name(sound);
        // Read only after samples() was used above, so it tells that the samples exist now, not
        // when they were made.
        EXPECT_TRUE(shared->samplesMade());
    }
}

TEST(AudioSynth, OtherSampleRatesKeepTheLength) {
    for (Sound sound : {Sound::RifleShot, Sound::PassJingle, Sound::BattleLoop}) {
        AudioClipPtr base = SoundSynth::Make(sound);
        AudioClipPtr high = SoundSynth::Make(sound, 44100);
        EXPECT_EQ(high->sampleRate(), 44100);
        // A length is a whole number of samples, so two rates can disagree by a fraction of a
        // sample; at 44100 one sample is about 0.02 ms, well under the 1 ms allowed.
        EXPECT_NEAR(high->length(), base->length(), 1e-3);
    }
    EXPECT_EQ(SoundSynth::Make(Sound::Coin, 0), nullptr);
}

// The characters the game relies on to tell sounds apart.
TEST(AudioSynth, ShotLengthsFollowTheWeapons) {
    auto length = [](Sound s) { return SoundSynth::Make(s)->length(); };
    EXPECT_LT(length(Sound::RotaryShot), length(Sound::RifleShot));
    EXPECT_LT(length(Sound::RifleShot), length(Sound::HandgunShot));
    EXPECT_LT(length(Sound::HandgunShot), length(Sound::ShotgunShot));
    EXPECT_LE(length(Sound::RotaryShot), 0.1);
}

TEST(AudioSynth, JinglesRiseOnAPassAndFallOnAFailure) {
    AudioClipPtr pass = SoundSynth::Make(Sound::PassJingle);
    AudioClipPtr failure = SoundSynth::Make(Sound::FailureJingle);
    // Compares the clip with itself: if the opening crosses zero 1000 times a second, the later
    // window must exceed 1500. The failure jingle must instead drop below half, which is more than
    // an octave for a plain tone.
    EXPECT_GT(Crossings(*pass, 0.5, 0.8), 1.5 * Crossings(*pass, 0.0, 0.12));
    EXPECT_LT(Crossings(*failure, 0.95, 1.3), 0.5 * Crossings(*failure, 0.0, 0.25));
    EXPECT_NEAR(pass->length(), 1.5, 1e-3);
    EXPECT_NEAR(failure->length(), 1.5, 1e-3);
}

TEST(AudioSynth, BlackHoleSweepsDown) {
    AudioClipPtr hole = SoundSynth::Make(Sound::BlackHole);
    EXPECT_LT(Crossings(*hole, 0.3, 0.45), 0.5 * Crossings(*hole, 0.0, 0.1));
}

// The battle loop is exactly two bars and joins its end to its start
// without a jump larger than its own busiest moments.
TEST(AudioSynth, BattleLoopIsSeamless) {
    AudioClipPtr loop = SoundSynth::Make(Sound::BattleLoop);
    const auto& s = loop->samples();
    EXPECT_EQ(s.size(), static_cast<std::size_t>(4 * SoundSynth::kSampleRate));
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    // Treats the wrap from the last sample to the first as one more step, which must stay below a
    // tenth of the largest step inside the loop.
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.1f * largestStep);
    // Sound all the way through: no silent stretch of a quarter beat.
    const std::size_t window = SoundSynth::kSampleRate / 8;
    // Windows do not overlap, and a remainder shorter than a window is left out. With an eighth of
    // a second each, four seconds make 32 of them.
    for (std::size_t i = 0; i + window <= s.size(); i += window) EXPECT_GT(Rms(s, i, i + window), 0.01) << i;
}

}  // namespace
}  // namespace zp
