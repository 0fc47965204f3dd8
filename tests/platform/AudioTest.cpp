/*
 * Checks sound playback and the game's synthesised clips. The fixture places sources in a scene
 * and moves them on in one of two ways: by scene frames while the mixer's output is null, or by
 * asking the mixer for samples as a device would. The mixer is shared by the whole process, so
 * each test starts and ends with the null output and takes its scene down. The synth tests need no
 * scene: they measure the samples themselves, by loudness, by sign changes and by differences
 * between neighbours.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SoundSynth.h"

namespace zp {
namespace {

// Clips at 64 samples a second and frames of 1/8 s keep every position exact.
constexpr int kRate = 64;
// One frame covers 8 samples at kRate, so a clip of 32 samples lasts four frames.
constexpr float kStep = 0.125f;

// With every sample alike, a mixed value depends only on which sources play and how loud, not on
// where they are in the clip.
AudioClipPtr Constant(float value, int samples, int rate = kRate) {
    return std::make_shared<const AudioClip>("constant", rate, std::vector<float>(samples, value));
}

AudioClipPtr Samples(std::vector<float> samples, int rate = kRate) {
    return std::make_shared<const AudioClip>("samples", rate, std::move(samples));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetStderr(false);
        AudioMixer::Main().SetOutput(AudioOutput::Null);
        scene = std::make_unique<Scene>();
    }
    void TearDown() override {
        // Destroying the scene takes its sources out of the shared mixer, so none is left for the
        // next test.
        scene.reset();
        AudioMixer::Main().SetOutput(AudioOutput::Null);
        Log::SetStderr(true);
    }

    // The scene owns the returned source, which is gone after scene.reset(). A null clip is
    // allowed, for tests that only need a source to exist.
    AudioSource* Source(AudioClipPtr clip, bool loop = false) {
        auto* source = scene->CreateObject("source")->AddComponent<AudioSource>();
        source->clip(std::move(clip));
        source->loop(loop);
        return source;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Tick(kStep);
    }

    std::vector<float> Mix(int frames, int rate = kRate) {
        // Filled with a value outside the sample range, so a sample that Mix leaves unwritten or
        // merely adds to shows up in the comparison.
        std::vector<float> out(static_cast<std::size_t>(frames), 99.0f);
        AudioMixer::Main().Mix(out.data(), frames, rate);
        return out;
    }

    std::unique_ptr<Scene> scene;
};

// Headless, the null output moves sources on by each frame's real time.

TEST_F(AudioTest, NonLoopingClipEndsAfterItsLengthAndRewinds) {
    AudioSource* source = Source(Constant(0.5f, 32));  // 0.5 s
    source->Play();
    // Three frames make 0.375 s, or 24 of the 32 samples. The fourth lands exactly on the end,
    // which already counts as finished.
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.375);
    EXPECT_EQ(source->timeSamples(), 24u);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

TEST_F(AudioTest, LoopingClipWrapsAround) {
    AudioSource* source = Source(Constant(0.5f, 32), true);
    source->Play();
    // Five frames make 0.625 s; less one pass of 0.5 s that leaves 0.125 s.
    Frames(5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.125);
}

TEST_F(AudioTest, PlayRestartsFromTheBeginningAndStopRewinds) {
    AudioSource* source = Source(Constant(0.5f, 64));
    source->Play();
    Frames(2);
    EXPECT_DOUBLE_EQ(source->time(), 0.25);
    // Play on a source that is already playing starts it over instead of being ignored.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
    Frames(1);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
    // One more frame shows that a stopped source stays at the start.
    Frames(1);
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

// Sound runs on while the game is paused.
TEST_F(AudioTest, AdvancesByRealTimeNotGameTime) {
    AudioSource* source = Source(Constant(0.5f, 64));
    scene->time().timeScale = 0.0f;
    source->Play();
    Frames(2);
    EXPECT_DOUBLE_EQ(source->time(), 0.25);
}

// The advance happens at the start of a frame, before any Update, so a sound
// started by game code in one frame first moves on in the next.
TEST_F(AudioTest, SoundStartedDuringAFrameMovesOnFromTheNextFrame) {
    class Starter : public Component {
    public:
        AudioSource* source = nullptr;

    protected:
        void Update() override {
            // Plays once only: a Play in every Update would rewind the source after each advance,
            // and its time would still be 0 after the second frame.
            if (!started_) source->Play();
            started_ = true;
        }

    private:
        bool started_ = false;
    };
    AudioSource* source = Source(Constant(0.5f, 64));
    scene->CreateObject("starter")->AddComponent<Starter>()->source = source;
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
    Frames(1);
    EXPECT_DOUBLE_EQ(source->time(), 0.125);
}

TEST_F(AudioTest, PlayNeedsAClipAndAnEnabledSource) {
    AudioSource* empty = Source(nullptr);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    // A clip with no samples is refused just like a missing one.
    AudioSource* silent = Source(Constant(0.5f, 0));
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());

    AudioSource* off = Source(Constant(0.5f, 64));
    off->SetEnabled(false);
    off->Play();
    EXPECT_FALSE(off->isPlaying());
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "Can not play a disabled audio source"));
}

TEST_F(AudioTest, DisablingOrChangingTheClipStops) {
    AudioSource* source = Source(Constant(0.5f, 64));
    source->Play();
    Frames(1);
    // Deactivating the object stops the sound for good: activating it again does not resume it.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject()->SetActive(true);
    EXPECT_FALSE(source->isPlaying());

    AudioClipPtr first = source->clip();
    source->Play();
    Frames(1);
    source->clip(first);  // the same clip keeps playing
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.125);
    source->clip(Constant(0.2f, 64));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

TEST_F(AudioTest, VolumeIsKeptWithinZeroAndOne) {
    AudioSource* source = Source(nullptr);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->volume(1.5f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->volume(-0.5f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
}

// Sources join the mixer when enabled and leave when disabled or destroyed,
// the last ones while their scene is torn down.
TEST_F(AudioTest, MixerKnowsExactlyTheEnabledSources) {
    // Counts are compared with this starting value, since the mixer is not made anew for the test.
    const std::size_t before = AudioMixer::Main().sourceCount();
    AudioSource* a = Source(nullptr);
    Source(nullptr);
    EXPECT_EQ(AudioMixer::Main().sourceCount(), before + 2);
    a->SetEnabled(false);
    EXPECT_EQ(AudioMixer::Main().sourceCount(), before + 1);
    scene.reset();
    EXPECT_EQ(AudioMixer::Main().sourceCount(), before);

    // A later scene hooks its own frames.
    scene = std::make_unique<Scene>();
    AudioSource* b = Source(Constant(0.5f, 64));
    b->Play();
    Frames(1);
    EXPECT_DOUBLE_EQ(b->time(), 0.125);
}

// With a device output the frames must leave positions alone, or sound would run at double speed.
// Four frames therefore move nothing, while 16 samples at 64 a second move the source by 0.25 s.
TEST_F(AudioTest, WithADeviceOnlyMixMovesSourcesOn) {
    AudioSource* source = Source(Constant(0.5f, 64));
    AudioMixer::Main().SetOutput(AudioOutput::Device);
    source->Play();
    Frames(4);
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
    Mix(16);
    EXPECT_DOUBLE_EQ(source->time(), 0.25);
}

TEST_F(AudioTest, AdvanceMovesEveryPlayingSource) {
    AudioSource* a = Source(Constant(0.5f, 64));
    AudioSource* b = Source(Constant(0.5f, 64));
    AudioSource* idle = Source(Constant(0.5f, 64));
    a->Play();
    b->Play();
    // Called directly, without a frame. Half a second is the middle of these one-second clips, so
    // no end is reached.
    AudioMixer::Main().Advance(0.5);
    EXPECT_DOUBLE_EQ(a->time(), 0.5);
    EXPECT_DOUBLE_EQ(b->time(), 0.5);
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_DOUBLE_EQ(idle->time(), 0.0);
}

// Mixing for the device.

TEST_F(AudioTest, MixSumsPlayingSourcesWithTheirVolume) {
    AudioSource* a = Source(Constant(0.25f, 64));
    AudioSource* b = Source(Constant(0.5f, 64));
    AudioSource* idle = Source(Constant(0.125f, 64));
    static_cast<void>(idle);
    a->Play();
    b->Play();
    b->volume(0.5f);
    // 0.25 at full volume plus 0.5 at half volume gives 0.5; the idle source would raise it to
    // 0.625 if it were mixed in.
    for (float v : Mix(8)) EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(AudioTest, MixClampsToTheSampleRange) {
    struct Case {
        float a, b, expected;
    };
    // The sums are 1.25, -1.25 and 0.25: the first two are cut to the limits and the third passes
    // unchanged.
    for (Case c : {Case{0.75f, 0.5f, 1.0f}, Case{-0.75f, -0.5f, -1.0f}, Case{0.75f, -0.5f, 0.25f}}) {
        AudioSource* a = Source(Constant(c.a, 64));
        AudioSource* b = Source(Constant(c.b, 64));
        a->Play();
        b->Play();
        for (float v : Mix(4)) EXPECT_FLOAT_EQ(v, c.expected) << c.a << " + " << c.b;
        // The sources of this pass stay in the scene, so they must be silent before the next pair
        // is summed.
        a->Stop();
        b->Stop();
    }
}

TEST_F(AudioTest, MixWithNothingPlayingIsSilence) {
    Source(Constant(0.5f, 64));
    for (float v : Mix(8)) EXPECT_EQ(v, 0.0f);
}

TEST_F(AudioTest, MixEndsANonLoopingClipMidBuffer) {
    AudioSource* source = Source(Samples({0.1f, 0.2f, 0.3f}));
    source->Play();
    // Three samples fill half the buffer; the rest must be written as zeros, and the source ends
    // up stopped and rewound.
    EXPECT_EQ(Mix(6), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0u);
}

TEST_F(AudioTest, MixRunsALoopAcrossItsSeam) {
    AudioSource* source = Source(Samples({0.1f, 0.2f, 0.3f, 0.4f}), true);
    source->Play();
    EXPECT_EQ(Mix(6), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}));
    // The first call took six samples of a loop of four, which leaves the source at the third, so
    // this one carries on with 0.3.
    EXPECT_EQ(Mix(3), (std::vector<float>{0.3f, 0.4f, 0.1f}));
    EXPECT_TRUE(source->isPlaying());
}

// A clip at half the output rate is read between its samples.
TEST_F(AudioTest, MixResamplesToTheOutputRate) {
    AudioSource* source = Source(Samples({0.2f, 0.5f, 1.0f}, 32), true);
    source->Play();
    const std::vector<float> out = Mix(6, 64);
    // The last one is read across the loop's seam, halfway back to the first sample.
    const std::vector<float> expected{0.2f, 0.35f, 0.5f, 0.75f, 1.0f, 0.6f};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_DOUBLE_EQ(source->time(), 0.0);  // 6 / 64 s is one pass of a 3 / 32 s loop
}

// The game's synthesised sounds.

using Sound = SoundSynth::Sound;

// Relies on the enum's values running from 0 to kSoundCount - 1 without gaps.
std::vector<Sound> AllSounds() {
    std::vector<Sound> all;
    for (int i = 0; i < SoundSynth::kSoundCount; ++i) all.push_back(static_cast<Sound>(i));
    return all;
}

// Root mean square of the samples in [from, to), as a measure of loudness. An empty range gives 0
// instead of a division by zero.
double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Sign changes a second between two times: rises with pitch.
double Crossings(const AudioClip& clip, double from, double to) {
    const auto& s = clip.samples();
    const auto a = static_cast<std::size_t>(from * clip.sampleRate());
    // The end is cut to the clip's length, so a window may reach past the last sample.
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * clip.sampleRate()));
    int count = 0;
    // Starts one sample in because each is compared with the one before. Zero counts as positive,
    // so a sine of 440 Hz gives about 880 changes a second.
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
        for (float v : s) ASSERT_TRUE(std::isfinite(v) && v >= -1.0f && v <= 1.0f) << clip->name();
        EXPECT_GT(Rms(s, 0, s.size()), 0.02) << clip->name();

        const bool jingle = sound == Sound::PassJingle || sound == Sound::FailureJingle;
        const double longest = sound == Sound::BattleLoop ? 4.0 : jingle ? 1.5 : 0.6;
        EXPECT_LE(clip->length(), longest + 1e-9) << clip->name();
        // The battle loop runs on into its own start, so it need not fade out; its seam has its
        // own test below.
        if (sound != Sound::BattleLoop) {
            EXPECT_LT(std::fabs(s.back()), 1e-3f) << clip->name() << " ends in a click";
        }
    }
}

TEST(AudioSynth, SameSamplesEveryTimeAndTheGameRandomUntouched) {
    // A copy of the whole engine state: if the synth drew even one number from the game's
    // generator, the comparison at the end would fail.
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
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            EXPECT_NE(clips[i]->name(), clips[j]->name());
            // Compare over the shorter clip: same-length copies must differ clearly.
            const auto& a = clips[i]->samples();
            const auto& b = clips[j]->samples();
            const std::size_t n = std::min(a.size(), b.size());
            double diff = 0.0;
            for (std::size_t k = 0; k < n; ++k) diff += std::fabs(a[k] - b[k]);
            // The mean difference per sample, so that one limit suits short and long clips alike.
            EXPECT_GT(diff / static_cast<double>(n), 0.01) << clips[i]->name() << " vs " << clips[j]->name();
        }
    }
}

TEST(AudioSynth, SharedClipsAreMadeOnceAndMatchFreshOnes) {
    for (Sound sound : AllSounds()) {
        AudioClipPtr shared = SoundSynth::Shared(sound);
        // Compares pointers: the second call must return the very same clip, not an equal one.
        EXPECT_EQ(shared, SoundSynth::Shared(sound));
        EXPECT_EQ(shared->samples(), SoundSynth::Make(sound)->samples());
    }
}

TEST(AudioSynth, OtherSampleRatesKeepTheLength) {
    for (Sound sound : {Sound::RifleShot, Sound::PassJingle, Sound::BattleLoop}) {
        AudioClipPtr base = SoundSynth::Make(sound);
        AudioClipPtr high = SoundSynth::Make(sound, 44100);
        EXPECT_EQ(high->sampleRate(), 44100);
        // A length is a whole number of samples, so it may shift slightly with the rate; a
        // millisecond is allowed.
        EXPECT_NEAR(high->length(), base->length(), 1e-3);
    }
    // A rate of zero gives no clip at all.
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
    // Compares a stretch near the start with a later one, taking sign changes as pitch: the pass
    // must end at more than one and a half times its opening rate, the failure at less than half.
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
    // The step from the last sample back to the first is measured against the largest step between
    // neighbours, and must stay under a tenth of it.
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.1f * largestStep);
    // Sound all the way through: no silent stretch of a quarter beat.
    const std::size_t window = SoundSynth::kSampleRate / 8;
    // Two bars in 4 s make a beat of 0.5 s if a bar has four beats, so a quarter beat is 1/8 s and
    // the loop holds 32 such windows.
    for (std::size_t i = 0; i + window <= s.size(); i += window) EXPECT_GT(Rms(s, i, i + window), 0.01) << i;
}

}  // namespace
}  // namespace zp
