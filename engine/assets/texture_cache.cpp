#include "engine/assets/texture_cache.h"

#include <algorithm>

#include "engine/assets/image_codec.h"
#include "engine/assets/manifest.h"
#include "engine/assets/placeholder.h"
#include "engine/base/log.h"
#include "engine/base/memory.h"

namespace engine {

struct TextureCache::Manifest {
  AssetManifest rows;
  bool loaded = false;
};

TextureCache::TextureCache(AssetPaths paths)
    : paths_(std::move(paths)), manifest_(std::make_unique<Manifest>()) {}

TextureCache::~TextureCache() = default;

const AssetManifest& TextureCache::manifest() {
  if (!manifest_->loaded) {
    manifest_->loaded = true;
    for (const std::string& file : paths_.manifests) manifest_->rows.loadFile(file);
  }
  return manifest_->rows;
}

namespace {

// Pictures of this size or more (a quarter of a portrait screen) are not kept as spares.
constexpr size_t kLargestSpareBytes = size_t{1} << 20;

size_t bytesOf(const Texture& texture) {
  return static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4;
}

}  // namespace

TexturePtr TextureCache::addImage(const std::string& file) {
  if (auto it = textures_.find(file); it != textures_.end()) return it->second;
  return insert(file, load(file));
}

TexturePtr TextureCache::addImage(const std::string& key, Image image) {
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  return insert(key, std::make_shared<Texture>(key, std::move(image)));
}

TexturePtr TextureCache::insert(const std::string& key, TexturePtr texture) {
  textures_.emplace(key, texture);
  if (keepingSpares_) dropSparesAboveLimit();
  return texture;
}

void TextureCache::keepSparesWithin(size_t limitBytes) {
  keepingSpares_ = true;
  sparesLimit_ = limitBytes;
  // A large picture is seldom shown by two scenes in a row: it goes now.
  std::erase_if(textures_, [](const auto& entry) {
    return entry.second.use_count() == 1 && bytesOf(*entry.second) >= kLargestSpareBytes;
  });
  dropSparesAboveLimit();
  returnFreedMemory();
}

void TextureCache::dropSparesAboveLimit() {
  size_t bytes = footprintBytes();
  bool dropped = false;
  while (bytes > sparesLimit_) {
    // The largest spare (ties by name, so that a run repeats).
    auto largest = textures_.end();
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
      if (it->second.use_count() != 1) continue;
      if (largest == textures_.end() || bytesOf(*it->second) > bytesOf(*largest->second) ||
          (bytesOf(*it->second) == bytesOf(*largest->second) && it->first < largest->first))
        largest = it;
    }
    if (largest == textures_.end()) break;
    bytes -= bytesOf(*largest->second);
    textures_.erase(largest);
    dropped = true;
  }
  // Handed back at once: the allocator would not reliably reuse the blocks for pictures of other
  // sizes, and the scene being made would then hold the two at once.
  if (dropped) returnFreedMemory();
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

void TextureCache::removeAllTextures() {
  textures_.clear();
  keepingSpares_ = false;
}

size_t TextureCache::removeUnusedTextures() {
  keepingSpares_ = false;
  return std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::vector<std::string> TextureCache::names() const {
  std::vector<std::string> names;
  names.reserve(textures_.size());
  for (const auto& entry : textures_) names.push_back(entry.first);
  std::sort(names.begin(), names.end());
  return names;
}

size_t TextureCache::footprintBytes() const {
  size_t bytes = 0;
  for (const auto& [name, texture] : textures_) bytes += bytesOf(*texture);
  return bytes;
}

}  // namespace engine
