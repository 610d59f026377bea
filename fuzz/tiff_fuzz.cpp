/*
 * Feeds the fuzzer's bytes to the shared image check as TIFF.
 */
#include "fuzz/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return engine::fuzz::decodeAs(engine::ImageFormat::Tiff, data, size);
}
