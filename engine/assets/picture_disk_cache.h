// Painted pictures kept in the data folder, so that a placeholder is painted once per install
// rather than once per visit of its scene.
//
// An entry is one file per picture, named by a hash of its key, holding the whole key (name,
// size, kind, the painter's version) and the pixels compressed with zlib and checked with a
// CRC-32. read() gives the pixels only when every part of the key matches and the check holds;
// a missing, truncated, corrupt or stale entry (another painter version, size or kind) reads as
// nothing, and the caller paints the picture again and writes it over the bad file. Writes go to
// a temporary file that is renamed into place, so a reader never sees half an entry.
//
// Stateless apart from the folder: read and write may run on any thread at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/render/image.h"

namespace engine {

struct PictureKey {
  std::string name;
  int width = 0;
  int height = 0;
  std::string kind;
  uint32_t painterVersion = 0;
};

// The bytes of an entry, and back: the pixels when `bytes` is a sound entry of exactly `key`.
std::string encodePictureEntry(const PictureKey& key, const Image& image);
std::optional<Image> decodePictureEntry(std::span<const uint8_t> bytes, const PictureKey& key);

class PictureDiskCache {
 public:
  explicit PictureDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }
  // The file that holds `key`'s entry.
  std::filesystem::path fileFor(const PictureKey& key) const;
  // The entry's pixels, or nothing (no entry, or a bad or stale one).
  std::optional<Image> read(const PictureKey& key) const;
  // Whether an entry of exactly `key` is there, by its header and length alone (no decompression,
  // no check of the pixels): what a painter ahead asks before it paints. A damaged entry that
  // passes is found out by read(), and painted again then.
  bool has(const PictureKey& key) const;
  // Writes (or replaces) the entry; false when the folder cannot be written.
  bool write(const PictureKey& key, const Image& image) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
