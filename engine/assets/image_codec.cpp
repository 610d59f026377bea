/*
 * Turns picture bytes into pixels and pixels into PNG bytes. Loading reads a file under a size
 * cap, picks a decoder by the leading bytes and hands it the whole buffer; the codec helpers check
 * sizes, grow a pixel buffer row by row and wrap it as an Image. Saving checks the pixel count,
 * undoes the premultiplied alpha and runs libpng's in-memory writer. Failures come back as an
 * empty or false result, with the reason in an optional string or the log.
 */
#include "engine/assets/image_codec.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/assets/codec_internal.h"
#include "engine/base/log.h"

namespace engine {
namespace codec {

bool sizeAllowed(int64_t width, int64_t height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "picture has no pixels (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  // The side checks short-circuit, so the product is formed only from sides of at most 4096 and
  // cannot overflow. 4096x4096 just passes; 4097x1 fails on its side.
  if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels) {
    error = "picture too large (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  return true;
}

// Never shrinks, and new bytes are zero. When capacity runs out it doubles, but the reserve stops
// at the full picture: at 100x1000 (400 bytes a row), 11 rows with a capacity of 4000 reserve 8000
// bytes rather than 4400.
void growRows(std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, size_t rows) {
  const size_t stride = size_t{width} * 4, wanted = rows * stride;
  if (pixels.size() >= wanted) return;
  if (pixels.capacity() < wanted)
    pixels.reserve(std::min(size_t{height} * stride, std::max(wanted, 2 * pixels.capacity())));
  pixels.resize(wanted);
}

Image imageOfRows(uint32_t width, uint32_t height, std::vector<uint8_t>&& pixels) {
  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels = std::move(pixels);
  return image;
}

}  // namespace codec

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void setError(std::string* out, std::string message) {
  if (out) *out = std::move(message);
}

}  // namespace

// Each test checks the length before it reads a byte, so empty or very short input falls through
// to Unknown.
ImageFormat detectImageFormat(std::span<const uint8_t> b) {
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return ImageFormat::Png;
  if (b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return ImageFormat::Jpeg;
  // Classic TIFF (42) and BigTIFF (43), little- and big-endian.
  if (b.size() >= 4 && ((b[0] == 'I' && b[1] == 'I' && (b[2] == 42 || b[2] == 43) && b[3] == 0) ||
                        (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && (b[3] == 42 || b[3] == 43))))
    return ImageFormat::Tiff;
  return ImageFormat::Unknown;
}

std::optional<Image> decodeImage(std::span<const uint8_t> bytes, std::string* error) {
  std::string reason;
  std::optional<Image> image;
  switch (detectImageFormat(bytes)) {
    case ImageFormat::Png:
      image = codec::decodePng(bytes, reason);
      break;
    case ImageFormat::Jpeg:
      image = codec::decodeJpeg(bytes, reason);
      break;
    case ImageFormat::Tiff:
      image = codec::decodeTiff(bytes, reason);
      break;
    case ImageFormat::Unknown:
      reason = bytes.empty() ? "empty file" : "not a PNG, JPEG or TIFF picture";
      break;
  }
  if (!image) setError(error, reason.empty() ? "cannot decode picture" : reason);
  return image;
}

std::optional<Image> loadImageFile(const std::string& path, std::string* error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    setError(error, std::string("cannot open: ") + std::strerror(errno));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[64 * 1024];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    // Checked before the append, so the buffer never outgrows the limit; a file of exactly that
    // length is accepted.
    if (static_cast<int64_t>(bytes.size() + n) > kMaxImageFileBytes) {
      setError(error, "file too large");
      return std::nullopt;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  // fread returns 0 both at the end and on an error; without this test a half-read file would go
  // to the decoder.
  if (std::ferror(file.get())) {
    setError(error, "read error");
    return std::nullopt;
  }
  return decodeImage(bytes, error);
}

namespace {

bool encodable(const Image& image, std::string* error) {
  // The cast makes the whole product size_t rather than int. The PNG writer reads pixels by width
  // and height alone, so a shorter buffer would be overrun.
  if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    setError(error, "empty or malformed image");
    return false;
  }
  return true;
}

// The PNG bytes of straight-alpha pixels.
std::vector<uint8_t> encodeStraight(const Image& straight, std::string* error) {
  // libpng's simplified writer: the first pass (no buffer) measures, the second writes. Errors
  // come back as a zero result with the reason in png.message; nothing longjmps out of here.
  std::vector<uint8_t> out;
  png_alloc_size_t size = 0;
  for (int pass = 0; pass < 2; ++pass) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(straight.width);
    png.height = static_cast<png_uint_32>(straight.height);
    png.format = PNG_FORMAT_RGBA;
    if (pass == 1) out.resize(size);
    // size carries the measured length out of the first pass and the buffer's capacity into the
    // second. A row stride of 0 means tightly packed rows.
    if (!png_image_write_to_memory(&png, pass == 0 ? nullptr : out.data(), &size, 0, straight.pixels.data(),
                                   0, nullptr)) {
      setError(error, png.message);
      png_image_free(&png);
      return {};
    }
  }
  out.resize(size);
  return out;
}

}  // namespace

std::vector<uint8_t> encodePng(const Image& image, std::string* error) {
  if (!encodable(image, error)) return {};
  return encodeStraight(unpremultipliedCopy(image), error);
}

std::vector<uint8_t> encodePng(Image&& image, std::string* error) {
  if (!encodable(image, error)) return {};
  Image straight = std::move(image);
  unpremultiplyAlpha(straight);
  return encodeStraight(straight, error);
}

bool writePng(const Image& image, const std::string& path) {
  std::string error;
  std::vector<uint8_t> bytes = encodePng(image, &error);
  if (bytes.empty()) {
    logError("cannot write %s: %s", path.c_str(), error.c_str());
    return false;
  }
  // Opened only once the bytes exist, because "wb" empties a file already there: a failed encoding
  // leaves it untouched.
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    logError("cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  // fclose flushes what is still buffered, so its result counts too. It stands left of && to run
  // even after a short fwrite, and release() keeps the deleter from closing the file twice.
  ok = std::fclose(file.release()) == 0 && ok;
  if (!ok) logError("cannot write %s: %s", path.c_str(), std::strerror(errno));
  return ok;
}

}  // namespace engine
