#include "platform/audio/AudioClip.h"

#include <utility>

namespace zp {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1), samples_(std::move(samples)) {}

double AudioClip::length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

}  // namespace zp
