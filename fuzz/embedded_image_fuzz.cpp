// The embedded-picture path of particle files: gzip or zlib data (or plain picture bytes) and
// the same bytes read as base64 text.
#include "engine/particles/embedded_image.h"
#include "fuzz/fuzz_support.h"

namespace {

void check(const std::optional<engine::Image>& image, const std::string& error) {
  if (!image) {
    BW_FUZZ_CHECK(!error.empty());
    return;
  }
  BW_FUZZ_CHECK(image->pixels.size() == size_t(image->width) * image->height * 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::fuzz::quietLog();
  std::string error;
  check(engine::decodeEmbeddedImage(engine::fuzz::bytesOf(data, size), &error), error);
  error.clear();
  check(engine::decodeEmbeddedImage(engine::fuzz::textOf(data, size), &error), error);
  return 0;
}
