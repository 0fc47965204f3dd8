#pragma once

#include <cstdint>
#include <vector>

namespace zp {

// The sound card: an SDL audio callback pulls the runtime's mono mix and
// spreads it over the device's channels. With no device the game goes on
// in silence after one warning line.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Returns whether sound is playing.
    bool Open();
    void Close();

    bool isOpen() const { return device_ != 0; }
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void Fill(float* out, int frames);

    std::uint32_t device_ = 0;
    int rate_ = 0;
    int channels_ = 0;
    std::vector<float> mono_;
    bool subsystem_ = false;
};

}  // namespace zp
