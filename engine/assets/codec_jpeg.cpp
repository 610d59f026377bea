// JPEG through libjpeg-turbo. libjpeg's default error handler exits the process; ours longjmps
// back to decodeJpeg with the message instead, and keeps warnings quiet. A file that ends early
// is only a warning to libjpeg (it pads the rest with grey); we treat it as a failure so a
// truncated picture shows as broken rather than half grey. The rows grow as they decode, and a
// cut-short file stops at the row where its data ran out.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "engine/assets/codec_internal.h"

namespace engine::codec {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
};

[[noreturn]] void onError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  err->base.format_message(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level < 0) {
    ++err->base.num_warnings;
    // The data ended, or a marker cut the entropy-coded data short: the rest would be grey.
    if (err->base.msg_code == JWRN_JPEG_EOF || err->base.msg_code == JWRN_HIT_MARKER) err->truncated = true;
  }
}

// Adobe's CMYK JPEGs store inverted ink amounts; the plain product then gives RGB.
void cmykToRgba(const uint8_t* cmyk, uint8_t* rgba, int width, bool inverted) {
  for (int x = 0; x < width; ++x, cmyk += 4, rgba += 4) {
    int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    rgba[0] = static_cast<uint8_t>((c * k + 127) / 255);
    rgba[1] = static_cast<uint8_t>((m * k + 127) / 255);
    rgba[2] = static_cast<uint8_t>((y * k + 127) / 255);
    rgba[3] = 255;
  }
}

// More scans than any encoder writes: each one makes the decoder pass over the whole picture
// again, so a small file of many empty scans would take minutes.
constexpr unsigned kMaxScans = 100;

// Everything the decoder touches lives here, in the caller's frame, so nothing that setjmp's
// frame changes is left indeterminate by the longjmp.
struct JpegDecode {
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  jpeg_progress_mgr progress{};
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> cmykRow;
};

// Ends the decode with a message of its own. Nothing with a destructor may be alive in the frames
// this jumps over, hence the plain format.
[[noreturn]] void fail(JpegDecode& d, const char* format, unsigned a, unsigned b = 0) {
  std::snprintf(d.err.message, sizeof d.err.message, format, a, b);
  std::longjmp(d.err.jump, 1);
}

void onProgress(j_common_ptr cinfo) {
  auto* d = static_cast<JpegDecode*>(cinfo->client_data);
  if (static_cast<unsigned>(d->cinfo.input_scan_number) > kMaxScans)
    fail(*d, "more than %u scans", kMaxScans);
}

// A picture of several scans is decoded into coefficient buffers for the whole picture before
// the first row comes out. Huffman coding spends at least a bit on each 8 x 8 block of a
// component (its DC difference), so the data after the first scan's header must hold that many
// bits for the fullest component, or the file is too short for its size. Arithmetic coding
// squeezes blank blocks further; it is allowed a sixty-fourth of that.
bool enoughDataForScans(const jpeg_decompress_struct& cinfo) {
  uint64_t blocks = 0;
  for (int i = 0; i < cinfo.num_components; ++i)
    blocks = std::max<uint64_t>(
        blocks, uint64_t{cinfo.comp_info[i].width_in_blocks} * cinfo.comp_info[i].height_in_blocks);
  const uint64_t bits = uint64_t{cinfo.src->bytes_in_buffer} * 8 * (cinfo.arith_code ? 64 : 1);
  return bits >= blocks;
}

// On failure returns false with the reason in `error`.
bool run(JpegDecode& d, std::span<const uint8_t> bytes, std::string& error) {
  if (setjmp(d.err.jump)) {
    error = std::string("JPEG: ") + d.err.message;
    return false;
  }
  jpeg_create_decompress(&d.cinfo);
  d.cinfo.client_data = &d;
  d.progress.progress_monitor = onProgress;
  d.cinfo.progress = &d.progress;
  jpeg_mem_src(&d.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d.cinfo, TRUE);
  const uint32_t width = d.cinfo.image_width, height = d.cinfo.image_height;
  if (!sizeAllowed(width, height, error)) return false;
  if (jpeg_has_multiple_scans(&d.cinfo) && !enoughDataForScans(d.cinfo))
    fail(d, "too little data for a %ux%u picture", width, height);
  const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
  d.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&d.cinfo);
  if (d.cinfo.output_width != width || d.cinfo.output_height != height) fail(d, "unexpected output size", 0);
  if (cmyk) d.cmykRow.resize(size_t{width} * 4);
  while (d.cinfo.output_scanline < height && !d.err.truncated) {
    const uint32_t y = d.cinfo.output_scanline;
    growRows(d.pixels, width, height, y + 1);
    uint8_t* dest = d.pixels.data() + size_t{y} * width * 4;
    JSAMPROW row = cmyk ? d.cmykRow.data() : dest;
    jpeg_read_scanlines(&d.cinfo, &row, 1);
    if (cmyk) cmykToRgba(d.cmykRow.data(), dest, static_cast<int>(width), d.cinfo.saw_Adobe_marker);
  }
  if (d.err.truncated) {
    error = "JPEG: premature end of data";
    return false;
  }
  jpeg_finish_decompress(&d.cinfo);
  return true;
}

}  // namespace

std::optional<Image> decodeJpeg(std::span<const uint8_t> bytes, std::string& error) {
  JpegDecode d;
  d.cinfo.err = jpeg_std_error(&d.err.base);
  d.err.base.error_exit = onError;
  d.err.base.emit_message = onMessage;
  const bool ok = run(d, bytes, error);
  jpeg_destroy_decompress(&d.cinfo);
  if (!ok) return std::nullopt;
  return imageOfRows(d.cinfo.image_width, d.cinfo.image_height, std::move(d.pixels));  // opaque
}

}  // namespace engine::codec
