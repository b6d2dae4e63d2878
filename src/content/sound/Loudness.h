#pragma once

#include <cstddef>

namespace content::synth {

// The loudness a listener hears, in LUFS: K-weighted mean square over 400-ms blocks that
// overlap by three quarters, gated at -70 LUFS and 10 LU under the ungated mean. A clip
// shorter than one block is measured whole. Mono samples in -1..1 at `rate`.
double loudness(const float* samples, size_t count, int rate);

}  // namespace content::synth
