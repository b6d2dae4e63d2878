#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The master's last stage. The mixer adds its voices at a quarter of their volume, so that
// four at full scale in phase still add up without clamping; the limiter raises the sum back
// and holds it under the ceiling with a gain that falls at once and recovers over about
// 80 ms. A single sound passes unchanged; any sounds played together never clip.
class Limiter {
  public:
    static constexpr float kHeadroom = 0.25f;  // of each voice's volume, as it is mixed
    static constexpr float kCeiling = 0.89f;   // of full scale: -1 dBFS

    explicit Limiter(int rate, int channels = 1) : rate_(rate), channels_(channels) {}
    // Interleaved 16-bit frames, in place.
    void process(int16_t* samples, size_t frames, int channels);
    float gain() const { return gain_; }
    int channels() const { return channels_; }  // of the device it was made for

  private:
    int rate_, channels_;
    float gain_ = 1;
};

}  // namespace engine
