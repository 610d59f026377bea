// The strtod / snprintf forms of from_chars and to_chars (what the browser build uses, its
// library having no floating-point ones) give what the standard functions give here.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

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

TEST(FloatChars, ParsingStopsAndFailsWhereTheStandardDoes) {
  for (std::string_view text : {"1.5", "-0.25", "1e3", "2.5E-3", "7", ".5", "5.", "1.5abc", "0x10", "1x", "inf", "-inf",
                                "  1", "+1", "", "-", "e5", "1e400", "-1e400", "1e", "1e+", "00012.50"}) {
    double want = -99.0, got = -99.0;
    auto w = std::from_chars(text.data(), text.data() + text.size(), want);
    auto g = portable::floatFromChars(text.data(), text.data() + text.size(), got);
    EXPECT_EQ(static_cast<int>(w.ec), static_cast<int>(g.ec)) << '"' << text << '"';
    if (w.ec == std::errc::invalid_argument) continue;  // where it stops is then unspecified
    EXPECT_EQ(w.ptr - text.data(), g.ptr - text.data()) << '"' << text << '"';
    if (w.ec == std::errc()) {
      EXPECT_EQ(want, got) << '"' << text << '"';
    }
  }
}

TEST(FloatChars, AFloatThatDoesNotFitIsOutOfRange) {
  for (std::string_view text : {"3.5e38", "1e39", "-1e50"}) {
    float want = 0, got = 0;
    auto w = std::from_chars(text.data(), text.data() + text.size(), want);
    auto g = portable::floatFromChars(text.data(), text.data() + text.size(), got);
    EXPECT_EQ(w.ec, std::errc::result_out_of_range) << text;
    EXPECT_EQ(g.ec, std::errc::result_out_of_range) << text;
  }
  float got = 0;
  std::string_view fits = "3.4e38";
  EXPECT_EQ(portable::floatFromChars(fits.data(), fits.data() + fits.size(), got).ec, std::errc());
  EXPECT_EQ(got, 3.4e38f);
}

}  // namespace
}  // namespace engine
