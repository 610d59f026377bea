// An RGBA8 picture in memory: the pixels of a texture, of a render texture and of a frame.
// Pixels are stored row by row from the top row down, four bytes each in the order R, G, B, A,
// with PREMULTIPLIED alpha (r, g, b <= a). Decoders and placeholder painters convert to this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * width * 4; }
  const uint8_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width * 4; }
  uint8_t* at(int x, int y) { return row(y) + x * 4; }
  const uint8_t* at(int x, int y) const { return row(y) + x * 4; }
};

// Converts straight-alpha RGBA8 bytes to premultiplied, in place.
void premultiplyAlpha(Image& image);
// Converts premultiplied RGBA8 bytes to straight alpha, in place.
void unpremultiplyAlpha(Image& image);
// Returns a straight-alpha copy (for writing PNG files).
Image unpremultipliedCopy(const Image& image);

}  // namespace engine
