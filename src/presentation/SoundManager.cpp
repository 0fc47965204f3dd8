/*
 * Turns each sound call into a report on `operationPlayed` and, where there is something to play,
 * a clip on one of four audio sources. The effect calls share the private Play, which reports
 * first and then swaps the channel's clip. The music pair drives `bgmSource` itself because it
 * also switches looping. Volumes come from the settings, applied on enabling and again at each
 * change.
 */
#include "presentation/SoundManager.h"

#include "data/GameSettings.h"

namespace zp {

void SoundManager::OnEnable() {
    // The connection below serves later changes, so the values in force are applied here first.
    ApplyVolumes(Settings::Current());
    WhileEnabled(Settings::changed.Connect([this](const GameSettings& settings) { ApplyVolumes(settings); }));
}

void SoundManager::ApplyVolumes(const GameSettings& settings) {
    if (bgmSource) bgmSource->volume(settings.musicVolume);
    // The list holds pointers to the members, so the references are not copied; a channel that is
    // not set is skipped.
    for (const Ref<AudioSource>* channel : {&actionSource, &uiAuidioSource, &effectSource}) {
        if (*channel) (*channel)->volume(settings.effectsVolume);
    }
}

void SoundManager::Play(const std::string& operation, const Ref<AudioSource>& channel, const AudioClipPtr& clip) {
    // Raised ahead of the channel check: below it, calls without a source would go unreported.
    operationPlayed.Raise(operation);
    AudioSource* source = channel.Get();
    if (!source) return;
    // A clip that is not set is not filtered out here; it goes to the source as it is.
    source->clip(clip);
    source->Play();
}

// Each name is made once, so reporting a call allocates nothing.
void SoundManager::PlayUIButton() {
    // Listeners get this string by reference; being static, it outlives the call.
    static const std::string kName = "PlayUIButton";
    Play(kName, uiAuidioSource, uiClick);
}

// Uses the `shotgun` clip on the effect channel, so it replaces a rifle or coin sound still
// running there.
void SoundManager::PlayMeleeAttackGroupSound() {
    static const std::string kName = "PlayMeleeAttackGroupSound";
    Play(kName, effectSource, shotgun);
}

void SoundManager::PlayRifleSound() {
    static const std::string kName = "PlayRifleSound";
    Play(kName, effectSource, rifle);
}

void SoundManager::PlayGatlinSound() {
    static const std::string kName = "PlayGatlinSound";
    Play(kName, effectSource, gatelin);
}

void SoundManager::PlayHightHurtSound() {
    static const std::string kName = "PlayHightHurtSound";
    Play(kName, effectSource, highHurt);
}

void SoundManager::PlayRepelSound() {
    static const std::string kName = "PlayRepelSound";
    // Raises the event directly instead of going through Play, which would disturb whatever
    // `effectSource` is playing.
    operationPlayed.Raise(kName);
}

void SoundManager::PlayFireWeaponSound() {
    static const std::string kName = "PlayFireWeaponSound";
    Play(kName, effectSource, fire);
}

void SoundManager::PlayOverBullet() {
    static const std::string kName = "PlayOverBullet";
    Play(kName, effectSource, overbullte);
}

void SoundManager::PlayCoin() {
    static const std::string kName = "PlayCoin";
    Play(kName, effectSource, coin);
}

void SoundManager::PlayPlayerHurt() {
    static const std::string kName = "PlayPlayerHurt";
    Play(kName, effectSource, playerHurt);
}

void SoundManager::PlayPassLevelSound() {
    static const std::string kName = "PlayPassLevelSound";
    Play(kName, effectSource, passLevel);
}

void SoundManager::PlayFailureSound() {
    static const std::string kName = "PlayFailureSound";
    Play(kName, effectSource, failureLevel);
}

// On the interface channel, so gunfire does not cut it off, but the next button tap does.
void SoundManager::playUpLevel() {
    static const std::string kName = "playUpLevel";
    Play(kName, uiAuidioSource, weaponUpLevel);
}

void SoundManager::NotCoin() {
    static const std::string kName = "NotCoin";
    Play(kName, uiAuidioSource, notCoin);
}

void SoundManager::PlayHole() {
    static const std::string kName = "PlayHole";
    Play(kName, uiAuidioSource, hole);
}

// Shares its source with PlayHole and the button tap: of two calls close together, the later one
// is heard.
void SoundManager::PlayFrozen() {
    static const std::string kName = "PlayFrozen";
    Play(kName, uiAuidioSource, frozen);
}

void SoundManager::PlayMolotovBroken() {
    static const std::string kName = "PlayMolotovBroken";
    Play(kName, actionSource, molotov);
}

void SoundManager::PlayBoomBullet() {
    static const std::string kName = "PlayBoomBullet";
    Play(kName, actionSource, boom);
}

void SoundManager::PlayProtectiveScreenBroken() {
    static const std::string kName = "PlayProtectiveScreenBroken";
    Play(kName, actionSource, screenBroken);
}

void SoundManager::PlayHeadShot() {
    static const std::string kName = "PlayHeadShot";
    Play(kName, actionSource, headshot);
}

// PlayZombieDeath uses the same source, so a death reported right after a hit replaces the hit
// sound.
void SoundManager::PlayZombieHit() {
    static const std::string kName = "PlayZombieHit";
    Play(kName, actionSource, zombieHit);
}

void SoundManager::PlayZombieDeath() {
    static const std::string kName = "PlayZombieDeath";
    Play(kName, actionSource, zombieDeath);
}

void SoundManager::PlayGameBGM() {
    static const std::string kName = "PlayGameBGM";
    // The music does not pass through Play, so the report has to be raised here.
    operationPlayed.Raise(kName);
    AudioSource* source = bgmSource.Get();
    if (!source) return;
    // StopGameBGM clears this flag again, so each start has to set it. Nothing checks for music
    // already playing: a second call sets the clip and starts it again.
    source->loop(true);
    source->clip(gameBGM);
    source->Play();
}

void SoundManager::StopGameBGM() {
    static const std::string kName = "StopGameBGM";
    operationPlayed.Raise(kName);
    AudioSource* source = bgmSource.Get();
    if (!source) return;
    // Only looping and playback change; the clip stays on the source, and PlayGameBGM sets it anew
    // anyway.
    source->loop(false);
    source->Stop();
}

}  // namespace zp
