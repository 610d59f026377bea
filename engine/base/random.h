// The engine's uniform 32-bit random source. One process-wide generator; the game never seeds
// it (it starts from the wall clock), tests and replays seed it so that a run repeats exactly.
// Main thread only.
#pragma once

#include <cstdint>

namespace engine {

uint32_t random32();
// Uniform in [0, 1).
float random01();
// Uniform in [-1, 1], as particle variances use it.
float randomMinus1To1();
void seedRandom(uint64_t seed);

}  // namespace engine
