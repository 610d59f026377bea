/*
 * Checks how command-line arguments and environment variables become launch options, without
 * touching the real environment. The tests pass an argument list, an app identity and a fake
 * variable lookup to the parser, then read back either a run with its options or an exit with a
 * status and message. Bad input is expected to give status 2, a help request status 0. Tables of
 * cases cover window sizes and refusals, so a new rule usually needs just another row.
 */
#include "engine/application/launch_options.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

// The first field starts the error messages, and the third is the prefix of the environment
// variables, as in BENGALI_WEDDING_DATA.
const AppIdentity kApp{"bengali-wedding", "Bengali Wedding", "BENGALI_WEDDING"};

// The lambda holds its own copy of the map, so the lookup stays valid after this function returns.
// A variable set to nothing is reported like a missing one, so the parser gets nullopt for both.
EnvLookup fakeEnv(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end() || it->second.empty()) return std::nullopt;
    return it->second;
  };
}

// The arguments leave out the program name; the argc/argv form is tested separately at the end.
LaunchParse parse(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
  return parseLaunchOptions(args, kApp, fakeEnv(std::move(env)));
}

TEST(LaunchOptions, NoArgumentsRunsTheLandscapeWindow) {
  LaunchParse p = parse({});
  ASSERT_EQ(p.action, LaunchParse::Action::Run);
  EXPECT_FALSE(p.options.headless);
  EXPECT_EQ(p.options.frameWidth(), 1024);
  EXPECT_EQ(p.options.frameHeight(), 768);
  EXPECT_FALSE(p.options.seed.has_value());
  EXPECT_EQ(p.options.app.name, "bengali-wedding");
}

TEST(LaunchOptions, GoodOptionsSetTheirFields) {
  // Mixes both ways of giving a value, a separate argument and `=`. The script given with --replay
  // is needed here, because --headless or --shots without one is refused. The seed is 2^64 - 1,
  // the largest value 64 unsigned bits can hold.
  LaunchParse p =
      parse({"--headless", "--replay", "r.txt", "--shots=out/shots", "--mute", "--fullscreen", "--assets",
             "/art", "--data", "/save", "--seed", "18446744073709551615", "--no-ads", "--stats", "--art-names"});
  ASSERT_EQ(p.action, LaunchParse::Action::Run) << p.message;
  const LaunchOptions& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.replayFile, "r.txt");
  EXPECT_EQ(o.shotsDir, "out/shots");
  EXPECT_TRUE(o.mute);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.stats);
  EXPECT_TRUE(o.artNames);
  EXPECT_EQ(o.assetsDir, "/art");
  EXPECT_EQ(o.dataDir, "/save");
  ASSERT_TRUE(o.seed.has_value());
  EXPECT_EQ(*o.seed, 18446744073709551615ull);
  EXPECT_TRUE(o.noAds);
}

TEST(LaunchOptions, WindowSizeFromPortraitAndSize) {
  struct Case {
    std::vector<std::string> args;
    int width, height;
  };
  const Case cases[] = {
      {{"--portrait"}, 768, 1024},
      {{"--size", "1280x720"}, 1280, 720},
      {{"--size=640X480"}, 640, 480},
      {{"--portrait", "--size", "1280x720"}, 1280, 720},       // an explicit size wins
      {{"--size", "800x600", "--size", "300x200"}, 300, 200},  // the last one wins
  };
  for (const auto& c : cases) {
    LaunchParse p = parse(c.args);
    // Printing args[0] relies on each row having at least one argument.
    ASSERT_EQ(p.action, LaunchParse::Action::Run) << c.args[0] << ": " << p.message;
    EXPECT_EQ(p.options.frameWidth(), c.width) << c.args[0];
    EXPECT_EQ(p.options.frameHeight(), c.height) << c.args[0];
  }
}

// A program that is laid out for a tall screen opens portrait unless told otherwise.
TEST(LaunchOptions, PortraitByDefaultAppTurnsWithLandscape) {
  AppIdentity tall = kApp;
  tall.portraitByDefault = true;
  struct Case {
    std::vector<std::string> args;
    int width, height;
  };
  const Case cases[] = {
      {{}, 768, 1024},
      {{"--landscape"}, 1024, 768},
      {{"--size", "600x800"}, 600, 800},
  };
  for (const auto& c : cases) {
    // Calls the parser directly because parse() always uses kApp.
    LaunchParse p = parseLaunchOptions(c.args, tall, fakeEnv({}));
    ASSERT_EQ(p.action, LaunchParse::Action::Run) << p.message;
    // Prints the whole list, since the first row has no args[0] to print.
    EXPECT_EQ(p.options.frameWidth(), c.width) << ::testing::PrintToString(c.args);
    EXPECT_EQ(p.options.frameHeight(), c.height) << ::testing::PrintToString(c.args);
  }
  LaunchParse help = parseLaunchOptions({"--help"}, tall, fakeEnv({}));
  EXPECT_NE(help.message.find("portrait window (768x1024), the default"), std::string::npos) << help.message;
}

TEST(LaunchOptions, BadOptionsExitWithStatusTwoNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string mentioned;
  };
  // Each row pairs the arguments with text the message must contain. The long seed is about 10^20,
  // above the 64-bit limit of roughly 1.8 * 10^19. The last two rows show that the orientation
  // clash is reported in the same words whichever flag comes first, even with a size between them.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"-x"}, "-x"},
      {{"stray"}, "stray"},
      {{"--replay"}, "--replay"},   // value missing
      {{"--replay="}, "--replay"},  // empty value
      {{"--mute=yes"}, "--mute"},   // a flag with a value
      {{"--size", "1024"}, "--size"},
      {{"--size", "0x768"}, "--size"},
      {{"--size", "-5x10"}, "--size"},
      {{"--size", "20000x100"}, "--size"},
      {{"--size", "10x10x10"}, "--size"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--seed", "99999999999999999999"}, "--seed"},
      {{"--headless"}, "--headless"},  // nothing would drive a headless run
      {{"--shots", "d"}, "--shots"},   // shots happen only at a script's shot lines
      {{"--headless", "--replay", "r", "--record", "f"}, "--record"},
      {{"--replay", "r", "--record", "f"}, "--record"},
      {{"--portrait", "--landscape"}, "'--portrait' and '--landscape'"},  // which one was meant?
      {{"--landscape", "--size", "800x600", "--portrait"}, "'--portrait' and '--landscape'"},
  };
  for (const auto& c : cases) {
    LaunchParse p = parse(c.args);
    EXPECT_EQ(p.action, LaunchParse::Action::Exit) << c.args[0];
    EXPECT_EQ(p.exitStatus, 2) << c.args[0];
    EXPECT_NE(p.message.find(c.mentioned), std::string::npos) << p.message;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(p.message.rfind("bengali-wedding: ", 0), 0u) << p.message;
  }
}

TEST(LaunchOptions, HelpPrintsUsageAndExitsZeroEvenAfterOtherOptions) {
  // The unknown option after --help must not turn the result into an error.
  LaunchParse p = parse({"--mute", "--help", "--bogus"});
  EXPECT_EQ(p.action, LaunchParse::Action::Exit);
  EXPECT_EQ(p.exitStatus, 0);
  for (const char* option : {"--headless", "--replay FILE", "--size WxH", "--seed N", "BENGALI_WEDDING_DATA"})
    EXPECT_NE(p.message.find(option), std::string::npos) << option;
}

TEST(LaunchOptions, EnvironmentSetsFoldersAndTheFlagWins) {
  std::map<std::string, std::string> env{{"BENGALI_WEDDING_ASSETS", "/env/art"},
                                         {"BENGALI_WEDDING_DATA", "/env/data"}};
  LaunchParse fromEnv = parse({}, env);
  EXPECT_EQ(fromEnv.options.assetsDir, "/env/art");
  EXPECT_EQ(fromEnv.options.dataDir, "/env/data");

  // The same variables are still set here, so these values show the flags overriding them.
  LaunchParse flags = parse({"--assets", "/flag/art", "--data", "/flag/data"}, env);
  EXPECT_EQ(flags.options.assetsDir, "/flag/art");
  EXPECT_EQ(flags.options.dataDir, "/flag/data");

  LaunchParse empty = parse({}, {{"BENGALI_WEDDING_DATA", ""}});
  EXPECT_EQ(empty.options.dataDir, "");
}

TEST(LaunchOptions, ArgvFormSkipsTheProgramName) {
  const char* argv[] = {"bengali-wedding", "--portrait", nullptr};
  // The count of 2 covers the program name and the flag, but not the closing null.
  LaunchParse p = parseLaunchOptions(2, argv, kApp, fakeEnv({}));
  ASSERT_EQ(p.action, LaunchParse::Action::Run);
  EXPECT_TRUE(p.options.portrait);
}

}  // namespace
}  // namespace engine
