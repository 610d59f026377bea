// Fixtures for the particle tests: uncompressed RGBA TIFF files as exporters write them, gzip
// and zlib streams, base64 text.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// A little-endian, uncompressed, 8-bit RGBA TIFF with unassociated (straight) alpha.
// `rgba` holds width * height * 4 bytes, top row first.
inline std::vector<uint8_t> makeRgbaTiff(int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> out;
  auto u16 = [&](uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  const uint32_t entries = 11;
  const uint32_t ifd = 8;
  const uint32_t bitsOffset = ifd + 2 + entries * 12 + 4;
  const uint32_t pixelsOffset = bitsOffset + 8;
  out.insert(out.end(), {'I', 'I', 42, 0});
  u32(ifd);
  u16(entries);
  auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
    u16(tag);
    u16(type);
    u32(count);
    if (type == 3 && count == 1) {
      u16(value);
      u16(0);
    } else {
      u32(value);
    }
  };
  constexpr uint16_t kShort = 3, kLong = 4;
  entry(256, kLong, 1, static_cast<uint32_t>(width));
  entry(257, kLong, 1, static_cast<uint32_t>(height));
  entry(258, kShort, 4, bitsOffset);  // BitsPerSample 8,8,8,8
  entry(259, kShort, 1, 1);           // no compression
  entry(262, kShort, 1, 2);           // RGB
  entry(273, kLong, 1, pixelsOffset);
  entry(277, kShort, 1, 4);
  entry(278, kLong, 1, static_cast<uint32_t>(height));
  entry(279, kLong, 1, static_cast<uint32_t>(rgba.size()));
  entry(284, kShort, 1, 1);  // contiguous samples
  entry(338, kShort, 1, 2);  // ExtraSamples: unassociated alpha
  u32(0);                    // no next IFD
  for (int i = 0; i < 4; ++i) u16(8);
  out.insert(out.end(), rgba.begin(), rgba.end());
  return out;
}

// windowBits 15 + 16 writes a gzip member, 15 a zlib stream.
inline std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& in, bool gzip) {
  z_stream s{};
  deflateInit2(&s, 9, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&s, static_cast<uLong>(in.size())) + 32);
  s.next_in = const_cast<Bytef*>(in.data());
  s.avail_in = static_cast<uInt>(in.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

inline std::string base64Encode(const std::vector<uint8_t>& bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = static_cast<uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

}  // namespace engine::test
