// One decoder's target: bytes of its format (others are left to their own targets) decode to a
// premultiplied picture within the size limits, or fail with a reason.
#pragma once

#include "engine/assets/image_codec.h"
#include "fuzz/fuzz_support.h"

namespace engine::fuzz {

inline int decodeAs(ImageFormat format, const uint8_t* data, size_t size) {
  quietLog();
  auto bytes = bytesOf(data, size);
  if (detectImageFormat(bytes) != format) return 0;
  std::string error;
  auto image = decodeImage(bytes, &error);
  if (!image) {
    BW_FUZZ_CHECK(!error.empty());
    return 0;
  }
  BW_FUZZ_CHECK(image->width > 0 && image->height > 0 && image->width <= kMaxImageSide &&
                image->height <= kMaxImageSide);
  BW_FUZZ_CHECK(image->pixels.size() == size_t(image->width) * image->height * 4);
  for (size_t i = 0; i < image->pixels.size(); i += 4)
    BW_FUZZ_CHECK(image->pixels[i] <= image->pixels[i + 3] && image->pixels[i + 1] <= image->pixels[i + 3] &&
                  image->pixels[i + 2] <= image->pixels[i + 3]);
  return 0;
}

}  // namespace engine::fuzz
