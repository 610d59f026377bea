/*
 * Tests the text form of replay scripts in both directions: lines read into commands, and commands
 * written back as lines. Parsing gives either a script or an error that starts with the source
 * name and line number, and tables of bad lines check both the place and the reason. Writing and
 * reading must undo each other exactly, because a recorded time that shifted could move input into
 * another frame. Loading from disk adds its own refusals before any parsing, and the recorder is
 * tested by loading the file it has just written.
 */
#include "engine/replay/replay_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/replay/replay_recorder.h"

namespace engine {
namespace {

using K = ReplayCommand::Kind;

TEST(ReplayScript, ParsesEveryCommandWithCommentsAndBlankLines) {
  // Mixes the forms a line may take: comment lines and trailing comments, a leading tab, a
  // carriage return before the newline, an explicit plus sign and an exponent. Shots and scene
  // checks are accepted in the background, between 3 and 4 s, where touches and keys are not.
  const char* text =
      "# a session\n"
      "\n"
      "at 0 down 10 20.5   # finger down\n"
      "at 0.25 move -3 +4\n"
      "\tat 2.5e-1 up 7 8\r\n"
      "at 1 key back\n"
      "at 1 key enter\n"
      "at 1.5 shot level-1.start\n"
      "at 2 expect scene MainScreen\n"
      "at 2 expect log \"say \\\"hi\\\" # not a comment \\\\ ok\"\n"
      "at 2 expect key VideoLock_25 true\n"
      "at 2 expect key Volume 0.75\n"
      "at 2 expect key Gone absent\n"
      "at 3 background\n"
      "at 3 shot away\n"
      "at 3.5 expect scene MainScreen\n"
      "at 4 foreground\n"
      "at 4 down 1 1\n"
      "at 4.5 cancel 2 2\n";
  ReplayParse p = parseReplayScript(text, "s.txt");
  ASSERT_TRUE(p.script) << p.error;
  const auto& c = p.script->commands;
  ASSERT_EQ(c.size(), 17u);
  EXPECT_EQ(c[0].kind, K::Down);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].point, (Vec2{10, 20.5f}));
  EXPECT_EQ(c[1].kind, K::Move);
  EXPECT_DOUBLE_EQ(c[1].time, 0.25);
  EXPECT_EQ(c[1].point, (Vec2{-3, 4}));
  EXPECT_EQ(c[2].kind, K::Up);
  // 2.5e-1 equals the 0.25 of the line before, and equal times are in order.
  EXPECT_DOUBLE_EQ(c[2].time, 0.25);
  EXPECT_EQ(c[3].key, KeyCode::Back);
  EXPECT_EQ(c[4].key, KeyCode::Enter);
  EXPECT_EQ(c[5].kind, K::Shot);
  EXPECT_EQ(c[5].text, "level-1.start");
  EXPECT_EQ(c[6].kind, K::ExpectScene);
  EXPECT_EQ(c[6].text, "MainScreen");
  EXPECT_EQ(c[7].kind, K::ExpectLog);
  EXPECT_EQ(c[7].text, "say \"hi\" # not a comment \\ ok");
  EXPECT_EQ(c[8].kind, K::ExpectKey);
  EXPECT_EQ(c[8].text, "VideoLock_25");
  // An expected true or false is held in the optional; for a number the optional stays empty and
  // the value is in number, as the next command shows.
  EXPECT_EQ(c[8].boolValue, std::optional<bool>(true));
  EXPECT_FALSE(c[9].boolValue);
  EXPECT_FLOAT_EQ(c[9].number, 0.75f);
  EXPECT_EQ(c[9].line, 12);
  // A third form beside the boolean and the number: the key must not exist at all.
  EXPECT_TRUE(c[10].absent);
  EXPECT_EQ(c[11].kind, K::Background);
  EXPECT_EQ(c[14].kind, K::Foreground);
  EXPECT_EQ(c[16].kind, K::Cancel);
  EXPECT_EQ(c[16].point, (Vec2{2, 2}));
}

TEST(ReplayScript, EachErrorNamesTheFileLineAndReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // Each line has a single thing wrong, going roughly from left to right: the time, the command
  // name, its arguments, then anything left over. The last two are well formed and fail only
  // because no finger is down.
  const Case cases[] = {
      {"down 1 2", "starts with 'at TIME'"},
      {"at", "needs a time"},
      {"at soon down 1 2", "bad time 'soon'"},
      {"at -1 down 1 2", "bad time '-1'"},
      {"at nan down 1 2", "bad time 'nan'"},
      {"at 1", "command name"},
      {"at 1 jump", "unknown command 'jump'"},
      {"at 1 down 5", "needs X and Y"},
      {"at 1 down five 5", "bad X 'five'"},
      {"at 1 down 5 inf", "bad Y 'inf'"},
      {"at 1 down 5 5 5", "unexpected '5'"},
      {"at 1 key", "needs a key name"},
      {"at 1 key home", "unknown key 'home'"},
      {"at 1 shot", "needs a NAME"},
      {"at 1 shot ../escape", "bad shot name '../escape'"},
      {"at 1 shot .hidden", "bad shot name"},
      {"at 1 expect", "needs scene, log, key, sound, no sound or file"},
      {"at 1 expect colour red", "unknown check 'colour'"},
      {"at 1 expect scene", "needs a class name"},
      {"at 1 expect log hello", "quoted text"},
      {"at 1 expect log \"open", "no closing quote"},
      {"at 1 expect log \"bad \\n escape\"", "escapes"},
      {"at 1 expect log \"a\" \"b\"", "unexpected 'b'"},
      {"at 1 expect no", "needs 'sound' and a quoted file name"},
      {"at 1 expect no log \"x\"", "needs 'sound' and a quoted file name"},
      {"at 1 expect no \"sound\" \"x\"", "needs 'sound' and a quoted file name"},
      {"at 1 expect no sound", "'expect no sound' needs a quoted file name"},
      {"at 1 expect no sound tap.wav", "'expect no sound' needs a quoted file name"},
      {"at 1 expect no sound \"a\" \"b\"", "unexpected 'b'"},
      {"at 1 expect key Lock", "needs a key name and a value"},
      {"at 1 expect key Lock maybe", "bad value 'maybe'"},
      {"at 1 move 1 2", "without a 'down'"},
      {"at 1 up 1 2", "without a 'down'"},
  };
  for (const auto& c : cases) {
    // Two lines before the bad one, so the number is not just the first line's.
    std::string text = "# header\n\n" + std::string(c.line) + "\n";
    ReplayParse p = parseReplayScript(text, "bad.txt");
    EXPECT_FALSE(p.script) << c.line;
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(p.error.rfind("bad.txt:3: ", 0), 0u) << c.line << " -> " << p.error;
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.line << " -> " << p.error;
  }
}

TEST(ReplayScript, StatefulErrorsPointAtTheOffendingLine) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  };
  // Each line here is valid alone and fails because of those before it. The parser keeps the last
  // time, whether a finger is down and whether the application is in the background.
  const Case cases[] = {
      {"at 2 shot a\nat 1.5 shot b\n", 2, "before the previous command's 2"},
      {"at 0 down 1 1\nat 0.5 down 2 2\n", 2, "already down"},
      {"at 0 down 1 1\nat 0.1 up 1 1\nat 0.2 up 1 1\n", 3, "without a 'down'"},
      {"at 0 down 1 1\nat 0.1 cancel 1 1\nat 0.2 move 1 1\n", 3, "without a 'down'"},
      {"at 0 foreground\n", 1, "'foreground' while the application is not in the background"},
      {"at 0 background\nat 1 background\n", 2, "'background' while the application is in the background"},
      {"at 0 background\nat 1 down 1 1\n", 2, "'down' while the application is in the background"},
      {"at 0 background\nat 1 key back\n", 2, "'key' while the application is in the background"},
      // Going to the background lifts the finger: the touch is cancelled.
      {"at 0 down 1 1\nat 0.5 background\nat 1 foreground\nat 1.5 up 1 1\n", 4, "without a 'down'"},
  };
  for (const auto& c : cases) {
    ReplayParse p = parseReplayScript(c.text, "s.txt");
    EXPECT_FALSE(p.script);
    // The error must name the line that breaks the rule, not the earlier one that set the state.
    EXPECT_EQ(p.error.rfind("s.txt:" + std::to_string(c.line) + ": ", 0), 0u) << p.error;
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << p.error;
  }
}

// Numbers a script may hold: times 0 to kMaxReplayTime, coordinates within kMaxReplayCoordinate of
// the origin; anything else (overflowing, infinite, tiny negatives included) is refused with the range.
TEST(ReplayScript, NumbersOutsideTheirRangesAreRefused) {
  struct Case {
    const char* line;
    bool ok;
    const char* reason;
  };
  // Coordinates and key values must fit a float, so 1e39 is refused although a double can hold it.
  // 100000.01 is just over the limit even after rounding to the nearest float, about 100000.0078.
  // 1e400 is too large for a double as well.
  const Case cases[] = {
      {"at 0 down 0 1e39", false, "bad Y '1e39'"},
      {"at 0 down -1e39 0", false, "bad X '-1e39'"},
      {"at 0 down 100000 -100000", true, ""},
      {"at 0 down 100000.01 0", false, "-100000 to 100000"},
      {"at 0 down 0 1e-50", true, ""},  // underflows to 0: harmless
      {"at 86400 key back", true, ""},
      {"at 86400.001 key back", false, "bad time '86400.001' (seconds, 0 to 86400)"},
      {"at 1e300 key back", false, "bad time '1e300'"},
      {"at 1e400 key back", false, "bad time '1e400'"},
      {"at 1 expect key F 1e39", false, "bad value '1e39'"},
      {"at 1 expect key F -3.4e38", true, ""},
  };
  for (const auto& c : cases) {
    ReplayParse p = parseReplayScript(std::string(c.line) + "\n", "r.txt");
    EXPECT_EQ(p.script.has_value(), c.ok) << c.line << " -> " << p.error;
    if (!c.ok) {
      EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.line << " -> " << p.error;
    }
  }
}

// Whatever a command holds within the ranges, its line parses back to the very same command.
TEST(ReplayScript, EveryFormattedCommandParsesBackExactly) {
  // Sets only what touch lines use; the key checks below fill in their name and value afterwards.
  auto make = [](K kind, double time, Vec2 point) {
    ReplayCommand c;
    c.kind = kind;
    c.time = time;
    c.point = point;
    return c;
  };
  // Values that are hard to print: fractions with no short decimal form, both coordinate limits,
  // the float just below 100000, and a time 1e-9 s short of the maximum. The order matters too,
  // since the text must pass the parser's rules: a down first, times that never go back, and the
  // up last.
  std::vector<ReplayCommand> commands = {
      make(K::Down, 0.0, {366.66666f, -0.1f}),
      make(K::Move, 1.0 / 3.0, {100000.0f, -100000.0f}),
      make(K::Move, kMaxReplayTime - 1e-9, {99999.992f, 1e-30f}),
      make(K::Up, kMaxReplayTime, {-0.0f, 3.0e-7f}),
  };
  ReplayCommand number = make(K::ExpectKey, kMaxReplayTime, {});
  number.text = "F";
  // The lowest finite float, followed below by the smallest normal one. The same object is changed
  // and pushed again, as push_back stores a copy.
  number.number = -3.4028235e38f;
  commands.push_back(number);
  number.number = 1.17549435e-38f;
  commands.push_back(number);
  std::string text;
  for (const auto& c : commands) text += formatReplayCommand(c) + "\n";
  ReplayParse p = parseReplayScript(text, "s");
  ASSERT_TRUE(p.script) << p.error << "\n" << text;
  ASSERT_EQ(p.script->commands.size(), commands.size());
  for (size_t i = 0; i < commands.size(); ++i) {
    const ReplayCommand& back = p.script->commands[i];
    EXPECT_EQ(back.kind, commands[i].kind) << i;
    // Compared exactly, not within a tolerance: the text must carry enough digits to restore the
    // same double, and for the points and the number the same float.
    EXPECT_EQ(back.time, commands[i].time) << formatReplayCommand(commands[i]);
    EXPECT_EQ(back.point.x, commands[i].point.x) << formatReplayCommand(commands[i]);
    // -0 and 0 compare equal, so the sign of the zero in the up line is not tested.
    EXPECT_EQ(back.point.y, commands[i].point.y) << formatReplayCommand(commands[i]);
    EXPECT_EQ(back.number, commands[i].number) << formatReplayCommand(commands[i]);
  }
}

TEST(ReplayScript, ExpectFileTakesOnlyAPathInsideTheDataFolder) {
  // The second line ends in a comment, which must not become part of the path.
  ReplayParse good = parseReplayScript(
      "at 1 expect file album/level-01.png\nat 2 expect file store.kv  # the saved keys\n", "f.txt");
  ASSERT_TRUE(good.script) << good.error;
  ASSERT_EQ(good.script->commands.size(), 2u);
  EXPECT_EQ(good.script->commands[0].kind, K::ExpectFile);
  EXPECT_EQ(good.script->commands[0].text, "album/level-01.png");
  // The runner lets a check decide the verdict, so this kind has to count as one.
  EXPECT_TRUE(good.script->commands[0].isCheck());
  EXPECT_EQ(formatReplayCommand(good.script->commands[0]), "at 1 expect file album/level-01.png");

  struct Case {
    const char* line;
    const char* reason;
  };
  // Absolute paths, empty parts, and parts that are . or .. are refused by their text alone,
  // before a disk is looked at. Even album/.. is refused, though it would stay inside the folder.
  const Case refused[] = {
      {"at 1 expect file", "'expect file' needs a PATH in the data folder"},
      {"at 1 expect file /etc/passwd", "bad path '/etc/passwd'"},
      {"at 1 expect file ../store.kv", "bad path '../store.kv'"},
      {"at 1 expect file album/../../x", "bad path 'album/../../x'"},
      {"at 1 expect file album/..", "bad path"},
      {"at 1 expect file ./store.kv", "bad path"},
      {"at 1 expect file album//level-01.png", "bad path"},
      {"at 1 expect file album/", "bad path"},
      {"at 1 expect file \"album/level 01.png\"", "bad path"},
      {"at 1 expect file ~/x", "bad path '~/x'"},
      {"at 1 expect file a b", "unexpected 'b'"},
  };
  for (const auto& c : refused) {
    ReplayParse p = parseReplayScript(std::string(c.line) + "\n", "f.txt");
    EXPECT_FALSE(p.script) << c.line;
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.line << " -> " << p.error;
  }
  // The longest path allowed is 255 characters; one more is refused.
  EXPECT_FALSE(validDataFilePath(std::string(256, 'a')));
  EXPECT_TRUE(validDataFilePath(std::string(255, 'a')));
  EXPECT_TRUE(validDataFilePath(".hidden/..x"));  // dots inside a name are names
}

TEST(ReplayScript, EqualTimesAndAnEmptyScriptAreFine) {
  // Commands with equal times keep their file order, so only a time that goes backwards is an
  // error.
  EXPECT_TRUE(parseReplayScript("at 1 shot a\nat 1 shot b\n", "s").script);
  ReplayParse empty = parseReplayScript("# nothing\n\n", "s");
  // A script without commands is still a script, which is not the same as a parse that failed.
  ASSERT_TRUE(empty.script);
  EXPECT_TRUE(empty.script->commands.empty());
  EXPECT_NE(loadReplayScript("/nonexistent/script.txt").error.find("/nonexistent/script.txt"),
            std::string::npos);
}

// Only a regular file of at most the cap is read: a folder is no empty script, /dev/zero and a
// file over the cap would be read until memory runs out, and a pipe without a writer would hold
// the start for ever.
TEST(ReplayScript, OnlyARegularFileUpToTheCapIsLoaded) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("bw-script-files-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
  // here does, so a loader that simply opened it would hang this test.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  // Writes a valid line first and then stretches the file to the wanted size, so it is the size
  // that gets the file refused and not its first line.
  auto sized = [&](const char* name, uintmax_t bytes) {
    { std::ofstream(dir / name) << "at 1 shot a\n"; }
    fs::resize_file(dir / name, bytes);  // sparse: the disk does not fill
    return (dir / name).string();
  };
  // One byte over the cap, the smallest size that must be refused.
  const std::string overCap = sized("over-cap.txt", kMaxReplayScriptBytes + 1);
  struct Case {
    std::string path;
    const char* message;
  };
  // The message names what was found at the path, so a folder or device given by mistake is told
  // apart from a missing file.
  const Case refused[] = {
      {(dir / "folder").string(), "is a folder"},
      {"/dev/zero", "is a character device"},
      {(dir / "pipe").string(), "is a pipe"},
      {overCap, "larger than 64 MiB"},
      {(dir / "missing.txt").string(), "cannot read the input script (No such file or directory)"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.path);
    ReplayParse p = loadReplayScript(c.path);
    EXPECT_FALSE(p.script);
    // There is no line to point at, so the error starts with the path alone.
    EXPECT_EQ(p.error.rfind(c.path + ": ", 0), 0u) << p.error;
    EXPECT_NE(p.error.find(c.message), std::string::npos) << p.error;
  }

  // A script with trailing blank bytes beyond what a read fills at once still reads whole.
  { std::ofstream(dir / "long.txt") << std::string(100000, '\n') << "at 1 shot end\n"; }
  // The only command comes after 100000 newlines, so a loader that kept just the first part it
  // read would return an empty script and no error.
  ReplayParse whole = loadReplayScript((dir / "long.txt").string());
  ASSERT_TRUE(whole.script) << whole.error;
  ASSERT_EQ(whole.script->commands.size(), 1u);
  EXPECT_EQ(whole.script->commands[0].text, "end");
  fs::remove_all(dir);
}

TEST(ReplayScript, FormattedCommandsParseBack) {
  // Already in the form the formatter writes, with the fewest digits needed, so text can be
  // compared with text. Together they must also be a valid script: the touch is cancelled at 3.2
  // s, before the background line.
  const char* lines[] = {"at 0.5 down 12.5 -3",       "at 1 key back",
                         "at 1.25 shot a-b",          "at 2 expect log \"q\\\"uote\\\\\"",
                         "at 2 expect key K false",   "at 2 expect key F 0.25",
                         "at 2 expect scene Main",    "at 2.5 move 1 2",
                         "at 3 up 0.01 1000",         "at 3.0001 down 366.66666 0",
                         "at 3.2 cancel 1 2",         "at 3.5 background",
                         "at 3.5 foreground",         "at 4 expect key K absent"};
  std::string text;
  for (const char* l : lines) text += std::string(l) + "\n";
  ReplayParse p = parseReplayScript(text, "s");
  ASSERT_TRUE(p.script) << p.error;
  // The other direction from the exact test above: line to command to the same line.
  for (size_t i = 0; i < std::size(lines); ++i)
    EXPECT_EQ(formatReplayCommand(p.script->commands[i]), lines[i]);
}

// A recorded time must select the very frame it was recorded in: the first frame k with
// k * interval >= T - 1e-9 (see ReplayRunner).
TEST(ReplayScript, RecordedTimesSelectTheFrameTheyWereRecordedIn) {
  const double interval = 1.0 / 60.0;
  // Takes each of the first 200 frames, then every 37th up to about 333 s. The search below counts
  // up from 0 for each sample, so trying every frame would cost far more.
  for (uint64_t frame = 0; frame < 20000; frame += (frame < 200 ? 1 : 37)) {
    ReplayCommand c;
    c.kind = ReplayCommand::Kind::Shot;
    c.text = "x";
    // Computed as a product, as in the search below, so both sides round alike and only the
    // printed text can cause a difference.
    c.time = static_cast<double>(frame) * interval;
    ReplayParse p = parseReplayScript(formatReplayCommand(c), "s");
    ASSERT_TRUE(p.script) << p.error;
    double t = p.script->commands[0].time;
    // Finds the frame as the runner would. A time printed more than 1e-9 s too late would select
    // the next frame; one printed slightly early still gives the right one, as the frame before
    // lies a whole 1/60 s back.
    uint64_t selected = 0;
    while (static_cast<double>(selected) * interval < t - 1e-9) ++selected;
    ASSERT_EQ(selected, frame) << formatReplayCommand(c);
  }
}

TEST(ReplayRecorder, WritesAScriptThatParsesToTheSameInput) {
  std::string path =
      (std::filesystem::temp_directory_path() / ("bw-record-" + std::to_string(::getpid()) + ".txt"))
          .string();
  {
    ReplayRecorder recorder;
    // Each line of the header has to be written as a comment, or the file would not parse.
    ASSERT_TRUE(recorder.open(path, "recorded by a test\ndesign size 1024x768"));
    recorder.recordTouch(1.0 / 60.0, TouchPhase::Began, {100.25f, 200});
    recorder.recordTouch(2.0 / 60.0, TouchPhase::Moved, {110, 190.5f});
    // A script has no word for this key, and writing one would make the whole file fail to parse.
    recorder.recordKeyReleased(2.0 / 60.0, KeyCode::Other);  // not nameable: skipped
    recorder.recordTouch(3.0 / 60.0, TouchPhase::Cancelled, {120, 180});
    recorder.recordKeyReleased(1.0, KeyCode::Back);
    // No close(): every line is already flushed, as when the window is closed.
    ReplayParse p = loadReplayScript(path);
    ASSERT_TRUE(p.script) << p.error;
    const auto& c = p.script->commands;
    // Five calls were made, and the skipped key leaves four commands.
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].kind, K::Down);
    EXPECT_EQ(c[0].line, 3);  // after the two header comment lines
    EXPECT_EQ(c[0].point, (Vec2{100.25f, 200}));
    EXPECT_EQ(c[1].kind, K::Move);
    EXPECT_EQ(c[2].kind, K::Cancel);
    EXPECT_EQ(c[3].kind, K::Key);
    EXPECT_EQ(c[3].key, KeyCode::Back);
  }
  std::filesystem::remove(path);

  // Input beyond what a script can hold is clamped into the ranges, in order, never written as
  // "inf" or cut short.
  {
    ReplayRecorder recorder;
    ASSERT_TRUE(recorder.open(path, ""));
    // Both coordinates become 100000 and the time becomes 86400, the largest values the parser
    // accepts.
    recorder.recordTouch(1e42, TouchPhase::Began, {std::numeric_limits<float>::infinity(), 1e30f});
    // The later time is clamped to the same 86400, which is still in order because equal times are
    // allowed. -1e38 becomes -100000, and NaN, which has no nearest limit, becomes 0.
    recorder.recordTouch(1e43, TouchPhase::Ended, {-1e38f, std::numeric_limits<float>::quiet_NaN()});
    ReplayParse p = loadReplayScript(path);
    ASSERT_TRUE(p.script) << p.error;
    const auto& c = p.script->commands;
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].time, kMaxReplayTime);
    EXPECT_EQ(c[1].time, kMaxReplayTime);
    EXPECT_EQ(c[0].point, (Vec2{kMaxReplayCoordinate, kMaxReplayCoordinate}));
    EXPECT_EQ(c[1].point, (Vec2{-kMaxReplayCoordinate, 0}));
  }
  std::filesystem::remove(path);
  ReplayRecorder bad;
  // The folder does not exist, and open() reports that through its result instead of creating it.
  EXPECT_FALSE(bad.open("/nonexistent/dir/rec.txt", ""));
}

}  // namespace
}  // namespace engine
