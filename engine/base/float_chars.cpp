/*
 * Writes a floating-point value as plain decimal text without an exponent. The public pair uses
 * std::to_chars where the library announces it and otherwise calls the portable pair, which is
 * compiled either way and shares one template. That template searches for the shortest exponent
 * form that reads back to the value, then moves the decimal point by hand.
 */
#include "engine/base/float_chars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

template <typename T>
std::to_chars_result formatFixed(char* first, char* last, T value) {
  std::string out;
  if (std::isnan(value)) {
    out = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    out = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    out = std::signbit(value) ? "-0" : "0";
  } else {
    // The fewest significant digits that read back exactly, in exponent form...
    char buf[64];
    // 17 significant digits identify any double, so the loop ends with a match at the latest
    // there. The comparison is made in T, which lets the float 0.1f stop at "1e-01".
    for (int digits = 1; digits <= 17; ++digits) {
      std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
      if (static_cast<T>(std::strtod(buf, nullptr)) == value) break;
    }
    // ...then written out without the exponent.
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::string mantissa;
    while (*p && *p != 'e') {
      if (*p != '.') mantissa += *p;
      ++p;
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    if (negative) out += '-';
    if (exponent >= 0) {
      // whole is the number of digits before the point. 12.5 prints as 1.25e+01, giving mantissa
      // "125" and whole 2, hence "12.5".
      const size_t whole = static_cast<size_t>(exponent) + 1;
      if (mantissa.size() <= whole) {
        // A whole number: all its digits, exactly (past 2^53 they are not the shortest's zeros).
        char exact[400];
        std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(value));
        // Assigned, not appended, because the %.0f text brings its own minus sign.
        out = exact;
      } else {
        out += mantissa.substr(0, whole) + "." + mantissa.substr(whole);
      }
    } else {
      // 0.00125 prints as 1.25e-03: two zeros go between "0." and "125".
      out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    }
  }
  // On a short buffer nothing is written; on success no terminating null is added.
  if (static_cast<size_t>(last - first) < out.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc()};
}

}  // namespace

namespace portable {

std::to_chars_result floatToCharsFixed(char* first, char* last, double value) {
  return formatFixed(first, last, value);
}
std::to_chars_result floatToCharsFixed(char* first, char* last, float value) {
  return formatFixed(first, last, value);
}

}  // namespace portable


#if defined(__cpp_lib_to_chars)


std::to_chars_result floatToCharsFixed(char* first, char* last, double value) {
  return std::to_chars(first, last, value, std::chars_format::fixed);
}
std::to_chars_result floatToCharsFixed(char* first, char* last, float value) {
  return std::to_chars(first, last, value, std::chars_format::fixed);
}

#else

std::to_chars_result floatToCharsFixed(char* first, char* last, double value) {
  return portable::floatToCharsFixed(first, last, value);
}
std::to_chars_result floatToCharsFixed(char* first, char* last, float value) {
  return portable::floatToCharsFixed(first, last, value);
}

#endif


}  // namespace engine
