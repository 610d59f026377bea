// The pictures a scene holds for what its next touch can show, changing as the scene goes on: a
// panel page's designs while that page is shown, the next page's once it turns. Each hold()
// prepares (TextureCache::prepare) the names new to it and lets go of those it no longer names,
// which the cache then drops at once when nothing else holds them (a sprite showing one keeps
// it), and hands the freed memory back to the system. What a scene holds for its whole life
// belongs in its layer's preload list instead.
//
// Holds no reference to the cache: the one passed to each call is the cache the names live in.
// Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class TextureCache;

class PictureHold {
 public:
  // From now on holds exactly `files` (those the cache can make ahead; see TextureCache::prepare).
  void hold(TextureCache& cache, const std::vector<std::string>& files);
  void clear(TextureCache& cache) { hold(cache, {}); }
  // The names held, in the order last given.
  std::vector<std::string> names() const;

 private:
  std::vector<std::pair<std::string, TexturePtr>> held_;
};

}  // namespace engine
