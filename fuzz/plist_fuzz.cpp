// Plist documents of any bytes: the parser either refuses them with a reason or gives a tree.
#include "engine/particles/plist.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::fuzz::quietLog();
  std::string error;
  auto root = engine::parsePlist(engine::fuzz::bytesOf(data, size), &error);
  BW_FUZZ_CHECK(root || !error.empty());
  return 0;
}
