#include "engine/replay/replay_script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct KeyName {
  const char* name;
  KeyCode key;
};
constexpr KeyName kKeys[] = {{"back", KeyCode::Back}, {"enter", KeyCode::Enter}, {"space", KeyCode::Space}};

// A token of a line: a bare word, or a quoted text with its escapes resolved.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into tokens, stopping at a '#' outside quotes. Returns false with *error set on an
// unterminated quote or a bad escape.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string* error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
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
      out.push_back(std::move(t));
    } else {
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"' &&
             line[i] != '#')
        ++i;
      out.push_back({std::string(line.substr(start, i - start)), false});
    }
  }
  return true;
}

bool parseNumber(const std::string& text, double& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last && first != last && std::isfinite(out);
}

bool validShotName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string formatNumber(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  // Trim "12.50" to "12.5" and "12.00" to "12".
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

// Parses one line's tokens into a command. Returns an error text, or "" on success.
std::string parseCommand(const std::vector<Token>& tokens, ReplayCommand& cmd) {
  if (tokens[0].quoted || tokens[0].text != "at") return "a command starts with 'at TIME'";
  if (tokens.size() < 2 || tokens[1].quoted) return "'at' needs a time in seconds";
  if (!parseNumber(tokens[1].text, cmd.time) || cmd.time < 0)
    return "bad time '" + tokens[1].text + "' (seconds, not negative)";
  if (tokens.size() < 3 || tokens[2].quoted) return "a command name must follow the time";

  const std::string& verb = tokens[2].text;
  size_t expected = 0;  // number of tokens the command takes in total
  auto arg = [&](size_t i) -> const Token* { return i < tokens.size() ? &tokens[i] : nullptr; };

  if (verb == "down" || verb == "move" || verb == "up") {
    cmd.kind = verb == "down"   ? ReplayCommand::Kind::Down
               : verb == "move" ? ReplayCommand::Kind::Move
                                : ReplayCommand::Kind::Up;
    const Token* x = arg(3);
    const Token* y = arg(4);
    if (!x || !y) return "'" + verb + "' needs X and Y (design coordinates)";
    double vx = 0, vy = 0;
    if (x->quoted || !parseNumber(x->text, vx)) return "bad X '" + x->text + "'";
    if (y->quoted || !parseNumber(y->text, vy)) return "bad Y '" + y->text + "'";
    cmd.point = {static_cast<float>(vx), static_cast<float>(vy)};
    expected = 5;
  } else if (verb == "key") {
    cmd.kind = ReplayCommand::Kind::Key;
    const Token* k = arg(3);
    if (!k) return "'key' needs a key name (back, enter or space)";
    for (const auto& known : kKeys)
      if (!k->quoted && k->text == known.name) cmd.key = known.key;
    if (cmd.key == KeyCode::None) return "unknown key '" + k->text + "' (back, enter or space)";
    expected = 4;
  } else if (verb == "shot") {
    cmd.kind = ReplayCommand::Kind::Shot;
    const Token* n = arg(3);
    if (!n) return "'shot' needs a NAME";
    if (n->quoted || !validShotName(n->text))
      return "bad shot name '" + n->text + "' (letters, digits, '_', '-', '.'; not starting with '.')";
    cmd.text = n->text;
    expected = 4;
  } else if (verb == "expect") {
    const Token* what = arg(3);
    if (!what || what->quoted) return "'expect' needs scene, log, key or sound";
    if (what->text == "scene") {
      cmd.kind = ReplayCommand::Kind::ExpectScene;
      const Token* c = arg(4);
      if (!c || c->quoted || c->text.empty()) return "'expect scene' needs a class name";
      cmd.text = c->text;
      expected = 5;
    } else if (what->text == "log") {
      cmd.kind = ReplayCommand::Kind::ExpectLog;
      const Token* t = arg(4);
      if (!t || !t->quoted) return "'expect log' needs a quoted text: expect log \"TEXT\"";
      cmd.text = t->text;
      expected = 5;
    } else if (what->text == "key") {
      cmd.kind = ReplayCommand::Kind::ExpectKey;
      const Token* k = arg(4);
      const Token* v = arg(5);
      if (!k || !v || k->quoted || v->quoted) return "'expect key' needs a key name and a value";
      cmd.text = k->text;
      if (v->text == "true" || v->text == "false") {
        cmd.boolValue = v->text == "true";
      } else {
        double n = 0;
        if (!parseNumber(v->text, n)) return "bad value '" + v->text + "' (true, false or a number)";
        cmd.number = static_cast<float>(n);
      }
      expected = 6;
    } else if (what->text == "sound") {
      cmd.kind = ReplayCommand::Kind::ExpectSound;
      const Token* f = arg(4);
      if (!f || !f->quoted || f->text.empty())
        return "'expect sound' needs a quoted file name: expect sound \"FILE\"";
      cmd.text = f->text;
      expected = 5;
    } else {
      return "unknown check '" + what->text + "' (scene, log, key or sound)";
    }
  } else {
    return "unknown command '" + verb + "' (down, move, up, key, shot or expect)";
  }

  if (tokens.size() > expected) return "unexpected '" + tokens[expected].text + "' after the command";
  return "";
}

}  // namespace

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
  int lineNumber = 0;

  auto fail = [&](const std::string& reason) {
    result.error = name + ":" + std::to_string(lineNumber) + ": " + reason;
    return result;
  };

  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;

    std::vector<Token> tokens;
    std::string error;
    if (!tokenize(line, tokens, &error)) return fail(error);
    if (tokens.empty()) continue;

    ReplayCommand cmd;
    cmd.line = lineNumber;
    error = parseCommand(tokens, cmd);
    if (!error.empty()) return fail(error);
    if (cmd.time < previousTime) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "time %g is before the previous command's %g", cmd.time, previousTime);
      return fail(std::string(buf) + " (times never go backwards)");
    }
    previousTime = cmd.time;

    using K = ReplayCommand::Kind;
    if (cmd.kind == K::Down) {
      if (fingerDown) return fail("'down' while the finger is already down");
      fingerDown = true;
    } else if (cmd.kind == K::Move || cmd.kind == K::Up) {
      if (!fingerDown)
        return fail("'" + std::string(cmd.kind == K::Move ? "move" : "up") + "' without a 'down' first");
      if (cmd.kind == K::Up) fingerDown = false;
    }
    script.commands.push_back(std::move(cmd));
  }
  result.script = std::move(script);
  return result;
}

ReplayParse loadReplayScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ReplayParse result;
    result.error = path + ": cannot read the input script";
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseReplayScript(text.str(), path);
}

std::string formatReplayCommand(const ReplayCommand& c) {
  // Rounded down, so that the time read back still selects the frame it was recorded in.
  char time[48];
  std::snprintf(time, sizeof time, "%.4f", std::floor(c.time * 1e4 + 1e-7) / 1e4);
  std::string out = std::string("at ") + time + " ";
  using K = ReplayCommand::Kind;
  auto point = [&] { return formatNumber(c.point.x) + " " + formatNumber(c.point.y); };
  auto quote = [](const std::string& s) {
    std::string q = "\"";
    for (char ch : s) {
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
    case K::Key: {
      const char* k = replayKeyName(c.key);
      return out + "key " + (k ? k : "back");
    }
    case K::Shot:
      return out + "shot " + c.text;
    case K::ExpectScene:
      return out + "expect scene " + c.text;
    case K::ExpectLog:
      return out + "expect log " + quote(c.text);
    case K::ExpectSound:
      return out + "expect sound " + quote(c.text);
    case K::ExpectKey:
      return out + "expect key " + c.text + " " +
             (c.boolValue ? (*c.boolValue ? "true" : "false") : formatNumber(c.number));
  }
  return out;
}

}  // namespace engine
