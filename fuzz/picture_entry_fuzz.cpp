// An entry of the painted-picture cache of any bytes: it decodes only for its own key, never to
// a picture of another size, and what decodes encodes and decodes again to the same pixels.
#include <cstring>

#include "engine/assets/picture_disk_cache.h"
#include "fuzz/fuzz_support.h"

namespace {

uint32_t word(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::fuzz::quietLog();
  const auto bytes = engine::fuzz::bytesOf(data, size);
  // The key the entry claims, read from where an entry keeps it (magic, then seven words, then
  // the name and the kind), so that the fuzzer can reach the pixels.
  constexpr size_t kHeader = 8 + 4 * 7;
  engine::PictureKey key{"card.png", 4, 4, "card", 2};
  if (size >= kHeader) {
    const uint32_t width = word(data + 12), height = word(data + 16);
    const uint32_t nameLength = word(data + 20), kindLength = word(data + 24);
    if (width == 0 || height == 0 || width > 256 || height > 256) return 0;  // keep runs small
    if (nameLength <= 64 && kindLength <= 64 && kHeader + nameLength + kindLength <= size) {
      const char* text = reinterpret_cast<const char*>(data + kHeader);
      key = {std::string(text, nameLength), static_cast<int>(width), static_cast<int>(height),
             std::string(text + nameLength, kindLength), word(data + 8)};
    }
  }
  const std::optional<engine::Image> image = engine::decodePictureEntry(bytes, key);
  if (!image) return 0;
  BW_FUZZ_CHECK(image->width == key.width && image->height == key.height);
  engine::PictureKey other = key;
  other.width += 1;
  BW_FUZZ_CHECK(!engine::decodePictureEntry(bytes, other));
  const std::string again = engine::encodePictureEntry(key, *image);
  const auto* raw = reinterpret_cast<const uint8_t*>(again.data());
  const std::optional<engine::Image> back = engine::decodePictureEntry({raw, again.size()}, key);
  BW_FUZZ_CHECK(back && back->pixels == image->pixels);
  return 0;
}
