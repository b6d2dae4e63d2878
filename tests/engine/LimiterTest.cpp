// The master's last stage: whatever plays together stays under full scale, and a sound that
// plays alone comes out as it went in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Limiter.h"
#include "support/Mixdown.h"

using engine::Limiter;
using testing_support::mixdown;
using testing_support::peakOf;

namespace {

constexpr int kRate = 44100;

// Builds one channel of samples, 22050 of them for half a second. The amplitude is a share of full
// scale and must not exceed 1, or the rounded value would not fit in int16_t.
std::vector<int16_t> sine(float hz, float amplitude, float seconds) {
    std::vector<int16_t> out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(
            std::lround(32767 * amplitude * std::sin(2 * M_PI * hz * i / kRate)));
    return out;
}

TEST(Limiter, ASoundAloneComesOutAsItWentIn) {
    std::vector<int16_t> alone = sine(440, 0.85f, 0.5f);
    int clamped = 0;
    std::vector<int16_t> out = mixdown({&alone}, &clamped);
    Limiter(kRate).process(out.data(), out.size(), 1);
    int worst = 0;
    for (size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::abs(out[i] - alone[i]));
    EXPECT_LE(worst, 4);  // the headroom's two bits
}

TEST(Limiter, SoundsInPhaseNeverReachFullScale) {
    for (int voices : {2, 3, 4}) {
        std::vector<int16_t> one = sine(440, 0.95f, 0.5f);
        int clamped = 0;
        // The same pointer is repeated for every voice, so the peaks coincide and add up: two
        // voices at 0.95 ask for 1.9 times full scale.
        std::vector<int16_t> out =
            mixdown(std::vector<const std::vector<int16_t>*>(voices, &one), &clamped);
        Limiter(kRate).process(out.data(), out.size(), 1);
        // Checked apart from the peak, because samples cut off in the mix would also stay in range
        // and hide that the limiter had no part in it.
        EXPECT_EQ(clamped, 0) << voices;
        EXPECT_LE(peakOf(out), std::lround(Limiter::kCeiling * 32767)) << voices;
        EXPECT_GT(peakOf(out), 0.8 * 32767) << voices << " voices are held, not silenced";
    }
}

TEST(Limiter, RecoversItsGainAfterALoudMoment) {
    Limiter limiter(kRate);
    int clamped = 0;
    std::vector<int16_t> burst = sine(440, 0.9f, 0.1f);
    std::vector<int16_t> loud = mixdown({&burst, &burst, &burst}, &clamped);
    limiter.process(loud.data(), loud.size() / 2, 2);  // the same samples read as stereo frames
    EXPECT_LT(limiter.gain(), 0.6f);
    // Half a second of stereo silence, 22050 frames in 44100 samples: the time the gain has to
    // climb from under 0.6 to above 0.99.
    std::vector<int16_t> quiet(static_cast<size_t>(kRate * 0.5f) * 2, 0);
    limiter.process(quiet.data(), quiet.size() / 2, 2);
    EXPECT_GT(limiter.gain(), 0.99f);
}

}  // namespace
