// Pictures embedded in particle files (`textureImageData`): base64 of gzip-compressed,
// zlib-compressed or raw bytes of a PNG or TIFF (or JPEG) file. Decoding goes base64 -> inflate
// when a gzip or zlib header is present -> engine::decodeImage. Every step is safe against any
// bytes and reports a one-line reason on failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

namespace engine {

inline constexpr size_t kMaxInflatedBytes = 64u << 20;

// True for a gzip member header (1f 8b) or a zlib stream header (deflate, valid check bits).
bool looksCompressed(std::span<const uint8_t> bytes);

// Inflates a gzip or zlib stream; bytes without such a header are returned unchanged. Fails on a
// corrupt or truncated stream, or one that would inflate past `maxOutput` bytes.
std::optional<std::vector<uint8_t>> inflateIfCompressed(std::span<const uint8_t> bytes,
                                                        std::string* error = nullptr,
                                                        size_t maxOutput = kMaxInflatedBytes);

// The whole chain from the base64 text of a plist string (or the bytes of a <data> value).
// The image is premultiplied RGBA8.
std::optional<Image> decodeEmbeddedImage(std::string_view base64, std::string* error = nullptr);
std::optional<Image> decodeEmbeddedImage(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine
