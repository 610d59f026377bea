/*
 * Turns rows of sound names, kinds and lengths into a map of entries, and works out from it which
 * placeholder a sound gets. Text goes through parse, which cuts it into rows, has splitRow cut
 * each row into words, checks them and stores one entry per name; loadFile and forAssets feed it.
 * placeholderFor then falls back step by step, from the entry to the words in the file name to a
 * fixed default. Two constant tables hold the kinds with their usual lengths and the words looked
 * for in names.
 */
#include "engine/audio/sound_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/assets/asset_paths.h"
#include "engine/base/decimal.h"
#include "engine/base/file_bytes.h"
#include "engine/base/log.h"

namespace engine {
namespace {

struct KindName {
  SoundKind kind;
  const char* name;
  double seconds;  // the usual length of its placeholder
};
// The lookups by name and by kind scan this table, so a kind without a row here could not be
// listed and would get "?" as its name and 1.0 second as its length. The unknown-kind warning in
// parse spells the names out again and has to be kept in step.
constexpr KindName kKinds[] = {
    {SoundKind::Click, "click", 0.09},  {SoundKind::Chime, "chime", 1.3},
    {SoundKind::Jingle, "jingle", 1.2}, {SoundKind::Water, "water", 1.5},
    {SoundKind::Scrape, "scrape", 2.0}, {SoundKind::Rub, "rub", 0.8},
    {SoundKind::Whoosh, "whoosh", 0.6}, {SoundKind::Music, "music", 60.0},
};

// Words in file names and the kind they tell, the first match winning ("towel RUB" is a rub,
// "Color fill tap" a click).
struct NameWord {
  const char* word;
  SoundKind kind;
};
constexpr NameWord kNameWords[] = {
    {"music", SoundKind::Music},   {"sparkle", SoundKind::Chime},  {"chime", SoundKind::Chime},
    {"stir", SoundKind::Scrape},   {"scrape", SoundKind::Scrape},  {"rub", SoundKind::Rub},
    {"brush", SoundKind::Rub},     {"water", SoundKind::Water},    {"pour", SoundKind::Water},
    {"wash", SoundKind::Water},    {"shower", SoundKind::Water},   {"splash", SoundKind::Water},
    {"slide", SoundKind::Whoosh},  {"whoosh", SoundKind::Whoosh},  {"swipe", SoundKind::Whoosh},
    {"tap", SoundKind::Click},     {"click", SoundKind::Click},    {"button", SoundKind::Click},
    {"praise", SoundKind::Jingle}, {"jingle", SoundKind::Jingle},
};

constexpr size_t kMaxRowLength = 4096;

std::string lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, which the bytes of a non-ASCII
  // name can be where char is signed; hence the cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Splits a row into its words: a leading name may be quoted; '#' at the start of a word starts a
// comment. Returns an error text or "".
std::string splitRow(std::string_view row, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < row.size()) {
    char c = row[i];
    // Counting '\r' as a blank lets a file with CRLF line ends split like one with plain newlines.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      if (!words.empty()) return "only the name may be quoted";
      size_t close = row.find('"', i + 1);
      if (close == std::string_view::npos) return "the quoted name has no closing quote";
      words.emplace_back(row.substr(i + 1, close - i - 1));
      i = close + 1;
      if (i < row.size() && row[i] != ' ' && row[i] != '\t' && row[i] != '\r')
        return "a blank must follow the quoted name";
    } else {
      // A bare word runs to the next blank, so a '#' or a quote inside it is kept: a#1.mp3 stays
      // one word.
      size_t start = i;
      while (i < row.size() && row[i] != ' ' && row[i] != '\t' && row[i] != '\r') ++i;
      words.emplace_back(row.substr(start, i - start));
    }
  }
  return "";
}

}  // namespace

std::optional<SoundKind> soundKindFromName(std::string_view kindName) {
  for (const KindName& k : kKinds)
    if (kindName == k.name) return k.kind;
  return std::nullopt;
}

const char* soundKindName(SoundKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k.name;
  return "?";
}

double defaultSoundSeconds(SoundKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k.seconds;
  return 1.0;
}

std::optional<SoundKind> soundKindFromFileName(std::string_view file) {
  // stem() drops the folder and the last extension, so neither can match: "water/Click.mp3" is
  // searched as "click". A match may sit anywhere in the name, not only at a whole word.
  std::string name = lower(std::filesystem::path(file).stem().string());
  for (const NameWord& w : kNameWords)
    if (name.find(w.word) != std::string::npos) return w.kind;
  return std::nullopt;
}

bool SoundList::loadFile(const std::string& path) {
  std::optional<std::string> text = readFileBytes(path);
  if (!text) {
    logWarning("audio: cannot read the sound list %s", path.c_str());
    return false;
  }
  // Bad rows do not make the load fail: the result is true once the file was read, even if parse
  // skipped every row.
  parse(*text, path);
  return true;
}

void SoundList::parse(std::string_view text, const std::string& source) {
  int lineNumber = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    // find gives npos for a last row without a newline, and min turns that into the end of the
    // text. pos then lands past the end, which stops the loop.
    size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view row = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    auto bad = [&](const std::string& why) {
      logWarning("%s:%d: %s; the row is skipped", source.c_str(), lineNumber, why.c_str());
    };
    if (row.size() > kMaxRowLength) {
      bad("the row is longer than " + std::to_string(kMaxRowLength) + " characters");
      continue;
    }
    std::vector<std::string> words;
    if (std::string error = splitRow(row, words); !error.empty()) {
      bad(error);
      continue;
    }
    if (words.empty()) continue;
    // A forgotten pair of quotes shows up here or at the kind: Good Job.mp3 jingle 2 makes four
    // words and stops at '2', while Good Job.mp3 jingle makes three and fails on the kind
    // 'Job.mp3'. Both warnings therefore mention quotes.
    if (words.size() > 3) {
      bad("unexpected '" + words[3] + "' (NAME [KIND [SECONDS]]; a name with blanks goes in quotes)");
      continue;
    }
    // Only a row starting with "" gets here, since a bare word has at least one character.
    if (words[0].empty()) {
      bad("the name is empty");
      continue;
    }
    SoundListEntry entry;
    if (words.size() >= 2) {
      entry.kind = soundKindFromName(words[1]);
      if (!entry.kind) {
        bad("unknown kind '" + words[1] +
            "' (click, chime, jingle, water, scrape, rub, whoosh or music; a name with blanks goes in "
            "quotes)");
        continue;
      }
    }
    if (words.size() == 3) {
      double seconds = 0.0;
      const std::string& w = words[2];
      auto [ptr, ec] = decimalFromChars(w.data(), w.data() + w.size(), seconds);
      // The ptr test refuses trailing text such as "4.33s". Writing !(seconds > 0.0) rather than
      // seconds <= 0.0 also refuses "nan", which decimalFromChars accepts; "inf" fails the upper
      // bound.
      if (ec != std::errc() || ptr != w.data() + w.size() || !(seconds > 0.0) || seconds > 600.0) {
        bad("bad length '" + w + "' (seconds, more than 0 and at most 600)");
        continue;
      }
      entry.seconds = seconds;
    }
    // The whole entry is replaced, not merged: a later row with the name alone clears the kind and
    // length an earlier row gave.
    entries_[words[0]] = entry;
  }
}

SoundList SoundList::forAssets(const AssetPaths& paths) {
  SoundList list;
  std::vector<std::string> dirs;
  for (auto it = paths.bundledDirs.rbegin(); it != paths.bundledDirs.rend(); ++it) dirs.push_back(*it);
  if (!paths.overrideDir.empty()) dirs.push_back(paths.overrideDir);
  // With bundled folders A, B and override O the files load as B, A, O, so O has the last word. A
  // folder without the file is passed over silently, as the error_code overload does not throw.
  for (const std::string& dir : dirs) {
    std::filesystem::path file = std::filesystem::path(dir) / "sounds.txt";
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) list.loadFile(file.string());
  }
  return list;
}

// Names match exactly, including case. The pointer refers into the map and stays valid while more
// rows are added, though a later row for the same name changes what it points to.
const SoundListEntry* SoundList::find(const std::string& file) const {
  auto it = entries_.find(file);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundList::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

PlaceholderSound SoundList::placeholderFor(const std::string& file, bool music) const {
  PlaceholderSound sound;
  sound.file = file;
  const SoundListEntry* entry = find(file);
  if (music) {
    sound.kind = SoundKind::Music;
  } else if (entry && entry->kind) {
    sound.kind = *entry->kind;
  } else {
    sound.kind = soundKindFromFileName(file).value_or(SoundKind::Click);
  }
  // The music's length is its tune's; an effect listed as music plays as one pass of it.
  if (sound.kind != SoundKind::Music && entry && entry->seconds)
    sound.seconds = *entry->seconds;
  else
    sound.seconds = defaultSoundSeconds(sound.kind);
  return sound;
}

}  // namespace engine
