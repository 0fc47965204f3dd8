#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zp {

// A sound ready to play: mono float samples in -1..1 at a fixed rate. Clips
// never change once made, so sources share them by reference.
//
// A clip can also be made with its length only and a function that makes
// the samples the first time they are asked for: when a source first plays
// it to a speaker (AudioSource::Play warms it), or when a test looks. A run
// without a speaker (headless) moves its sources on by length alone and
// never makes them.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // `make` returns `sampleCount` samples (a clip holds to that count).
    AudioClip(std::string name, int sampleRate, std::size_t sampleCount, std::function<std::vector<float>()> make);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // Makes them first if they are not made yet (any thread; once).
    const std::vector<float>& samples() const;
    std::size_t sampleCount() const { return count_; }
    bool samplesMade() const;
    // Seconds.
    double length() const;

private:
    std::string name_;
    int sampleRate_;
    std::size_t count_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_;
    mutable std::function<std::vector<float>()> make_;  // empty once used
    mutable std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace zp
