// TIFF from memory through libtiff: TIFFClientOpenExt with read procs over the byte span, and
// per-handle error and warning handlers so nothing is printed and the first error becomes the
// failure reason. Pixels come from libtiff's RGBA reader, which handles the strip and tile
// layouts, bit depths, photometric interpretations and most compressions (particle exporters
// mostly write uncompressed or LZW RGBA strips). That reader returns associated (premultiplied)
// alpha, which is what Image holds.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/assets/codec_internal.h"
#include "engine/assets/image_codec.h"

namespace engine::codec {
namespace {

struct MemoryFile {
  std::span<const uint8_t> bytes;
  uint64_t offset = 0;
};

tmsize_t readProc(thandle_t handle, void* buffer, tmsize_t size) {
  auto* f = static_cast<MemoryFile*>(handle);
  if (size <= 0 || f->offset >= f->bytes.size()) return 0;
  uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(size), f->bytes.size() - f->offset);
  std::memcpy(buffer, f->bytes.data() + f->offset, n);
  f->offset += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t writeProc(thandle_t, void*, tmsize_t) { return 0; }

toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(handle);
  uint64_t base = whence == SEEK_CUR ? f->offset : whence == SEEK_END ? f->bytes.size() : 0;
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return static_cast<toff_t>(-1);
  // Offsets are unsigned; a "negative" relative seek wraps, which the sum below undoes.
  uint64_t target = base + offset;
  if (target > f->bytes.size()) return static_cast<toff_t>(-1);
  f->offset = target;
  return target;
}

int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes.size(); }
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) {}

struct Diagnostics {
  std::string firstError;
};

int onError(TIFF*, void* user, const char* module, const char* fmt, va_list args) {
  auto* d = static_cast<Diagnostics*>(user);
  if (d->firstError.empty()) {
    char text[256];
    std::vsnprintf(text, sizeof text, fmt, args);
    d->firstError = module ? std::string(module) + ": " + text : text;
  }
  return 1;  // handled: the process-wide handler is not called
}

int onWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Errors raised where no handle exists yet go to the process-wide handlers; silence those once.
void silenceGlobalHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
}

struct TiffCloser {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};
struct OptionsFree {
  void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};

// How many bytes one byte of data may give under each compression, at most: deflate about 1032,
// LZW (12-bit codes of strings up to 4096 bytes) about 2730, PackBits 64 (two bytes for a run of
// 128). The others get the LZW figure.
uint64_t maxExpansion(uint16_t compression) {
  switch (compression) {
    case COMPRESSION_NONE:
      return 1;
    case COMPRESSION_PACKBITS:
      return 64;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
      return 1032;
    default:
      return 2730;
  }
}

// The picture's strips or tiles must lie inside the file, and hold enough data to give the
// picture's samples under its compression; otherwise the file is cut short or lying, and
// failing now costs nothing, where libtiff would first allocate for the whole picture.
bool dataFitsFile(TIFF* tif, uint64_t fileSize, uint32_t width, uint32_t height) {
  uint16_t compression = COMPRESSION_NONE, samples = 1, bits = 1;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  uint64_t stored = 0;
  const uint32_t count = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
  for (uint32_t i = 0; i < count; ++i) {
    int err = 0;
    const uint64_t offset = TIFFGetStrileOffsetWithErr(tif, i, &err);
    const uint64_t bytes = TIFFGetStrileByteCountWithErr(tif, i, &err);
    if (err || offset > fileSize || bytes > fileSize - offset) return false;
    stored += bytes;
  }
  const uint64_t needed = uint64_t{width} * height * samples * bits / 8;
  return stored * maxExpansion(compression) >= needed;
}

}  // namespace

std::optional<Image> decodeTiff(std::span<const uint8_t> bytes, std::string& error) {
  silenceGlobalHandlers();
  Diagnostics diag;
  std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
  if (!options) {
    error = "TIFF: out of memory";
    return std::nullopt;
  }
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), onError, &diag);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), onWarning, nullptr);
  // No single buffer inside libtiff may exceed what the largest allowed picture needs.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(kMaxImagePixels * 4));

  MemoryFile file{bytes};
  // "rm": read only, no memory mapping (the procs above serve every read).
  std::unique_ptr<TIFF, TiffCloser> tif(TIFFClientOpenExt("memory", "rm", &file, readProc, writeProc,
                                                          seekProc, closeProc, sizeProc, mapProc, unmapProc,
                                                          options.get()));
  auto fail = [&](const char* fallback) {
    error = "TIFF: " + (diag.firstError.empty() ? std::string(fallback) : diag.firstError);
    return std::nullopt;
  };
  if (!tif) return fail("cannot open");

  uint32_t width = 0, height = 0;
  if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height))
    return fail("no picture size");
  if (!sizeAllowed(width, height, error)) return std::nullopt;
  if (!dataFitsFile(tif.get(), bytes.size(), width, height)) {
    error =
        "TIFF: too little data for a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
    return std::nullopt;
  }
  char reason[1024] = {};
  if (!TIFFRGBAImageOK(tif.get(), reason)) {
    error = std::string("TIFF: ") + reason;
    return std::nullopt;
  }

  // The reader's packed pixels (R in the low byte, A in the high one) go straight into the
  // picture's bytes and are reordered there, so the picture is held once.
  Image image(static_cast<int>(width), static_cast<int>(height));
  auto* raster = reinterpret_cast<uint32_t*>(image.pixels.data());
  if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster, ORIENTATION_TOPLEFT, 0) ||
      !diag.firstError.empty())
    return fail("cannot read pixels");
  for (uint8_t* out = image.pixels.data(); out != image.pixels.data() + image.pixels.size(); out += 4) {
    uint32_t packed;
    std::memcpy(&packed, out, 4);
    const uint8_t a = static_cast<uint8_t>(TIFFGetA(packed));
    // A file that claims associated alpha but holds straight colour would break r,g,b <= a.
    out[0] = std::min<uint8_t>(static_cast<uint8_t>(TIFFGetR(packed)), a);
    out[1] = std::min<uint8_t>(static_cast<uint8_t>(TIFFGetG(packed)), a);
    out[2] = std::min<uint8_t>(static_cast<uint8_t>(TIFFGetB(packed)), a);
    out[3] = a;
  }
  return image;
}

}  // namespace engine::codec
