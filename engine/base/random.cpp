/*
 * Both float helpers take one random32 draw each, so all callers advance a single shared sequence.
 */
#include "engine/base/random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {

std::mt19937& generator() {
  static std::mt19937 gen(static_cast<uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return gen;
}

}  // namespace

uint32_t random32() { return static_cast<uint32_t>(generator()()); }

// The top 24 bits fit a float exactly; the largest result, 16777215 / 16777216, stays below 1.
float random01() { return static_cast<float>(random32() >> 8) * (1.0f / 16777216.0f); }

float randomMinus1To1() { return static_cast<float>(random32() >> 8) * (2.0f / 16777215.0f) - 1.0f; }

void seedRandom(uint64_t seed) {
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  generator().seed(seq);
}

}  // namespace engine
