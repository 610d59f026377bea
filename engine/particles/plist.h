// Property lists: the XML plist format that particle definition files are written in.
//
// The reader is built for files from outside the program: it uses pugixml with no entity expansion
// (only the predefined XML escapes and character references), refuses a DOCTYPE with an internal
// subset (where entity declarations would live), limits the nesting depth and the input size, and
// reports every malformed file as an error value with a one-line reason. It never throws.
//
// Values: <real> and <integer> both read as numbers (double), <string>, <true/> / <false/>,
// <data> (base64, decoded to bytes), <dict> (keys to values, in file order; a repeated key keeps
// its last value) and <array>. The root is <plist> holding one <dict>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlistValue {
 public:
  enum class Type { Number, String, Boolean, Data, Dict, Array };

  PlistValue() = default;  // an empty dict
  static PlistValue number(double value);
  static PlistValue string(std::string value);
  static PlistValue boolean(bool value);
  static PlistValue data(std::vector<uint8_t> bytes);
  static PlistValue dict() { return {}; }
  static PlistValue array();

  Type type() const { return type_; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isString() const { return type_ == Type::String; }
  bool isBoolean() const { return type_ == Type::Boolean; }
  bool isData() const { return type_ == Type::Data; }
  bool isDict() const { return type_ == Type::Dict; }
  bool isArray() const { return type_ == Type::Array; }

  // Scalars. A number of a non-number reads `fallback`, except that booleans read 1 or 0.
  double asNumber(double fallback = 0.0) const;
  // The text of a string; empty for every other type.
  const std::string& asString() const;
  bool asBoolean(bool fallback = false) const;
  // The bytes of a data value; empty for every other type.
  const std::vector<uint8_t>& asData() const;

  // Dict: lookup is linear (particle files hold ~70 keys, read once per system).
  const PlistValue* find(std::string_view key) const;
  // A missing key, or a value that is not a number, reads `fallback` (0: "a missing number reads 0").
  double numberFor(std::string_view key, double fallback = 0.0) const;
  // A missing key, or a value that is not a string, reads empty.
  std::string stringFor(std::string_view key) const;
  void set(std::string key, PlistValue value);
  const std::vector<std::string>& keys() const { return keys_; }

  // Dict values (parallel to keys()) or array items.
  const std::vector<PlistValue>& items() const { return items_; }
  void append(PlistValue value) { items_.push_back(std::move(value)); }
  size_t size() const { return items_.size(); }

 private:
  Type type_ = Type::Dict;
  double number_ = 0.0;
  bool boolean_ = false;
  std::string string_;
  std::vector<uint8_t> data_;
  std::vector<std::string> keys_;
  std::vector<PlistValue> items_;
};

struct PlistLimits {
  size_t maxBytes = 16u << 20;  // larger inputs are refused before parsing
  int maxDepth = 32;            // nested dict/array levels below the root dict
};

// Parses a whole plist document. On failure returns nothing and puts a one-line reason into
// *error (if given). Safe against any bytes.
std::optional<PlistValue> parsePlist(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                     const PlistLimits& limits = {});
std::optional<PlistValue> parsePlist(std::string_view text, std::string* error = nullptr,
                                     const PlistLimits& limits = {});
// Reads and parses a file; a missing or unreadable file is an error like a malformed one.
std::optional<PlistValue> loadPlistFile(const std::string& path, std::string* error = nullptr,
                                        const PlistLimits& limits = {});

// Standard base64 (RFC 4648 alphabet, '=' padding optional); whitespace is skipped. Any other
// character, or a length that cannot come from base64, gives nothing.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

}  // namespace engine
