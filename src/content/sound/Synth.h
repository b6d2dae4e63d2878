#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace content::synth {

inline constexpr int kRate = 44100;
inline constexpr float kPeakCeiling = 0.9f;  // of full scale

// A mono float buffer that sounds are mixed into before they become a clip.
class Buffer {
  public:
    explicit Buffer(float seconds, bool wraps = false)
        : samples_(static_cast<size_t>(seconds * kRate + 0.5f), 0.0f), wraps_(wraps) {}
    size_t size() const { return samples_.size(); }
    float seconds() const { return static_cast<float>(size()) / kRate; }
    // Adds at a sample index; a looping buffer wraps tails round to its start, so its end
    // flows into its beginning with no seam.
    void add(long i, float v) {
        const long n = static_cast<long>(size());
        if (wraps_ && (i < 0 || i >= n)) i = ((i % n) + n) % n;
        if (i >= 0 && i < n) samples_[static_cast<size_t>(i)] += v;
    }
    float& operator[](size_t i) { return samples_[i]; }
    float operator[](size_t i) const { return samples_[i]; }
    // Drops the silent samples at the end.
    void trimSilence() {
        size_t n = samples_.size();
        while (n > 0 && samples_[n - 1] == 0.0f) --n;
        samples_.resize(n);
    }
    // Mixes another buffer in from a start time, wrapping as add() does.
    void mix(const Buffer& other, float start, float gain = 1);
    // To 16-bit at a loudness in LUFS, with short fades unless looping. A clip whose peak
    // would pass kPeakCeiling at that loudness is made quieter instead: it never clips.
    engine::ClipRef toClip(const std::string& name, float loudnessLufs) const;

  private:
    std::vector<float> samples_;
    bool wraps_;
};

float sine(float phase);       // phase in turns; a table lookup
float noise(uint32_t& state);  // white noise in -1..1
float midiToHz(float note);

// Instruments: each adds one note at a start time in seconds.
void pluck(Buffer& b, float start, float length, float hz, float gain);
void pad(Buffer& b, float start, float length, float hz, float gain);
void bass(Buffer& b, float start, float length, float hz, float gain);
void bell(Buffer& b, float start, float length, float hz, float gain);
void kickDrum(Buffer& b, float start, float gain);
void snare(Buffer& b, float start, float gain, uint32_t seed);
void hat(Buffer& b, float start, float gain, uint32_t seed);
void clap(Buffer& b, float start, float gain, uint32_t seed);

// A one-pole low-pass over the whole buffer, for softening noise.
void lowPass(Buffer& b, float cutoffHz);
void highPass(Buffer& b, float cutoffHz);
// Rounds the peaks off a short knock so that it sounds fuller at the same peak.
void saturate(Buffer& b, float drive);

}  // namespace content::synth
