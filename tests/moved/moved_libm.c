/* A C library that rounds otherwise, as another phone's may: preloaded into a test, it answers
 * every transcendental function two units in the last place above the system's. A program
 * whose answers come from the C library moves with it; the game must not. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <math.h>

static float upf(float x) {
    return nextafterf(nextafterf(x, INFINITY), INFINITY);
}
static double up(double x) {
    return nextafter(nextafter(x, INFINITY), INFINITY);
}

#define MOVED1(type, name, lift)                                   \
    type name(type x) {                                            \
        static type (*real)(type);                                 \
        if (!real) real = (type(*)(type))dlsym(RTLD_NEXT, #name);  \
        return lift(real(x));                                      \
    }
#define MOVED2(type, name, lift)                                       \
    type name(type x, type y) {                                        \
        static type (*real)(type, type);                               \
        if (!real) real = (type(*)(type, type))dlsym(RTLD_NEXT, #name); \
        return lift(real(x, y));                                       \
    }

MOVED1(float, sinf, upf)
MOVED1(float, cosf, upf)
MOVED1(float, tanf, upf)
MOVED1(float, asinf, upf)
MOVED1(float, acosf, upf)
MOVED1(float, atanf, upf)
MOVED1(float, expf, upf)
MOVED1(float, logf, upf)
MOVED1(float, log2f, upf)
MOVED1(float, log10f, upf)
MOVED1(float, tanhf, upf)
MOVED2(float, atan2f, upf)
MOVED2(float, powf, upf)
MOVED2(float, hypotf, upf)
MOVED1(double, sin, up)
MOVED1(double, cos, up)
MOVED1(double, tan, up)
MOVED1(double, asin, up)
MOVED1(double, acos, up)
MOVED1(double, atan, up)
MOVED1(double, exp, up)
MOVED1(double, log, up)
MOVED1(double, log10, up)
MOVED2(double, atan2, up)
MOVED2(double, pow, up)

void sincosf(float x, float* s, float* c) {
    *s = sinf(x);
    *c = cosf(x);
}
