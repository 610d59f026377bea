/*
 * Turns store entries into checksummed text and back. Encoding appends header, entries and
 * checksum line to one string. Decoding checks from the outside in: size and header first, then
 * the checksum over everything before the last line, and only then the entries, read by a cursor
 * confined to that body. The two directions must change together, because the decoder refuses any
 * spelling the encoder would not produce.
 */
#include "engine/store/store_format.h"

#include <zlib.h>

#include <cassert>

namespace engine {
namespace {

constexpr std::string_view kMagic = "bw-store ";
constexpr std::string_view kTrailerWord = "crc32 ";
constexpr size_t kTrailerSize = 6 + 8 + 1;  // "crc32 " + 8 hex digits + "\n"

constexpr char kHexDigits[] = "0123456789abcdef";

void appendHex32(std::string& out, uint32_t v) {
  // Highest four bits first and always eight digits, so 0x1 becomes "00000001"; kTrailerSize
  // relies on this fixed width.
  for (int shift = 28; shift >= 0; shift -= 4) out.push_back(kHexDigits[(v >> shift) & 0xf]);
}

uint32_t crc32Of(std::string_view bytes) {
  // zlib takes a uInt length; the store never comes near that, but stay correct for any size.
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
  size_t left = bytes.size();
  while (left > 0) {
    // Pieces of at most 1 GiB fit zlib's length type, and passing crc back in makes the result the
    // same as for one call.
    uInt chunk = left > (1u << 30) ? (1u << 30) : static_cast<uInt>(left);
    crc = crc32(crc, p, chunk);
    p += chunk;
    left -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

// A forward reader over bytes that never looks past their end.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  bool atEnd() const { return pos_ == bytes_.size(); }
  size_t remaining() const { return bytes_.size() - pos_; }

  bool literal(std::string_view text) {
    // substr() shortens its result near the end, so a cut-off word compares unequal; on a mismatch
    // the position does not move.
    if (bytes_.substr(pos_, text.size()) != text) return false;
    pos_ += text.size();
    return true;
  }

  bool byte(char& c) {
    if (atEnd()) return false;
    c = bytes_[pos_++];
    return true;
  }

  // A decimal number of 1..maxDigits digits without leading zeros.
  bool decimal(size_t maxDigits, uint64_t& value) {
    size_t start = pos_;
    value = 0;
    while (pos_ < bytes_.size() && bytes_[pos_] >= '0' && bytes_[pos_] <= '9') {
      // The digit cap also bounds the value: the callers ask for at most 9 digits, far below what
      // uint64_t can overflow on. With a cap of 4, "4096 " gives 4096 and stops at the space,
      // while "40960" fails at its fifth digit.
      if (pos_ - start == maxDigits) return false;
      value = value * 10 + static_cast<uint64_t>(bytes_[pos_] - '0');
      ++pos_;
    }
    size_t digits = pos_ - start;
    if (digits == 0) return false;
    // "0" passes but "007" does not, so each number has a single spelling.
    return !(digits > 1 && bytes_[start] == '0');
  }

  // Exactly eight lower-case hex digits.
  bool hex32(uint32_t& value) {
    if (remaining() < 8) return false;
    value = 0;
    for (int i = 0; i < 8; ++i) {
      char c = bytes_[pos_ + static_cast<size_t>(i)];
      uint32_t digit;
      if (c >= '0' && c <= '9') {
        digit = static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<uint32_t>(c - 'a' + 10);
      } else {
        return false;
      }
      value = (value << 4) | digit;
    }
    pos_ += 8;
    return true;
  }

  bool take(size_t n, std::string_view& out) {
    // Compares with what is left instead of adding n to pos_, so a huge n cannot wrap around.
    if (n > remaining()) return false;
    out = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// Drops entries decoded before the error, so a caller never sees half a file.
StoreDecodeResult fail(StoreEntries& out, std::string error) {
  out.clear();
  return {false, std::move(error)};
}

}  // namespace

std::string encodeStore(const StoreEntries& entries) {
  std::string out;
  // Header and checksum line take 26 bytes, and an entry at most 17 besides its key, so one
  // reservation is enough.
  size_t estimate = 32;
  for (const auto& [key, value] : entries) estimate += key.size() + 24;
  out.reserve(estimate);

  out += kMagic;
  out += std::to_string(kStoreFormatVersion);
  out += '\n';
  // The map iterates in key order, which decodeStore() insists on. A false "music" becomes "b 5
  // music 0".
  for (const auto& [key, value] : entries) {
    assert(key.size() <= kMaxStoreKeyLength);
    out += value.kind == StoreValue::Kind::Bool ? 'b' : 'f';
    out += ' ';
    out += std::to_string(key.size());
    out += ' ';
    out += key;
    out += ' ';
    if (value.kind == StoreValue::Kind::Bool) {
      out += value.bits != 0 ? '1' : '0';
    } else {
      appendHex32(out, value.bits);
    }
    out += '\n';
  }
  // Must run before the trailer is appended, since the checksum covers only what precedes it.
  uint32_t crc = crc32Of(out);
  out += kTrailerWord;
  appendHex32(out, crc);
  out += '\n';
  return out;
}

StoreDecodeResult decodeStore(std::string_view bytes, StoreEntries& out) {
  out.clear();
  if (bytes.empty()) return fail(out, "empty file");
  if (bytes.size() > kMaxStoreFileSize) return fail(out, "file too large");

  // The version is judged before the checksum, so a file of another version is reported as such
  // even if its ending differs.
  Cursor header(bytes);
  if (!header.literal(kMagic)) return fail(out, "not a store file");
  uint64_t version = 0;
  if (!header.decimal(9, version) || !header.literal("\n")) return fail(out, "bad header");
  if (version != kStoreFormatVersion) {
    return fail(out, "unsupported format version " + std::to_string(version));
  }

  // The checksum line sits at a fixed distance from the end, so a key that happens to contain
  // "crc32 " cannot be mistaken for it.
  if (bytes.size() < kTrailerSize) return fail(out, "truncated");
  std::string_view body = bytes.substr(0, bytes.size() - kTrailerSize);
  Cursor trailer(bytes.substr(body.size()));
  uint32_t storedCrc = 0;
  if (!trailer.literal(kTrailerWord) || !trailer.hex32(storedCrc) || !trailer.literal("\n")) {
    return fail(out, "truncated or missing checksum");
  }
  if (crc32Of(body) != storedCrc) return fail(out, "checksum mismatch");

  // Starts again on the body alone, so no entry can run into the checksum line.
  Cursor in(body);
  if (!in.literal(kMagic) || !in.decimal(9, version) || !in.literal("\n")) {
    return fail(out, "bad header");
  }
  std::string_view previousKey;
  // The empty key is valid, yet it is not greater than the empty previousKey; without this flag a
  // file starting with it would be refused.
  bool first = true;
  while (!in.atEnd()) {
    char kind = 0;
    if (!in.byte(kind) || (kind != 'b' && kind != 'f') || !in.literal(" ")) {
      return fail(out, "bad entry type");
    }
    uint64_t keyLength = 0;
    if (!in.decimal(4, keyLength) || keyLength > kMaxStoreKeyLength || !in.literal(" ")) {
      return fail(out, "bad key length");
    }
    std::string_view key;
    if (!in.take(static_cast<size_t>(keyLength), key) || !in.literal(" ")) {
      return fail(out, "bad key");
    }
    // Strictly ascending order rules out duplicates with one comparison per entry. previousKey
    // points into the input, so it stays valid across rounds.
    if (!first && !(previousKey < key)) return fail(out, "keys out of order or repeated");
    StoreValue value;
    if (kind == 'b') {
      char c = 0;
      if (!in.byte(c) || (c != '0' && c != '1')) return fail(out, "bad boolean");
      value.kind = StoreValue::Kind::Bool;
      value.bits = c == '1' ? 1 : 0;
    } else {
      value.kind = StoreValue::Kind::Float;
      if (!in.hex32(value.bits)) return fail(out, "bad float");
    }
    if (!in.literal("\n")) return fail(out, "bad entry end");
    // Keys arrive sorted, so the end is the right hint and each insertion skips the tree search.
    out.emplace_hint(out.end(), std::string(key), value);
    previousKey = key;
    first = false;
  }
  return {true, {}};
}

}  // namespace engine
