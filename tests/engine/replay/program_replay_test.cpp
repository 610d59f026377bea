// Runs the engine demonstration program (bengali-wedding-demo) the way the README does and checks
// its exit statuses, its messages and the demo's screenshots.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/assets/image_codec.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string output;  // stdout and stderr
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bw-program-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program with no display, its saved keys in the temporary folder.
  Outcome run(const std::string& args) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy '" +
                          std::string(BW_PROGRAM) + "' --data '" + (dir_ / "data").string() + "' " + args +
                          " 2>&1";
    Outcome out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.output.append(buf, n);
    int status = ::pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
  }

  std::string script(const std::string& name, const std::string& text) {
    fs::path path = dir_ / name;
    std::ofstream(path) << text;
    return path.string();
  }

  fs::path dir_;
};

const std::string kDemo = std::string(BW_SOURCE_DIR) + "/replays/demo.txt";

TEST_F(ProgramTest, TheDemoReplayPassesHeadlessAndItsStrokeRevealsTheHiddenPicture) {
  fs::path shots = dir_ / "shots";
  Outcome out = run("--headless --replay '" + kDemo + "' --shots '" + shots.string() + "' --seed 7");
  ASSERT_EQ(out.status, 0) << out.output;

  auto before = loadImageFile((shots / "demo-start.png").string());
  auto after = loadImageFile((shots / "demo-stroke.png").string());
  ASSERT_TRUE(before && after) << out.output;
  ASSERT_EQ(before->width, 1024);
  ASSERT_EQ(before->height, 768);
  ASSERT_TRUE(fs::exists(shots / "demo-burst.png"));

  auto differs = [&](int x, int designY) {
    int y = 768 - designY;
    const uint8_t* a = before->at(x, y);
    const uint8_t* b = after->at(x, y);
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
  };
  // On the stroke's path (design coordinates from replays/demo.txt) the cover is gone...
  for (auto [x, y] : {std::pair{697, 519}, {819, 420}, {636, 330}, {760, 250}})
    EXPECT_TRUE(differs(x, y)) << "at " << x << "," << y;
  // ...and between its passes, away from the brush, it is still there.
  for (auto [x, y] : {std::pair{600, 465}, {850, 375}, {700, 290}})
    EXPECT_FALSE(differs(x, y)) << "at " << x << "," << y;
}

TEST_F(ProgramTest, WithoutADisplayAReplayFallsBackToHeadless) {
  fs::path shots = dir_ / "shots";
  Outcome out = run("--replay '" + kDemo + "' --shots '" + shots.string() + "'");
  EXPECT_EQ(out.status, 0) << out.output;
  EXPECT_NE(out.output.find("cannot open a window"), std::string::npos) << out.output;
  EXPECT_TRUE(fs::exists(shots / "demo-stroke.png"));
}

TEST_F(ProgramTest, ExitStatusesAndMessages) {
  std::string failing = script("failing.txt", "at 0.1 expect scene DemoScene\nat 0.2 expect scene Nope\n");
  std::string broken = script("broken.txt", "at 0 down 1 1\nat 1 hover 2 2\n");
  struct Case {
    std::string args;
    int status;
    std::string message;
  };
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0644), 0);
  const Case cases[] = {
      {"--help", 0, "usage: bengali-wedding-demo"},
      {"--bogus", 2, "unknown option '--bogus'"},
      {"--size big", 2, "--size"},
      {"--headless", 2, "needs '--replay FILE'"},
      {"", 1, "cannot open a window"},  // no display and nothing to play headless
      {"--headless --replay '" + broken + "'", 2, "broken.txt:2: unknown command 'hover'"},
      {"--headless --replay '" + failing + "'", 1, "failing.txt:2: expected scene Nope, found DemoScene"},
      {"--headless --replay '" + (dir_ / "missing.txt").string() + "'", 2, "cannot read"},
      // Not scripts: a folder is no empty script, and /dev/zero or a pipe would be read for ever.
      {"--headless --replay '" + dir_.string() + "'", 2, "is a folder, not an input script"},
      {"--headless --replay /dev/zero", 2, "/dev/zero: is a character device, not an input script"},
      {"--headless --replay '" + (dir_ / "pipe").string() + "'", 2, "is a pipe, not an input script"},
      {"--portrait --landscape --headless --replay '" + kDemo + "'", 2,
       "options '--portrait' and '--landscape' cannot be used together"},
      {"--replay '" + kDemo + "' --soak 10", 2, "'--soak' needs '--headless'"},
      {"--headless --replay '" + kDemo + "' --soak 0", 2, "a positive number of events"},
  };
  for (const auto& c : cases) {
    Outcome out = run(c.args);
    EXPECT_EQ(out.status, c.status) << c.args << "\n" << out.output;
    EXPECT_NE(out.output.find(c.message), std::string::npos) << c.args << "\n" << out.output;
  }
}

// A soak repeats exactly by seed, and the input it played, written with --record, is a script
// that plays the same run again.
TEST_F(ProgramTest, ASoakRepeatsBySeedAndItsRecordReplaysIt) {
  auto soak = [&](const std::string& name, int seed) {
    const std::string record = (dir_ / name).string();
    Outcome out = run("--headless --replay '" + kDemo + "' --seed " + std::to_string(seed) + " --soak 120 --record '" +
                      record + "'");
    EXPECT_EQ(out.status, 0) << out.output;
    // The demo ends at its first back key, so a soak of it is short.
    EXPECT_NE(out.output.find(" of 120 events (the program ended)"), std::string::npos) << out.output;
    std::ifstream in(record);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string first = soak("a.txt", 5);
  EXPECT_EQ(soak("b.txt", 5), first);
  EXPECT_NE(soak("c.txt", 6), first);
  EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 20);

  Outcome again = run("--headless --seed 5 --replay '" + (dir_ / "a.txt").string() + "'");
  EXPECT_EQ(again.status, 0) << again.output;
}

}  // namespace
}  // namespace engine
