#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/core/Event.h"

namespace zp {

class AudioSource;
class Scene;

// Where the mixed sound goes. Null: nobody listens, and every frame the
// sources are moved on by the frame's real time, so clips end when they
// would have ended on a speaker. Device: an audio callback pulls samples with
// Mix, and that alone moves the sources.
enum class AudioOutput { Null, Device };

// The process's mixer: keeps the enabled sources and sums what they play.
//
// Threads: the game thread changes sources, the audio thread calls Mix. Both
// go through one lock around all source state; Mix holds it for one buffer,
// which is short, and nothing under it allocates or calls out.
//
// The null output hooks the frame start of each scene that has an enabled
// source (Scene::frameBegin, before any Update), so a sound started during
// frame N first moves on at the start of frame N+1.
class AudioMixer {
public:
    static AudioMixer& Main();

    AudioOutput output() const { return output_.load(); }
    void SetOutput(AudioOutput value) { output_.store(value); }

    // Mono: `frames` samples at `sampleRate`, the sum of every playing source
    // clamped to -1..1; the sources move on by frames / sampleRate seconds.
    void Mix(float* out, int frames, int sampleRate);

    // Moves every playing source on by `seconds` without producing sound.
    void Advance(double seconds);

    std::size_t sourceCount() const;

private:
    friend class AudioSource;

    struct Entry {
        AudioSource* source;
        Scene* scene;
    };
    struct SceneHook {
        Scene* scene;
        Connection frameBegin;
        int sources;
    };

    void Register(AudioSource* source, Scene& scene);
    void Unregister(AudioSource* source);
    void AdvanceScene(const Scene* scene, double seconds);
    static void AdvanceSource(AudioSource& source, double seconds);

    mutable std::mutex mutex_;
    std::vector<Entry> sources_;
    std::vector<SceneHook> hooks_;  // game thread only
    std::atomic<AudioOutput> output_{AudioOutput::Null};
};

}  // namespace zp
