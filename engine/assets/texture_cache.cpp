/*
 * Turns picture names into shared textures. addImage looks in textures_ first and only on a miss
 * runs load, which tries the file on disk, then the manifest row, then the magenta checker.
 * Placeholders are cached like real art, so a name that failed is not tried again until its entry
 * is dropped.
 */
#include "engine/assets/texture_cache.h"

#include "engine/assets/image_codec.h"
#include "engine/assets/manifest.h"
#include "engine/assets/placeholder.h"
#include "engine/base/log.h"

namespace engine {

struct TextureCache::Manifest {
  AssetManifest rows;
  bool loaded = false;
};

TextureCache::TextureCache(AssetPaths paths)
    : paths_(std::move(paths)), manifest_(std::make_unique<Manifest>()) {}

// Defaulted here, where Manifest is complete, because unique_ptr cannot delete an incomplete type.
TextureCache::~TextureCache() = default;

const AssetManifest& TextureCache::manifest() {
  if (!manifest_->loaded) {
    // Set before reading, so the lists are gone through once even if one of them yields nothing.
    manifest_->loaded = true;
    for (const std::string& file : paths_.manifests) manifest_->rows.loadFile(file);
  }
  return manifest_->rows;
}

TexturePtr TextureCache::addImage(const std::string& file) {
  if (auto it = textures_.find(file); it != textures_.end()) return it->second;
  TexturePtr texture = load(file);
  textures_.emplace(file, texture);
  return texture;
}

TexturePtr TextureCache::addImage(const std::string& key, Image image) {
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  auto texture = std::make_shared<Texture>(key, std::move(image));
  textures_.emplace(key, texture);
  return texture;
}

TexturePtr TextureCache::load(const std::string& file) {
  auto placeholder = [&](Image image) {
    auto texture = std::make_shared<Texture>(file, std::move(image));
    texture->setPlaceholder(true);
    return texture;
  };
  // Names come from data files; one that tries to leave the asset folders is not looked up at all.
  if (!AssetPaths::isSafeName(file)) {
    logWarningOnce("missing picture " + file, "missing picture %s (absolute names and '..' are not allowed)",
                   file.c_str());
    return placeholder(paintMissingPlaceholder());
  }
  // Looked up before the file is opened, since a corrupt file also needs the listed size.
  const ManifestEntry* row = manifest().find(file);

  if (auto path = paths_.resolve(file)) {
    std::string error;
    if (auto image = loadImageFile(*path, &error)) return std::make_shared<Texture>(file, std::move(*image));
    // Broken art shows as broken, but keeps its listed size so layouts and hit tests still hold.
    logWarningOnce("bad picture " + file, "corrupt picture %s (%s): %s", file.c_str(), path->c_str(),
                   error.c_str());
    return row ? placeholder(paintMissingPlaceholder(row->width, row->height))
               : placeholder(paintMissingPlaceholder());
  }
  if (row) return placeholder(paintPlaceholder(file, row->width, row->height, row->kind));
  logWarningOnce("missing picture " + file,
                 "missing picture %s (not in the asset folders nor in any manifest)", file.c_str());
  return placeholder(paintMissingPlaceholder());
}

TexturePtr TextureCache::getTextureForKey(const std::string& file) const {
  auto it = textures_.find(file);
  return it == textures_.end() ? nullptr : it->second;
}

// Textures held elsewhere live on, but the next addImage of such a name makes a second, separate
// texture.
void TextureCache::removeAllTextures() { textures_.clear(); }

size_t TextureCache::removeUnusedTextures() {
  // A count of 1 is the map's own reference. The entry is taken by reference because a copy would
  // raise the count to 2 and nothing would be dropped.
  return std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

size_t TextureCache::footprintBytes() const {
  size_t bytes = 0;
  // The sides are widened before multiplying, so the product is not computed in int. A 64 x 64
  // picture adds 16384 bytes.
  for (const auto& [name, texture] : textures_)
    bytes += static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4;
  return bytes;
}

}  // namespace engine
