// The math linked into the game (musl's sources, built by scripts/deps) against the system's
// C library: the same functions to within a unit or two in the last place over the ranges a
// match reaches, so that the game plays as it did on the system's.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Maps a double to an integer that rises with its value, so that neighbouring doubles differ by
// one. Negative doubles have the sign bit set and their raw bits grow with magnitude; subtracting
// from INT64_MIN turns them round. Both zeros give 0, and the smallest negative value gives -1.
int64_t orderedBits(double v) {
    int64_t i;
    std::memcpy(&i, &v, sizeof i);
    return i < 0 ? INT64_MIN - i : i;
}
int32_t orderedBits(float v) {
    int32_t i;
    std::memcpy(&i, &v, sizeof i);
    return i < 0 ? INT32_MIN - i : i;
}
// Counts the representable values between two results. Two NaNs count as equal; a NaN against an
// ordinary number comes out as a huge distance and fails the test.
template <class T>
int64_t ulpsApart(T a, T b) {
    if (std::isnan(a) && std::isnan(b)) return 0;
    // Float orderings are widened before the subtraction, since two of opposite sign can lie
    // further apart than int32_t holds.
    int64_t d = static_cast<int64_t>(orderedBits(a)) - static_cast<int64_t>(orderedBits(b));
    return d < 0 ? -d : d;
}

// One function to compare. The name serves as the symbol looked up in the system's library and as
// the test's name, so it must be the exact C name.
struct Function {
    const char* name;
    double from, to;  // the arguments tried, evenly over the range
    // Exactly one of these four is set. The test takes the first that is not null and falls
    // through to oursD2 without checking it.
    float (*oursF1)(float) = nullptr;
    float (*oursF2)(float, float) = nullptr;
    double (*oursD1)(double) = nullptr;
    double (*oursD2)(double, double) = nullptr;
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const Function& f, std::ostream* os) {
    *os << f.name;
}

// The system's own C math library, opened by name so that its functions are not ours.
void* systemMath() {
    // Opened once and kept for the whole run. RTLD_LOCAL keeps its symbols out of the lookup for
    // other libraries; a failed open leaves null, on which the test skips.
    static void* handle = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

class MatchMath : public ::testing::TestWithParam<Function> {};

TEST_P(MatchMath, AnswersAsTheSystemDoesToAUnitOrTwo) {
    const Function& f = GetParam();
    if (!systemMath()) GTEST_SKIP() << "no libm.so.6 to compare with";
    void* theirs = dlsym(systemMath(), f.name);
    ASSERT_NE(theirs, nullptr) << f.name;
    constexpr int samples = 20000;
    int64_t worst = 0;
    double worstAt = 0;
    for (int i = 0; i <= samples; ++i) {
        // Both ends are included: over -40 to 40, step 0 gives -40, step 10000 gives 0 and step
        // 20000 gives 40.
        double x = f.from + (f.to - f.from) * i / samples;
        double y = 0.75 - 0.5 * x;  // the second argument, where there is one
        int64_t apart = 0;
        if (f.oursF1)
            apart =
                ulpsApart(f.oursF1(float(x)), reinterpret_cast<float (*)(float)>(theirs)(float(x)));
        else if (f.oursF2)
            apart =
                ulpsApart(f.oursF2(float(x), float(y)),
                          reinterpret_cast<float (*)(float, float)>(theirs)(float(x), float(y)));
        else if (f.oursD1)
            apart = ulpsApart(f.oursD1(x), reinterpret_cast<double (*)(double)>(theirs)(x));
        else
            apart = ulpsApart(f.oursD2(x, y),
                              reinterpret_cast<double (*)(double, double)>(theirs)(x, y));
        // Only the worst argument is kept, so a bad function fails with one line and not with
        // thousands.
        if (apart > worst) worst = apart, worstAt = x;
    }
    EXPECT_LE(worst, 2) << f.name << " differs by " << worst << " units at " << worstAt;
}

// The ranges stay inside each function's domain: logarithms and powers start above zero, the arc
// functions stop at 1, and the tangents stop at 1.5, short of the pole at pi/2.
INSTANTIATE_TEST_SUITE_P(
    Functions, MatchMath,
    ::testing::Values(Function{"sinf", -40, 40, ::sinf}, Function{"cosf", -40, 40, ::cosf},
                      Function{"tanf", -1.5, 1.5, ::tanf}, Function{"asinf", -1, 1, ::asinf},
                      Function{"acosf", -1, 1, ::acosf}, Function{"atanf", -50, 50, ::atanf},
                      Function{"expf", -20, 20, ::expf}, Function{"logf", 1e-4, 1e3, ::logf},
                      Function{"log2f", 1e-4, 1e3, ::log2f},
                      Function{"log10f", 1e-4, 1e3, ::log10f}, Function{"tanhf", -6, 6, ::tanhf},
                      Function{"atan2f", -30, 30, nullptr, ::atan2f},
                      Function{"powf", 1e-3, 20, nullptr, ::powf},
                      Function{"hypotf", -30, 30, nullptr, ::hypotf},
                      Function{"sin", -40, 40, nullptr, nullptr, ::sin},
                      Function{"cos", -40, 40, nullptr, nullptr, ::cos},
                      Function{"tan", -1.5, 1.5, nullptr, nullptr, ::tan},
                      Function{"acos", -1, 1, nullptr, nullptr, ::acos},
                      Function{"atan", -50, 50, nullptr, nullptr, ::atan},
                      Function{"exp", -20, 20, nullptr, nullptr, ::exp},
                      Function{"log", 1e-4, 1e3, nullptr, nullptr, ::log},
                      Function{"log10", 1e-4, 1e3, nullptr, nullptr, ::log10},
                      Function{"atan2", -30, 30, nullptr, nullptr, nullptr, ::atan2},
                      Function{"pow", 1e-3, 20, nullptr, nullptr, nullptr, ::pow}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
