/*
 * Checks that a sound manager starts the right clip on the right channel for each operation and
 * reports the operation by name. The fixture wires a manager by hand with four channels and
 * made-up clips, then the tests call its operations, advance the scene in fixed frames and read
 * back channel states, reported names or mixed samples. One table of expectations drives the check
 * of the sounding operations and the run with empty channels. A second fixture starts the whole
 * game and checks the wiring done there. The manager's instance pointer, its report signal and the
 * main mixer are static, so they are reached through the class.
 */
#include "presentation/SoundManager.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scene/SoundSynth.h"
#include "support/GameFixture.h"

namespace zp {
namespace {

// Plain functions rather than member-function pointers: the sanitizer build
// misreads calls through member-function pointers as misaligned accesses.
using Operation = void (*)(SoundManager&);
// Expands to two initialisers, the name as text and a lambda that calls it, which fill the first
// two members of a Row. The expected report and the call therefore come from one word and cannot
// drift apart. The lambda captures nothing, which is what lets it convert to the plain function
// pointer Operation.
#define ZP_OPERATION(name) #name, [](SoundManager& s) { s.name(); }
using Clip = AudioClipPtr SoundManager::*;
using Channel = Ref<AudioSource> SoundManager::*;

// Everything one channel shows from outside.
struct ChannelState {
    AudioClipPtr clip;
    bool playing;
    bool loop;
    // Counted in samples, not seconds: at 64 samples a second one frame of 1/8 s adds 8.
    std::size_t position;
    // Two states are equal when all four members are, so one EXPECT_EQ covers a whole channel.
    bool operator==(const ChannelState&) const = default;
};

// Returns a copy, so a state taken before a call can be compared with the one after it.
ChannelState StateOf(const AudioSource& source) {
    return {source.clip(), source.isPlaying(), source.loop(), source.timeSamples()};
}

// Pointers to members rather than to sources, so the same list serves the hand-made manager and
// the one the game builds.
constexpr std::array<Channel, 4> kChannels{&SoundManager::bgmSource, &SoundManager::actionSource,
                                            &SoundManager::uiAuidioSource, &SoundManager::effectSource};

// A manager on its own, with four channels and a distinct constant clip in
// every field (2 s at 64 samples a second, so frames of 1/8 s step exactly).
class SoundManagerTest : public ::testing::Test {
protected:
    // One frame is 64 * 0.125 = 8 samples with no rounding, which is why the tests can compare
    // positions for exact equality.
    static constexpr int kRate = 64;
    static constexpr float kStep = 0.125f;

    void SetUp() override {
        // The null output is chosen before any source exists; tests that want samples pull them
        // out of the mixer themselves with Mix.
        AudioMixer::Main().SetOutput(AudioOutput::Null);
        scene = std::make_unique<Scene>();
        GameObject* root = scene->CreateObject("SoundManager");
        sound = root->AddComponent<SoundManager>();
        // A child object for each source keeps the four channels separate components.
        for (Channel channel : kChannels) sound->*channel = root->CreateChild("channel")->AddComponent<AudioSource>();
        const std::vector<Clip> fields{
            &SoundManager::uiClick,    &SoundManager::highHurt,     &SoundManager::rifle,
            &SoundManager::shotgun,    &SoundManager::playerHurt,   &SoundManager::fire,
            &SoundManager::overbullte, &SoundManager::passLevel,    &SoundManager::failureLevel,
            &SoundManager::weaponUpLevel, &SoundManager::frozen,    &SoundManager::hole,
            &SoundManager::coin,       &SoundManager::notCoin,      &SoundManager::molotov,
            &SoundManager::boom,       &SoundManager::screenBroken, &SoundManager::headshot,
            &SoundManager::zombieDeath, &SoundManager::gameBGM,     &SoundManager::gatelin};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Levels run from 0.01 for the first field to 0.21 for the last, so a mixed sample
            // tells which clips went into it: rifle is 0.03, coin 0.13 and headshot 0.18.
            const float level = 0.01f * static_cast<float>(i + 1);
            sound->*fields[i] = std::make_shared<const AudioClip>("clip" + std::to_string(i), kRate,
                                                                  std::vector<float>(2 * kRate, level));
        }
        // The callback captures the fixture and appends to reported, so names arrive there in the
        // order of the calls. The handle goes into a member to hold the connection for the length
        // of the test.
        listener = SoundManager::operationPlayed.Connect([this](const std::string& name) { reported.push_back(name); });
    }

    // Destroys the scene ahead of the other members; sound points into it and must not be used
    // from here on.
    void TearDown() override {
        scene.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Tick(kStep);
    }

    // Dereferences the channel, so it may be called only while that channel is set.
    AudioSource& Of(Channel channel) { return *(sound->*channel); }

    std::unique_ptr<Scene> scene;
    SoundManager* sound = nullptr;
    std::vector<std::string> reported;
    // Declared after reported and therefore destroyed before it, as members go in reverse order;
    // the callback writes to that vector.
    Connection listener;
};

// One expectation: calling operation must start clip on channel and report name.
struct Row {
    const char* name;
    Operation operation;
    Clip clip;
    Channel channel;
};

// Holds the operations that start a clip; StopGameBGM and PlayRepelSound start none and have tests
// of their own. Method and field names do not always match, as with PlayMeleeAttackGroupSound,
// which plays shotgun.
const std::vector<Row> kTable{
    {ZP_OPERATION(PlayUIButton), &SoundManager::uiClick, &SoundManager::uiAuidioSource},
    {ZP_OPERATION(PlayMeleeAttackGroupSound), &SoundManager::shotgun,
     &SoundManager::effectSource},
    {ZP_OPERATION(PlayRifleSound), &SoundManager::rifle, &SoundManager::effectSource},
    {ZP_OPERATION(PlayGatlinSound), &SoundManager::gatelin, &SoundManager::effectSource},
    {ZP_OPERATION(PlayHightHurtSound), &SoundManager::highHurt, &SoundManager::effectSource},
    {ZP_OPERATION(PlayFireWeaponSound), &SoundManager::fire, &SoundManager::effectSource},
    {ZP_OPERATION(PlayOverBullet), &SoundManager::overbullte, &SoundManager::effectSource},
    {ZP_OPERATION(PlayCoin), &SoundManager::coin, &SoundManager::effectSource},
    {ZP_OPERATION(PlayPlayerHurt), &SoundManager::playerHurt, &SoundManager::effectSource},
    {ZP_OPERATION(PlayPassLevelSound), &SoundManager::passLevel, &SoundManager::effectSource},
    {ZP_OPERATION(PlayFailureSound), &SoundManager::failureLevel, &SoundManager::effectSource},
    {ZP_OPERATION(playUpLevel), &SoundManager::weaponUpLevel, &SoundManager::uiAuidioSource},
    {ZP_OPERATION(NotCoin), &SoundManager::notCoin, &SoundManager::uiAuidioSource},
    {ZP_OPERATION(PlayHole), &SoundManager::hole, &SoundManager::uiAuidioSource},
    {ZP_OPERATION(PlayFrozen), &SoundManager::frozen, &SoundManager::uiAuidioSource},
    {ZP_OPERATION(PlayMolotovBroken), &SoundManager::molotov, &SoundManager::actionSource},
    {ZP_OPERATION(PlayBoomBullet), &SoundManager::boom, &SoundManager::actionSource},
    {ZP_OPERATION(PlayProtectiveScreenBroken), &SoundManager::screenBroken,
     &SoundManager::actionSource},
    {ZP_OPERATION(PlayHeadShot), &SoundManager::headshot, &SoundManager::actionSource},
    {ZP_OPERATION(PlayZombieDeath), &SoundManager::zombieDeath, &SoundManager::actionSource},
    {ZP_OPERATION(PlayGameBGM), &SoundManager::gameBGM, &SoundManager::bgmSource},
};

TEST_F(SoundManagerTest, PublishesItselfWhileAlive) {
    EXPECT_EQ(SoundManager::Instance, sound);
    scene->Destroy(sound->gameObject());
    // A frame runs before the check, so the test does not depend on Destroy taking effect at once.
    // From here sound may dangle and is not touched again.
    Frames(1);
    EXPECT_EQ(SoundManager::Instance, nullptr);
}

// Each operation starts its clip from the beginning on its channel and
// leaves the other three as they were.
TEST_F(SoundManagerTest, EveryOperationPlaysItsClipOnItsChannel) {
    for (const Row& row : kTable) {
        // Silences what the previous row started; otherwise the check that the other channels are
        // quiet would fail on leftovers.
        for (Channel channel : kChannels) Of(channel).Stop();
        reported.clear();
        row.operation(*sound);
        const AudioSource& target = Of(row.channel);
        EXPECT_EQ(target.clip(), sound->*row.clip) << row.name;
        EXPECT_TRUE(target.isPlaying()) << row.name;
        // No frame has run since the call, so a clip started from the beginning still stands at
        // sample 0.
        EXPECT_EQ(target.timeSamples(), 0u) << row.name;
        for (Channel other : kChannels) {
            if (other != row.channel) {
                EXPECT_FALSE(Of(other).isPlaying()) << row.name;
            }
        }
        // Compares the whole list, so a second report or a wrong name fails as well.
        EXPECT_EQ(reported, std::vector<std::string>{row.name});
    }
}

TEST_F(SoundManagerTest, TwoShotsInARowRestartTheShot) {
    sound->PlayRifleSound();
    Frames(2);
    // Two frames of 8 samples each.
    EXPECT_EQ(Of(&SoundManager::effectSource).timeSamples(), 16u);
    sound->PlayRifleSound();
    // Back at 0 from 16 with the same clip: the second shot restarts the sound instead of letting
    // the first play on.
    EXPECT_EQ(StateOf(Of(&SoundManager::effectSource)), (ChannelState{sound->rifle, true, false, 0}));
}

TEST_F(SoundManagerTest, ACoinCutsAShotOnTheSameChannel) {
    sound->PlayRifleSound();
    Frames(1);
    sound->PlayCoin();
    EXPECT_EQ(StateOf(Of(&SoundManager::effectSource)), (ChannelState{sound->coin, true, false, 0}));
    std::vector<float> out(4);
    AudioMixer::Main().Mix(out.data(), 4, kRate);
    // The coin's level alone, 0.13; if the rifle still sounded beneath it the sum would be 0.16.
    for (float v : out) EXPECT_FLOAT_EQ(v, (*sound->coin).samples()[0]);
}

// Different channels: both are heard, summed.
TEST_F(SoundManagerTest, AHeadShotAndAShotInTheSameFrameBothSound) {
    sound->PlayHeadShot();
    sound->PlayRifleSound();
    Frames(1);
    EXPECT_TRUE(Of(&SoundManager::actionSource).isPlaying());
    EXPECT_TRUE(Of(&SoundManager::effectSource).isPlaying());
    std::vector<float> out(4);
    AudioMixer::Main().Mix(out.data(), 4, kRate);
    // The levels add up to 0.18 + 0.03 = 0.21, while a channel cut off would leave one of the two.
    for (float v : out) EXPECT_FLOAT_EQ(v, (*sound->headshot).samples()[0] + (*sound->rifle).samples()[0]);
}

TEST_F(SoundManagerTest, RepelIsSilentButReported) {
    sound->PlayGameBGM();
    sound->PlayRifleSound();
    Frames(1);
    // Played after the frame, so the channels differ: music and shot stand at sample 8, the button
    // at 0 and the action channel is idle. A change to any of them would show.
    sound->PlayUIButton();
    std::vector<ChannelState> before;
    for (Channel channel : kChannels) before.push_back(StateOf(Of(channel)));
    reported.clear();

    sound->PlayRepelSound();

    for (std::size_t i = 0; i < kChannels.size(); ++i) EXPECT_EQ(StateOf(Of(kChannels[i])), before[i]) << i;
    EXPECT_EQ(reported, std::vector<std::string>{"PlayRepelSound"});
}

TEST_F(SoundManagerTest, BattleMusicLoopsUntilStopped) {
    sound->PlayGameBGM();
    AudioSource& music = Of(&SoundManager::bgmSource);
    EXPECT_TRUE(music.loop());
    Frames(20);  // 2.5 s of a 2 s clip
    EXPECT_TRUE(music.isPlaying());
    // The loop wraps, so 20 * 0.125 = 2.5 s leaves the position at 2.5 - 2 = 0.5 s.
    EXPECT_DOUBLE_EQ(music.time(), 0.5);

    sound->StopGameBGM();
    // Stopping rewinds and drops the loop flag but leaves the clip on the channel.
    EXPECT_EQ(StateOf(music), (ChannelState{sound->gameBGM, false, false, 0}));
    EXPECT_EQ(reported, (std::vector<std::string>{"PlayGameBGM", "StopGameBGM"}));

    // Not resumed: the next start is from the beginning again.
    Frames(2);
    sound->PlayGameBGM();
    EXPECT_EQ(StateOf(music), (ChannelState{sound->gameBGM, true, true, 0}));
}

TEST_F(SoundManagerTest, WithoutChannelsEveryCallIsStillReported) {
    // Empties the four references; the calls below must cope with that and still report.
    for (Channel channel : kChannels) (sound->*channel).Reset();
    for (const Row& row : kTable) row.operation(*sound);
    sound->StopGameBGM();
    sound->PlayRepelSound();
    // The 21 rows of the table plus StopGameBGM and PlayRepelSound make 23 reports.
    EXPECT_EQ(reported.size(), kTable.size() + 2);
}

// The manager start-up makes from its template, inside the whole game.
class SoundManagerInGame : public testing::GameFixture {};

TEST_F(SoundManagerInGame, TemplateWiresFourChannelsAndTheSynthesisedClips) {
    Start();
    SoundManager* sound = SoundManager::Instance;
    // Fatal, because the rest of the test reads through this pointer.
    ASSERT_NE(sound, nullptr);
    std::vector<AudioSource*> seen;
    for (Channel channel : kChannels) {
        AudioSource* source = (sound->*channel).Get();
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->IsActiveAndEnabled());
        // Looks for the source among those already seen, so two fields wired to one source fail
        // here.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), source), 0);
        seen.push_back(source);
    }

    using Sound = SoundSynth::Sound;
    // Pairs each clip field with the synthesised sound it must hold. Names differ in places:
    // highHurt carries HandgunShot and zombieDeath carries BodyHit.
    const std::vector<std::pair<Clip, Sound>> clips{
        {&SoundManager::uiClick, Sound::UiClick},          {&SoundManager::highHurt, Sound::HandgunShot},
        {&SoundManager::rifle, Sound::RifleShot},          {&SoundManager::shotgun, Sound::ShotgunShot},
        {&SoundManager::playerHurt, Sound::PlayerHurt},    {&SoundManager::fire, Sound::FlameShot},
        {&SoundManager::overbullte, Sound::OutOfAmmo},     {&SoundManager::passLevel, Sound::PassJingle},
        {&SoundManager::failureLevel, Sound::FailureJingle}, {&SoundManager::weaponUpLevel, Sound::WeaponUpgrade},
        {&SoundManager::frozen, Sound::Freeze},            {&SoundManager::hole, Sound::BlackHole},
        {&SoundManager::coin, Sound::Coin},                {&SoundManager::notCoin, Sound::NotEnoughCoins},
        {&SoundManager::molotov, Sound::MolotovBreak},     {&SoundManager::boom, Sound::BarrelBoom},
        {&SoundManager::screenBroken, Sound::ScreenBroken}, {&SoundManager::headshot, Sound::HeadShot},
        {&SoundManager::zombieDeath, Sound::BodyHit},      {&SoundManager::gameBGM, Sound::BattleLoop},
        {&SoundManager::gatelin, Sound::RotaryShot}};
    for (const auto& [field, synth] : clips) {
        // The field must hold what SoundSynth::Shared hands out for that sound.
        EXPECT_EQ(sound->*field, SoundSynth::Shared(synth)) << SoundSynth::Name(synth);
    }

    // A shot plays out and ends on its own in headless frames.
    sound->PlayRifleSound();
    AudioSource& shot = *sound->effectSource;
    Frames(3);
    EXPECT_TRUE(shot.isPlaying());
    // Turns the clip's seconds into frames at 60 a second. The cast drops a fraction of a frame,
    // which the three frames already run make up for.
    Frames(static_cast<int>(sound->rifle->length() * 60.0));
    EXPECT_FALSE(shot.isPlaying());
    EXPECT_EQ(SoundManager::Instance, sound);
}

}  // namespace
}  // namespace zp
