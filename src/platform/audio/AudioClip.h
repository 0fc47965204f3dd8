#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace zp {

// A sound ready to play: mono float samples in -1..1 at a fixed rate. Clips
// never change once made, so sources share them by reference.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    // Seconds.
    double length() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace zp
