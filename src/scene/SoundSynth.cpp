#include "scene/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/audio/Synth.h"

namespace zp {
namespace {

using Sound = SoundSynth::Sound;

// Note frequencies, equal temperament.
constexpr double kA1 = 55.0, kF1 = 43.65, kG1 = 49.0, kC2 = 65.41, kE2 = 82.41, kF2 = 87.31, kA2 = 110.0;
constexpr double kA3 = 220.0, kC4 = 261.63, kE4 = 329.63;
constexpr double kC5 = 523.25, kE5 = 659.25, kG5 = 783.99, kC6 = 1046.5;

AudioClipPtr UiClick(int rate) {
    Track t(rate, 0.05, 11);
    t.Add(Tone{.length = 0.05, .from = 1800, .attack = 0.0005, .decay = 0.01});
    t.Add(Noise{.length = 0.01, .amp = 0.3f, .decay = 0.003, .highpass = true});
    return t.Finish("ui_click", 0.6f);
}

// Bright crack with a short body.
AudioClipPtr RifleShot(int rate) {
    Track t(rate, 0.22, 21);
    t.Add(Noise{.length = 0.22, .decay = 0.025, .lowpass = 0.6f});
    t.Add(Tone{.length = 0.15, .from = 180, .to = 90, .amp = 0.6f, .decay = 0.02});
    return t.Finish("rifle", 0.8f);
}

// Darker and rounder than the rifle, with more thump.
AudioClipPtr HandgunShot(int rate) {
    Track t(rate, 0.3, 22);
    t.Add(Noise{.length = 0.3, .amp = 1.6f, .decay = 0.045, .lowpass = 0.2f});
    t.Add(Tone{.length = 0.25, .from = 110, .to = 55, .amp = 0.9f, .decay = 0.05});
    return t.Finish("handgun", 0.85f);
}

// A crack into a long low roar.
AudioClipPtr ShotgunShot(int rate) {
    Track t(rate, 0.55, 23);
    t.Add(Noise{.length = 0.05, .amp = 0.5f, .decay = 0.008});
    t.Add(Noise{.length = 0.55, .amp = 2.5f, .decay = 0.14, .release = 0.05, .lowpass = 0.1f});
    t.Add(Tone{.length = 0.5, .from = 70, .to = 40, .amp = 0.8f, .decay = 0.16});
    return t.Finish("shotgun", 0.9f);
}

// Very short so a fast stream of them stays distinct.
AudioClipPtr RotaryShot(int rate) {
    Track t(rate, 0.07, 24);
    t.Add(Noise{.length = 0.07, .decay = 0.01, .lowpass = 0.5f, .highpass = true});
    t.Add(Tone{.length = 0.03, .from = 900, .amp = 0.2f, .decay = 0.006, .wave = Wave::Square});
    return t.Finish("gatling", 0.7f);
}

// Steady hiss with a flicker, no transient.
AudioClipPtr FlameShot(int rate) {
    Track t(rate, 0.45, 25);
    t.Add(Noise{.length = 0.45,
                .attack = 0.04,
                .release = 0.12,
                .lowpass = 0.3f,
                .highpass = true,
                .flickerHz = 17,
                .flickerDepth = 0.4f});
    return t.Finish("flame", 0.5f);
}

// Dull low thud.
AudioClipPtr BodyHit(int rate) {
    Track t(rate, 0.2, 31);
    t.Add(Tone{.length = 0.2, .from = 120, .to = 50, .decay = 0.05});
    t.Add(Noise{.length = 0.1, .amp = 3.0f, .decay = 0.03, .lowpass = 0.05f});
    return t.Finish("body_hit", 0.8f);
}

// A short slap: a blow that does not kill.
AudioClipPtr ZombieHit(int rate) {
    Track t(rate, 0.09, 33);
    t.Add(Tone{.length = 0.08, .from = 260, .to = 140, .amp = 0.6f, .decay = 0.025});
    t.Add(Noise{.length = 0.05, .amp = 1.6f, .decay = 0.012, .lowpass = 0.2f});
    return t.Finish("zombie_hit", 0.55f);
}

// A metallic ping over a sharp crack.
AudioClipPtr HeadShot(int rate) {
    Track t(rate, 0.3, 32);
    t.Add(Tone{.length = 0.3, .from = 1500, .amp = 0.7f, .decay = 0.07});
    t.Add(Tone{.length = 0.2, .from = 2250, .amp = 0.3f, .decay = 0.04});
    t.Add(Noise{.length = 0.04, .amp = 0.8f, .decay = 0.008, .lowpass = 0.5f, .highpass = true});
    return t.Finish("head_shot", 0.8f);
}

// Two rising blips.
AudioClipPtr Coin(int rate) {
    Track t(rate, 0.32, 41);
    t.Add(Tone{.length = 0.09, .from = 987.77, .decay = 0.05, .wave = Wave::Triangle});
    t.Add(Tone{.start = 0.08, .length = 0.24, .from = 1318.5, .decay = 0.08, .wave = Wave::Triangle});
    return t.Finish("coin", 0.6f);
}

// Two close low saws beating against each other.
AudioClipPtr NotEnoughCoins(int rate) {
    Track t(rate, 0.35, 42);
    t.Add(Tone{.length = 0.35, .from = 98, .amp = 0.5f, .attack = 0.01, .release = 0.06, .wave = Wave::Saw});
    t.Add(Tone{.length = 0.35, .from = 104, .amp = 0.5f, .attack = 0.01, .release = 0.06, .wave = Wave::Saw});
    return t.Finish("not_coin", 0.5f);
}

// A falling grunt over a muffled blow.
AudioClipPtr PlayerHurt(int rate) {
    Track t(rate, 0.35, 43);
    t.Add(Noise{.length = 0.35, .amp = 1.5f, .decay = 0.08, .lowpass = 0.15f});
    t.Add(Tone{.length = 0.35, .from = 220, .to = 110, .amp = 0.4f, .attack = 0.01, .decay = 0.12,
               .wave = Wave::Square, .tremoloHz = 30, .tremoloDepth = 0.3f});
    return t.Finish("player_hurt", 0.8f);
}

// Two dry ticks of an empty trigger.
AudioClipPtr OutOfAmmo(int rate) {
    Track t(rate, 0.08, 44);
    t.Add(Noise{.length = 0.006, .attack = 0, .decay = 0.0015, .release = 0, .lowpass = 0.5f, .highpass = true});
    t.Add(Tone{.length = 0.01, .from = 2500, .amp = 0.4f, .attack = 0, .decay = 0.002});
    t.Add(Noise{.start = 0.04, .length = 0.006, .amp = 0.7f, .attack = 0, .decay = 0.0015, .release = 0,
                .lowpass = 0.5f, .highpass = true});
    return t.Finish("out_of_ammo", 0.6f);
}

// A quick C major arpeggio up an octave.
AudioClipPtr WeaponUpgrade(int rate) {
    Track t(rate, 0.5, 51);
    const std::array<double, 4> notes{kC5, kE5, kG5, kC6};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double start = 0.1 * static_cast<double>(i);
        t.Add(Tone{.start = start, .length = 0.2, .from = notes[i], .decay = 0.12, .wave = Wave::Triangle});
        t.Add(Tone{.start = start, .length = 0.2, .from = notes[i] * 2, .amp = 0.3f, .decay = 0.08});
    }
    return t.Finish("weapon_up", 0.6f);
}

// High bell partials, each trembling at its own rate.
AudioClipPtr Freeze(int rate) {
    Track t(rate, 0.5, 52);
    const std::array<double, 4> partials{2093.0, 2637.0, 3136.0, 3951.1};
    const std::array<double, 4> rates{11, 13, 17, 19};
    for (std::size_t i = 0; i < partials.size(); ++i) {
        t.Add(Tone{.length = 0.5, .from = partials[i], .amp = 0.4f, .attack = 0.05, .release = 0.25,
                   .tremoloHz = rates[i], .tremoloDepth = 0.8f, .tremoloPhase = 1.3 * static_cast<double>(i)});
    }
    return t.Finish("frozen", 0.5f);
}

// Everything falls into it: a long downward sweep with a rumble.
AudioClipPtr BlackHole(int rate) {
    Track t(rate, 0.5, 53);
    t.Add(Tone{.length = 0.5, .from = 900, .to = 60, .amp = 0.8f, .attack = 0.02, .release = 0.15});
    t.Add(Noise{.length = 0.5, .amp = 2.0f, .attack = 0.05, .release = 0.2, .lowpass = 0.05f});
    return t.Finish("black_hole", 0.7f);
}

// Glass: a knock, then scattered shards and tinkles.
AudioClipPtr MolotovBreak(int rate) {
    Track t(rate, 0.4, 61);
    t.Add(Tone{.length = 0.08, .from = 150, .to = 80, .amp = 0.5f, .decay = 0.03});
    for (int i = 0; i < 6; ++i) {
        const double start = 0.12 * t.Uniform();
        t.Add(Noise{.start = start, .length = 0.08, .amp = static_cast<float>(0.6 + 0.4 * t.Uniform()),
                    .decay = 0.02, .lowpass = 0.6f, .highpass = true});
        t.Add(Tone{.start = start, .length = 0.15, .from = 3000 + 3000 * t.Uniform(), .amp = 0.2f,
                   .decay = 0.04});
    }
    return t.Finish("molotov", 0.7f);
}

// The loudest sound of the game: crack, roar and sub-bass.
AudioClipPtr BarrelBoom(int rate) {
    Track t(rate, 0.6, 62);
    t.Add(Noise{.length = 0.05, .amp = 0.6f, .decay = 0.01});
    t.Add(Noise{.length = 0.6, .amp = 4.0f, .decay = 0.2, .release = 0.1, .lowpass = 0.06f});
    t.Add(Tone{.length = 0.6, .from = 55, .to = 30, .decay = 0.25, .release = 0.1});
    return t.Finish("barrel_boom", 0.95f);
}

// An energy field failing: a falling electric zap with a shatter.
AudioClipPtr ScreenBroken(int rate) {
    Track t(rate, 0.45, 63);
    t.Add(Tone{.length = 0.45, .from = 400, .to = 90, .amp = 0.4f, .decay = 0.15, .wave = Wave::Square});
    t.Add(Noise{.length = 0.45, .amp = 0.5f, .decay = 0.1, .lowpass = 0.4f, .highpass = true});
    t.Add(Tone{.start = 0.02, .length = 0.3, .from = 2500, .amp = 0.25f, .decay = 0.1});
    t.Add(Tone{.start = 0.06, .length = 0.3, .from = 3300, .amp = 0.25f, .decay = 0.1});
    return t.Finish("screen_broken", 0.7f);
}

// A minor, falling: E, C, A, then a low A held.
AudioClipPtr FailureJingle(int rate) {
    Track t(rate, 1.5, 71);
    const std::array<double, 3> notes{kE4, kC4, kA3};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        t.Add(Tone{.start = 0.3 * static_cast<double>(i), .length = 0.32, .from = notes[i], .attack = 0.01,
                   .decay = 0.25, .release = 0.03, .wave = Wave::Triangle});
    }
    t.Add(Tone{.start = 0.9, .length = 0.6, .from = kA3 / 2, .attack = 0.01, .decay = 0.4, .release = 0.1,
               .wave = Wave::Triangle});
    return t.Finish("failure", 0.6f);
}

// C major, rising: C, E, G, then the high C over the chord.
AudioClipPtr PassJingle(int rate) {
    Track t(rate, 1.5, 72);
    const std::array<double, 3> notes{kC5, kE5, kG5};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        t.Add(Tone{.start = 0.15 * static_cast<double>(i), .length = 0.2, .from = notes[i], .attack = 0.005,
                   .decay = 0.15, .release = 0.02, .wave = Wave::Triangle});
    }
    t.Add(Tone{.start = 0.45, .length = 1.05, .from = kC6, .attack = 0.005, .decay = 0.5, .release = 0.1,
               .wave = Wave::Triangle});
    t.Add(Tone{.start = 0.45, .length = 1.05, .from = kC6 * 2, .amp = 0.25f, .attack = 0.005, .decay = 0.3,
               .release = 0.1});
    for (double note : notes) {
        t.Add(Tone{.start = 0.45, .length = 1.05, .from = note, .amp = 0.3f, .attack = 0.005, .decay = 0.5,
                   .release = 0.1});
    }
    return t.Finish("pass", 0.7f);
}

// Two bars at 120 beats a minute: kick, snare on two and four, eighth-note
// hats and a bass line. Written on a wrapping track, so the last notes ring
// into the first and the loop has no seam.
AudioClipPtr BattleLoop(int rate) {
    constexpr double kBeat = 0.5;
    constexpr double kEighth = kBeat / 2;
    Track t(rate, 8 * kBeat, 81, true);
    for (double beat : {0.0, 2.0, 2.5, 4.0, 6.0, 6.5}) {
        t.Add(Tone{.start = beat * kBeat, .length = 0.25, .from = 140, .to = 45, .attack = 0.001, .decay = 0.07});
    }
    for (double beat : {1.0, 3.0, 5.0, 7.0}) {
        t.Add(Noise{.start = beat * kBeat, .length = 0.2, .amp = 1.2f, .decay = 0.05, .lowpass = 0.5f});
        t.Add(Tone{.start = beat * kBeat, .length = 0.12, .from = 190, .amp = 0.3f, .decay = 0.04});
    }
    for (int i = 0; i < 16; ++i) {
        const bool offBeat = i % 2 == 1;
        t.Add(Noise{.start = i * kEighth, .length = offBeat ? 0.09 : 0.05, .amp = offBeat ? 0.45f : 0.3f,
                    .decay = offBeat ? 0.025 : 0.012, .lowpass = 0.7f, .highpass = true});
    }
    const std::array<double, 16> bass{kA1, kA1, kA2, kA1, kG1, kG1, kC2, kE2,
                                      kF1, kF1, kF2, kF1, kG1, kG1, kA1, kE2};
    for (std::size_t i = 0; i < bass.size(); ++i) {
        const double start = static_cast<double>(i) * kEighth;
        t.Add(Tone{.start = start, .length = 0.23, .from = bass[i], .amp = 0.5f, .attack = 0.004, .decay = 0.15,
                   .release = 0.02});
        t.Add(Tone{.start = start, .length = 0.23, .from = bass[i] * 2, .amp = 0.15f, .attack = 0.004,
                   .decay = 0.1, .release = 0.02, .wave = Wave::Square});
    }
    return t.Finish("game_bgm", 0.7f);
}

using Maker = AudioClipPtr (*)(int rate);

constexpr std::array<Maker, SoundSynth::kSoundCount> kMakers{
    UiClick,      RifleShot,  HandgunShot,  ShotgunShot,   RotaryShot,    FlameShot,  BodyHit,
    HeadShot,     Coin,       NotEnoughCoins, PlayerHurt,  OutOfAmmo,     WeaponUpgrade, Freeze,
    BlackHole,    MolotovBreak, BarrelBoom, ScreenBroken,  FailureJingle, PassJingle, BattleLoop,
    ZombieHit,
};

// Each sound's length in seconds, as its maker above writes it: the shared
// clips know their length before their samples are made.
constexpr std::array<double, SoundSynth::kSoundCount> kSeconds{
    0.05, 0.22, 0.3,  0.55, 0.07, 0.45, 0.2, 0.3, 0.32, 0.35, 0.35,
    0.08, 0.5,  0.5,  0.5,  0.4,  0.6,  0.45, 1.5, 1.5,  4.0, 0.09,
};
// A sound added without its length would be an empty clip until first played.
static_assert(std::all_of(kSeconds.begin(), kSeconds.end(), [](double seconds) { return seconds > 0; }));

constexpr std::array<const char*, SoundSynth::kSoundCount> kNames{
    "ui_click",  "rifle",      "handgun",     "shotgun",       "gatling", "flame",    "body_hit",
    "head_shot", "coin",       "not_coin",    "player_hurt",   "out_of_ammo", "weapon_up", "frozen",
    "black_hole", "molotov",   "barrel_boom", "screen_broken", "failure", "pass",     "game_bgm",
    "zombie_hit",
};

}  // namespace

AudioClipPtr SoundSynth::Make(Sound sound, int sampleRate) {
    const auto index = static_cast<std::size_t>(sound);
    if (index >= kMakers.size() || sampleRate <= 0) return nullptr;
    return kMakers[index](sampleRate);
}

AudioClipPtr SoundSynth::Shared(Sound sound) {
    // Each is synthesised the first time it is played to a speaker.
    static const std::array<AudioClipPtr, kSoundCount> bank = [] {
        std::array<AudioClipPtr, kSoundCount> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const auto which = static_cast<Sound>(i);
            const auto count = static_cast<std::size_t>(std::lround(kSeconds[i] * kSampleRate));
            made[i] = std::make_shared<const AudioClip>(kNames[i], kSampleRate, count,
                                                        [which] { return Make(which)->samples(); });
        }
        return made;
    }();
    const auto index = static_cast<std::size_t>(sound);
    return index < bank.size() ? bank[index] : nullptr;
}

const char* SoundSynth::Name(Sound sound) {
    const auto index = static_cast<std::size_t>(sound);
    return index < kNames.size() ? kNames[index] : "";
}

}  // namespace zp
