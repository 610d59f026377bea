/*
 * Swaps one set of held textures for another by sorting the old set into kept and dropped. Going
 * from {a, b} to {b, c} moves b across, prepares c and releases a.
 */
#include "engine/assets/picture_hold.h"

#include <algorithm>

#include "engine/assets/texture_cache.h"
#include "engine/base/memory.h"

namespace engine {

void PictureHold::hold(TextureCache& cache, const std::vector<std::string>& files) {
  std::vector<std::pair<std::string, TexturePtr>> next;
  next.reserve(files.size());
  for (const std::string& file : files) {
    if (std::any_of(next.begin(), next.end(), [&](const auto& held) { return held.first == file; })) continue;
    auto kept = std::find_if(held_.begin(), held_.end(), [&](const auto& held) { return held.first == file; });
    if (kept != held_.end()) {
      next.push_back(std::move(*kept));
      // Taken out so that the release loop below sees only unwanted names. A name for which
      // prepare() gives null is not held, and the next hold() tries it again.
      held_.erase(kept);
    } else if (TexturePtr texture = cache.prepare(file)) {
      next.emplace_back(file, std::move(texture));
    }
  }
  // What is left in held_ is no longer wanted.
  size_t freed = 0;
  for (auto& [file, texture] : held_) {
    // Our own reference must go first, or the cache would still find the texture in use.
    texture.reset();
    freed += cache.release(file);
  }
  held_ = std::move(next);
  if (freed > 0) returnFreedMemory();
}

std::vector<std::string> PictureHold::names() const {
  std::vector<std::string> names;
  names.reserve(held_.size());
  for (const auto& held : held_) names.push_back(held.first);
  return names;
}

}  // namespace engine
