/*
 * Builds picture file names, either from a stem and a number or by filling a printf pattern.
 */
#include "ui/picture_names.h"

#include <cstdio>
#include <cstring>

std::string numberedPicture(const char* stem, int n) { return stem + std::to_string(n) + ".png"; }

std::vector<std::string> numberedPictures(const char* stem, int count) {
  std::vector<std::string> names;
  for (int n = 1; n <= count; ++n) names.push_back(numberedPicture(stem, n));
  return names;
}

std::string pictureFromPattern(const char* pattern, int n) {
  char name[160];
  // A name over 159 characters is cut to fit, still null-terminated.
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

std::string pictureFromPattern(const char* pattern, int a, int b) {
  const char* first = std::strstr(pattern, "%d");
  // The second search starts past the first %d; with fewer than two, `a` is dropped.
  if (!first || !std::strstr(first + 2, "%d")) return pictureFromPattern(pattern, b);
  char name[160];
  std::snprintf(name, sizeof name, pattern, a, b);
  return name;
}
