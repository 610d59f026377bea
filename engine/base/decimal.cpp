#include "engine/base/decimal.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Android's C library reads numbers with '.' whatever the locale, and has the _l forms only from
// API 26; elsewhere the "C" locale is passed explicitly, so that a program that sets its locale
// (a toolkit, a test) still reads "0.5" as a half.
#if defined(__ANDROID__) && __ANDROID_API__ < 26
double parse(const char* s, char** end, double) { return std::strtod(s, end); }
float parse(const char* s, char** end, float) { return std::strtof(s, end); }
#else
locale_t classicLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}
double parse(const char* s, char** end, double) { return strtod_l(s, end, classicLocale()); }
float parse(const char* s, char** end, float) { return strtof_l(s, end, classicLocale()); }
#endif

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

template <typename T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
  // strtod skips blanks and takes '+': std::from_chars takes neither.
  if (first == last || *first == '+' || isBlank(*first)) return {first, std::errc::invalid_argument};
  std::string text(first, last);  // strtod wants a terminated string
  // strtod reads hexadecimal after "0x"; std::from_chars reads the "0" and stops.
  const size_t zero = text[0] == '-' ? 1 : 0;
  if (text.size() > zero + 1 && text[zero] == '0' && (text[zero + 1] == 'x' || text[zero + 1] == 'X'))
    text.resize(zero + 1);
  const int savedErrno = errno;
  errno = 0;
  char* end = nullptr;
  const T parsed = parse(text.c_str(), &end, T{});
  const bool range = errno == ERANGE;
  errno = savedErrno;
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  // strtod flags a subnormal result too; only a result that lost the number is out of range.
  if (range && (parsed == 0 || std::isinf(parsed))) return {ptr, std::errc::result_out_of_range};
  value = parsed;
  return {ptr, std::errc()};
}

}  // namespace

std::from_chars_result decimalFromChars(const char* first, const char* last, double& value) {
  return fromChars(first, last, value);
}

std::from_chars_result decimalFromChars(const char* first, const char* last, float& value) {
  return fromChars(first, last, value);
}

}  // namespace engine
