// The saved-keys file format: whatever the reader accepts, written again, reads back the same.
#include "engine/store/store_format.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::fuzz::quietLog();
  engine::StoreEntries entries;
  engine::StoreDecodeResult result = engine::decodeStore(engine::fuzz::textOf(data, size), entries);
  if (!result.ok) {
    BW_FUZZ_CHECK(entries.empty() && !result.error.empty());
    return 0;
  }
  engine::StoreEntries again;
  BW_FUZZ_CHECK(engine::decodeStore(engine::encodeStore(entries), again).ok);
  BW_FUZZ_CHECK(again == entries);
  return 0;
}
