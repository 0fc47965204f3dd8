/*
 * Holds samples given up front or made on first use. The count is fixed at construction either
 * way, so length() works before any samples exist, while samples() runs the maker once and makes
 * concurrent callers wait.
 */
#include "platform/audio/AudioClip.h"

#include <cassert>
#include <utility>

namespace zp {

// count_ is declared before samples_, so it reads the size before the vector is moved.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1), count_(samples.size()),
      ready_(true), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t sampleCount,
                     std::function<std::vector<float>()> make)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1), count_(sampleCount),
      ready_(!make), make_(std::move(make)) {}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(made_, [this] {
        if (!make_) return;
        samples_ = make_();
        make_ = nullptr;
        // The length was promised: sources already count on it.
        assert(samples_.size() == count_ && "a clip's samples are not as many as it said");
        samples_.resize(count_, 0.0f);
        // Set after the resize, so samplesMade() is not true while samples are still being filled
        // in.
        ready_.store(true);
    });
    return samples_;
}

bool AudioClip::samplesMade() const { return ready_.load(); }

double AudioClip::length() const { return static_cast<double>(count_) / sampleRate_; }

}  // namespace zp
