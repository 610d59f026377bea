// The game's frame cost and memory per scene: plays the game's input scripts headless, every
// frame drawn, and prints
//   - at every hand-over (the end of the frame in which the scene left behind was destroyed), the
//     scene now running, the texture cache's pictures and their bytes, the heap in use, the
//     process's resident memory and the script's peak so far;
//   - for each script, for each scene class its frame count, the median, 99th percentile and
//     maximum frame time (update and draw), its first frame and its creation time, then the
//     script's own peak resident memory.
// Not a test and not run by CI: run it by hand on a quiet machine.
//
//   scene_bench [--portable] [--renderer cpu|gles2] [--twice] [REPLAY...]
//
// With no REPLAY it plays every script in the source tree's replays/ folder that the game
// program plays, in name order, shell.txt and full-game.txt among them. It skips the scripts of
// another program (a "# program: NAME" line: the engine demo's demo.txt) and the folder
// replays/scenes/, whose scripts tests play from a scene's createScene, not from the start of the
// program. The host's callbacks (`host banner`, `host rewarded ...`) are the game program's own.
// --portable draws with the portable kernels (what a processor without AVX2 gets), as
// BW_CPU_KERNELS=portable does. --renderer gles2 draws with the GLES2 renderer on a headless EGL
// context (Mesa's llvmpipe here, told to rasterise on this thread, LP_NUM_THREADS=0, and each
// frame finished with glFinish, so that the frame times hold the drawing) and prints, after each
// script, every scene's batches and draw calls per frame (mean and most). --twice plays the whole list a second time in the same process
// and prints each round's peak resident memory, which a scene hand-over that lets go of
// everything the scene left behind keeps equal.
// Each script plays from a fresh install (an empty data folder of its own), one after the other
// in this process; the peak resident memory starts over at each script (after the memory the
// scripts before left free is handed back), so a script's peak is its own even after others (where the system
// cannot start it over, the bench says so and each figure is the peak so far). Times are milliseconds of this
// thread's CPU time, so a busy machine does not inflate them (the game's window counts the wall clock). The
// game's own log lines go to stderr.
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/host.h"
#include "bridge/replay_host_commands.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/memory.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/cpu/cpu_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_stats.h"
#include "game/game_state.h"
#include "shell/app_delegate.h"
#if BW_WITH_GLES2
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/platform/egl/egl_context.h"
#include "engine/render/gles2/gles2_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#endif

namespace {

namespace fs = std::filesystem;

constexpr double kMiB = 1024.0 * 1024.0;

int usage() {
  std::fprintf(stderr, "usage: scene_bench [--portable] [--renderer cpu|gles2] [--twice] [REPLAY...]\n");
  return 2;
}

bool useGles2 = false;

#if BW_WITH_GLES2
// The GLES2 renderer, counting each drawn frame's batches and draw calls for the running scene
// (the frame is the outermost target; render textures drawn during the frame count with it).
class CountingGles2 final : public engine::Renderer {
 public:
  struct Figures {
    uint64_t frames = 0, batches = 0, drawCalls = 0, mostBatches = 0, mostDrawCalls = 0;
  };

  void pushTarget(engine::Image* target) override {
    if (depth_++ == 0) start_ = gl_.stats();
    gl_.pushTarget(target);
  }
  void pushTarget(engine::Texture& texture) override {
    // A render texture drawn outside a frame (the fade's still of the scene left behind) counts
    // as a frame of its own, not with the frame before it.
    if (depth_++ == 0) start_ = gl_.stats();
    gl_.pushTarget(texture);
  }
  void popTarget() override {
    gl_.popTarget();
    if (--depth_ > 0) return;
    gl_.finish();
    const engine::Director* director = engine::Director::existingInstance();
    const engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    Figures& f = figures_[scene ? scene->className() : "no scene"];
    const uint64_t batches = gl_.stats().batches - start_.batches, calls = gl_.stats().drawCalls - start_.drawCalls;
    ++f.frames;
    f.batches += batches;
    f.drawCalls += calls;
    f.mostBatches = std::max(f.mostBatches, batches);
    f.mostDrawCalls = std::max(f.mostDrawCalls, calls);
  }
  engine::Image* currentTarget() override { return gl_.currentTarget(); }
  void clear(engine::Color4B c) override { gl_.clear(c); }
  void drawQuad(const engine::DrawQuad& q) override { gl_.drawQuad(q); }
  void fillRect(engine::Size s, const engine::AffineTransform& t, engine::Color4B c, engine::BlendFunc b) override {
    gl_.fillRect(s, t, c, b);
  }
  void flush() override { gl_.flush(); }
  bool drawsRenderTextures() const override { return true; }
  void readBack(engine::Image& target) override { gl_.readBack(target); }

  bool ok() const { return gl_.ok(); }
  const std::string& error() const { return gl_.error(); }
  // Figures of the whole run, printed when the renderer goes (with the director, at the end).
  ~CountingGles2() override {
    std::printf("%-24s %8s %10s %10s %10s %10s\n", "GLES2 scene", "frames", "batches", "most", "draws", "most");
    for (const auto& [scene, f] : figures_) {
      const double n = static_cast<double>(std::max<uint64_t>(f.frames, 1));
      std::printf("%-24s %8llu %10.1f %10llu %10.1f %10llu\n", scene.c_str(), static_cast<unsigned long long>(f.frames),
                  static_cast<double>(f.batches) / n, static_cast<unsigned long long>(f.mostBatches),
                  static_cast<double>(f.drawCalls) / n, static_cast<unsigned long long>(f.mostDrawCalls));
    }
  }

 private:
  engine::gles2::Gles2Renderer gl_;
  engine::gles2::Gles2Renderer::Stats start_;
  std::map<std::string, Figures> figures_;
  int depth_ = 0;
};
#endif

// The bytes malloc has handed out and not had back (0 where unknown).
size_t heapInUseBytes() {
#ifdef __GLIBC__
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#else
  return 0;
#endif
}

// The program a script is for: the name on its "# program: NAME" line, or the game's.
std::string programOf(const fs::path& replay) {
  std::ifstream in(replay);
  std::string line;
  const std::string tag = "# program:";
  while (std::getline(in, line)) {
    if (line.rfind(tag, 0) != 0) continue;
    std::string name = line.substr(tag.size());
    name.erase(0, name.find_first_not_of(' '));
    return name.substr(0, name.find(' '));
  }
  return "bengali-wedding";
}

// Every script of the replays folder the game program plays, in name order.
std::vector<std::string> gameReplays() {
  std::vector<std::string> replays;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(BW_REPLAYS_DIR, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
    const std::string program = programOf(entry.path());
    if (program != "bengali-wedding") {
      std::printf("skipped %s: a script of %s\n", entry.path().c_str(), program.c_str());
      continue;
    }
    replays.push_back(entry.path().string());
  }
  std::sort(replays.begin(), replays.end());
  return replays;
}

// One script from a fresh install; returns its exit status and sets `peak` to the peak resident
// memory since the last start-over.
int play(const std::string& replay, size_t& peak) {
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
    if (useGles2)
      std::printf("== %s (GLES2 on llvmpipe)\n", replay.c_str());
    else
      std::printf("== %s (%s kernels)\n", replay.c_str(), engine::cpu::CpuRenderer().kernelName());
    std::fflush(stdout);
    // The run makes its services on this director and destroys it at the end.
    engine::Director& director = *engine::Director::getInstance();
    director.setSceneReleasedObserver([&director](const std::string& running) {
      const engine::TextureCache& cache = director.getTextureCache();
      std::printf(
          "  hand-over to %-20s %4zu pictures %5.1f MiB in the cache, heap %5.1f MiB, resident %5.1f MiB"
          " (peak %5.1f)\n",
          (running + ":").c_str(), cache.textureCount(), static_cast<double>(cache.footprintBytes()) / kMiB,
          static_cast<double>(heapInUseBytes()) / kMiB, static_cast<double>(engine::residentBytes()) / kMiB,
          static_cast<double>(engine::peakResidentBytes()) / kMiB);
    });
    if (useGles2) {
#if BW_WITH_GLES2
      std::string why;
      auto context = engine::egl::HeadlessContext::create(why);
      auto renderer = context ? std::make_unique<CountingGles2>() : nullptr;
      if (!renderer || !renderer->ok()) {
        std::fprintf(stderr, "scene_bench: no GLES2: %s\n", renderer ? renderer->error().c_str() : why.c_str());
        return 1;
      }
      status = engine::headless::run(app, parsed.options, std::move(renderer));
#endif
    } else {
      status = engine::headless::run(app, parsed.options);
    }
    bridge::setHost(nullptr);
    // The figure the table's last line printed.
    peak = engine::peakResidentBytes();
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
  bool twice = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--portable") == 0)
      engine::cpu::CpuRenderer::setDefaultKernels(engine::cpu::CpuRenderer::Kernels::Portable);
    else if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
      const std::string name = argv[++i];
      if (name != "cpu" && name != "gles2") return usage();
      useGles2 = name == "gles2";
#if !BW_WITH_GLES2
      if (useGles2) {
        std::fprintf(stderr, "scene_bench: this build has no GLES2 renderer\n");
        return 2;
      }
#else
      if (useGles2) setenv("LP_NUM_THREADS", "0", 1);
#endif
    } else if (std::strcmp(argv[i], "--twice") == 0)
      twice = true;
    else if (argv[i][0] == '-')
      return usage();
    else
      replays.emplace_back(argv[i]);
  }
  if (replays.empty()) replays = gameReplays();
  if (replays.empty()) {
    std::fprintf(stderr, "scene_bench: no scripts in %s\n", BW_REPLAYS_DIR);
    return 1;
  }
  // The scripts' host callbacks, as the game program has them.
  bridge::installReplayHostCommands();
  int worst = 0;
  const int rounds = twice ? 2 : 1;
  std::vector<size_t> roundPeaks;
  for (int round = 1; round <= rounds; ++round) {
    size_t roundPeak = 0;
    for (const std::string& replay : replays) {
      // What the scripts before left free goes back first, so that the peak starts from this
      // process's own floor.
      engine::returnFreedMemory();
      if (!engine::resetPeakResidentBytes() && round == 1 && &replay == &replays.front())
        std::printf(
            "(the peak resident memory cannot start over here: each figure is the process's so far)\n");
      size_t peak = 0;
      int status = play(replay, peak);
      if (status != 0) std::fprintf(stderr, "scene_bench: %s ended with status %d\n", replay.c_str(), status);
      worst = std::max(worst, status);
      roundPeak = std::max(roundPeak, peak);
    }
    roundPeaks.push_back(roundPeak);
  }
  if (twice) {
    for (size_t round = 0; round < roundPeaks.size(); ++round)
      std::printf("round %zu: peak resident memory %.1f MiB\n", round + 1,
                  static_cast<double>(roundPeaks[round]) / kMiB);
  }
  return worst;
}
