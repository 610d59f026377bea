/*
 * Builds 16-bit PCM WAV bytes from samples, and works out the format and playing time of sound
 * bytes without decoding them. encodeWav appends its samples to the header from wavHeader.
 * probeSoundFile loads a file and passes the bytes to probeSoundBytes, which picks a prober by the
 * leading magic. MP3 is the fallback, as such a file may start with a tag or straight with a
 * frame. The probers share no state, and each returns nothing when it finds no usable header.
 */
#include "engine/audio/sound_file.h"

#include <algorithm>
#include <cstring>

#include "engine/base/file_bytes.h"

namespace engine {
namespace {

void putU32(std::vector<uint8_t>& out, uint32_t v) {
  // Low byte first by shifting, so the output is little-endian on any host: 0x01020304 goes out as
  // 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// The top byte is widened before its shift, because p[3] << 24 as an int could run into the sign
// bit.
uint32_t u32le(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t u16le(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint64_t u64le(const uint8_t* p) { return u32le(p) | static_cast<uint64_t>(u32le(p + 4)) << 32; }

// Walks the chunks after the 12-byte RIFF/WAVE prefix, which the caller has checked. "fmt " must
// come before "data", since its byte rate turns the data size into seconds.
std::optional<SoundFileInfo> probeWav(const uint8_t* d, size_t n) {
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= n;) {
    uint32_t size = u32le(d + at + 4);
    const uint8_t* body = d + at + 8;
    if (std::memcmp(d + at, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= n) {
      byteRate = u32le(body + 8);
      // A zero byte rate would divide by zero below; zero channels or sample rate mark a header
      // that cannot play.
      if (u16le(body + 2) == 0 || u32le(body + 4) == 0 || byteRate == 0) return std::nullopt;
    } else if (std::memcmp(d + at, "data", 4) == 0) {
      if (byteRate == 0) return std::nullopt;
      // A data chunk cut short plays what is there.
      size_t have = std::min<size_t>(size, n - at - 8);
      // 88200 bytes at 88200 bytes per second (44100 Hz, mono, 16-bit) give 1.0 s.
      return SoundFileInfo{SoundFileInfo::Format::Wav, static_cast<double>(have) / byteRate};
    }
    // RIFF pads chunks to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + static_cast<size_t>(size) + (size & 1);
  }
  return std::nullopt;
}

std::optional<SoundFileInfo> probeOgg(const uint8_t* d, size_t n) {
  // The sample rate from the first packet, the length from the last page's granule position.
  const size_t headEnd = std::min<size_t>(n, 512);
  uint32_t rate = 0;
  uint64_t skip = 0;
  for (size_t i = 0; i + 20 <= headEnd && rate == 0; ++i) {
    if (std::memcmp(d + i, "\x01vorbis", 7) == 0) rate = u32le(d + i + 12);
    if (std::memcmp(d + i, "OpusHead", 8) == 0) {
      // Opus granule positions count at 48 kHz whatever the input rate was; the pre-skip samples
      // are not heard and come off the length.
      rate = 48000;
      skip = u16le(d + i + 10);
    }
  }
  if (rate == 0) return std::nullopt;
  SoundFileInfo info{SoundFileInfo::Format::Ogg, 0.0};
  // Searches backwards from the last spot where the 14 bytes up to the granule's end still fit. An
  // Ogg page is at most 65307 bytes, so the window reaches the start of a final page. Stopping at
  // 0 keeps the unsigned index from wrapping.
  for (size_t i = n >= 14 ? n - 14 : 0; i > 0 && n - i < 65536 + 14; --i) {
    if (std::memcmp(d + i, "OggS", 4) == 0) {
      uint64_t granule = u64le(d + i + 6);
      // All ones means no packet ends on the page, so the length stays 0. Granule 96312 with skip
      // 312 at 48000 gives 2.0 s.
      if (granule != ~0ull && granule > skip) info.seconds = static_cast<double>(granule - skip) / rate;
      break;
    }
  }
  return info;
}

std::optional<SoundFileInfo> probeMp3(const uint8_t* d, size_t n) {
  size_t at = 0;
  if (n >= 10 && std::memcmp(d, "ID3", 3) == 0) {
    // The tag size holds seven bits per byte and leaves out the 10-byte tag header: 00 00 02 01 is
    // 2 * 128 + 1 = 257, so the search starts at 267.
    at = 10 + (static_cast<size_t>(d[6] & 0x7f) << 21 | (d[7] & 0x7f) << 14 | (d[8] & 0x7f) << 7 | (d[9] & 0x7f));
  }
  // The first frame header within a little of the tag's end.
  static constexpr int kBitrates[2][3][16] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
  for (size_t i = at; i + 4 <= n && i < at + 4096; ++i) {
    if (d[i] != 0xff || (d[i + 1] & 0xe0) != 0xe0) continue;
    int version = (d[i + 1] >> 3) & 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
    int layer = (d[i + 1] >> 1) & 3;    // 3: layer I, 1: layer III
    int bitrate = d[i + 2] >> 4;
    int rateIndex = (d[i + 2] >> 2) & 3;
    // Reserved values and bit rates without a table entry are passed over, so a chance run of sync
    // bits does not end the search.
    if (version == 1 || layer == 0 || bitrate == 0 || bitrate == 15 || rateIndex == 3) continue;
    // Header bytes ff fb 90 give version 3, layer 1 and bitrate 9, hence row [0][2] and 128 kbps;
    // 160000 bytes from there last 10 s.
    int kbps = kBitrates[version == 3 ? 0 : 1][3 - layer][bitrate];
    // A constant bit rate is assumed: the length is an estimate for a variable one.
    return SoundFileInfo{SoundFileInfo::Format::Mp3, static_cast<double>(n - i) * 8.0 / (kbps * 1000.0)};
  }
  return std::nullopt;
}

}  // namespace

std::vector<uint8_t> wavHeader(uint32_t frames, int rate, int channels) {
  const uint32_t blockAlign = 2u * static_cast<uint32_t>(channels);
  // The product must fit the 32-bit size fields, with 36 to spare for the RIFF size.
  const uint32_t dataBytes = frames * blockAlign;
  std::vector<uint8_t> out;
  out.reserve(kWavHeaderBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts what follows its own field, so 44 - 8 = 36 plus the data: 100 mono frames
  // give 236.
  putU32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  putU32(out, 16);
  putU16(out, 1);  // PCM
  putU16(out, static_cast<uint16_t>(channels));
  putU32(out, static_cast<uint32_t>(rate));
  putU32(out, static_cast<uint32_t>(rate) * blockAlign);
  putU16(out, static_cast<uint16_t>(blockAlign));
  putU16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  putU32(out, dataBytes);
  return out;
}

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int rate) {
  std::vector<uint8_t> out = wavHeader(static_cast<uint32_t>(samples.size()), rate);
  out.reserve(out.size() + samples.size() * 2);
  // The cast keeps the two's complement bits, so -1 is written as ff ff.
  for (int16_t s : samples) putU16(out, static_cast<uint16_t>(s));
  return out;
}

std::optional<SoundFileInfo> probeSoundBytes(const uint8_t* d, size_t n) {
  if (n >= 12 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WAVE", 4) == 0) return probeWav(d, n);
  if (n >= 4 && std::memcmp(d, "OggS", 4) == 0) return probeOgg(d, n);
  return probeMp3(d, n);
}

std::optional<SoundFileInfo> probeSoundFile(const std::string& path) {
  // Sound files are small; one that claims to be huge is judged by its first 64 MB.
  std::optional<std::string> bytes = readFileBytes(path);
  if (!bytes) return std::nullopt;
  return probeSoundBytes(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
}

}  // namespace engine
