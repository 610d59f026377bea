/*
 * Reads manifest text into a map from picture name to size and kind, and looks names up in it.
 * loadFile passes a file's text to parse, which cuts it into lines and tokens, checks the size and
 * kind, and expands the name pattern last. A row reaches the map only after its checks have
 * passed, so a rejected row leaves no trace. expandNamePattern works in two stages: it splits the
 * pattern into segments while counting names and bytes, and builds the names only if both counts
 * stay within their limits.
 */
#include "engine/assets/manifest.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/assets/image_codec.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// A KIND word: letters, digits, '_' and '-'.
bool isKindWord(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

// The limit of nine digits keeps the value within int: 999999999 is below 2^31 - 1. Signs, blanks
// and empty text are refused.
bool allDigits(std::string_view s) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Callers must have passed s through allDigits, as the result of from_chars is not looked at.
int toInt(std::string_view s) {
  int value = 0;
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

void setError(std::string* out, std::string message) {
  if (out) *out = std::move(message);
}

// The alternatives of one brace group's inside, or nothing with *error set.
std::optional<std::vector<std::string>> expandGroup(std::string_view inside, std::string* error) {
  std::vector<std::string> out;
  // Two dots anywhere make the group a range, even if it also holds commas: {1..3,5} is refused
  // because "3,5" is not a number.
  if (size_t dots = inside.find(".."); dots != std::string_view::npos) {
    std::string_view a = inside.substr(0, dots), b = inside.substr(dots + 2);
    if (!allDigits(a) || !allDigits(b)) {
      setError(error, "range {" + std::string(inside) + "} needs two whole numbers, like {1..12}");
      return std::nullopt;
    }
    const int from = toInt(a), to = toInt(b);
    // Both ends count, so {3..1} gives 3 - 1 + 1 = 3. Testing the count before the loop means
    // {1..999999999} is refused without building a single string.
    const size_t count = static_cast<size_t>(from <= to ? to - from : from - to) + 1;
    if (count > kMaxExpandedNames) {
      setError(error, "range {" + std::string(inside) + "} is too long");
      return std::nullopt;
    }
    // A lone "0" is not padding, so {0..10} stays unpadded. {08..12} has width 2 and gives 08, 09,
    // 10, 11, 12.
    const bool padded = (a.size() > 1 && a[0] == '0') || (b.size() > 1 && b[0] == '0');
    const size_t width = padded ? std::max(a.size(), b.size()) : 0;
    const int step = from <= to ? 1 : -1;
    // The end test sits after the push so that `to` itself is included and {5..5} gives one name.
    for (int v = from;; v += step) {
      std::string number = std::to_string(v);
      if (number.size() < width) number.insert(0, width - number.size(), '0');
      out.push_back(std::move(number));
      if (v == to) break;
    }
    return out;
  }
  if (inside.find(',') == std::string_view::npos) {
    setError(error, "braces {" + std::string(inside) + "} hold neither a range A..B nor a list a,b");
    return std::nullopt;
  }
  // Empty alternatives are kept: {,_big} gives "" and "_big", which makes a suffix optional.
  size_t start = 0;
  for (;;) {
    size_t comma = inside.find(',', start);
    out.emplace_back(
        inside.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

std::optional<std::pair<int, int>> parseSize(std::string_view s) {
  // Splits at the first 'x', so 120x80x2 fails because "80x2" is not all digits. Zero gets through
  // here; parse rejects it.
  size_t x = s.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  std::string_view w = s.substr(0, x), h = s.substr(x + 1);
  if (!allDigits(w) || !allDigits(h)) return std::nullopt;
  return std::pair{toInt(w), toInt(h)};
}

}  // namespace

std::optional<std::vector<std::string>> expandNamePattern(std::string_view pattern, std::string* error) {
  // Split into literal text and groups; each segment is a list of alternatives.
  std::vector<std::vector<std::string>> segments;
  size_t total = 1;
  std::string literal;
  // The number and the total length of the names the segments so far give: a segment of `count`
  // alternatives of `length` bytes in all makes textBytes * count + nameCount * length.
  size_t nameCount = 1, textBytes = 0;
  // Adds one segment to the running totals before any name is built. For a{1..3}, the literal "a"
  // makes textBytes 0 * 1 + 1 * 1 = 1; the group then makes it 1 * 3 + 1 * 3 = 6 and nameCount 3,
  // matching a1, a2, a3.
  auto append = [&](const std::vector<std::string>& alternatives) {
    size_t length = 0;
    for (const auto& alt : alternatives) length += alt.size();
    // Both factors are capped (names by kMaxExpandedNames, bytes and lengths by the checks and
    // the pattern's size), so the products stay far from overflowing.
    textBytes = textBytes * alternatives.size() + nameCount * length;
    nameCount *= alternatives.size();
    if (textBytes <= kMaxExpandedBytes) return true;
    setError(error, "pattern gives more than " + std::to_string(kMaxExpandedBytes) + " bytes of names");
    return false;
  };
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '}') {
      setError(error, "'}' without '{'");
      return std::nullopt;
    }
    if (c != '{') {
      literal += c;
      continue;
    }
    size_t close = pattern.find('}', i + 1);
    size_t nested = pattern.find('{', i + 1);
    if (close == std::string_view::npos) {
      setError(error, "'{' without '}'");
      return std::nullopt;
    }
    // npos is the largest size_t, so a pattern with no further '{' passes this test.
    if (nested < close) {
      setError(error, "nested braces are not supported");
      return std::nullopt;
    }
    auto group = expandGroup(pattern.substr(i + 1, close - i - 1), error);
    if (!group) return std::nullopt;
    total *= group->size();
    if (total > kMaxExpandedNames) {
      setError(error, "pattern gives more than " + std::to_string(kMaxExpandedNames) + " names");
      return std::nullopt;
    }
    // The literal is pushed even when empty, so the segment before a group is always its literal,
    // which the append calls below rely on. clear() is needed because a moved-from string has no
    // specified content.
    segments.push_back({std::move(literal)});
    literal.clear();
    segments.push_back(std::move(*group));
    if (!append(segments[segments.size() - 2]) || !append(segments.back())) return std::nullopt;
    i = close;
  }
  segments.push_back({std::move(literal)});
  if (!append(segments.back())) return std::nullopt;

  // Starts from one empty name, since combining an empty list with anything would give nothing.
  std::vector<std::string> names{""};
  for (const auto& alternatives : segments) {
    if (alternatives.size() == 1) {
      for (auto& name : names) name += alternatives[0];
      continue;
    }
    std::vector<std::string> next;
    // Names run in the outer loop and alternatives in the inner one, so the leftmost group changes
    // slowest: {a,b}{1,2} gives a1, a2, b1, b2.
    next.reserve(names.size() * alternatives.size());
    for (const auto& name : names)
      for (const auto& alt : alternatives) next.push_back(name + alt);
    names = std::move(next);
  }
  return names;
}

bool AssetManifest::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    logWarning("cannot read asset manifest %s", path.c_str());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  parse(text.str(), path);
  return true;
}

void AssetManifest::parse(std::string_view text, const std::string& source) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // UTF-8 byte-order mark
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline consumes the rest of the text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

    const char* where = source.c_str();
    auto warn = [&](const std::string& message) {
      logWarning("%s:%d: %s; row skipped", where, lineNumber, message.c_str());
    };

    // Tokens separated by blanks; a token starting with '#' starts a comment. A token in double
    // quotes may hold blanks (names like "level bg.jpg"); the quotes are not part of it.
    std::vector<std::string_view> tokens;
    bool unterminated = false;
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
      if (i >= line.size() || line[i] == '#') break;
      if (line[i] == '"') {
        size_t close = line.find('"', i + 1);
        if (close == std::string_view::npos) {
          unterminated = true;
          break;
        }
        // Tokens are views into the caller's text, so nothing is copied until a name or kind is
        // stored. A quote counts only at the start of a token; inside one it is an ordinary
        // character.
        tokens.push_back(line.substr(i + 1, close - i - 1));
        i = close + 1;
        continue;
      }
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      tokens.push_back(line.substr(start, i - start));
    }
    // Must come before the empty check: a row holding only an unclosed quote has no tokens and
    // would otherwise be skipped without a warning.
    if (unterminated) {
      warn("a quoted name has no closing '\"'");
      continue;
    }
    if (tokens.empty()) continue;
    if (tokens.size() < 2) {
      warn("row '" + std::string(tokens[0]) + "' has no size (want NAME WIDTHxHEIGHT [KIND])");
      continue;
    }
    auto size = parseSize(tokens[1]);
    if (!size || size->first <= 0 || size->second <= 0) {
      warn("bad size '" + std::string(tokens[1]) + "' (want WIDTHxHEIGHT, like 120x80)");
      continue;
    }
    if (size->first > kMaxImageSide || size->second > kMaxImageSide ||
        int64_t{size->first} * size->second > kMaxImagePixels) {
      warn("size '" + std::string(tokens[1]) + "' is larger than a picture may be");
      continue;
    }
    // The kind is checked only for its spelling here, so a manifest may name a kind whose painter
    // is registered later.
    ManifestEntry entry{size->first, size->second, "card"};
    if (tokens.size() >= 3) {
      if (!isKindWord(tokens[2])) {
        warn("bad kind '" + std::string(tokens[2]) + "' (want a word, like card or background)");
        continue;
      }
      entry.kind = tokens[2];
    }
    if (tokens.size() > 3) {
      warn("unexpected '" + std::string(tokens[3]) + "' after the kind");
      continue;
    }
    std::string error;
    auto names = expandNamePattern(tokens[0], &error);
    if (!names) {
      warn("bad name pattern '" + std::string(tokens[0]) + "': " + error);
      continue;
    }
    // If a pattern yields the same name twice, as {a,a} does, the map still holds one row for it.
    for (auto& name : *names) entries_[std::move(name)] = entry;
  }
}

// The full name wins over its last part, and folders in between are not tried: ui/hd/ok.png looks
// for itself, then for ok.png. The pointer stays valid when more rows are added, as unordered_map
// does not move its elements, but a later row for that name changes what it points to.
const ManifestEntry* AssetManifest::find(const std::string& name) const {
  if (auto it = entries_.find(name); it != entries_.end()) return &it->second;
  if (size_t slash = name.rfind('/'); slash != std::string::npos) {
    if (auto it = entries_.find(name.substr(slash + 1)); it != entries_.end()) return &it->second;
  }
  return nullptr;
}

}  // namespace engine
