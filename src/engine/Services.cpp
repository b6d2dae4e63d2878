/*
 * Holds the pointer behind services(): handOver() sets or clears it, and noEngine() ends the
 * process without one.
 */
#include "engine/Services.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

const Services* running = nullptr;

void noEngine() {
    std::fprintf(stderr, "The engine was used before it was created\n");
    std::abort();
}

void handOver(const Services* services) {
    running = services;
}

}  // namespace engine::detail
