/*
 * Renders notes and noise bursts into a mono sample buffer. Each Add turns its times into sample
 * counts, shapes a raw wave or noise value with an Envelope and sums the result into the buffer
 * through Write, which decides what happens past the end. Finish scales the sum and gives the
 * buffer away, so it is the last call on a track.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace zp {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Attack ramp, exponential fall, release ramp; stepped by multiplication.
class Envelope {
public:
    // Ramp lengths are cut to whole samples: 0.002 s at 44100 gives 88. The factor makes the level
    // fall to 1/e after `decay` seconds.
    Envelope(double attack, double decay, double release, long count, int rate)
        : attack_(static_cast<long>(attack * rate)),
          release_(static_cast<long>(release * rate)),
          count_(count),
          factor_(decay > 0.0 ? std::exp(-1.0 / (decay * rate)) : 1.0) {}

    // Call once per sample with i rising from 0, since the level falls a step on each call. In a
    // note shorter than its two ramps, both apply and multiply.
    float Next(long i) {
        double e = level_;
        level_ *= factor_;
        if (attack_ > 0 && i < attack_) e *= static_cast<double>(i) / attack_;
        const long left = count_ - i;
        if (release_ > 0 && left < release_) e *= static_cast<double>(left) / release_;
        return static_cast<float>(e);
    }

private:
    long attack_;
    long release_;
    long count_;
    double factor_;
    double level_ = 1.0;
};

// Expects phase in 0..1. Triangle starts at its peak: 1 at phase 0, -1 at 0.5.
float WaveAt(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Wave::Triangle:
            return static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.0f;
}

}  // namespace

// A zero state would stay zero through every xorshift step, so seed 0 is replaced.
Track::Track(int rate, double seconds, std::uint32_t seed, bool loop)
    : rate_(rate), loop_(loop), state_(seed ? seed : 0x9e3779b9u) {
    samples_.assign(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0f);
}

// xorshift32: small, fast and the same everywhere.
std::uint32_t Track::NextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The top 24 bits over 2^24, so the largest result stays just below 1.
double Track::Uniform() { return (NextBits() >> 8) * (1.0 / 16777216.0); }

float Track::White() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

void Track::Add(const Tone& tone) {
    const long first = Index(tone.start);
    const long count = std::lround(tone.length * rate_);
    if (count <= 0) return;
    double freq = tone.from;
    // The count-th root of the whole ratio: multiplying once per sample takes the frequency from
    // `from` to `to` over the note.
    const double sweep = tone.to > 0.0 ? std::pow(tone.to / tone.from, 1.0 / count) : 1.0;
    double phase = 0.0;
    Envelope env(tone.attack, tone.decay, tone.release, count, rate_);
    for (long i = 0; i < count; ++i) {
        float v = WaveAt(tone.wave, phase);
        if (tone.tremoloDepth > 0.0f) {
            const double t = static_cast<double>(i) / rate_;
            // The gain swings between 1 - depth and 1: a depth of 0.4 gives 0.6 to 1.
            v *= 1.0f - tone.tremoloDepth *
                            (0.5f + 0.5f * static_cast<float>(std::sin(kTwoPi * tone.tremoloHz * t + tone.tremoloPhase)));
        }
        Write(first + i, tone.amp * env.Next(i) * v);
        phase += freq / rate_;
        // Keeps the phase in the range WaveAt expects.
        phase -= std::floor(phase);
        freq *= sweep;
    }
}

void Track::Add(const Noise& noise) {
    const long first = Index(noise.start);
    const long count = std::lround(noise.length * rate_);
    if (count <= 0) return;
    Envelope env(noise.attack, noise.decay, noise.release, count, rate_);
    float low = 0.0f;
    for (long i = 0; i < count; ++i) {
        const float white = White();
        low += noise.lowpass * (white - low);
        float v = noise.highpass ? white - low : low;
        if (noise.flickerDepth > 0.0f) {
            const double t = static_cast<double>(i) / rate_;
            v *= 1.0f - noise.flickerDepth * (0.5f + 0.5f * static_cast<float>(std::sin(kTwoPi * noise.flickerHz * t)));
        }
        Write(first + i, noise.amp * env.Next(i) * v);
    }
}

AudioClipPtr Track::Finish(const char* name, float peak) {
    if (!loop_) {
        // 5 ms, or 220 samples at 44100. The loop runs backwards from the last sample, which
        // becomes 0.
        const std::size_t fade = std::min(samples_.size(), static_cast<std::size_t>(rate_ / 200));
        for (std::size_t i = 0; i < fade; ++i) {
            samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
    float loudest = 0.0f;
    for (float v : samples_) loudest = std::max(loudest, std::fabs(v));
    // A silent track stays as it is, which also avoids dividing by zero.
    if (loudest > 0.0f) {
        const float gain = peak / loudest;
        for (float& v : samples_) v = std::clamp(v * gain, -1.0f, 1.0f);
    }
    return std::make_shared<const AudioClip>(name, rate_, std::move(samples_));
}

long Track::Index(double seconds) const { return std::lround(seconds * rate_); }

void Track::Write(long index, float value) {
    const auto size = static_cast<long>(samples_.size());
    if (size == 0) return;
    if (loop_) {
        // With 1000 samples, index 1003 lands on 3; the size check above keeps the modulo from
        // dividing by zero.
        index %= size;
    } else if (index >= size) {
        return;
    }
    samples_[static_cast<std::size_t>(index)] += value;
}

}  // namespace zp
