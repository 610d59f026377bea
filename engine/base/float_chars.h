// Decimal text to and from floating point, as std::from_chars / std::to_chars (fixed) do, for a
// standard library that lacks their floating-point forms (the browser build's libc++): there
// they are made from strtod and snprintf in the C locale, which is the only locale the engine
// uses. Elsewhere they are the standard functions.
#pragma once

#include <charconv>
#include <system_error>

namespace engine {

// As std::from_chars(first, last, value) in the general format: no leading blanks or '+', no
// hexadecimal; result_out_of_range when the value does not fit.
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);

// As std::to_chars(first, last, value, std::chars_format::fixed): the shortest digits that read
// back to exactly `value`, without an exponent.
std::to_chars_result floatToCharsFixed(char* first, char* last, double value);
std::to_chars_result floatToCharsFixed(char* first, char* last, float value);

// The same from strtod and snprintf, whatever the library has (the tests hold them to the
// standard functions).
namespace portable {
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::to_chars_result floatToCharsFixed(char* first, char* last, double value);
std::to_chars_result floatToCharsFixed(char* first, char* last, float value);
}  // namespace portable

}  // namespace engine
