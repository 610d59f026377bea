// JPEG through libjpeg-turbo. libjpeg's default error handler exits the process; ours longjmps
// back to decodeJpeg with the message instead, and keeps warnings quiet. A file that ends early
// is only a warning to libjpeg (it pads the rest with grey); we treat it as a failure so a
// truncated picture shows as broken rather than half grey.
#include <csetjmp>
#include <cstdio>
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
    if (err->base.msg_code == JWRN_JPEG_EOF) err->truncated = true;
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

// Everything the decoder touches lives here, in the caller's frame, so nothing that setjmp's
// frame changes is left indeterminate by the longjmp.
struct JpegDecode {
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  Image image;
  std::vector<uint8_t> cmykRow;
};

// On failure returns false with the reason in `error`.
bool run(JpegDecode& d, std::span<const uint8_t> bytes, std::string& error) {
  if (setjmp(d.err.jump)) {
    error = std::string("JPEG: ") + d.err.message;
    return false;
  }
  jpeg_create_decompress(&d.cinfo);
  jpeg_mem_src(&d.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d.cinfo, TRUE);
  if (!sizeAllowed(d.cinfo.image_width, d.cinfo.image_height, error)) return false;
  const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
  d.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&d.cinfo);
  d.image = Image(static_cast<int>(d.cinfo.output_width), static_cast<int>(d.cinfo.output_height));
  if (cmyk) d.cmykRow.resize(static_cast<size_t>(d.cinfo.output_width) * 4);
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    uint8_t* dest = d.image.row(static_cast<int>(d.cinfo.output_scanline));
    JSAMPROW row = cmyk ? d.cmykRow.data() : dest;
    jpeg_read_scanlines(&d.cinfo, &row, 1);
    if (d.err.truncated) {
      error = "JPEG: premature end of data";
      return false;
    }
    if (cmyk) cmykToRgba(d.cmykRow.data(), dest, d.image.width, d.cinfo.saw_Adobe_marker);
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
  return std::move(d.image);  // opaque: already premultiplied
}

}  // namespace engine::codec
