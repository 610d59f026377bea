// Texture cache: pictures by file name, decoded once.
//
// Search order for a name: the override folder (drop-in real art), then the bundled asset folders,
// then the placeholder painter. A name that is found nowhere but is in the asset manifest gets a
// readable placeholder at its manifest size; a name found nowhere and in no manifest row, or a
// file that fails to decode, logs one warning and gets a small magenta placeholder. addImage never
// returns nullptr and never throws.
//
// A file that exists but fails to decode gets the magenta checker at its manifest size when it is
// listed (64 x 64 otherwise). Warnings are logged once per name for the life of the process.
// The manifest files of AssetPaths::manifests are read on the first addImage.
//
// Lifetime: the cache holds one reference to every picture it has handed out; sprites, running
// animations and layers' preload lists hold their own (std::shared_ptr). removeUnusedTextures()
// lets go of every picture nobody else holds; the director calls it at each scene hand-over, once
// the scene left behind is destroyed, so the cache keeps what the running scene uses and its
// footprint stays flat over a play-through. A picture in use is never freed, and asking for a
// name again after its release loads it again.
// Not thread-safe: used from the thread that runs the director.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_paths.h"
#include "engine/render/texture.h"

namespace engine {

class AssetManifest;

class TextureCache {
 public:
  explicit TextureCache(AssetPaths paths = {});
  ~TextureCache();

  TexturePtr addImage(const std::string& file);
  // Caches a picture decoded elsewhere (a particle file's embedded texture) under `key`. The
  // first picture for a key wins: if `key` is cached already, that texture is returned and
  // `image` is dropped.
  TexturePtr addImage(const std::string& key, Image image);
  // The cached texture, or nullptr if `file` was never loaded.
  TexturePtr getTextureForKey(const std::string& file) const;
  void removeAllTextures();
  // Drops every picture that only the cache holds; returns how many went. Ends the spares'
  // time (below).
  size_t removeUnusedTextures();
  // Between two scenes: the pictures only the cache holds and smaller than 1 MiB stay as spares,
  // so that making the next scene finds those it shows again (the loading cover and buttons
  // every scene has, thumbnails two scenes share) instead of painting them anew; the larger ones
  // go now. Each picture loaded from now on drops spares, the largest first, while the footprint
  // is above `limitBytes` (the director passes the footprint the scene left behind had, so that
  // making the next one holds no more than the larger of the two). Memory freed is handed back
  // to the system (engine/base/memory.h). removeUnusedTextures() ends it.
  void keepSparesWithin(size_t limitBytes);

  // Pictures held, and their decoded size in bytes (4 a pixel).
  size_t textureCount() const { return textures_.size(); }
  size_t footprintBytes() const;
  // The names held, in name order.
  std::vector<std::string> names() const;

  const AssetPaths& paths() const { return paths_; }
  // The manifest rows (read from paths().manifests on first use).
  const AssetManifest& manifest();

 private:
  TexturePtr load(const std::string& file);
  TexturePtr insert(const std::string& key, TexturePtr texture);
  void dropSparesAboveLimit();

  AssetPaths paths_;
  size_t sparesLimit_ = 0;  // while keepingSpares_
  bool keepingSpares_ = false;
  std::unordered_map<std::string, TexturePtr> textures_;
  struct Manifest;
  std::unique_ptr<Manifest> manifest_;
};

}  // namespace engine
