// PNG through libpng's simplified API: it reports errors as return values (it catches libpng's
// longjmp itself) and converts every colour type and bit depth to 8-bit RGBA.
#include <png.h>

#include <cstring>

#include "engine/assets/codec_internal.h"

namespace engine::codec {

std::optional<Image> decodePng(std::span<const uint8_t> bytes, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    error = std::string("PNG: ") + png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  if (!sizeAllowed(png.width, png.height, error)) {
    png_image_free(&png);
    return std::nullopt;
  }
  png.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    error = std::string("PNG: ") + png.message;
    png_image_free(&png);  // finish_read frees already; a second call is a no-op
    return std::nullopt;
  }
  premultiplyAlpha(image);
  return image;
}

}  // namespace engine::codec
