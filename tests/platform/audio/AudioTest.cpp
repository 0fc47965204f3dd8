/*
 * Plays clips through a scene and the process-wide mixer, then checks where playback stands and
 * which samples come out. Playback has two drivers: Mix moves it on by the samples it writes, and
 * with the null output a scene tick moves it too, by the frame's real time. A test puts a clip on
 * a new object with Source, starts it, and pushes time forward with Frames or Mix. The mixer
 * outlives each test's scene, so the fixture sets its output at both ends of a test.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

// Clips at 64 samples a second and frames of 1/8 s keep every position exact.
constexpr int kRate = 64;
// One frame is 0.125 * 64 = 8 samples of a kRate clip. Both numbers are powers of two, so the sums
// carry no rounding and the tests can compare times for equality.
constexpr float kStep = 0.125f;

AudioClipPtr Constant(float value, int samples, int rate = kRate) {
    return std::make_shared<const AudioClip>("constant", rate, std::vector<float>(samples, value));
}

AudioClipPtr Samples(std::vector<float> samples, int rate = kRate) {
    return std::make_shared<const AudioClip>("samples", rate, std::move(samples));
}

class AudioTest : public ::testing::Test {
protected:
    // The output is chosen before the scene exists, so a test starts on the null output whatever
    // ran before it.
    void SetUp() override {
        AudioMixer::Main().SetOutput(AudioOutput::Null);
        scene = std::make_unique<Scene>();
    }
    void TearDown() override {
        scene.reset();
        AudioMixer::Main().SetOutput(AudioOutput::Null);
    }

    // The scene owns the returned source, so the pointer is good only until the object or the
    // scene is destroyed.
    AudioSource* Source(AudioClipPtr clip, bool loop = false) {
        auto* source = scene->CreateObject("source")->AddComponent<AudioSource>();
        source->clip(std::move(clip));
        source->loop(loop);
        return source;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Tick(kStep);
    }

    // The buffer starts at 99, far outside the sample range, so a frame that Mix leaves unwritten,
    // or adds to instead of overwriting, shows up in the result.
    std::vector<float> Mix(int frames, int rate = kRate) {
        std::vector<float> out(static_cast<std::size_t>(frames), 99.0f);
        AudioMixer::Main().Mix(out.data(), frames, rate);
        return out;
    }

    testing::FreshRuntimeRun run;
    std::unique_ptr<Scene> scene;
};

// Headless, the null output moves sources on by each frame's real time.

TEST_F(AudioTest, NonLoopingClipEndsAfterItsLengthAndRewinds) {
    // 32 samples are four frames of 8: after three the position is 24 samples or 0.375 s, and the
    // fourth reaches the end, which stops the source and puts it back to 0.
    AudioSource* source = Source(Constant(0.5f, 32));  // 0.5 s
    source->Play();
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
    // Five frames are 40 samples; less one pass of 32 that leaves 8, or 0.125 s.
    Frames(5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.125);
}

TEST_F(AudioTest, PlayRestartsFromTheBeginningAndStopRewinds) {
    AudioSource* source = Source(Constant(0.5f, 64));
    source->Play();
    Frames(2);
    EXPECT_DOUBLE_EQ(source->time(), 0.25);
    // Play on a source that is already playing is a restart, not a no-op: the position drops from
    // 0.25 to 0 without a frame in between.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
    Frames(1);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
    // One more frame shows that a stopped source is left out of the advance.
    Frames(1);
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

// Sound runs on while the game is paused.
TEST_F(AudioTest, AdvancesByRealTimeNotGameTime) {
    AudioSource* source = Source(Constant(0.5f, 64));
    // At scale 0 no game time passes, so the 0.25 s expected below can come only from the real
    // time of the two frames.
    scene->time().timeScale = 0.0f;
    source->Play();
    Frames(2);
    EXPECT_DOUBLE_EQ(source->time(), 0.25);
}

// Plays its source in its first Update.
class Starter : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    // Must be set before the first frame, as Update uses it without a check.
    AudioSource* source = nullptr;

protected:
    void Update() override {
        // Play restarts a sound, so calling it in each Update would throw the position back to 0
        // every frame and the 0.125 expected after the second frame would not be reached.
        if (!started_) source->Play();
        started_ = true;
    }

private:
    bool started_ = false;
};

// The advance happens at the start of a frame, before any Update, so a sound
// started by game code in one frame first moves on in the next.
TEST_F(AudioTest, SoundStartedDuringAFrameMovesOnFromTheNextFrame) {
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
    // A clip without samples counts as nothing to play, just like no clip: Play leaves the source
    // stopped.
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
    // Deactivating the object stops the source for good; activating it again does not resume the
    // sound.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject()->SetActive(true);
    EXPECT_FALSE(source->isPlaying());

    AudioClipPtr first = source->clip();
    // This Play starts over from 0 after the stop, so one frame gives 0.125 and not 0.25. Setting
    // the same clip again must keep that position; a different clip stops and rewinds.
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
    // The mixer is shared by the whole process, so the test compares with the count it found
    // instead of assuming zero.
    const std::size_t before = AudioMixer::Main().sourceCount();
    AudioSource* a = Source(nullptr);
    // Neither source has a clip or plays: being enabled is enough to be counted.
    Source(nullptr);
    EXPECT_EQ(AudioMixer::Main().sourceCount(), before + 2);
    a->SetEnabled(false);
    EXPECT_EQ(AudioMixer::Main().sourceCount(), before + 1);
    // Destroys both sources, the disabled one included. It left the mixer earlier and must not be
    // taken off a second time; a dangles from here on.
    scene.reset();
    EXPECT_EQ(AudioMixer::Main().sourceCount(), before);

    // A later scene hooks its own frames.
    scene = std::make_unique<Scene>();
    AudioSource* b = Source(Constant(0.5f, 64));
    b->Play();
    Frames(1);
    EXPECT_DOUBLE_EQ(b->time(), 0.125);
}

TEST_F(AudioTest, WithADeviceOnlyMixMovesSourcesOn) {
    AudioSource* source = Source(Constant(0.5f, 64));
    AudioMixer::Main().SetOutput(AudioOutput::Device);
    source->Play();
    // Four frames would be 0.5 s on the null output. Here they move nothing, and the 16 samples
    // mixed at 64 a second give the 0.25 s.
    Frames(4);
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
    Mix(16);
    EXPECT_DOUBLE_EQ(source->time(), 0.25);
}

// A clip that makes its samples when first needed: a headless run plays it
// to its end by its length alone; a speaker has it made as it starts.
TEST_F(AudioTest, ASoundMadeOnFirstUseIsMadeOnlyForASpeaker) {
    int made = 0;
    // Both the clip and its generator hold made by reference, so it must outlive them. Each call
    // gives a new clip with samples still to be made, of a length stated up front.
    auto lazy = [&made] {
        return std::make_shared<const AudioClip>("lazy", kRate, 16, [&made] {
            ++made;
            return std::vector<float>(16, 0.25f);
        });
    };
    AudioClipPtr quiet = lazy();
    AudioSource* source = Source(quiet);
    source->Play();
    Frames(1);
    EXPECT_DOUBLE_EQ(source->time(), 0.125);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());  // 16 samples: a quarter of a second
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(quiet->samplesMade());

    AudioClipPtr heard = lazy();
    source->clip(heard);
    AudioMixer::Main().SetOutput(AudioOutput::Device);
    // With a device the samples are made inside Play, before the first Mix asks for them. The clip
    // then keeps them, so the second Play below leaves made at 1.
    source->Play();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(heard->samplesMade());
    EXPECT_EQ(Mix(2), (std::vector<float>{0.25f, 0.25f}));
    source->Play();
    Mix(2);
    EXPECT_EQ(made, 1);
}

TEST_F(AudioTest, AdvanceMovesEveryPlayingSource) {
    AudioSource* a = Source(Constant(0.5f, 64));
    AudioSource* b = Source(Constant(0.5f, 64));
    AudioSource* idle = Source(Constant(0.5f, 64));
    a->Play();
    b->Play();
    // Called directly, without a scene tick. Half a second is 32 of the 64 samples, so both
    // sources are still under way and have not rewound.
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
    // The sum is 0.25 * 1 + 0.5 * 0.5 = 0.5; had the idle source been mixed in, it would be 0.625.
    b->volume(0.5f);
    for (float v : Mix(8)) EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(AudioTest, MixClampsToTheSampleRange) {
    struct Case {
        float a, b, expected;
    };
    // The first two sums, 1.25 and -1.25, are cut to the range; the third, 0.25, lies inside it
    // and passes unchanged.
    for (Case c : {Case{0.75f, 0.5f, 1.0f}, Case{-0.75f, -0.5f, -1.0f}, Case{0.75f, -0.5f, 0.25f}}) {
        AudioSource* a = Source(Constant(c.a, 64));
        AudioSource* b = Source(Constant(c.b, 64));
        a->Play();
        b->Play();
        for (float v : Mix(4)) EXPECT_FLOAT_EQ(v, c.expected) << c.a << " + " << c.b;
        // The sources stay in the scene until the test ends, so they are stopped here to keep them
        // out of the next case's sum.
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
    // The clip ends after three of six frames, and the rest must be written as silence. Rates
    // match and the volume is 1, so the samples come through unchanged and can be compared
    // exactly.
    EXPECT_EQ(Mix(6), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0u);
}

TEST_F(AudioTest, MixRunsALoopAcrossItsSeam) {
    AudioSource* source = Source(Samples({0.1f, 0.2f, 0.3f, 0.4f}), true);
    source->Play();
    EXPECT_EQ(Mix(6), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}));
    // The first Mix ended two samples into the second pass, so this one goes on with the third
    // sample: the position carries over between buffers.
    EXPECT_EQ(Mix(3), (std::vector<float>{0.3f, 0.4f, 0.1f}));
    EXPECT_TRUE(source->isPlaying());
}

// A clip at half the output rate is read between its samples.
TEST_F(AudioTest, MixResamplesToTheOutputRate) {
    AudioSource* source = Source(Samples({0.2f, 0.5f, 1.0f}, 32), true);
    source->Play();
    // Each output frame moves on 32 / 64 = 0.5 source samples, so the positions read are 0, 0.5,
    // 1, 1.5, 2 and 2.5. Position 0.5 gives (0.2 + 0.5) / 2 = 0.35.
    const std::vector<float> out = Mix(6, 64);
    // The last one is read across the loop's seam, halfway back to the first sample.
    const std::vector<float> expected{0.2f, 0.35f, 0.5f, 0.75f, 1.0f, 0.6f};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_DOUBLE_EQ(source->time(), 0.0);  // 6 / 64 s is one pass of a 3 / 32 s loop
}

}  // namespace
}  // namespace zp
