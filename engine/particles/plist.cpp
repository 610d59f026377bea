/*
 * Reads plist XML into a tree of PlistValue objects, going from file to bytes to pugixml nodes to
 * values. loadPlistFile checks the size and hands the bytes to parsePlist, which has pugixml build
 * a document and then lets a Reader walk it. Reader's value, dict and array call one another down
 * the tree; a false travels straight back up and ends the parse, with the reason left in the
 * Reader's error. In a dict value, keys_ and items_ run in parallel, so a key and its value share
 * one index.
 */
#include "engine/particles/plist.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "engine/base/decimal.h"

namespace engine {

// --- PlistValue --------------------------------------------------------------------------------

PlistValue PlistValue::number(double value) {
  PlistValue v;
  v.type_ = Type::Number;
  v.number_ = value;
  return v;
}

PlistValue PlistValue::string(std::string value) {
  PlistValue v;
  v.type_ = Type::String;
  v.string_ = std::move(value);
  return v;
}

PlistValue PlistValue::boolean(bool value) {
  PlistValue v;
  v.type_ = Type::Boolean;
  v.boolean_ = value;
  return v;
}

PlistValue PlistValue::data(std::vector<uint8_t> bytes) {
  PlistValue v;
  v.type_ = Type::Data;
  v.data_ = std::move(bytes);
  return v;
}

PlistValue PlistValue::array() {
  PlistValue v;
  v.type_ = Type::Array;
  return v;
}

double PlistValue::asNumber(double fallback) const {
  if (type_ == Type::Number) return number_;
  if (type_ == Type::Boolean) return boolean_ ? 1.0 : 0.0;
  return fallback;
}

const std::string& PlistValue::asString() const {
  // Callers get a reference, so a value of another type needs a string that outlives the call;
  // this one is shared by all such calls.
  static const std::string kEmpty;
  return type_ == Type::String ? string_ : kEmpty;
}

bool PlistValue::asBoolean(bool fallback) const {
  if (type_ == Type::Boolean) return boolean_;
  if (type_ == Type::Number) return number_ != 0.0;
  return fallback;
}

const std::vector<uint8_t>& PlistValue::asData() const {
  static const std::vector<uint8_t> kEmpty;
  return type_ == Type::Data ? data_ : kEmpty;
}

// The pointer goes straight into items_, so it dangles once set or append makes that vector grow.
const PlistValue* PlistValue::find(std::string_view key) const {
  if (type_ != Type::Dict) return nullptr;
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) return &items_[i];
  }
  return nullptr;
}

// The fallback works at two levels: here for a missing key, and in asNumber for a value of the
// wrong type. A boolean still reads 1 or 0.
double PlistValue::numberFor(std::string_view key, double fallback) const {
  const PlistValue* v = find(key);
  return v ? v->asNumber(fallback) : fallback;
}

std::string PlistValue::stringFor(std::string_view key) const {
  const PlistValue* v = find(key);
  return v ? v->asString() : std::string();
}

void PlistValue::set(std::string key, PlistValue value) {
  // A repeated key overwrites its value in place, so it keeps the position of its first appearance
  // and the two vectors stay the same length.
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) {
      items_[i] = std::move(value);
      return;
    }
  }
  // Both vectors must grow together, because find uses an index from keys_ to read items_.
  keys_.push_back(std::move(key));
  items_.push_back(std::move(value));
}

// --- base64 ------------------------------------------------------------------------------------

std::optional<std::vector<uint8_t>> base64Decode(std::string_view text) {
  auto sextet = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::vector<uint8_t> out;
  // Four characters give three bytes. This is only a first guess at the capacity: whitespace makes
  // it too large, and an unpadded tail can make the vector grow past it.
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;    // sextets in the current group of four
  int padding = 0;  // '=' seen; only more '=' and whitespace may follow
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    int v = sextet(c);
    // A sextet after '=' is refused, so padded blocks cannot be joined into one text.
    if (v < 0 || padding > 0) return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    if (++count == 4) {
      // Four sextets fill 24 bits, taken out from the high byte down; the casts drop the bits
      // above each byte. "TWFu" gives 19, 22, 5, 46, which is 0x4D616E, so the bytes are 0x4D,
      // 0x61 and 0x6E.
      out.push_back(static_cast<uint8_t>(bits >> 16));
      out.push_back(static_cast<uint8_t>(bits >> 8));
      out.push_back(static_cast<uint8_t>(bits));
      bits = 0;
      count = 0;
    }
  }
  // A trailing group of 2 or 3 sextets carries 1 or 2 bytes; a single sextet carries nothing.
  if (count == 1 || padding > 2 || (padding > 0 && count + padding != 4)) return std::nullopt;
  // A tail of two sextets holds 12 bits: one byte and 4 spare bits that are dropped. "TQ==" gives
  // 19 and 16, so bits is 0x4D0 and the byte is 0x4D. A tail of three holds 18 bits: two bytes and
  // 2 spare bits.
  if (count == 2) {
    out.push_back(static_cast<uint8_t>(bits >> 4));
  } else if (count == 3) {
    out.push_back(static_cast<uint8_t>(bits >> 10));
    out.push_back(static_cast<uint8_t>(bits >> 2));
  }
  return out;
}

// --- Parser ------------------------------------------------------------------------------------

namespace {

// Converts pugixml nodes to values for one parse. Each reading method returns false on failure,
// and its output is then not to be used. The limits are held by reference and must outlive the
// reader.
struct Reader {
  const PlistLimits& limits;
  std::string error;

  // Returns false so that a caller can write "return fail(...)". Only the first message is kept,
  // so the reason nearest the cause is not overwritten on the way up.
  bool fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
  }

  // The character content of a scalar element; an element inside it is malformed.
  bool textOf(const pugi::xml_node& node, std::string& out) {
    // The text may come in several pieces, such as plain text next to a CDATA section, so they are
    // joined in document order.
    out.clear();
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        out += child.value();
      } else if (child.type() == pugi::node_element) {
        return fail(std::string("<") + node.name() + "> holds an element <" + child.name() + ">");
      }
    }
    return true;
  }

  bool number(const pugi::xml_node& node, PlistValue& out) {
    std::string text;
    if (!textOf(node, text)) return false;
    size_t begin = text.find_first_not_of(" \t\r\n");
    // `end` is the index of the last character that counts, not one past it, hence the + 1 when
    // `last` is set.
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) return fail(std::string("empty <") + node.name() + ">");
    if (text[begin] == '+') ++begin;
    double value = 0.0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    auto [ptr, ec] = decimalFromChars(first, last, value);
    // The whole trimmed text must be used up: for "12px", stopping after the 12 leaves ptr short
    // of last and the number is refused. Infinity and NaN are refused as well, so later arithmetic
    // starts from finite values.
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) {
      return fail(std::string("bad number in <") + node.name() + ">: \"" + text.substr(0, 40) + "\"");
    }
    out = PlistValue::number(value);
    return true;
  }

  // Chooses the reader by element name, which is case-sensitive. Containers come back here for
  // their children with depth + 1.
  bool value(const pugi::xml_node& node, int depth, PlistValue& out) {
    std::string_view name = node.name();
    if (name == "dict" || name == "array") {
      // The root dict is read at depth 0 without passing this check, and its direct children
      // arrive with depth 1. With maxDepth 32, a container 32 levels below the root is read and
      // one at level 33 is refused. This bounds the recursion, and so the stack a deeply nested
      // file can use.
      if (depth > limits.maxDepth) {
        return fail("nesting deeper than " + std::to_string(limits.maxDepth) + " levels");
      }
      return name == "dict" ? dict(node, depth, out) : array(node, depth, out);
    }
    if (name == "real" || name == "integer") return number(node, out);
    // A date is kept as its raw text; its format is not checked.
    if (name == "string" || name == "date") {
      std::string text;
      if (!textOf(node, text)) return false;
      out = PlistValue::string(std::move(text));
      return true;
    }
    if (name == "true" || name == "false") {
      if (node.first_child()) return fail(std::string("<") + node.name() + "/> must be empty");
      out = PlistValue::boolean(name == "true");
      return true;
    }
    if (name == "data") {
      std::string text;
      if (!textOf(node, text)) return false;
      // An empty <data> decodes to zero bytes, which is a valid value and not an error; only a
      // missing result fails.
      auto bytes = base64Decode(text);
      if (!bytes) return fail("bad base64 in <data>");
      out = PlistValue::data(std::move(*bytes));
      return true;
    }
    return fail("unknown element <" + std::string(name) + ">");
  }

  // Only elements are allowed between the values of a container (whitespace is dropped by the
  // parser, comments and processing instructions are not kept).
  // Returns true (and records the error) when `child` is such stray text.
  bool strayText(const pugi::xml_node& child, const char* container) {
    if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) return false;
    fail(std::string("text outside a value in <") + container + ">");
    return true;
  }

  bool dict(const pugi::xml_node& node, int depth, PlistValue& out) {
    out = PlistValue::dict();
    std::string key;
    // A separate flag is needed because an empty <key> is a valid key, so key.empty() could not
    // tell "no key yet" from "empty key".
    bool haveKey = false;
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) {
        if (strayText(child, "dict")) return false;
        continue;
      }
      // Elements must alternate between key and value. The first of each pair has to be <key>; the
      // second goes to value(), which refuses a <key> as an unknown element.
      if (!haveKey) {
        if (std::string_view(child.name()) != "key") {
          return fail(std::string("<dict> expects <key>, found <") + child.name() + ">");
        }
        if (!textOf(child, key)) return false;
        haveKey = true;
        continue;
      }
      PlistValue item;
      if (!value(child, depth + 1, item)) return false;
      out.set(std::move(key), std::move(item));
      key.clear();
      haveKey = false;
    }
    // A key still waiting at the end means the last pair is incomplete. The message quotes at most
    // 40 characters of it, to stay short.
    if (haveKey) return fail("<key>" + key.substr(0, 40) + "</key> has no value");
    return true;
  }

  bool array(const pugi::xml_node& node, int depth, PlistValue& out) {
    out = PlistValue::array();
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) {
        if (strayText(child, "array")) return false;
        continue;
      }
      PlistValue item;
      if (!value(child, depth + 1, item)) return false;
      out.append(std::move(item));
    }
    return true;
  }

  bool document(const pugi::xml_document& doc, PlistValue& out) {
    // A default xml_node is a null handle that tests false, so `root` also records whether a root
    // element has been seen.
    pugi::xml_node root;
    for (pugi::xml_node child : doc.children()) {
      if (child.type() == pugi::node_doctype) {
        // An internal subset is where entity declarations live; no particle file needs one.
        if (std::string_view(child.value()).find('[') != std::string_view::npos) {
          return fail("a DOCTYPE with an internal subset (entity declarations) is not accepted");
        }
      } else if (child.type() == pugi::node_element) {
        if (root) return fail("more than one root element");
        root = child;
      } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        return fail("text outside the root element");
      }
    }
    if (!root) return fail("no root element");
    if (std::string_view(root.name()) != "plist") {
      return fail(std::string("root element is <") + root.name() + ">, expected <plist>");
    }
    pugi::xml_node top;
    for (pugi::xml_node child : root.children()) {
      if (child.type() != pugi::node_element) {
        if (strayText(child, "plist")) return false;
        continue;
      }
      if (top) return fail("<plist> holds more than one value");
      top = child;
    }
    // The two failures share one branch: `top` is null when <plist> had no element, and otherwise
    // it names the element found instead of <dict>.
    if (!top || std::string_view(top.name()) != "dict") {
      return fail(top ? std::string("<plist> holds <") + top.name() + ">, expected <dict>"
                      : std::string("<plist> is empty"));
    }
    return dict(top, 0, out);
  }
};

}  // namespace

std::optional<PlistValue> parsePlist(std::span<const uint8_t> bytes, std::string* error,
                                     const PlistLimits& limits) {
  // Each early return goes through here, so the null check on `error` is made in one place. *error
  // is left untouched on success.
  auto failed = [&](std::string message) -> std::optional<PlistValue> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  if (bytes.empty()) return failed("empty file");
  // Checked before pugixml sees the input, since the document it builds takes memory in proportion
  // to the size.
  if (bytes.size() > limits.maxBytes) {
    return failed("file of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                  std::to_string(limits.maxBytes));
  }
  // No parse_doctype-driven expansion exists in pugixml: it never expands declared entities. The
  // DOCTYPE is kept as a node only so that the reader can refuse an internal subset; only the
  // predefined escapes and character references are decoded.
  const unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_doctype;
  pugi::xml_document doc;
  // load_buffer works on its own copy, so the caller's bytes stay unchanged. The encoding is
  // detected from the bytes themselves.
  pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
  if (!parsed) {
    return failed(std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " +
                  parsed.description());
  }
  Reader reader{limits, {}};
  PlistValue root;
  // A failed walk can leave `root` partly filled; it is dropped here, so callers get a whole tree
  // or nothing.
  if (!reader.document(doc, root)) return failed(reader.error);
  return root;
}

std::optional<PlistValue> parsePlist(std::string_view text, std::string* error, const PlistLimits& limits) {
  // Only a view of the same bytes is passed on; the text is not copied.
  return parsePlist(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                    error, limits);
}

std::optional<PlistValue> loadPlistFile(const std::string& path, std::string* error,
                                        const PlistLimits& limits) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  // tellg gives -1 on failure, for example when the stream cannot seek, and the test below catches
  // that before the cast to an unsigned type.
  std::streamoff size = in.tellg();
  if (size < 0) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  // parsePlist checks the same limit, but testing here keeps an oversized file from being
  // allocated and read first.
  if (static_cast<uint64_t>(size) > limits.maxBytes) {
    if (error) {
      *error = "file of " + std::to_string(size) + " bytes is over the limit of " +
               std::to_string(limits.maxBytes);
    }
    return std::nullopt;
  }
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A read that comes up short sets the stream's fail state and is reported. An empty file skips
  // the read and gets its "empty file" error from parsePlist.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  return parsePlist(std::span<const uint8_t>(bytes), error, limits);
}

}  // namespace engine
