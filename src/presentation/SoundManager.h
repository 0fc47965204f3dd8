#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

struct GameSettings;

// Plays every sound of the game on four channels: the battle music and three
// effect groups, so that a shot does not cut off a head shot or a button tap,
// while a new sound in the same group replaces the one playing there. Made
// once at start-up and kept for the whole run.
class SoundManager : public SceneSingleton<SoundManager> {
public:
    // Raised with the operation's name on every call, the silent one
    // included, whether or not a channel is set (the headless driver reports
    // these). Static so a listener can attach before the manager exists.
    static inline Event<SoundManager, const std::string&> operationPlayed;

    AudioClipPtr uiClick;
    AudioClipPtr highHurt;
    AudioClipPtr rifle;
    AudioClipPtr shotgun;
    AudioClipPtr playerHurt;
    AudioClipPtr fire;
    AudioClipPtr overbullte;
    AudioClipPtr passLevel;
    AudioClipPtr failureLevel;
    AudioClipPtr weaponUpLevel;
    AudioClipPtr frozen;
    AudioClipPtr hole;
    AudioClipPtr coin;
    AudioClipPtr notCoin;
    AudioClipPtr molotov;
    AudioClipPtr boom;
    AudioClipPtr screenBroken;
    AudioClipPtr headshot;
    AudioClipPtr zombieDeath;
    AudioClipPtr zombieHit;  // a blow that leaves the zombie standing
    AudioClipPtr gameBGM;
    AudioClipPtr gatelin;

    Ref<AudioSource> bgmSource;
    Ref<AudioSource> actionSource;    // world events: explosions, breaking, hits on zombies
    Ref<AudioSource> uiAuidioSource;  // interface sounds and prop releases
    Ref<AudioSource> effectSource;    // shots, coins, player hurt, level results

    void PlayUIButton();
    // A hit that does not kill.
    void PlayZombieHit();
    void PlayMeleeAttackGroupSound();
    void PlayRifleSound();
    void PlayGatlinSound();
    void PlayHightHurtSound();
    // The repel weapon is silent.
    void PlayRepelSound();
    void PlayFireWeaponSound();
    void PlayOverBullet();
    void PlayCoin();
    void PlayPlayerHurt();
    void PlayPassLevelSound();
    void PlayFailureSound();
    void playUpLevel();
    void NotCoin();
    void PlayHole();
    void PlayFrozen();
    void PlayMolotovBroken();
    void PlayBoomBullet();
    void PlayProtectiveScreenBroken();
    void PlayHeadShot();
    void PlayZombieDeath();
    // From the beginning, looping.
    void PlayGameBGM();
    // Looping off and stopped; the next battle starts it again from the beginning.
    void StopGameBGM();

    // The music channel at the settings' music volume, the three effect
    // channels at their effects volume.
    void ApplyVolumes(const GameSettings& settings);

protected:
    // Follows the settings from now on, starting with those in force.
    void OnEnable() override;
private:
    static void Play(const std::string& operation, const Ref<AudioSource>& channel, const AudioClipPtr& clip);
};

}  // namespace zp
