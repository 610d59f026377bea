// Manifest text of any bytes: bad rows are skipped, and no row stands for more names or text
// than the caps allow.
#include "engine/assets/image_codec.h"
#include "engine/assets/manifest.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::fuzz::quietLog();
  const std::string_view text = engine::fuzz::textOf(data, size);
  engine::AssetManifest manifest;
  manifest.parse(text, "fuzz.txt");

  // The first line alone as a name pattern.
  std::string error;
  if (auto names = engine::expandNamePattern(text.substr(0, text.find('\n')), &error)) {
    BW_FUZZ_CHECK(names->size() <= engine::kMaxExpandedNames);
    size_t bytes = 0;
    for (const auto& name : *names) bytes += name.size();
    BW_FUZZ_CHECK(bytes <= engine::kMaxExpandedBytes);
  } else {
    BW_FUZZ_CHECK(!error.empty());
  }
  return 0;
}
