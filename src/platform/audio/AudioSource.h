#pragma once

#include <cstddef>
#include <mutex>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace zp {

// A playback channel: one clip at a time, once or looped. While enabled it is
// known to the process's mixer, which moves it on: headless by each frame's
// real time, with a device as the device pulls samples. Disabling stops it.
//
// The state is shared with the audio thread, so it sits behind accessors that
// take the mixer's lock rather than in plain fields.
class AudioSource : public Component {
public:
    AudioClipPtr clip() const;
    // A different clip stops what is playing and rewinds.
    void clip(AudioClipPtr value);
    bool loop() const;
    void loop(bool value);
    float volume() const;
    // Kept within 0..1.
    void volume(float value);

    // From the start of the clip; whatever was playing here stops. Does
    // nothing without a clip or while the source is disabled.
    void Play();
    // Stops and rewinds.
    void Stop();
    bool isPlaying() const;
    // Playback position in seconds and in samples of the clip.
    double time() const;
    std::size_t timeSamples() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixer;

    static std::mutex& Lock();

    // Guarded by the mixer's lock.
    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playing_ = false;
    double position_ = 0.0;  // in samples of the clip, fractional when resampling
};

}  // namespace zp
