#include "engine/replay/replay_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/replay/replay_recorder.h"

namespace engine {
namespace {

using K = ReplayCommand::Kind;

TEST(ReplayScript, ParsesEveryCommandWithCommentsAndBlankLines) {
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
      "at 2 expect key Volume 0.75\n";
  ReplayParse p = parseReplayScript(text, "s.txt");
  ASSERT_TRUE(p.script) << p.error;
  const auto& c = p.script->commands;
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[0].kind, K::Down);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].point, (Vec2{10, 20.5f}));
  EXPECT_EQ(c[1].kind, K::Move);
  EXPECT_DOUBLE_EQ(c[1].time, 0.25);
  EXPECT_EQ(c[1].point, (Vec2{-3, 4}));
  EXPECT_EQ(c[2].kind, K::Up);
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
  EXPECT_EQ(c[8].boolValue, std::optional<bool>(true));
  EXPECT_FALSE(c[9].boolValue);
  EXPECT_FLOAT_EQ(c[9].number, 0.75f);
  EXPECT_EQ(c[9].line, 12);
}

TEST(ReplayScript, EachErrorNamesTheFileLineAndReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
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
      {"at 1 expect", "needs scene, log, key or sound"},
      {"at 1 expect colour red", "unknown check 'colour'"},
      {"at 1 expect scene", "needs a class name"},
      {"at 1 expect log hello", "quoted text"},
      {"at 1 expect log \"open", "no closing quote"},
      {"at 1 expect log \"bad \\n escape\"", "escapes"},
      {"at 1 expect log \"a\" \"b\"", "unexpected 'b'"},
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
  const Case cases[] = {
      {"at 2 shot a\nat 1.5 shot b\n", 2, "before the previous command's 2"},
      {"at 0 down 1 1\nat 0.5 down 2 2\n", 2, "already down"},
      {"at 0 down 1 1\nat 0.1 up 1 1\nat 0.2 up 1 1\n", 3, "without a 'down'"},
  };
  for (const auto& c : cases) {
    ReplayParse p = parseReplayScript(c.text, "s.txt");
    EXPECT_FALSE(p.script);
    EXPECT_EQ(p.error.rfind("s.txt:" + std::to_string(c.line) + ": ", 0), 0u) << p.error;
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << p.error;
  }
}

TEST(ReplayScript, EqualTimesAndAnEmptyScriptAreFine) {
  EXPECT_TRUE(parseReplayScript("at 1 shot a\nat 1 shot b\n", "s").script);
  ReplayParse empty = parseReplayScript("# nothing\n\n", "s");
  ASSERT_TRUE(empty.script);
  EXPECT_TRUE(empty.script->commands.empty());
  EXPECT_NE(loadReplayScript("/nonexistent/script.txt").error.find("/nonexistent/script.txt"),
            std::string::npos);
}

TEST(ReplayScript, FormattedCommandsParseBack) {
  const char* lines[] = {"at 0.5000 down 12.5 -3",       "at 1.0000 key back",
                         "at 1.2500 shot a-b",           "at 2.0000 expect log \"q\\\"uote\\\\\"",
                         "at 2.0000 expect key K false", "at 2.0000 expect key F 0.25",
                         "at 2.0000 expect scene Main",  "at 2.5000 move 1 2",
                         "at 3.0000 up 0.01 1000"};
  std::string text;
  for (const char* l : lines) text += std::string(l) + "\n";
  ReplayParse p = parseReplayScript(text, "s");
  ASSERT_TRUE(p.script) << p.error;
  for (size_t i = 0; i < std::size(lines); ++i)
    EXPECT_EQ(formatReplayCommand(p.script->commands[i]), lines[i]);
}

// A recorded time must select the very frame it was recorded in: the first frame k with
// k * interval >= T - 1e-9 (see ReplayRunner).
TEST(ReplayScript, RecordedTimesSelectTheFrameTheyWereRecordedIn) {
  const double interval = 1.0 / 60.0;
  for (uint64_t frame = 0; frame < 20000; frame += (frame < 200 ? 1 : 37)) {
    ReplayCommand c;
    c.kind = ReplayCommand::Kind::Shot;
    c.text = "x";
    c.time = static_cast<double>(frame) * interval;
    ReplayParse p = parseReplayScript(formatReplayCommand(c), "s");
    ASSERT_TRUE(p.script) << p.error;
    double t = p.script->commands[0].time;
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
    ASSERT_TRUE(recorder.open(path, "recorded by a test\ndesign size 1024x768"));
    recorder.recordTouch(1.0 / 60.0, TouchPhase::Began, {100.25f, 200});
    recorder.recordTouch(2.0 / 60.0, TouchPhase::Moved, {110, 190.5f});
    recorder.recordKeyReleased(2.0 / 60.0, KeyCode::Other);  // not nameable: skipped
    recorder.recordTouch(3.0 / 60.0, TouchPhase::Cancelled, {120, 180});
    recorder.recordKeyReleased(1.0, KeyCode::Back);
    // No close(): every line is already flushed, as when the window is closed.
    ReplayParse p = loadReplayScript(path);
    ASSERT_TRUE(p.script) << p.error;
    const auto& c = p.script->commands;
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].kind, K::Down);
    EXPECT_EQ(c[0].line, 3);  // after the two header comment lines
    EXPECT_EQ(c[0].point, (Vec2{100.25f, 200}));
    EXPECT_EQ(c[1].kind, K::Move);
    EXPECT_EQ(c[2].kind, K::Up);
    EXPECT_EQ(c[3].kind, K::Key);
    EXPECT_EQ(c[3].key, KeyCode::Back);
  }
  std::filesystem::remove(path);
  ReplayRecorder bad;
  EXPECT_FALSE(bad.open("/nonexistent/dir/rec.txt", ""));
}

}  // namespace
}  // namespace engine
