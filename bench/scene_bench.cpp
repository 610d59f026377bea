// The game's frame cost per scene: plays input scripts headless, every frame drawn, and prints
// for each scene class its frame count, the median, 99th percentile and maximum frame time
// (update and draw), its first frame and its creation time, then the peak resident memory of
// the run. Not a test and not run by CI: run it by hand on a quiet machine.
//
//   scene_bench [--portable] REPLAY...
//
// --portable draws with the portable kernels (what a processor without AVX2 gets), as
// BW_CPU_KERNELS=portable does.
// Each script plays from a fresh install (an empty data folder of its own), one after the other
// in this process; the memory figure after each is the peak so far, so measure one script alone
// to read its own peak. Times are milliseconds of this thread's CPU time, so a busy machine
// does not inflate them (the game's window counts the wall clock).
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/app_delegate.h"
#include "bridge/host.h"
#include "game/game_state.h"
#include "engine/base/log.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/cpu/cpu_renderer.h"

namespace {

namespace fs = std::filesystem;

int usage() {
  std::fprintf(stderr, "usage: scene_bench [--portable] REPLAY...\n");
  return 2;
}

// One script from a fresh install; returns its exit status.
int play(const std::string& replay) {
  std::string pattern = (fs::temp_directory_path() / "scene-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "scene_bench: cannot make a data folder in %s\n", fs::temp_directory_path().c_str());
    return 1;
  }
  const engine::AppIdentity identity{"bengali-wedding", "Bengali Wedding", "BENGALI_WEDDING", true};
  engine::LaunchParse parsed = engine::parseLaunchOptions(
      {"--headless", "--replay", replay, "--data", pattern, "--mute", "--stats"}, identity);
  int status = parsed.exitStatus;
  if (parsed.action == engine::LaunchParse::Action::Run) {
    resetGameState();
    AppDelegate app;
    std::printf("== %s (%s kernels)\n", replay.c_str(), engine::cpu::CpuRenderer().kernelName());
    std::fflush(stdout);
    status = engine::headless::run(app, parsed.options);
    bridge::setHost(nullptr);
  } else {
    std::fprintf(stderr, "scene_bench: %s\n", parsed.message.c_str());
  }
  std::error_code ec;
  fs::remove_all(pattern, ec);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> replays;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--portable") == 0)
      engine::cpu::CpuRenderer::setDefaultKernels(engine::cpu::CpuRenderer::Kernels::Portable);
    else if (argv[i][0] == '-')
      return usage();
    else
      replays.emplace_back(argv[i]);
  }
  if (replays.empty()) return usage();
  int worst = 0;
  for (const std::string& replay : replays) {
    int status = play(replay);
    if (status != 0) std::fprintf(stderr, "scene_bench: %s ended with status %d\n", replay.c_str(), status);
    worst = std::max(worst, status);
  }
  return worst;
}
