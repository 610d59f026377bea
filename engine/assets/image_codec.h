// Picture files in and out, through Debian's libraries (libpng, libjpeg-turbo, libtiff).
// Decoded images are premultiplied RGBA8 (see render/image.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// Decoders refuse pictures larger than this before allocating anything for the pixels, so a
// garbage header cannot ask for gigabytes; the game's largest picture is 1280 pixels tall.
// 4096 x 4096 RGBA8 is 64 MB. Below the limit a decoder allocates in step with the data the file
// really holds (row by row as the rows decode, or after checking that the compressed data can
// give the claimed pixels), so a short file claiming a big picture fails cheaply.
inline constexpr int kMaxImageSide = 4096;
inline constexpr int64_t kMaxImagePixels = int64_t{kMaxImageSide} * kMaxImageSide;
// Files longer than this are not read into memory at all.
inline constexpr int64_t kMaxImageFileBytes = int64_t{256} << 20;

enum class ImageFormat { Unknown, Png, Jpeg, Tiff };

// Tells the format from the first bytes (PNG signature, JPEG SOI marker, TIFF byte-order mark).
ImageFormat detectImageFormat(std::span<const uint8_t> bytes);

// Decodes PNG, JPEG or TIFF bytes, told apart by their signature. On failure returns nothing and
// puts a short reason into *error (if given). Safe against any bytes: nothing is printed, nothing
// exits, and oversized or truncated pictures fail.
std::optional<Image> decodeImage(std::span<const uint8_t> bytes, std::string* error = nullptr);
std::optional<Image> loadImageFile(const std::string& path, std::string* error = nullptr);

// PNG bytes (straight alpha, 8 bits per channel) of a premultiplied image; empty on failure.
std::vector<uint8_t> encodePng(const Image& image, std::string* error = nullptr);
// The same bytes from a picture the caller is done with: its pixels are made straight in place
// rather than in a copy, so that encoding holds one picture the less (a frame saved in the album
// while the scene that drew it is still held).
std::vector<uint8_t> encodePng(Image&& image, std::string* error = nullptr);
// Writes a PNG (straight alpha). Returns false and logs on failure.
bool writePng(const Image& image, const std::string& path);

}  // namespace engine
