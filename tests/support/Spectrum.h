#pragma once

#include <complex>
#include <cstdint>
#include <vector>

namespace testing_support {

// Where a sound's energy lies: its power spectrum over the whole clip, by frequency.
class Spectrum {
  public:
    Spectrum(const std::vector<int16_t>& samples, int rate);
    // The share (0..1) of the clip's energy between two frequencies in Hz.
    double share(double lowHz, double highHz) const;

  private:
    std::vector<double> power_;  // one bin per rate / size Hz, up to half the rate
    double binHz_ = 1;
    double total_ = 0;
};

}  // namespace testing_support
