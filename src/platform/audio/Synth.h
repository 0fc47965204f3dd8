#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace zp {

// Building blocks for sounds made from code: oscillator notes and noise
// bursts added into a track, which becomes a clip. The noise comes from a
// generator of the track's own, seeded per track, so the same recipe gives
// the same samples on every run and leaves the game's random sequence alone.

enum class Wave { Sine, Triangle, Square, Saw };

// One oscillator note. Frequencies sweep exponentially from `from` to `to`.
struct Tone {
    double start = 0.0;
    double length = 0.1;
    double from = 440.0;
    double to = 0.0;  // 0: no sweep
    float amp = 1.0f;
    double attack = 0.002;
    double decay = 0.0;  // time constant of the exponential fall; 0 holds
    double release = 0.005;
    Wave wave = Wave::Sine;
    double tremoloHz = 0.0;
    float tremoloDepth = 0.0f;
    double tremoloPhase = 0.0;
};

// One burst of noise, coloured by a one-pole low-pass (1 lets everything
// through) or, with `highpass`, by what that filter takes away.
struct Noise {
    double start = 0.0;
    double length = 0.1;
    float amp = 1.0f;
    double attack = 0.001;
    double decay = 0.0;
    double release = 0.005;
    float lowpass = 1.0f;
    bool highpass = false;
    double flickerHz = 0.0;
    float flickerDepth = 0.0f;
};

// A buffer that notes are added into. A looping track wraps writes past its
// end round to its start, so tails ring on over the seam.
class Track {
public:
    Track(int rate, double seconds, std::uint32_t seed, bool loop = false);

    // Uniform in [0, 1), from the track's own generator.
    double Uniform();

    void Add(const Tone& tone);
    void Add(const Noise& noise);

    // Scales the loudest sample to `peak`; a one-shot also gets a short fade
    // so it cannot end in a click.
    AudioClipPtr Finish(const char* name, float peak);

private:
    std::uint32_t NextBits();
    float White();
    long Index(double seconds) const;
    void Write(long index, float value);

    int rate_;
    bool loop_;
    std::uint32_t state_;
    std::vector<float> samples_;
};

}  // namespace zp
