// Floating point to decimal text as std::to_chars(first, last, value, std::chars_format::fixed)
// writes it, for a standard library without its floating-point form (the browser build's libc++):
// there it is made from snprintf in the C locale. Elsewhere it is the standard function.
// (Reading is decimal.h's.)
#pragma once

#include <charconv>

namespace engine {

// The shortest digits that read back to exactly `value`, without an exponent (a whole number
// with all its digits).
std::to_chars_result floatToCharsFixed(char* first, char* last, double value);
std::to_chars_result floatToCharsFixed(char* first, char* last, float value);

// The same from snprintf, whatever the library has (the tests hold it to the standard function).
namespace portable {
std::to_chars_result floatToCharsFixed(char* first, char* last, double value);
std::to_chars_result floatToCharsFixed(char* first, char* last, float value);
}  // namespace portable

}  // namespace engine
