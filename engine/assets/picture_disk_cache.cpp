/*
 * Stores pictures as files and gives them back only for the same key. An entry is a magic, seven
 * 32-bit words, the name, the kind and the zlib-compressed pixels. The key's hash only picks the
 * file; headerOf() then compares the key itself, so two keys that share a hash are still told
 * apart. Reading checks the file's length, the header, the decompressed size and the CRC in that
 * order, while has() stops after the header. Writing fills a temporary file and renames it over
 * the entry.
 */
#include "engine/assets/picture_disk_cache.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr char kMagic[8] = {'B', 'W', 'P', 'I', 'C', 'T', '0', '1'};
constexpr size_t kHeaderWords = 7;  // version, width, height, name length, kind length, payload length, CRC
constexpr uint32_t kMaxSide = 16384;
constexpr uint32_t kMaxText = 4096;

// Passing an earlier result as `hash` carries on from it, which is how fileFor() folds the key's
// parts into one value.
uint64_t fnv1a(std::string_view bytes, uint64_t hash = 1469598103934665603ull) {
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Low byte first whatever the machine's own order: 0x12345678 becomes 78 56 34 12, as getWord()
// expects.
void putWord(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The casts come before the shifts because a plain byte would be promoted to signed int, which a
// high byte of 0x80 or more would overflow.
uint32_t getWord(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint32_t crcOf(const Image& image) {
  return static_cast<uint32_t>(
      crc32(0L, image.pixels.data(), static_cast<uInt>(image.pixels.size())));
}

}  // namespace

std::filesystem::path PictureDiskCache::fileFor(const PictureKey& key) const {
  uint64_t hash = fnv1a(key.name);
  // The zero byte marks where the name ends, so name "ab" with kind "c" does not hash like "a"
  // with "bc".
  hash = fnv1a(std::string_view("\0", 1), hash);
  hash = fnv1a(key.kind, hash);
  const std::string numbers = std::to_string(key.width) + "x" + std::to_string(key.height) + "v" +
                              std::to_string(key.painterVersion);
  hash = fnv1a(numbers, hash);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.pic", static_cast<unsigned long long>(hash));
  return folder_ / name;
}

namespace {

constexpr size_t kHeaderBytes = sizeof kMagic + 4 * kHeaderWords;

// The parts of an entry's header.
struct Header {
  uint32_t width, height, nameLength, kindLength, payload, crc;
};

// The header of `bytes` (at least the header and the texts) when it is one of exactly `key`;
// `entryBytes` is the whole entry's length, which must be what the header says.
std::optional<Header> headerOf(std::span<const uint8_t> bytes, size_t entryBytes, const PictureKey& key) {
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  const unsigned char* w = bytes.data() + sizeof kMagic;
  const uint32_t version = getWord(w);
  const Header h{getWord(w + 4), getWord(w + 8), getWord(w + 12), getWord(w + 16), getWord(w + 20), getWord(w + 24)};
  // The size must be the key's, so a damaged entry never makes a larger picture than asked for.
  if (version != key.painterVersion || h.width != static_cast<uint32_t>(key.width) ||
      h.height != static_cast<uint32_t>(key.height) || h.width == 0 || h.height == 0 || h.width > kMaxSide ||
      h.height > kMaxSide || h.nameLength > kMaxText || h.kindLength > kMaxText)
    return std::nullopt;
  // Summed in size_t, so huge lengths in a damaged header do not wrap round at 32 bits and seem to
  // fit.
  if (entryBytes != kHeaderBytes + size_t{h.nameLength} + h.kindLength + h.payload) return std::nullopt;
  // has() passes only the start of the file, sized by the key's own texts. If the header claims
  // longer ones, the comparison below would read past the buffer.
  if (bytes.size() < kHeaderBytes + size_t{h.nameLength} + h.kindLength) return std::nullopt;
  const char* text = reinterpret_cast<const char*>(bytes.data() + kHeaderBytes);
  if (std::string_view(text, h.nameLength) != key.name ||
      std::string_view(text + h.nameLength, h.kindLength) != key.kind)
    return std::nullopt;
  return h;
}

}  // namespace

std::optional<Image> decodePictureEntry(std::span<const uint8_t> bytes, const PictureKey& key) {
  const std::optional<Header> h = headerOf(bytes, bytes.size(), key);
  if (!h) return std::nullopt;
  const size_t header = kHeaderBytes;
  const uint32_t width = h->width, height = h->height, nameLength = h->nameLength, kindLength = h->kindLength,
                 payload = h->payload, crc = h->crc;
  Image image(static_cast<int>(width), static_cast<int>(height));
  uLongf size = static_cast<uLongf>(image.pixels.size());
  const Bytef* compressed = bytes.data() + header + nameLength + kindLength;
  // size goes in as the room in image.pixels and comes out as the bytes produced. Too much data
  // fails in uncompress, too little in the comparison.
  if (uncompress(image.pixels.data(), &size, compressed, payload) != Z_OK || size != image.pixels.size())
    return std::nullopt;
  if (crcOf(image) != crc) return std::nullopt;
  return image;
}

std::string encodePictureEntry(const PictureKey& key, const Image& image) {
  uLongf bound = compressBound(static_cast<uLong>(image.pixels.size()));
  std::vector<Bytef> compressed(bound);
  // bound goes in as the buffer's capacity and comes out as the compressed length, which the
  // payload word and the last append rely on.
  if (compress2(compressed.data(), &bound, image.pixels.data(), static_cast<uLong>(image.pixels.size()),
                Z_BEST_SPEED) != Z_OK)
    return {};
  std::string out(kMagic, sizeof kMagic);
  // The order must match headerOf(). Width and height come from the image, so a picture that is
  // not of the key's size makes an entry headerOf() refuses.
  for (uint32_t word : {key.painterVersion, static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height),
                        static_cast<uint32_t>(key.name.size()), static_cast<uint32_t>(key.kind.size()),
                        static_cast<uint32_t>(bound), crcOf(image)})
    putWord(out, word);
  out += key.name;
  out += key.kind;
  out.append(reinterpret_cast<const char*>(compressed.data()), bound);
  return out;
}

std::optional<Image> PictureDiskCache::read(const PictureKey& key) const {
  const std::filesystem::path file = fileFor(key);
  // An entry is never larger than its key's pixels at the worst compression, plus the header.
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  // Refuses an oversized file before it is read into memory. A 120x120 key allows
  // compressBound(57600) plus 8228 bytes for header and texts; max() keeps a negative side from
  // becoming a huge unsigned one.
  const uintmax_t largest = sizeof kMagic + 4 * kHeaderWords + 2 * kMaxText +
                            compressBound(static_cast<uLong>(std::max(key.width, 0)) *
                                          static_cast<uLong>(std::max(key.height, 0)) * 4);
  if (ec || size > largest) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return decodePictureEntry(bytes, key);
}

bool PictureDiskCache::has(const PictureKey& key) const {
  const std::filesystem::path file = fileFor(key);
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return false;
  std::ifstream in(file, std::ios::binary);
  // For "a.png" and "card" this is 36 + 5 + 4 = 45 bytes. A file that does not open or is shorter
  // fails the read below.
  std::vector<unsigned char> head(kHeaderBytes + key.name.size() + key.kind.size());
  if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) return false;
  return headerOf(head, static_cast<size_t>(size), key).has_value();
}

bool PictureDiskCache::write(const PictureKey& key, const Image& image) const {
  std::error_code ec;
  // The result is not checked here: without the folder the temporary file cannot be opened, and
  // the write below fails.
  std::filesystem::create_directories(folder_, ec);
  const std::string out = encodePictureEntry(key, image);
  if (out.empty()) return false;

  // A name of its own for the half-written file: two threads may write the same entry at once.
  static std::atomic<unsigned> serial{0};
  const std::filesystem::path target = fileFor(key);
  // Kept beside the target, so the rename stays within one folder and replaces the old entry in
  // one step.
  std::filesystem::path temporary = target;
  temporary += ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + "-" +
               std::to_string(serial.fetch_add(1));
  {
    // The enclosing block closes the stream, and so flushes it, before the rename.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

}  // namespace engine
