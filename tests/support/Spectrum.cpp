/*
 * Turns a clip of 16-bit samples into a power spectrum, then answers what share of the power falls
 * in a frequency band. The constructor does all the work; share() just sums stored bins, and
 * dividing by the total cancels the transform's missing scale factor.
 */
#include "support/Spectrum.h"

#include <cmath>

namespace testing_support {

namespace {

// An in-place radix-2 transform; `a` holds a power of two of values.
void transform(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Reorders the values by bit-reversed index: with n = 8, index 1 (001) swaps with 4 (100). The
    // i < j test keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> turn = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= turn) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

}  // namespace

Spectrum::Spectrum(const std::vector<int16_t>& samples, int rate) {
    // Rounds up to a power of two, zero-filled: 1000 samples give n = 1024. An empty clip gives n
    // = 1, no bins and a share of 0.
    size_t n = 1;
    while (n < samples.size()) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < samples.size(); ++i) a[i] = samples[i] / 32768.0;
    transform(a);
    binHz_ = static_cast<double>(rate) / static_cast<double>(n);
    power_.resize(n / 2);
    for (size_t k = 1; k < n / 2; ++k) total_ += power_[k] = std::norm(a[k]);  // no DC
}

double Spectrum::share(double lowHz, double highHz) const {
    if (total_ <= 0) return 0;
    double sum = 0;
    for (size_t k = 1; k < power_.size(); ++k) {
        double hz = static_cast<double>(k) * binHz_;
        // The upper end is excluded, so adjoining bands never count a bin twice.
        if (hz >= lowHz && hz < highHz) sum += power_[k];
    }
    return sum / total_;
}

}  // namespace testing_support
