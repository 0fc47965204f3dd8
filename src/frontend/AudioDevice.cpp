#include "frontend/AudioDevice.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <iostream>

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include "platform/audio/AudioMixer.h"

namespace zp {
namespace {

constexpr int kBufferFrames = 1024;

// The sound libraries below SDL print their own complaints straight to the
// error stream when there is no card; the player gets our one line instead.
class QuietErrors {
public:
    QuietErrors() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietErrors() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open() {
    std::optional<QuietErrors> quiet(std::in_place);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.reset();
        std::cerr << "zpost: no sound (" << SDL_GetError() << "); playing in silence\n";
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The buffer is sized before the device starts pulling from it.
    mono_.assign(static_cast<std::size_t>(kBufferFrames) * 4, 0.0f);
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    quiet.reset();
    if (device_ == 0) {
        std::cerr << "zpost: no sound device (" << SDL_GetError() << "); playing in silence\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    rate_ = have.freq;
    channels_ = std::max<int>(1, have.channels);
    // From now on the device's callback alone moves the sounds on.
    AudioMixer::Main().SetOutput(AudioOutput::Device);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        AudioMixer::Main().SetOutput(AudioOutput::Null);
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float)) / device->channels_;
    device->Fill(reinterpret_cast<float*>(stream), frames);
}

void AudioDevice::Fill(float* out, int frames) {
    // In chunks of the buffer made at open: nothing allocates on this thread.
    const int chunk = static_cast<int>(mono_.size());
    while (frames > 0) {
        const int n = std::min(frames, chunk);
        AudioMixer::Main().Mix(mono_.data(), n, rate_);
        for (int i = 0; i < n; ++i) {
            const float sample = mono_[static_cast<std::size_t>(i)];
            for (int c = 0; c < channels_; ++c) *out++ = sample;
        }
        frames -= n;
    }
}

}  // namespace zp
