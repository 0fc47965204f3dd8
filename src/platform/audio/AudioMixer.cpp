/*
 * Keeps the registered sources and moves them through their clips, either by time alone or while
 * mixing them into a buffer. With the Null output, each scene's frameBegin advances that scene's
 * sources by unscaled time; Mix instead advances each source by the frames it renders. mutex_
 * guards the source list and is held while playback positions change here. hooks_ is used outside
 * that lock, so Register and Unregister must not overlap.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"

namespace zp {

AudioMixer& AudioMixer::Main() {
    // Never destroyed: an audio callback or a late scene teardown may still
    // reach it while statics are going away at exit.
    static AudioMixer* mixer = new AudioMixer;
    return *mixer;
}

void AudioMixer::Register(AudioSource* source, Scene& scene) {
    {
        std::lock_guard lock(mutex_);
        sources_.push_back({source, &scene});
    }
    // One counted connection serves all sources of a scene. A second one would advance every
    // source of that scene twice per frame.
    for (auto& hook : hooks_) {
        if (hook.scene == &scene) {
            ++hook.sources;
            return;
        }
    }
    Scene* hooked = &scene;
    Connection frameBegin = scene.frameBegin.Connect([this, hooked] {
        if (output() == AudioOutput::Null) AdvanceScene(hooked, hooked->time().unscaledDeltaTime);
    });
    hooks_.push_back({hooked, std::move(frameBegin), 1});
}

void AudioMixer::Unregister(AudioSource* source) {
    Scene* scene = nullptr;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(sources_.begin(), sources_.end(), [&](const Entry& e) { return e.source == source; });
        if (it == sources_.end()) return;
        scene = it->scene;
        sources_.erase(it);
    }
    // Sources leave while their scene is still alive (disable runs before
    // destruction), so the hook can be taken off safely.
    auto hook = std::find_if(hooks_.begin(), hooks_.end(), [&](const SceneHook& h) { return h.scene == scene; });
    if (hook != hooks_.end() && --hook->sources == 0) hooks_.erase(hook);
}

std::size_t AudioMixer::sourceCount() const {
    std::lock_guard lock(mutex_);
    return sources_.size();
}

// The caller holds mutex_. Positions count clip samples, not seconds: 0.5 s at a rate of 22050
// adds 11025.
void AudioMixer::AdvanceSource(AudioSource& source, double seconds) {
    if (!source.playing_ || !source.clip_) return;
    const auto length = static_cast<double>(source.clip_->sampleCount());
    source.position_ += seconds * source.clip_->sampleRate();
    if (source.position_ < length) return;
    if (source.loop_) {
        // Keeps the overshoot, so the loop stays in time: position 2300 in a 1000-sample clip
        // becomes 300.
        source.position_ = std::fmod(source.position_, length);
    } else {
        source.playing_ = false;
        source.position_ = 0.0;
    }
}

void AudioMixer::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    for (const Entry& e : sources_) AdvanceSource(*e.source, seconds);
}

void AudioMixer::AdvanceScene(const Scene* scene, double seconds) {
    std::lock_guard lock(mutex_);
    for (const Entry& e : sources_) {
        if (e.scene == scene) AdvanceSource(*e.source, seconds);
    }
}

void AudioMixer::Mix(float* out, int frames, int sampleRate) {
    if (!out || frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    if (sampleRate <= 0) return;

    std::lock_guard lock(mutex_);
    for (const Entry& e : sources_) {
        AudioSource& s = *e.source;
        if (!s.playing_ || !s.clip_) continue;
        const std::vector<float>& samples = s.clip_->samples();
        const std::size_t count = samples.size();
        const auto length = static_cast<double>(count);
        // Clip samples per output frame: a 22050 clip in a 44100 buffer moves 0.5 at a time, so
        // every other frame falls between two samples.
        const double step = static_cast<double>(s.clip_->sampleRate()) / sampleRate;
        double position = s.position_;
        for (int i = 0; i < frames; ++i) {
            // Linear interpolation; a loop reads across its seam into the start.
            const auto index = static_cast<std::size_t>(position);
            const float frac = static_cast<float>(position - static_cast<double>(index));
            const float a = samples[index];
            // Past its last sample a one-shot blends towards silence.
            const float b = index + 1 < count ? samples[index + 1] : (s.loop_ ? samples[0] : 0.0f);
            out[i] += s.volume_ * (a + (b - a) * frac);
            position += step;
            if (position >= length) {
                if (!s.loop_) {
                    s.playing_ = false;
                    position = 0.0;
                    // Ends this source only; its remaining frames stay as the other sources leave
                    // them.
                    break;
                }
                position = std::fmod(position, length);
            }
        }
        s.position_ = position;
    }
    // Clamped once after all sources are summed, so that opposite signs can cancel first: 0.8 +
    // 0.6 - 0.5 stays 0.9, where clamping after each source would give 0.5.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace zp
