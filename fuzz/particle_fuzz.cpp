// A particle definition file as the loader reads it: the plist, the configuration taken from its
// root dict (which must come out usable whatever the values), and the embedded picture.
#include "engine/particles/embedded_image.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/plist.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::fuzz::quietLog();
  auto root = engine::parsePlist(engine::fuzz::bytesOf(data, size));
  if (!root) return 0;
  std::string problems;
  engine::ParticleConfig config = engine::ParticleConfig::fromPlist(*root, &problems);
  BW_FUZZ_CHECK(config.maxParticles <= engine::kMaxParticlesPerSystem);
  if (config.hasEmbeddedTexture()) {
    std::string error;
    auto image = config.textureImageData.empty()
                     ? engine::decodeEmbeddedImage(std::span<const uint8_t>(config.textureImageBytes), &error)
                     : engine::decodeEmbeddedImage(std::string_view(config.textureImageData), &error);
    BW_FUZZ_CHECK(image || !error.empty());
  }
  return 0;
}
