/*
 * Builds notes, drum hits and filters as float samples and turns the result into a 16-bit clip. An
 * instrument hands render a function of time, and render adds its values into the Buffer, so
 * overlapping sounds sum. Those functions carry phases, filter memory and Decay values from sample
 * to sample, so they rely on being called once a sample, in order. The filters and saturate
 * rewrite the whole buffer, including everything mixed in earlier. toClip comes last and sets the
 * final level, leaving the buffer unchanged.
 */
#include "content/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/sound/Loudness.h"

namespace content::synth {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// The 4097th entry closes the cycle, so interpolating from entry 4095 still has a right-hand
// neighbour.
const std::array<float, 4097>& sineTable() {
    static const auto table = [] {
        std::array<float, 4097> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = std::sin(kTwoPi * i / 4096.0f);
        return t;
    }();
    return table;
}

// Adds f(t) for t in [0, length) seconds from `start`.
template <class F>
void render(Buffer& b, float start, float length, F&& f) {
    long first = static_cast<long>(start * kRate);
    long count = static_cast<long>(length * kRate);
    for (long i = 0; i < count; ++i) b.add(first + i, f(static_cast<float>(i) * (1.0f / kRate)));
}

// exp(-rate * t), one multiplication a sample instead of an exponential.
struct Decay {
    // The first next() returns 1, before any decay; a skipped or doubled call shifts the envelope
    // in time.
    float value = 1, factor;
    explicit Decay(float ratePerSecond) : factor(std::exp(-ratePerSecond / kRate)) {}
    float next() {
        float v = value;
        value *= factor;
        return v;
    }
};

float saw(float phase) {
    return 2.0f * (phase - std::floor(phase)) - 1.0f;
}
float triangle(float phase) {
    return 1.0f - 4.0f * std::fabs(phase - std::floor(phase + 0.5f));
}
}  // namespace

float sine(float phase) {
    // A cast truncates toward zero, which matches floor only from zero up. Phase -0.25 needs whole
    // = -1, giving 0.75 of a turn and table position 3072, the trough.
    float whole = phase >= 0 ? static_cast<float>(static_cast<long>(phase)) : std::floor(phase);
    float p = (phase - whole) * 4096.0f;
    auto i = static_cast<size_t>(p);
    float frac = p - static_cast<float>(i);
    const auto& t = sineTable();
    return t[i] + (t[i + 1] - t[i]) * frac;
}

float noise(uint32_t& state) {
    // The multiplication wraps modulo 2^32 by design. The low 8 bits, the least random in such a
    // generator, are dropped; the 24 left fit a float exactly. Equal seeds repeat the same noise.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
}

float midiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

void pluck(Buffer& b, float start, float length, float hz, float gain) {
    float low = 0;
    Decay body(5), brightness(3), release(20);
    render(b, start, length + 0.3f, [&](float t) {
        float env = std::min(1.0f, t * 200.0f) * body.next();
        // release is first advanced after `length`, so it starts from 1 and the level does not
        // jump.
        if (t > length) env *= release.next();
        float raw = 0.6f * saw(hz * t) + 0.4f * triangle(hz * 2.001f * t);
        // The filter closes as the note rings: its coefficient falls from 0.40 toward 0.05,
        // dulling the tone.
        low += (raw - low) * (0.35f * brightness.next() + 0.05f);
        return low * env * gain;
    });
}

void pad(Buffer& b, float start, float length, float hz, float gain) {
    float low = 0;
    // Three slightly detuned saws, each a running phase: no floor() per sample.
    float p1 = 0, p2 = 0.33f, p3 = 0.66f;
    const float d1 = hz / kRate, d2 = hz * 1.005f / kRate, d3 = hz * 0.995f / kRate;
    auto step = [](float& p, float d) {
        p += d;
        // One subtraction is enough while hz stays below the sample rate.
        if (p >= 1) p -= 1;
        return 2 * p - 1;
    };
    render(b, start, length + 0.6f, [&](float t) {
        // A note shorter than the attack never reaches full level: with length 0.1 it peaks at
        // about 0.58, at 0.35 s.
        float attack = std::min(1.0f, t / 0.35f);
        float release = t < length ? 1.0f : std::max(0.0f, 1.0f - (t - length) / 0.6f);
        float raw = (step(p1, d1) + step(p2, d2) + step(p3, d3)) * (1.0f / 3.0f);
        low += (raw - low) * 0.06f;
        return low * attack * release * gain;
    });
}

void bass(Buffer& b, float start, float length, float hz, float gain) {
    Decay body(2);
    float held = 1;
    render(b, start, length + 0.05f, [&](float t) {
        // Past `length` the decay freezes at its last value, and the linear fade below takes it to
        // zero over 0.05 s.
        float env = std::min(1.0f, t * 300.0f) * (t <= length ? (held = body.next()) : held);
        if (t > length) env *= std::max(0.0f, 1.0f - (t - length) / 0.05f);
        return (0.8f * sine(hz * t) + 0.25f * triangle(hz * 2 * t)) * env * gain;
    });
}

void bell(Buffer& b, float start, float length, float hz, float gain) {
    Decay body(3.5f), modulation(6);
    render(b, start, length + 0.8f, [&](float t) {
        float env = std::min(1.0f, t * 400.0f) * body.next();
        // The modulation dies faster than the body, so a bright strike settles into a nearly pure
        // sine. The ratio 3.5 is not whole, which gives inharmonic, bell-like overtones.
        float mod = sine(hz * 3.5f * t) * 1.2f * modulation.next();
        return sine(hz * t + mod * 0.25f) * env * gain;
    });
}

void kickDrum(Buffer& b, float start, float gain) {
    if (gain <= 0) return;
    float phase = 0;
    Decay sweep(30), body(9);
    render(b, start, 0.35f, [&](float t) {
        // The pitch drops from 155 Hz toward 45, so phase is accumulated; frequency times t would
        // be wrong while the frequency moves.
        phase += (45.0f + 110.0f * sweep.next()) / kRate;
        return sine(phase) * body.next() * std::min(1.0f, t * 2000.0f) * gain;
    });
}

void snare(Buffer& b, float start, float gain, uint32_t seed) {
    float low = 0;
    Decay rattle(18), tone(25);
    render(b, start, 0.25f, [&](float t) {
        float n = noise(seed);
        // Subtracting the smoothed noise leaves its bright part, the rattle. The seed is a copy,
        // so equal seeds give identical hits.
        low += (n - low) * 0.5f;
        return (0.7f * (n - low) * rattle.next() + 0.35f * sine(185.0f * t) * tone.next()) * gain;
    });
}

void hat(Buffer& b, float start, float gain, uint32_t seed) {
    float low = 0;
    Decay body(70);
    render(b, start, 0.06f, [&](float) {
        float n = noise(seed);
        low += (n - low) * 0.7f;
        return (n - low) * body.next() * gain;
    });
}

void clap(Buffer& b, float start, float gain, uint32_t seed) {
    float low = 0;
    Decay tail(22);
    render(b, start, 0.2f, [&](float t) {
        float n = noise(seed);
        low += (n - low) * 0.3f;
        // A few hands a hair apart make one clap.
        float bursts = t < 0.033f ? std::exp(-std::fmod(t, 0.011f) * 300.0f) : 0.0f;
        // The bursts restart at 0, 11 and 22 ms, over a tail that decays from the start.
        return (n - low) * (bursts * 0.8f + tail.next() * 0.5f) * gain;
    });
}

void lowPass(Buffer& b, float cutoffHz) {
    // At 5000 Hz k is about 0.51: each sample moves y roughly half way to the input.
    float k = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate), y = 0;
    for (size_t i = 0; i < b.size(); ++i) b[i] = y += (b[i] - y) * k;
}

void highPass(Buffer& b, float cutoffHz) {
    float k = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate), y = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        y += (b[i] - y) * k;
        b[i] -= y;
    }
}

void saturate(Buffer& b, float drive) {
    // Dividing by the peak makes the effect depend on drive alone, not on input level; the tiny
    // floor avoids dividing by zero on silence. Drive 2.5 leaves a peak of about 0.99.
    float top = 1e-9f;
    for (size_t i = 0; i < b.size(); ++i) top = std::max(top, std::fabs(b[i]));
    for (size_t i = 0; i < b.size(); ++i) b[i] = std::tanh(drive * b[i] / top);
}

void Buffer::mix(const Buffer& other, float start, float gain) {
    long first = static_cast<long>(start * kRate);
    for (size_t i = 0; i < other.size(); ++i) add(first + static_cast<long>(i), other[i] * gain);
}

engine::ClipRef Buffer::toClip(const std::string& name, float loudnessLufs) const {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    float top = 1e-9f;
    for (float s : samples_) top = std::max(top, std::fabs(s));
    double heard = loudness(samples_.data(), samples_.size(), kRate);
    // 20 dB is a factor of ten: heard at -22 with -16 wanted gives a gain of about 2. A peak of
    // 0.5 then caps the scale at 1.8.
    float gain = static_cast<float>(std::pow(10.0, (loudnessLufs - heard) / 20.0));
    float scale = std::min(gain, kPeakCeiling / top) * 32767.0f;
    // A click-free start and end, short enough to keep a percussive attack.
    const size_t fadeIn = wraps_ ? 0 : std::min<size_t>(size() / 4, kRate / 1000);
    // At most 220 samples, or a quarter of a short clip, so the two fades cannot overlap. A loop
    // gets none, since a fade would leave a dip at its seam.
    const size_t fadeOut = wraps_ ? 0 : std::min<size_t>(size() / 4, kRate / 200);
    clip->samples.resize(size());
    for (size_t i = 0; i < size(); ++i) {
        float f = 1;
        if (i < fadeIn) f = static_cast<float>(i) / fadeIn;
        if (size() - 1 - i < fadeOut) f = static_cast<float>(size() - 1 - i) / fadeOut;
        clip->samples[i] = static_cast<int16_t>(std::lround(samples_[i] * scale * f));
    }
    return clip;
}

}  // namespace content::synth
