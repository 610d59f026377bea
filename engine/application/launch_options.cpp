/*
 * Turns the command line into launch options, or into a message with an exit status. Each argument
 * is looked up in one table, which also supplies the help text, and a chain of name tests then
 * stores its value. Combinations are checked once the loop has read everything, and the
 * environment fills in folders last. The first problem found ends the parse, so one message is
 * reported at a time.
 */
#include "engine/application/launch_options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

// Upper limit for each side given to --size; its error message quotes the same number.
constexpr int kMaxSide = 16384;

// A Flag is refused when a value is attached; a Value must get a non-empty one.
enum class Kind { Flag, Value };

struct OptionInfo {
  std::string_view name;
  Kind kind;
  // Empty for flags; otherwise shown in the help and in the message for a missing value.
  std::string_view valueName;
  std::string_view help;
};

// The help prints the rows in this order. A new option also needs a branch in
// parseLaunchOptions(): with a row alone it is accepted and then has no effect.
constexpr OptionInfo kOptions[] = {
    {"--headless", Kind::Flag, "", "run without a window or sound device (needs --replay)"},
    {"--replay", Kind::Value, "FILE", "play an input script"},
    {"--record", Kind::Value, "FILE", "write this window session's input as a script"},
    {"--shots", Kind::Value, "DIR", "write PNG frames at the script's shot lines (needs --replay)"},
    {"--portrait", Kind::Flag, "", "a portrait window (768x1024)"},
    {"--landscape", Kind::Flag, "", "a landscape window (1024x768)"},
    {"--size", Kind::Value, "WxH", "the window size in pixels (default: by orientation)"},
    {"--fullscreen", Kind::Flag, "", "cover the desktop"},
    {"--mute", Kind::Flag, "", "no sound"},
    {"--assets", Kind::Value, "DIR", "a folder of real art, searched before the bundled assets"},
    {"--data", Kind::Value, "DIR", "the folder of the saved keys"},
    {"--pictures", Kind::Value, "DIR", "where a shared picture is saved (default: the user's pictures folder)"},
    {"--seed", Kind::Value, "N", "seed the random source (a run repeats exactly)"},
    {"--no-ads", Kind::Flag, "", "run without advertising"},
    {"--art-names", Kind::Flag, "", "write each placeholder picture's file name on it"},
    {"--stats", Kind::Flag, "", "print each scene's frame and creation times at exit (headless: every frame drawn; F3 shows the frame time)"},
    {"--restless", Kind::Flag, "", "the window draws and presents every frame, also while nothing moves"},
    {"--rest-check", Kind::Flag, "", "headless: draw every frame, and check that each frame the window would not redraw is what drawing it gives"},
    {"--soak", Kind::Value, "EVENTS", "after the script, play EVENTS random inputs (needs --headless; --seed)"},
    {"--renderer", Kind::Value, "cpu|gles2", "what draws the frames (default cpu; gles2 falls back to cpu when no GLES2 context opens)"},
    {"--help", Kind::Flag, "", "show this help"},
};

// Matches the whole name, so abbreviations are unknown options. The pointer leads into the static
// table and stays valid; nullptr means no such option.
const OptionInfo* findOption(std::string_view name) {
  for (const auto& o : kOptions)
    if (o.name == name) return &o;
  return nullptr;
}

// The whole text must be a number: from_chars stops at the first other character, so "12px" leaves
// `end` short and fails, and a value too big for int fails through `ec`. from_chars would accept a
// minus, hence the sign test. `out` may already be written when this returns false.
bool parseInt(std::string_view text, int& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x of either case: "1024x768" gives 1024 and 768, while "1x2x3" fails because
// "2x3" is not a whole number. A missing side is an empty text, which parseInt() refuses.
bool parseSize(std::string_view text, int& w, int& h) {
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
  return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide;
}

// Follows the rules of parseInt() over the full 64-bit range. It also reads the --soak count, and
// it accepts 0, so that caller has to refuse zero itself.
bool parseSeed(std::string_view text, uint64_t& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Starts from a fresh result, so options read before the error are dropped. Status 2 tells a bad
// command line from --help, which exits with 0.
LaunchParse fail(const AppIdentity& app, std::string reason) {
  LaunchParse p;
  p.action = LaunchParse::Action::Exit;
  p.exitStatus = 2;
  p.message = app.name + ": " + reason + " (try --help)";
  return p;
}

}  // namespace

// A variable set to an empty text counts as unset.
std::optional<std::string> processEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

std::string launchUsage(const AppIdentity& app) {
  std::string out = "usage: " + app.name + " [options]\n\noptions:\n";
  for (const auto& o : kOptions) {
    std::string left = "  " + std::string(o.name);
    if (o.kind == Kind::Value) left += " " + std::string(o.valueName);
    // Pads short entries so the help texts line up. The size test matters because resize() would
    // cut a longer entry: "  --renderer cpu|gles2" has 22 characters and keeps them all.
    if (left.size() < 20) left.resize(20, ' ');
    std::string help(o.help);
    if ((o.name == "--portrait" && app.portraitByDefault) || (o.name == "--landscape" && !app.portraitByDefault))
      help += ", the default";
    out += left + " " + help + "\n";
  }
  out += "\nenvironment:\n";
  out += "  " + app.envPrefix + "_ASSETS  the folder of real art, when --assets is not given\n";
  out += "  " + app.envPrefix + "_DATA    the folder of the saved keys, when --data is not given\n";
  return out;
}

LaunchParse parseLaunchOptions(const std::vector<std::string>& args, const AppIdentity& app,
                               const EnvLookup& env) {
  LaunchParse result;
  LaunchOptions& o = result.options;
  o.app = app;
  o.portrait = app.portraitByDefault;
  // These remember what the command line named, so the environment cannot override a folder and
  // both orientations together can be detected.
  bool assetsGiven = false, dataGiven = false;
  bool portraitGiven = false, landscapeGiven = false;

  // A repeated option overwrites its earlier value: "--seed 1 --seed 2" ends with 2.
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string> value;
    // Only the first '=' separates, so "--data=a=b" gives the value "a=b".
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = std::string(arg.substr(eq + 1));
    }
    const OptionInfo* info = findOption(name);
    if (!info) {
      if (!arg.starts_with("-")) return fail(app, "unexpected argument '" + std::string(arg) + "'");
      return fail(app, "unknown option '" + std::string(name) + "'");
    }
    if (info->kind == Kind::Flag && value)
      return fail(app, "option '" + std::string(name) + "' takes no value");
    // The next argument is taken as it stands, even with a leading dash, and ++i keeps the loop
    // from reading it again as an option.
    if (info->kind == Kind::Value && !value) {
      if (i + 1 >= args.size())
        return fail(
            app, "option '" + std::string(name) + "' needs a value (" + std::string(info->valueName) + ")");
      value = args[++i];
    }
    // Catches "--data=" as well as an empty next argument. The checks after the loop read an empty
    // file or folder as not given.
    if (info->kind == Kind::Value && value->empty())
      return fail(app, "option '" + std::string(name) + "' needs a non-empty value");

    // Answers at once, before the combination checks: "--headless --help" shows the help although
    // --replay is absent.
    if (name == "--help") {
      result.action = LaunchParse::Action::Exit;
      result.exitStatus = 0;
      result.message = launchUsage(app);
      return result;
    } else if (name == "--headless") {
      o.headless = true;
    } else if (name == "--replay") {
      o.replayFile = *value;
    } else if (name == "--record") {
      o.recordFile = *value;
    } else if (name == "--shots") {
      o.shotsDir = *value;
    } else if (name == "--portrait") {
      o.portrait = true;
      portraitGiven = true;
    } else if (name == "--landscape") {
      o.portrait = false;
      landscapeGiven = true;
    } else if (name == "--size") {
      if (!parseSize(*value, o.width, o.height))
        return fail(app, "option '--size' wants WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxSide) +
                             "), not '" + *value + "'");
    } else if (name == "--fullscreen") {
      o.fullscreen = true;
    } else if (name == "--mute") {
      o.mute = true;
    } else if (name == "--assets") {
      o.assetsDir = *value;
      assetsGiven = true;
    } else if (name == "--data") {
      o.dataDir = *value;
      dataGiven = true;
    } else if (name == "--pictures") {
      o.picturesDir = *value;
    } else if (name == "--seed") {
      uint64_t seed = 0;
      if (!parseSeed(*value, seed))
        return fail(app, "option '--seed' wants a non-negative whole number, not '" + *value + "'");
      o.seed = seed;
    } else if (name == "--no-ads") {
      o.noAds = true;
    } else if (name == "--art-names") {
      o.artNames = true;
    } else if (name == "--stats") {
      o.stats = true;
    } else if (name == "--restless") {
      o.restless = true;
    } else if (name == "--rest-check") {
      o.restCheck = true;
    } else if (name == "--renderer") {
      if (*value == "cpu")
        o.renderer = RendererChoice::Cpu;
      else if (*value == "gles2")
        o.renderer = RendererChoice::Gles2;
      else
        return fail(app, "option '--renderer' wants cpu or gles2, not '" + *value + "'");
    } else if (name == "--soak") {
      // Zero is refused because the checks below take 0 to mean that no soak was asked for.
      if (!parseSeed(*value, o.soakEvents) || o.soakEvents == 0)
        return fail(app, "option '--soak' wants a positive number of events, not '" + *value + "'");
    }
  }

  // Combinations that cannot do what they say.
  if (portraitGiven && landscapeGiven)
    return fail(app, "options '--portrait' and '--landscape' cannot be used together");
  // Running after the loop makes the order of the options irrelevant.
  if (o.headless && o.replayFile.empty())
    return fail(app, "option '--headless' needs '--replay FILE' (nothing else would drive the run)");
  if (!o.shotsDir.empty() && o.replayFile.empty())
    return fail(app, "option '--shots' needs '--replay FILE' (shots are taken at the script's shot lines)");
  // Requiring --headless is enough here and for --rest-check, since the check above has already
  // tied --headless to --replay.
  if (o.soakEvents > 0 && !o.headless)
    return fail(app, "option '--soak' needs '--headless' (and '--replay FILE' to reach its scene)");
  if (o.restCheck && !o.headless)
    return fail(app, "option '--rest-check' needs '--headless' (and '--replay FILE')");
  if (o.restCheck && o.stats)
    return fail(
        app, "options '--rest-check' and '--stats' cannot be used together (the check draws frames twice)");
  // With --soak, --record writes every input played (the script's and the random ones) as a script.
  if (!o.recordFile.empty() && o.headless && o.soakEvents == 0)
    return fail(app, "option '--record' records a window session and cannot be used with '--headless'");
  // A soak run is headless and replayed by this point, so it alone may combine --record with
  // --replay.
  if (!o.recordFile.empty() && !o.replayFile.empty() && o.soakEvents == 0)
    return fail(app, "options '--record' and '--replay' cannot be used together");

  // An empty lookup function skips the environment. With the prefix APP, APP_DATA is used only
  // when --data was not given; none of the checks above depend on these two folders.
  if (env) {
    if (!assetsGiven)
      if (auto v = env(app.envPrefix + "_ASSETS")) o.assetsDir = *v;
    if (!dataGiven)
      if (auto v = env(app.envPrefix + "_DATA")) o.dataDir = *v;
  }
  return result;
}

LaunchParse parseLaunchOptions(int argc, const char* const* argv, const AppIdentity& app,
                               const EnvLookup& env) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is conventionally the program's name; the messages use app.name
  // instead.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parseLaunchOptions(args, app, env);
}

}  // namespace engine
