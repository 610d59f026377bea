// Reading decimal numbers the one way, whatever the standard library and the process's locale:
// the grammar and results of std::from_chars for floating point (general format), which some
// standard libraries lack (libc++ before 20, Android's NDK among them).
//
// As std::from_chars: no leading blank and no '+'; digits with an optional point and exponent,
// or "inf", "infinity", "nan" and "nan(...)" in any case; no hexadecimal ("0x1p3" reads "0").
// `ptr` ends the longest prefix that matches. A number too large for the type, or too small to be
// anything but zero, gives errc::result_out_of_range and leaves `value` as it was; a subnormal
// result is not an error. The decimal point is always '.', never the locale's.
#pragma once

#include <charconv>

namespace engine {

std::from_chars_result decimalFromChars(const char* first, const char* last, double& value);
std::from_chars_result decimalFromChars(const char* first, const char* last, float& value);

}  // namespace engine
