// The game program as a user runs it: headless with a script, it launches the application shell
// (advertising keys reset, an interstitial asked of the recording host) and passes its checks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

struct Outcome {
  // -1 lies outside the 0 to 255 of a real exit code, so it marks a run whose pipe did not open or
  // that a signal ended.
  int status = -1;
  std::string output;
};

class GameProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("bw-game-program-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  Outcome runScript(const std::string& text, const std::string& extra = "") {
    const fs::path script = dir_ / "script.txt";
    // The unnamed stream closes at the end of this statement, so the script is written out before
    // the program reads it.
    std::ofstream(script) << text;
    // `extra` stays unquoted so that it can carry several options, and 2>&1 puts the error stream
    // into the text the tests search.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '" +
                                std::string(BW_GAME_PROGRAM) + "' --headless --data '" +
                                (dir_ / "data").string() + "' --replay '" + script.string() + "' " + extra +
                                " 2>&1";
    Outcome out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.output.append(buf, n);
    // pclose closes the pipe before it waits, so the output is read to its end first; otherwise a
    // program still writing would hit a broken pipe.
    const int status = ::pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
  }

  fs::path dir_;
};

TEST_F(GameProgram, LaunchesTheShellHeadless) {
  const std::string script =
      "at 0 expect log \"host: loadInterstitialAd\"\n"
      "at 0 expect key AdScaleRatio 1\n"
      "at 0 expect key isAdLoaded false\n";
  const Outcome out = runScript(script);
  EXPECT_EQ(out.status, 0) << out.output;
  // Without the advertising hooks the host is asked for nothing.
  const Outcome noAds = runScript("at 0 expect log \"host: loadInterstitialAd\"\n", "--no-ads");
  EXPECT_EQ(noAds.status, 1) << noAds.output;
}

TEST_F(GameProgram, StatsPrintTheScenesPlayedAtTheEnd) {
  const Outcome out = runScript("at 0.5 expect scene SplashScreen\n", "--stats");
  ASSERT_EQ(out.status, 0) << out.output;
  // The later searches start at this header, so a scene name logged before the table does not
  // count as a row.
  const size_t table = out.output.find("frames  median ms  p99 ms  max ms");
  ASSERT_NE(table, std::string::npos) << out.output;
  for (const char* line : {"\nSplashScreen ", "\npeak resident memory: "})
    EXPECT_NE(out.output.find(line, table), std::string::npos) << line << " missing from\n" << out.output;
  // The figures are every frame's: as many drawn as the run played.
  const size_t played = out.output.find("replay passed (");
  ASSERT_NE(played, std::string::npos) << out.output;
  // 15 is the length of "replay passed (", so "replay passed (30 frames" gives "30"; the newline
  // in the search below keeps 30 from matching 300.
  const std::string frames = out.output.substr(played + 15, out.output.find(' ', played + 15) - played - 15);
  EXPECT_NE(out.output.find("every frame drawn: " + frames + "\n"), std::string::npos) << out.output;
  EXPECT_EQ(runScript("at 0.1 expect scene SplashScreen\n").output.find("median ms"), std::string::npos)
      << "no table without --stats";
}

}  // namespace
