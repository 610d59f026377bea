// Writing a whole file so that, at every instant, the path holds the old contents or the new
// ones, never a torn mix: the bytes go to PATH.tmp in the same folder, are synced, and the
// temporary file is renamed over PATH; then the folder is synced so that the rename itself is on
// the disk. A crash or a kill at any step leaves the old file (or none) and at most a stray
// PATH.tmp, which the next write replaces.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/store/store_file_system.h"

namespace engine {

// The temporary file a write of `path` goes through.
std::string atomicTempPath(const std::string& path);

// Writes `bytes` to `path` as described above. On failure returns false with a short reason in
// *error (if given), removes the temporary file and leaves `path` as it was.
bool writeFileAtomically(StoreFileSystem& fs, const std::string& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

}  // namespace engine
