// The store file's format: the entries of a key-value store as bytes, and back.
//
//   bw-store 1\n                       magic word and format version
//   b <n> <key> <0|1>\n                a boolean; <n> is the key's length in bytes, in decimal
//   f <n> <key> <xxxxxxxx>\n           a float as the 8 lower-case hex digits of its IEEE-754 bits
//   crc32 <xxxxxxxx>\n                 zlib's CRC-32 of every byte before this line
//
// Entries are sorted by key. A key is any bytes (length-prefixed, so spaces, newlines and NULs are
// fine) of at most kMaxStoreKeyLength. The decoder accepts exactly what the encoder writes and
// nothing else: any other byte, a duplicate key, trailing bytes or a checksum mismatch is a
// corrupt file. It reads only inside the given bytes and allocates no more than their size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

inline constexpr uint32_t kStoreFormatVersion = 1;
inline constexpr size_t kMaxStoreKeyLength = 4096;
// Larger files are refused unread.
inline constexpr size_t kMaxStoreFileSize = size_t{16} << 20;

struct StoreValue {
  enum class Kind : uint8_t { Bool, Float };
  Kind kind = Kind::Bool;
  uint32_t bits = 0;  // Bool: 0 or 1; Float: the IEEE-754 bits, so every float round-trips

  friend bool operator==(const StoreValue&, const StoreValue&) = default;
};

using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

std::string encodeStore(const StoreEntries& entries);

struct StoreDecodeResult {
  bool ok = false;
  std::string error;  // why the bytes were refused, for the log (empty when ok)
};

// Fills `out` (cleared first; left empty on failure).
StoreDecodeResult decodeStore(std::string_view bytes, StoreEntries& out);

}  // namespace engine
