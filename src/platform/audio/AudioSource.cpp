#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace zp {
std::mutex& AudioSource::Lock() { return AudioMixer::Main().mutex_; }

AudioClipPtr AudioSource::clip() const {
    std::lock_guard lock(Lock());
    return clip_;
}

void AudioSource::clip(AudioClipPtr value) {
    // The old clip may be freed here, on the game thread, never in Mix.
    AudioClipPtr previous;
    std::lock_guard lock(Lock());
    if (value == clip_) return;
    previous = std::exchange(clip_, std::move(value));
    playing_ = false;
    position_ = 0.0;
}

bool AudioSource::loop() const {
    std::lock_guard lock(Lock());
    return loop_;
}

void AudioSource::loop(bool value) {
    std::lock_guard lock(Lock());
    loop_ = value;
}

float AudioSource::volume() const {
    std::lock_guard lock(Lock());
    return volume_;
}

void AudioSource::volume(float value) {
    std::lock_guard lock(Lock());
    volume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Debug("Can not play a disabled audio source");
        return;
    }
    // A clip heard for the first time is made here on the game thread, not
    // by the audio thread under the mixer's lock; without a speaker it is
    // never made.
    if (AudioMixer::Main().output() == AudioOutput::Device) {
        if (AudioClipPtr heard = clip()) heard->samples();
    }
    std::lock_guard lock(Lock());
    position_ = 0.0;
    playing_ = clip_ && clip_->sampleCount() > 0;
}

void AudioSource::Stop() {
    std::lock_guard lock(Lock());
    playing_ = false;
    position_ = 0.0;
}

bool AudioSource::isPlaying() const {
    std::lock_guard lock(Lock());
    return playing_;
}

double AudioSource::time() const {
    std::lock_guard lock(Lock());
    return clip_ ? position_ / clip_->sampleRate() : 0.0;
}

std::size_t AudioSource::timeSamples() const {
    std::lock_guard lock(Lock());
    return static_cast<std::size_t>(position_);
}

void AudioSource::OnEnable() { AudioMixer::Main().Register(this, scene()); }

void AudioSource::OnDisable() {
    AudioMixer::Main().Unregister(this);
    Stop();
}

}  // namespace zp
