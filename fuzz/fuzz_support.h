// What every fuzz target shares: the log kept quiet (a parser's warnings would flood the run) and
// the input as the types the parsers take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/base/log.h"

namespace engine::fuzz {

inline void quietLog() {
  static const bool quiet = [] {
    setLogToStderr(false);
    return true;
  }();
  (void)quiet;
}

inline std::span<const uint8_t> bytesOf(const uint8_t* data, size_t size) { return {data, size}; }
inline std::string_view textOf(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A finding the sanitizers would not see: a broken promise of the code under test.
#define BW_FUZZ_CHECK(condition)        \
  do {                                  \
    if (!(condition)) __builtin_trap(); \
  } while (0)

}  // namespace engine::fuzz
