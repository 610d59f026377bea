/*
 * Turns the text of an input script into a list of timed commands, and a command back into a line
 * of text. loadReplayScript reads a file within a size cap and hands its text to
 * parseReplayScript, which cuts it into lines. Each line goes through tokenize and parseCommand,
 * which looks the verb up in a table and lets that verb's parser fill in the command. The script
 * parser then checks what one line cannot show alone: the order of times, the finger and the
 * background state. The first error ends the parse and comes back as text with the script's name
 * and line number. formatReplayCommand writes the syntax the parsers read, so the two sides must
 * change together.
 */
#include "engine/replay/replay_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/base/decimal.h"
#include "engine/base/float_chars.h"
#include "engine/replay/replay_host.h"

namespace engine {
namespace {

// One table serves both directions: parseKey looks up a key by name, replayKeyName a name by key.
// The error texts in parseKey spell the names out by hand, so a new row needs them changed too.
struct KeyName {
  const char* name;
  KeyCode key;
};
constexpr KeyName kKeys[] = {{"back", KeyCode::Back}, {"enter", KeyCode::Enter}, {"space", KeyCode::Space}};

// A token of a line: a bare word, or a quoted text with its escapes resolved.
struct Token {
  std::string text;
  // Kept because the parsers treat the two forms differently: a quoted "down" is not the verb
  // down, and a log text must be quoted.
  bool quoted = false;
};

// Splits a line into tokens, stopping at a '#' outside quotes. Returns false with *error set on an
// unterminated quote or a bad escape.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string* error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // Counting '\r' as a blank lets a script with CRLF line ends parse like one with plain '\n'.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token t{"", true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        // The bounds test comes first because a backslash may be the last character of the line.
        // An escaped quote is consumed here, so the test for the closing quote above never sees
        // it.
        if (q == '\\') {
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
            *error = "in a quoted text only \\\" and \\\\ are escapes";
            return false;
          }
          q = line[i++];
        }
        t.text += q;
      }
      if (!closed) {
        *error = "the quoted text has no closing quote";
        return false;
      }
      // An empty pair of quotes still yields a token, with empty text and quoted set; the parsers
      // decide whether that is acceptable.
      out.push_back(std::move(t));
    } else {
      size_t start = i;
      // A quote or '#' ends a bare word even without a blank before it: a"b c"d gives the three
      // tokens a, b c (quoted) and d, and shot one#two gives shot and one.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"' &&
             line[i] != '#')
        ++i;
      out.push_back({std::string(line.substr(start, i - start)), false});
    }
  }
  return true;
}

// A decimal number that is finite in T (a float coordinate or value, a double time); "+" may lead.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  auto [end, ec] = decimalFromChars(first, last, out);
  // An underflow reads as the nearest tiny value or zero, which is harmless; an overflow is not.
  if (ec == std::errc::result_out_of_range) {
    // The range error alone does not tell too small from too large, so the text is read again in a
    // wider type and its size decides. For a float, 1e-50 reads as less than 1 and becomes 0,
    // while 1e50 stays an error.
    long double wide = 0;
    if (std::sscanf(std::string(first, last).c_str(), "%Lf", &wide) == 1 && std::fabs(wide) < 1) {
      out = 0;
      ec = std::errc();
    }
  }
  // Requiring end == last refuses trailing characters, as in 12x, also after an underflow was
  // turned into 0. first != last refuses an empty text and a lone "+", and isfinite refuses
  // infinities and NaN.
  return ec == std::errc() && end == last && first != last && std::isfinite(out);
}

// The name becomes a file name in the shots folder. Without '/' and without a leading '.', it can
// be neither a path into another folder nor "." or "..".
bool validShotName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// The shortest digits that read back to exactly `v`, without an exponent.
template <typename T>
std::string formatExact(T v) {
  if (v == 0) return "0";  // also -0
  // Without an exponent the largest double takes 309 digits, and the smallest ones need a little
  // over 320 characters of zeros and digits, so 400 leaves room for a sign and the point.
  char buf[400];
  auto [end, ec] = floatToCharsFixed(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// For messages only: %g keeps six significant digits, so 12.3456789 shows as 12.3457. Text that
// must be parsed back goes through formatExact.
std::string describe(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// What a command's parser sees: the tokens after the time, and the command to fill in.
struct Args {
  // A reference, so the token vector must outlive the Args; parseCommand builds it on its stack
  // for a single call.
  const std::vector<Token>& tokens;
  size_t first;  // index of the verb
  // Counts from the verb and gives null past the end, which is how the parsers notice a missing
  // argument. For "at 1 key back", first is 2, at(0) is key, at(1) is back and at(2) is null.
  const Token* at(size_t i) const { return first + i < tokens.size() ? &tokens[first + i] : nullptr; }
  size_t count() const { return tokens.size() - first; }
};
using K = ReplayCommand::Kind;

// Parses "X Y" at args 1 and 2 into cmd.point. Returns an error text, or "".
std::string parsePoint(const Args& a, const std::string& verb, ReplayCommand& cmd) {
  const Token* x = a.at(1);
  const Token* y = a.at(2);
  if (!x || !y) return "'" + verb + "' needs X and Y (design coordinates)";
  const std::string range = " (design coordinates, " + formatExact(-kMaxReplayCoordinate) + " to " +
                            formatExact(kMaxReplayCoordinate) + ")";
  float vx = 0, vy = 0;
  // The range test relies on parseNumber having refused NaN, which would pass a comparison with
  // '>'.
  if (x->quoted || !parseNumber(x->text, vx) || std::fabs(vx) > kMaxReplayCoordinate)
    return "bad X '" + x->text + "'" + range;
  if (y->quoted || !parseNumber(y->text, vy) || std::fabs(vy) > kMaxReplayCoordinate)
    return "bad Y '" + y->text + "'" + range;
  cmd.point = {vx, vy};
  return "";
}

// Each parser fills `cmd` from the tokens after the time and returns an error text, or "" with
// `used` set to the number of tokens the command takes (verb included).
using VerbParser = std::string (*)(const Args&, ReplayCommand&, size_t& used);

std::string parseTouch(const Args& a, ReplayCommand& cmd, size_t& used) {
  const std::string& verb = a.at(0)->text;
  // Any verb other than the first three becomes a cancel, so another name given to this parser in
  // kVerbs needs its own case here. Up and cancel need a point just as down and move do.
  cmd.kind = verb == "down" ? K::Down : verb == "move" ? K::Move : verb == "up" ? K::Up : K::Cancel;
  used = 3;
  return parsePoint(a, verb, cmd);
}

std::string parseKey(const Args& a, ReplayCommand& cmd, size_t& used) {
  cmd.kind = K::Key;
  const Token* k = a.at(1);
  if (!k) return "'key' needs a key name (back, enter or space)";
  for (const auto& known : kKeys)
    if (!k->quoted && k->text == known.name) cmd.key = known.key;
  // Relies on a fresh command starting with KeyCode::None: the loop leaves it so when no name
  // matches or the token is quoted.
  if (cmd.key == KeyCode::None) return "unknown key '" + k->text + "' (back, enter or space)";
  used = 2;
  return "";
}

std::string parseLifeCycle(const Args& a, ReplayCommand& cmd, size_t& used) {
  cmd.kind = a.at(0)->text == "background" ? K::Background : K::Foreground;
  used = 1;
  return "";
}

std::string parseHost(const Args& a, ReplayCommand& cmd, size_t& used) {
  cmd.kind = K::Host;
  // Callback names may have several words, so the command claims the rest of the line. A surplus
  // word is therefore reported as part of an unknown callback or a bad number, not as an
  // unexpected token.
  used = a.count();
  std::string name;
  for (size_t i = 1; i < a.count(); ++i) {
    if (a.at(i)->quoted) return "a host callback's name and number are bare words";
    // Words are joined with exactly one blank, however they were spaced in the script, so the
    // lookup sees one spelling.
    name += (i > 1 ? " " : "") + a.at(i)->text;
  }
  if (name.empty()) return "'host' needs a callback (" + describeReplayHostCommands() + ")";
  // The whole text is tried as a name before its last word is split off. A match that wants a
  // number means the number was left out.
  if (const ReplayHostCommand* h = findReplayHostCommand(name)) {
    if (h->takesNumber) return "'host " + name + "' needs a number";
    cmd.text = name;
    return "";
  }
  // The last word may be the callback's number.
  size_t space = name.rfind(' ');
  // With a script line ending in "host a b 3", the name is "a b 3", head is "a b" and tail is "3".
  // The number is used only if head names a callback that takes one; otherwise the whole text is
  // reported as unknown.
  if (space != std::string::npos) {
    std::string head = name.substr(0, space);
    std::string tail = name.substr(space + 1);
    const ReplayHostCommand* h = findReplayHostCommand(head);
    if (h && h->takesNumber) {
      float v = 0;
      if (!parseNumber(tail, v) || v < h->min || v > h->max)
        return "bad number '" + tail + "' for 'host " + head + "' (" + formatExact(h->min) + " to " +
               formatExact(h->max) + ")";
      cmd.text = head;
      cmd.number = v;
      return "";
    }
  }
  return "unknown host callback '" + name + "' (" + describeReplayHostCommands() + ")";
}

// A command whose one argument, at `index`, is its text. `missing` is the error without it; a
// token that `accept` refuses gets `refused` + its text + `why`.
struct TextArgument {
  K kind;
  size_t index;
  bool (*accept)(const Token&);
  const char* missing;
  const char* refused;  // nullptr: the `missing` text
  const char* why;
};

std::string parseText(const TextArgument& arg, const Args& a, ReplayCommand& cmd, size_t& used) {
  cmd.kind = arg.kind;
  // The index counts from the verb, so it is 1 for shot, 2 for most checks and 3 for "expect no
  // sound". The argument is the last token of its command, hence used = index + 1.
  const Token* t = a.at(arg.index);
  if (!t) return arg.missing;
  if (!arg.accept(*t)) return arg.refused ? arg.refused + t->text + arg.why : arg.missing;
  cmd.text = t->text;
  used = arg.index + 1;
  return "";
}

std::string parseShot(const Args& a, ReplayCommand& cmd, size_t& used) {
  static constexpr TextArgument kShot{K::Shot, 1, [](const Token& t) { return !t.quoted && validShotName(t.text); },
                                      "'shot' needs a NAME", "bad shot name '",
                                      "' (letters, digits, '_', '-', '.'; not starting with '.')"};
  return parseText(kShot, a, cmd, used);
}

// --- expect: each check parses the tokens after "expect WHAT" -----------------------------------

std::string parseExpectScene(const Args& a, ReplayCommand& cmd, size_t& used) {
  static constexpr TextArgument kScene{K::ExpectScene, 2, [](const Token& t) { return !t.quoted && !t.text.empty(); },
                                       "'expect scene' needs a class name", nullptr, ""};
  return parseText(kScene, a, cmd, used);
}

std::string parseExpectLog(const Args& a, ReplayCommand& cmd, size_t& used) {
  // Only the quotes are required; unlike the sound checks, this one accepts an empty text.
  static constexpr TextArgument kLog{K::ExpectLog, 2, [](const Token& t) { return t.quoted; },
                                     "'expect log' needs a quoted text: expect log \"TEXT\"", nullptr, ""};
  return parseText(kLog, a, cmd, used);
}

std::string parseExpectSound(const Args& a, ReplayCommand& cmd, size_t& used) {
  static constexpr TextArgument kSound{K::ExpectSound, 2, [](const Token& t) { return t.quoted && !t.text.empty(); },
                                       "'expect sound' needs a quoted file name: expect sound \"FILE\"", nullptr, ""};
  return parseText(kSound, a, cmd, used);
}

// "expect no sound \"FILE\"": the word `sound`, then the file.
std::string parseExpectNoSound(const Args& a, ReplayCommand& cmd, size_t& used) {
  cmd.kind = K::ExpectNoSound;
  const Token* what = a.at(2);
  // The word after `no` is checked here because parseText looks at the file token alone.
  if (!what || what->quoted || what->text != "sound")
    return "'expect no' needs 'sound' and a quoted file name: expect no sound \"FILE\"";
  static constexpr TextArgument kNoSound{K::ExpectNoSound, 3, [](const Token& t) { return t.quoted && !t.text.empty(); },
                                         "'expect no sound' needs a quoted file name: expect no sound \"FILE\"",
                                         nullptr, ""};
  return parseText(kNoSound, a, cmd, used);
}

std::string parseExpectKey(const Args& a, ReplayCommand& cmd, size_t& used) {
  cmd.kind = K::ExpectKey;
  const Token* k = a.at(2);
  const Token* v = a.at(3);
  if (!k || !v || k->quoted || v->quoted) return "'expect key' needs a key name and a value";
  cmd.text = k->text;
  // The three words are tried before the number. The command ends up with boolValue set, absent
  // set, or neither, and neither means that number holds the expected value; formatReplayCommand
  // tells them apart the same way.
  if (v->text == "true" || v->text == "false") {
    cmd.boolValue = v->text == "true";
  } else if (v->text == "absent") {
    cmd.absent = true;
  } else if (!parseNumber(v->text, cmd.number)) {
    return "bad value '" + v->text + "' (true, false, absent or a finite float)";
  }
  used = 4;
  return "";
}

// "expect file PATH": a file in the data folder, which a script must not reach out of.
std::string parseExpectFile(const Args& a, ReplayCommand& cmd, size_t& used) {
  static constexpr TextArgument kFile{
      K::ExpectFile, 2, [](const Token& t) { return validDataFilePath(t.text); },
      "'expect file' needs a PATH in the data folder", "bad path '",
      "' (relative to the data folder: no leading '/', no '.' or '..' parts; letters, digits, '_', '-', '.', '/')"};
  return parseText(kFile, a, cmd, used);
}

struct Verb {
  const char* name;
  VerbParser parse;
  const char* shown = nullptr;  // how messages name it, when not by `name`
};
// The order of the rows is the order in which error texts list the checks. "no" is matched as one
// word but shown as "no sound".
constexpr Verb kChecks[] = {
    {"scene", parseExpectScene},
    {"log", parseExpectLog},
    {"key", parseExpectKey},
    {"sound", parseExpectSound},
    {"no", parseExpectNoSound, "no sound"},
    {"file", parseExpectFile},
};

// Takes the table by reference so that it stays an array and std::size knows its length. kChecks
// gives "scene, log, key, sound, no sound or file", so a new row appears in the messages by
// itself.
std::string names(const auto& table) {
  std::string out;
  for (size_t i = 0; i < std::size(table); ++i)
    out += std::string(i == 0 ? "" : i + 1 == std::size(table) ? " or " : ", ") +
           (table[i].shown ? table[i].shown : table[i].name);
  return out;
}

std::string parseExpect(const Args& a, ReplayCommand& cmd, size_t& used) {
  const Token* what = a.at(1);
  if (!what || what->quoted) return "'expect' needs " + names(kChecks);
  // The check gets the same Args, not shifted ones: its indexes and its `used` still count from
  // the word `expect`.
  for (const auto& check : kChecks)
    if (what->text == check.name) return check.parse(a, cmd, used);
  return "unknown check '" + what->text + "' (" + names(kChecks) + ")";
}

// Names that share a parser are told apart inside it by at(0).
constexpr Verb kVerbs[] = {
    {"down", parseTouch},         {"move", parseTouch},         {"up", parseTouch},
    {"cancel", parseTouch},       {"key", parseKey},            {"background", parseLifeCycle},
    {"foreground", parseLifeCycle}, {"host", parseHost},        {"shot", parseShot},
    {"expect", parseExpect},
};

// Parses one line's tokens into a command. Returns an error text, or "" on success.
std::string parseCommand(const std::vector<Token>& tokens, ReplayCommand& cmd) {
  // Needs at least one token; parseReplayScript skips blank and comment lines before calling.
  if (tokens[0].quoted || tokens[0].text != "at") return "a command starts with 'at TIME'";
  if (tokens.size() < 2 || tokens[1].quoted) return "'at' needs a time in seconds";
  if (!parseNumber(tokens[1].text, cmd.time) || cmd.time < 0 || cmd.time > kMaxReplayTime)
    return "bad time '" + tokens[1].text + "' (seconds, 0 to " + formatExact(kMaxReplayTime) + ")";
  if (tokens.size() < 3 || tokens[2].quoted) return "a command name must follow the time";

  const Args args{tokens, 2};
  for (const auto& verb : kVerbs) {
    if (tokens[2].text != verb.name) continue;
    size_t used = 0;
    std::string error = verb.parse(args, cmd, used);
    if (!error.empty()) return error;
    // Catches leftovers for all verbs in one place. "at 1 up 5 6 7" has a count of 4 and uses 3,
    // so at(3), the 7, is reported.
    if (args.count() > used) return "unexpected '" + args.at(used)->text + "' after the command";
    return "";
  }
  return "unknown command '" + tokens[2].text + "' (" + names(kVerbs) + ")";
}

}  // namespace

// Null for a key that the table does not name, so callers must test the result.
const char* replayKeyName(KeyCode key) {
  for (const auto& known : kKeys)
    if (known.key == key) return known.name;
  return nullptr;
}

ReplayParse parseReplayScript(std::string_view text, const std::string& name) {
  ReplayParse result;
  ReplayScript script;
  script.name = name;
  double previousTime = 0.0;
  bool fingerDown = false;
  bool background = false;
  int lineNumber = 0;

  // result.script is assigned only after the last line, so a failed parse returns the error
  // without the commands read before it.
  auto fail = [&](const std::string& reason) {
    result.error = name + ":" + std::to_string(lineNumber) + ": " + reason;
    return result;
  };

  size_t pos = 0;
  // The '<=' gives one more, empty pass when the text ends in a newline, and lets a last line
  // without one be read. An empty text is thus one blank line and parses to a script without
  // commands.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so messages give the line number an
    // editor shows.
    ++lineNumber;

    std::vector<Token> tokens;
    std::string error;
    if (!tokenize(line, tokens, &error)) return fail(error);
    if (tokens.empty()) continue;

    ReplayCommand cmd;
    cmd.line = lineNumber;
    error = parseCommand(tokens, cmd);
    if (!error.empty()) return fail(error);
    // Equal times are allowed; such commands keep their order in the script.
    if (cmd.time < previousTime) {
      return fail("time " + describe(cmd.time) + " is before the previous command's " + describe(previousTime) +
                  " (times never go backwards)");
    }
    previousTime = cmd.time;

    auto verbOf = [&] { return std::string(tokens[2].text); };
    // In the background only foreground, host, shot and checks may follow. Touches, keys and a
    // second background are refused here, before anything runs.
    if (background && cmd.kind != K::Foreground && cmd.kind != K::Host && cmd.kind != K::Shot && !cmd.isCheck())
      return fail("'" + verbOf() + "' while the application is in the background");
    if (cmd.kind == K::Down) {
      if (fingerDown) return fail("'down' while the finger is already down");
      fingerDown = true;
    } else if (cmd.kind == K::Move || cmd.kind == K::Up || cmd.kind == K::Cancel) {
      if (!fingerDown) return fail("'" + verbOf() + "' without a 'down' first");
      // Move keeps the finger down; up and cancel lift it, after which a new down is allowed. A
      // script may end with the finger still down.
      if (cmd.kind != K::Move) fingerDown = false;
    } else if (cmd.kind == K::Background) {
      background = true;
      fingerDown = false;  // the runner cancels the touch
    } else if (cmd.kind == K::Foreground) {
      if (!background) return fail("'foreground' while the application is not in the background");
      background = false;
    }
    script.commands.push_back(std::move(cmd));
  }
  result.script = std::move(script);
  return result;
}

ReplayParse loadReplayScript(const std::string& path) {
  ReplayParse result;
  auto refuse = [&](const std::string& why) {
    result.error = path + ": " + why;
    return result;
  };
  // Non-blocking, so that a pipe without a writer cannot hold the start; the checks below
  // refuse anything that is not a regular file before a byte is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return refuse(std::string("cannot read the input script (") + std::strerror(errno) + ")");
  // Closes the descriptor on every return below, the refusals included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    return refuse(std::string("cannot read the input script (") + std::strerror(errno) + ")");
  if (!S_ISREG(st.st_mode)) {
    const char* kind = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISCHR(st.st_mode)  ? "a character device"
                       : S_ISBLK(st.st_mode)  ? "a block device"
                       : S_ISFIFO(st.st_mode) ? "a pipe"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "not a file";
    return refuse(std::string("is ") + kind + ", not an input script (a text file)");
  }
  const std::string tooLarge = "the input script is larger than " +
                               std::to_string(kMaxReplayScriptBytes >> 20) + " MiB, the most a script may be";
  // Refuses by the reported size before memory of that size is allocated.
  if (static_cast<uint64_t>(st.st_size) > kMaxReplayScriptBytes) return refuse(tooLarge);

  // Read to the end, but never past the cap: the file may grow while it is read.
  std::string text;
  text.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  for (;;) {
    // Growing before each read keeps the requested length above zero; a read of zero bytes would
    // return 0 and look like the end of the file. A 10000-byte file fills its buffer, which grows
    // to 20000, and the next read returns 0.
    if (got == text.size()) {
      if (text.size() > kMaxReplayScriptBytes) return refuse(tooLarge);
      // The buffer may reach one byte past the cap. A file of exactly the cap then meets its end
      // with that byte unused, while a longer one fills it and is refused on the next pass.
      text.resize(std::min(kMaxReplayScriptBytes + 1, std::max<size_t>(text.size() * 2, 4096)));
    }
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    // A signal interrupted the read before any data arrived; trying again loses nothing.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refuse(std::string("cannot read the input script (") + std::strerror(errno) + ")");
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  // Cuts off the unused part of the buffer, which would otherwise reach the parser as zero bytes.
  text.resize(got);
  if (text.size() > kMaxReplayScriptBytes) return refuse(tooLarge);
  return parseReplayScript(text, path);
}

bool validDataFilePath(std::string_view path) {
  // Without the test for an empty path the loop would still refuse it, as one empty part; the
  // length limit counts the whole path, not each part.
  if (path.empty() || path.size() > 255) return false;
  size_t start = 0;
  // With '<=', "a/" gets a second pass whose part is empty and is refused; "a/b" ends after b,
  // with start at 4 and a size of 3.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    // An empty part is a leading '/', a trailing one or "//".
    if (part.empty() || part == "." || part == "..") return false;
    for (char ch : part) {
      const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                      ch == '_' || ch == '-' || ch == '.';
      if (!ok) return false;
    }
    start = end + 1;
  }
  return true;
}

// Writes one line without a newline, for example "at 1.5 down 10 20". Time and coordinates are
// written with formatExact, so reading the line back gives the same values; rounding could move a
// command to another frame.
std::string formatReplayCommand(const ReplayCommand& c) {
  std::string out = "at " + formatExact(c.time) + " ";
  auto point = [&] { return formatExact(c.point.x) + " " + formatExact(c.point.y); };
  auto quote = [](const std::string& s) {
    std::string q = "\"";
    for (char ch : s) {
      // Escapes just the two characters that tokenize accepts after a backslash; any other escape
      // would make the line unreadable.
      if (ch == '"' || ch == '\\') q += '\\';
      q += ch;
    }
    return q + "\"";
  };
  switch (c.kind) {
    case K::Down:
      return out + "down " + point();
    case K::Move:
      return out + "move " + point();
    case K::Up:
      return out + "up " + point();
    case K::Cancel:
      return out + "cancel " + point();
    case K::Key: {
      const char* k = replayKeyName(c.key);
      return out + "key " + (k ? k : "back");
    }
    case K::Background:
      return out + "background";
    case K::Foreground:
      return out + "foreground";
    case K::Host: {
      const ReplayHostCommand* h = findReplayHostCommand(c.text);
      // The number is written only for a callback that takes one, because parseHost would read a
      // surplus number as part of the name.
      return out + "host " + c.text + (h && h->takesNumber ? " " + formatExact(c.number) : "");
    }
    case K::Shot:
      return out + "shot " + c.text;
    case K::ExpectScene:
      return out + "expect scene " + c.text;
    case K::ExpectLog:
      return out + "expect log " + quote(c.text);
    case K::ExpectSound:
      return out + "expect sound " + quote(c.text);
    case K::ExpectNoSound:
      return out + "expect no sound " + quote(c.text);
    case K::ExpectFile:
      return out + "expect file " + c.text;
    case K::ExpectKey:
      return out + "expect key " + c.text + " " +
             (c.absent ? "absent" : c.boolValue ? (*c.boolValue ? "true" : "false") : formatExact(c.number));
  }
  return out;
}

}  // namespace engine
