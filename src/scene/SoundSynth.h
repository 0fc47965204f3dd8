#pragma once

#include "platform/audio/AudioClip.h"

namespace zp {

// Makes the game's sounds from code, so the game ships no sound files. Every sound is the same samples on every run: the noise comes from
// a generator of the synth's own, seeded per sound, which leaves the game's
// random sequence untouched.
class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    enum class Sound {
        UiClick,
        RifleShot,
        HandgunShot,
        ShotgunShot,
        RotaryShot,
        FlameShot,
        BodyHit,
        HeadShot,
        Coin,
        NotEnoughCoins,
        PlayerHurt,
        OutOfAmmo,
        WeaponUpgrade,
        Freeze,
        BlackHole,
        MolotovBreak,
        BarrelBoom,
        ScreenBroken,
        FailureJingle,
        PassJingle,
        BattleLoop,
        ZombieHit,
    };
    static constexpr int kSoundCount = static_cast<int>(Sound::ZombieHit) + 1;

    // A fresh clip.
    static AudioClipPtr Make(Sound sound, int sampleRate = kSampleRate);
    // The process's copy: its length is known at once, its samples are
    // made the first time it is played to a speaker (see AudioClip).
    static AudioClipPtr Shared(Sound sound);
    // The clip's name.
    static const char* Name(Sound sound);
};

}  // namespace zp
