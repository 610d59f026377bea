// PNG through libpng's row reader. libpng reports errors by longjmp; ours jumps back to decodePng
// with the message. Every colour type and bit depth becomes 8-bit RGBA (palettes and
// transparency chunks expanded, 16-bit samples scaled, gray spread to RGB, opaque alpha added);
// the file's gamma is not applied, pictures are taken as sRGB.
//
// The pixels grow row by row as the rows decode, so a file that claims a big picture but holds
// little data fails having allocated about as much as its data could give. Interlaced pictures
// need every row from the first pass on; for them the file must first hold enough compressed
// data for the rows it claims.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/assets/codec_internal.h"

namespace engine::codec {
namespace {

// Deflate turns one byte into at most about 1032 (a 258-byte match per 2 bits); a PNG whose
// compressed data could not give its rows is cut short or lying.
constexpr uint64_t kMaxDeflateRatio = 1032;

struct PngDecode {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::span<const uint8_t> bytes;
  size_t offset = 0;
  char message[256] = {};
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
};

void onError(png_structp png, png_const_charp message) {
  auto* d = static_cast<PngDecode*>(png_get_error_ptr(png));
  std::snprintf(d->message, sizeof d->message, "%s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* d = static_cast<PngDecode*>(png_get_io_ptr(png));
  if (length > d->bytes.size() - d->offset) png_error(png, "file ends early");
  std::memcpy(out, d->bytes.data() + d->offset, length);
  d->offset += length;
}

// The bytes of IDAT chunks that lie within the file, the chunks starting at `from`.
uint64_t compressedBytes(std::span<const uint8_t> bytes, size_t from) {
  uint64_t total = 0;
  while (from + 8 <= bytes.size()) {
    const uint8_t* p = bytes.data() + from;
    const uint64_t length = uint64_t{p[0]} << 24 | uint64_t{p[1]} << 16 | uint64_t{p[2]} << 8 | p[3];
    const uint64_t available = std::min<uint64_t>(length, bytes.size() - from - 8);
    if (std::memcmp(p + 4, "IDAT", 4) == 0) total += available;
    if (std::memcmp(p + 4, "IEND", 4) == 0 || available < length) break;
    from += 12 + length;
  }
  return total;
}

// The size of the filtered rows of all seven interlace passes (a filter byte leads each row).
uint64_t interlacedRowBytes(uint32_t width, uint32_t height, int bitsPerPixel) {
  static constexpr int kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
  static constexpr int kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
  uint64_t total = 0;
  for (int pass = 0; pass < 7; ++pass) {
    const uint64_t w = width > uint32_t(kStart[pass][0])
                           ? (width - kStart[pass][0] + kStep[pass][0] - 1) / kStep[pass][0]
                           : 0;
    const uint64_t h = height > uint32_t(kStart[pass][1])
                           ? (height - kStart[pass][1] + kStep[pass][1] - 1) / kStep[pass][1]
                           : 0;
    if (w > 0) total += h * (1 + (w * bitsPerPixel + 7) / 8);
  }
  return total;
}

// On failure returns false with the reason in `error`.
bool run(PngDecode& d, std::string& error) {
  if (setjmp(png_jmpbuf(d.png))) {
    error = std::string("PNG: ") + (d.message[0] ? d.message : "cannot decode");
    return false;
  }
  png_set_read_fn(d.png, &d, readBytes);
  png_set_user_limits(d.png, 0x7fffffff, 0x7fffffff);  // sizeAllowed below judges the size
  png_set_chunk_malloc_max(d.png, 1 << 20);            // text, colour profiles and other side chunks
  png_read_info(d.png, d.info);
  int bitDepth = 0, colourType = 0, interlace = 0;
  png_get_IHDR(d.png, d.info, &d.width, &d.height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
  if (!sizeAllowed(d.width, d.height, error)) return false;

  const int bitsPerPixel = bitDepth * png_get_channels(d.png, d.info);
  if (interlace != PNG_INTERLACE_NONE &&
      compressedBytes(d.bytes, 8) * kMaxDeflateRatio < interlacedRowBytes(d.width, d.height, bitsPerPixel)) {
    error =
        "PNG: too little data for a " + std::to_string(d.width) + "x" + std::to_string(d.height) + " picture";
    return false;
  }

  png_set_expand(d.png);  // palette to RGB, gray below 8 bits to 8, transparency chunk to alpha
  png_set_scale_16(d.png);
  if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(d.png);
  if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(d.png, d.info, PNG_INFO_tRNS))
    png_set_filler(d.png, 0xff, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(d.png);
  png_read_update_info(d.png, d.info);
  if (png_get_rowbytes(d.png, d.info) != size_t{d.width} * 4) {
    error = "PNG: unexpected row layout";
    return false;
  }

  if (passes == 1) {
    for (uint32_t y = 0; y < d.height; ++y) {
      growRows(d.pixels, d.width, d.height, y + 1);
      png_read_row(d.png, d.pixels.data() + size_t{y} * d.width * 4, nullptr);
    }
  } else {
    growRows(d.pixels, d.width, d.height, d.height);
    d.rows.resize(d.height);
    for (uint32_t y = 0; y < d.height; ++y) d.rows[y] = d.pixels.data() + size_t{y} * d.width * 4;
    png_read_image(d.png, d.rows.data());
  }
  return true;
}

}  // namespace

std::optional<Image> decodePng(std::span<const uint8_t> bytes, std::string& error) {
  PngDecode d;
  d.bytes = bytes;
  d.offset = 0;
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, onError, onWarning);
  if (d.png) d.info = png_create_info_struct(d.png);
  if (!d.png || !d.info) {
    png_destroy_read_struct(&d.png, nullptr, nullptr);
    error = "PNG: out of memory";
    return std::nullopt;
  }
  const bool ok = run(d, error);
  png_destroy_read_struct(&d.png, &d.info, nullptr);
  if (!ok) return std::nullopt;
  Image image = imageOfRows(d.width, d.height, std::move(d.pixels));
  premultiplyAlpha(image);
  return image;
}

}  // namespace engine::codec
