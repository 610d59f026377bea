// Reading a whole small file (lists, scripts, headers) into memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, at most `maxBytes` of them; nothing if it cannot be opened (a folder, no
// permission, not there).
std::optional<std::string> readFileBytes(const std::string& path, size_t maxBytes = 64u << 20);

}  // namespace engine
