/*
 * Turns the picture data of a particle file into an image. The text overload only undoes the
 * base64 and hands over to the byte overload, which inflates where needed and then decodes. The
 * first stage to fail ends the chain with nullopt and writes its reason if the caller passed an
 * error string.
 */
#include "engine/particles/embedded_image.h"

#include <zlib.h>

#include <algorithm>

#include "engine/assets/image_codec.h"
#include "engine/particles/plist.h"

namespace engine {

bool looksCompressed(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2) return false;
  if (bytes[0] == 0x1f && bytes[1] == 0x8b) return true;
  // zlib: CM = 8 (deflate), CINFO <= 7, and the 16-bit header a multiple of 31. No picture
  // signature (PNG 89 50, TIFF 49 49 / 4d 4d, JPEG ff d8) passes this.
  return (bytes[0] & 0x0f) == 8 && (bytes[0] >> 4) <= 7 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
}

std::optional<std::vector<uint8_t>> inflateIfCompressed(std::span<const uint8_t> bytes, std::string* error,
                                                        size_t maxOutput) {
  auto failed = [&](std::string message) -> std::optional<std::vector<uint8_t>> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  if (!looksCompressed(bytes)) return std::vector<uint8_t>(bytes.begin(), bytes.end());

  z_stream stream{};
  // 15 + 32: the largest window, with gzip or zlib header detected by zlib itself.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return failed("zlib could not start");
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());

  std::vector<uint8_t> out;
  // The first chunk guesses a fourfold expansion and later ones double: 2000 input bytes give room
  // for 8000, then 16000 more, cut to what maxOutput leaves.
  size_t chunk = std::max<size_t>(bytes.size() * 4, 4096);
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    if (out.size() >= maxOutput) {
      inflateEnd(&stream);
      return failed("inflated data is over the limit of " + std::to_string(maxOutput) + " bytes");
    }
    size_t used = out.size();
    size_t grow = std::min(chunk, maxOutput - used);
    out.resize(used + grow);
    stream.next_out = out.data() + used;
    stream.avail_out = static_cast<uInt>(grow);
    status = inflate(&stream, Z_NO_FLUSH);
    // Trims the tail zlib did not fill, so out.size() is the true output length at each pass.
    out.resize(used + (grow - stream.avail_out));
    if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR) {
      std::string reason = stream.msg ? stream.msg : "corrupt data";
      inflateEnd(&stream);
      return failed("corrupt compressed data: " + reason);
    }
    // A cut-off stream may return Z_OK for the bytes it had; the next call has no input, makes no
    // progress and ends up here.
    if (status == Z_BUF_ERROR && stream.avail_in == 0) {
      inflateEnd(&stream);
      return failed("compressed data is truncated");
    }
    chunk *= 2;
  }
  inflateEnd(&stream);
  return out;
}

std::optional<Image> decodeEmbeddedImage(std::span<const uint8_t> bytes, std::string* error) {
  // Caught early because inflateIfCompressed would hand empty input back as a success.
  if (bytes.empty()) {
    if (error) *error = "no picture data";
    return std::nullopt;
  }
  auto picture = inflateIfCompressed(bytes, error);
  if (!picture) return std::nullopt;
  std::string reason;
  auto image = decodeImage(*picture, &reason);
  if (!image) {
    if (error) *error = "embedded picture: " + (reason.empty() ? std::string("cannot decode") : reason);
    return std::nullopt;
  }
  return image;
}

std::optional<Image> decodeEmbeddedImage(std::string_view base64, std::string* error) {
  auto bytes = base64Decode(base64);
  if (!bytes) {
    if (error) *error = "bad base64 in textureImageData";
    return std::nullopt;
  }
  return decodeEmbeddedImage(std::span<const uint8_t>(*bytes), error);
}

}  // namespace engine
