// The snprintf form of to_chars (what the browser build uses, its library having no
// floating-point one) writes what the standard function writes here.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/base/float_chars.h"

namespace engine {
namespace {

template <typename T>
void expectSameText(T value) {
  char want[512], got[512];
  auto w = std::to_chars(want, want + sizeof want, value, std::chars_format::fixed);
  auto g = portable::floatToCharsFixed(got, got + sizeof got, value);
  ASSERT_EQ(w.ec, std::errc());
  ASSERT_EQ(g.ec, std::errc());
  EXPECT_EQ(std::string(want, w.ptr), std::string(got, g.ptr)) << "value " << value;
}

TEST(FloatChars, FixedTextIsTheShortestThatReadsBackAsTheStandardWritesIt) {
  for (double v : {0.1, -2.5, 1.0 / 3.0, 123456.789, 1e20, 1e-7, 0.0, -0.0, 100.0, 5e-324, DBL_MAX, 9007199254740993.0,
                   2.0 / 3.0 * 1e-5, 1.5e300})
    expectSameText(v);
  for (float v : {0.1f, -2.5f, 1.0f / 3.0f, 16777216.0f, 1e-7f, 0.0f, 3.0e38f, FLT_MIN, 1e-45f, 0.016666668f, 768.0f,
                  277.6f})
    expectSameText(v);
}

TEST(FloatChars, TooSmallABufferIsRefused) {
  char buf[3];
  EXPECT_EQ(portable::floatToCharsFixed(buf, buf + sizeof buf, 1234.5).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace engine
