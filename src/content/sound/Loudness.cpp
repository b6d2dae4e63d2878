/*
 * Measures how loud a run of samples sounds, as one figure in LUFS. The samples are read as a
 * single channel, pass through two filters that imitate hearing, and are squared. The squares are
 * averaged over overlapping blocks, and two gates then drop the quiet blocks so that pauses don't
 * pull the figure down.
 */
#include "content/sound/Loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A second-order filter with its coefficients already divided by a0. It remembers the last two
// inputs and outputs, so each signal needs a fresh one, fed in sample order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double step(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value is overwritten first; the other way round, both would hold the newest
        // sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two stages of the K weighting, from their analogue prototypes so that any rate gets
// them: a shelf of about +4 dB above 1.5 kHz (the head) and a high-pass at 38 Hz.
Biquad headShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(kPi * f0 / rate), vh = std::pow(10.0, gainDb / 20.0);
    double vb = std::pow(vh, 0.4996667741545416), a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad lowCut(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(kPi * f0 / rate), a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset in the samples fades out of the
    // result.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double toLufs(double meanSquare) {
    // The floor keeps the logarithm finite: silence gives about -200.7 instead of minus infinity.
    return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-20));
}

}  // namespace

double loudness(const float* samples, size_t count, int rate) {
    if (count == 0 || rate <= 0) return toLufs(0);
    Biquad shelf = headShelf(rate), cut = lowCut(rate);
    std::vector<double> squares(count);
    for (size_t i = 0; i < count; ++i) {
        double y = cut.step(shelf.step(samples[i]));
        squares[i] = y * y;
    }
    // Blocks of 0.4 s that start every 0.1 s: at 48000 Hz, 19200 samples with a hop of 4800.
    const size_t block = static_cast<size_t>(rate) * 2 / 5, hop = block / 4;
    std::vector<double> blocks;
    // Too short for more than one block, so the plain mean is taken and no gate applies.
    if (count <= block) {
        double sum = 0;
        for (double s : squares) sum += s;
        return toLufs(sum / count);
    }
    // Only whole blocks count; a tail that doesn't fill one is left out.
    for (size_t start = 0; start + block <= count; start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i) sum += squares[i];
        blocks.push_back(sum / block);
    }
    auto gatedMean = [&](double floorLufs) {
        double sum = 0;
        size_t n = 0;
        for (double b : blocks)
            if (toLufs(b) > floorLufs) sum += b, ++n;
        return n ? sum / n : 0.0;
    };
    double ungated = gatedMean(-70.0);
    // The second gate lies 10 below the mean of what passed the first. With equal numbers of
    // blocks at -20 and -40, that mean is about -23 and the gate about -33, so only the -20 blocks
    // remain.
    return toLufs(gatedMean(toLufs(ungated) - 10.0));
}

}  // namespace content::synth
