// Decimal numbers read by the engine's one reader (replays, sound lists, particle files): the
// grammar and results of std::from_chars, in every standard library and locale.
#include "engine/base/decimal.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

namespace {

using engine::decimalFromChars;

constexpr double kUntouched = 42.0;

struct Case {
  const char* text;
  std::errc ec;
  int used;        // characters read
  double value;    // what a double reads (kUntouched: left as it was)
  double asFloat;  // what a float reads, widened
};

const double inf = std::numeric_limits<double>::infinity();
const Case kCases[] = {
    {"0.5", std::errc(), 3, 0.5, 0.5},
    {"-.5", std::errc(), 3, -0.5, -0.5},
    {"1.", std::errc(), 2, 1.0, 1.0},
    {"12.5e2", std::errc(), 6, 1250.0, 1250.0},
    {"1e", std::errc(), 1, 1.0, 1.0},  // a bare exponent mark is not part of the number
    {"1e+", std::errc(), 1, 1.0, 1.0},
    {"2.5x", std::errc(), 3, 2.5, 2.5},   // stops at the first character that does not fit
    {"0x1p3", std::errc(), 1, 0.0, 0.0},  // no hexadecimal: the "0" alone
    {"-0x10", std::errc(), 2, -0.0, -0.0},
    {"inf", std::errc(), 3, inf, inf},
    {"-Infinity", std::errc(), 9, -inf, -inf},
    {"infx", std::errc(), 3, inf, inf},
    {"1e-40", std::errc(), 5, 1e-40, static_cast<double>(std::bit_cast<float>(0x000116c2u))},
    // Just above the midpoint of two floats and nearest to it as a double: a float read through a
    // double is rounded twice and lands on the lower one.
    {"1.000000059604644775390625001", std::errc(), 29, 1.000000059604644775390625, 1.00000011920928955078125},
    {"1e39", std::errc(), 4, 1e39, kUntouched},  // beyond float's range
    {"1e-50", std::errc(), 5, 1e-50, kUntouched},
    {"1e400", std::errc::result_out_of_range, 5, kUntouched, kUntouched},
    {"1e-400", std::errc::result_out_of_range, 6, kUntouched, kUntouched},
    {"+1", std::errc::invalid_argument, 0, kUntouched, kUntouched},
    {" 1", std::errc::invalid_argument, 0, kUntouched, kUntouched},
    {"\t1", std::errc::invalid_argument, 0, kUntouched, kUntouched},
    {"-", std::errc::invalid_argument, 0, kUntouched, kUntouched},
    {"- 1", std::errc::invalid_argument, 0, kUntouched, kUntouched},
    {".", std::errc::invalid_argument, 0, kUntouched, kUntouched},
    {"e5", std::errc::invalid_argument, 0, kUntouched, kUntouched},
    {"", std::errc::invalid_argument, 0, kUntouched, kUntouched},
};

// What float reads where double reads a value float cannot hold.
std::errc floatError(const Case& c) {
  if (c.ec == std::errc() && c.asFloat == kUntouched) return std::errc::result_out_of_range;
  return c.ec;
}

bool sameNumber(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

TEST(Decimal, ReadsTheGrammarOfFromChars) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const char* last = c.text + std::strlen(c.text);
    double d = kUntouched;
    auto r = decimalFromChars(c.text, last, d);
    EXPECT_EQ(r.ec, c.ec);
    EXPECT_EQ(r.ptr - c.text, c.used);
    EXPECT_TRUE(sameNumber(d, c.value)) << d;

    float f = static_cast<float>(kUntouched);
    r = decimalFromChars(c.text, last, f);
    EXPECT_EQ(r.ec, floatError(c));
    EXPECT_EQ(r.ptr - c.text, c.used);
    EXPECT_TRUE(sameNumber(f, c.asFloat)) << f;
  }
}

TEST(Decimal, ReadsNotANumberAndOnlyTheGivenRange) {
  const char text[] = "nan(payload)7";
  double d = 0;
  auto r = decimalFromChars(text, text + 12, d);
  EXPECT_EQ(r.ec, std::errc());
  EXPECT_EQ(r.ptr, text + 12);
  EXPECT_TRUE(std::isnan(d));
  // The range ends the text even where the buffer goes on: "1.25" of "1.2599".
  const char digits[] = "1.2599";
  r = decimalFromChars(digits, digits + 4, d);
  EXPECT_EQ(r.ptr, digits + 4);
  EXPECT_EQ(d, 1.25);
}

// Every float and double written shortest (as the replay recorder writes them) reads back to the
// same bits.
TEST(Decimal, ReadsBackEveryShortestFormExactly) {
  std::mt19937_64 random(7);
  char buf[64];
  for (int i = 0; i < 20000; ++i) {
    const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (!std::isfinite(f)) continue;
    auto w = std::to_chars(buf, buf + sizeof buf, f);
    float back = 0;
    auto r = decimalFromChars(buf, w.ptr, back);
    ASSERT_EQ(r.ec, std::errc()) << std::string(buf, w.ptr);
    ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << std::string(buf, w.ptr);

    const double d = std::bit_cast<double>(random());
    if (!std::isfinite(d)) continue;
    w = std::to_chars(buf, buf + sizeof buf, d);
    double backD = 0;
    r = decimalFromChars(buf, w.ptr, backD);
    ASSERT_EQ(r.ec, std::errc()) << std::string(buf, w.ptr);
    ASSERT_EQ(std::bit_cast<uint64_t>(backD), std::bit_cast<uint64_t>(d)) << std::string(buf, w.ptr);
  }
}

// A locale whose decimal point is a comma, for the length of a test: an installed one, else
// German compiled by localedef into a scratch folder that LOCPATH names (glibc reads LOCPATH at
// each setlocale). `name` is empty if there is neither.
struct CommaLocale {
  std::string name;
  std::string folder;  // the scratch folder, removed at the end

  CommaLocale() {
    for (const char* candidate : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (locale_t installed = newlocale(LC_ALL_MASK, candidate, static_cast<locale_t>(0))) {
        freelocale(installed);
        name = candidate;
        return;
      }
    }
    char scratch[] = "/tmp/bw-locale-XXXXXX";
    if (!mkdtemp(scratch)) return;
    folder = scratch;
    const std::string command = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    setenv("LOCPATH", folder.c_str(), 1);
    name = "de_DE.UTF-8";
  }
  ~CommaLocale() {
    if (folder.empty()) return;
    unsetenv("LOCPATH");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

// A program whose locale writes "0,5" still reads "0.5" as a half, and stops at a comma.
TEST(Decimal, IgnoresTheProcessLocale) {
  const CommaLocale comma;
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (comma.name.empty() || !std::setlocale(LC_ALL, comma.name.c_str()))
    GTEST_SKIP() << "no locale with a decimal comma";
  const std::string decimalPoint = std::localeconv()->decimal_point;
  const char text[] = "0.5";
  double d = 0;
  auto r = decimalFromChars(text, text + 3, d);
  const char commaText[] = "2,5";
  float f = 0;
  auto rc = decimalFromChars(commaText, commaText + 3, f);
  std::setlocale(LC_ALL, before.c_str());
  ASSERT_EQ(decimalPoint, ",");
  EXPECT_EQ(r.ptr, text + 3);
  EXPECT_EQ(d, 0.5);
  EXPECT_EQ(rc.ptr, commaText + 1);
  EXPECT_EQ(f, 2.0f);
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has it, the two readers agree case by case.
TEST(Decimal, AgreesWithTheStandardLibrary) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const char* last = c.text + std::strlen(c.text);
    double ours = kUntouched, theirs = kUntouched;
    auto a = decimalFromChars(c.text, last, ours);
    auto b = std::from_chars(c.text, last, theirs);
    EXPECT_EQ(a.ec, b.ec);
    EXPECT_EQ(a.ptr, b.ptr);
    EXPECT_TRUE(sameNumber(ours, theirs) || (std::isnan(ours) && std::isnan(theirs)));
    float oursF = 42, theirsF = 42;
    a = decimalFromChars(c.text, last, oursF);
    b = std::from_chars(c.text, last, theirsF);
    EXPECT_EQ(a.ec, b.ec);
    EXPECT_EQ(a.ptr, b.ptr);
    EXPECT_TRUE(sameNumber(oursF, theirsF) || (std::isnan(oursF) && std::isnan(theirsF)));
  }
}
#endif

}  // namespace
