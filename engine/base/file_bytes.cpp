/*
 * Reads a regular file into a string in 64 KiB steps up to a byte limit, giving nothing for
 * folders and files that cannot be opened.
 */
#include "engine/base/file_bytes.h"

#include <filesystem>
#include <fstream>

namespace engine {

std::optional<std::string> readFileBytes(const std::string& path, size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  // Testing gcount keeps the last, short read, which already sets the stream's fail state; min
  // trims the final piece to the limit.
  while (bytes.size() < maxBytes && in.read(buffer, sizeof buffer).gcount() > 0)
    bytes.append(buffer, std::min(static_cast<size_t>(in.gcount()), maxBytes - bytes.size()));
  return bytes;
}

}  // namespace engine
