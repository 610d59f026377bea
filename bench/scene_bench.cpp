// The game's frame cost per scene: plays input scripts headless, every frame drawn, and prints
// for each scene class its frame count, the median, 99th percentile and maximum frame time
// (update and draw), its first frame and its creation time, then the peak resident memory of
// the run. Not a test and not run by CI: run it by hand on a quiet machine.
//
//   scene_bench [--portable] [--renderer cpu|gles2] REPLAY...
//
// --portable draws with the portable kernels (what a processor without AVX2 gets), as
// BW_CPU_KERNELS=portable does. --renderer gles2 draws with the GLES2 renderer on a headless EGL
// context (Mesa's llvmpipe here, told to rasterise on this thread, LP_NUM_THREADS=0, and each
// frame finished with glFinish, so that the frame times hold the drawing) and prints, after each
// script, every scene's batches and draw calls per frame (mean and most).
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

int usage() {
  std::fprintf(stderr, "usage: scene_bench [--portable] [--renderer cpu|gles2] REPLAY...\n");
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
    ++depth_;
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
    if (useGles2) {
#if BW_WITH_GLES2
      std::string why;
      auto context = engine::egl::HeadlessContext::create(why);
      auto renderer = context ? std::make_unique<CountingGles2>() : nullptr;
      if (!renderer || !renderer->ok()) {
        std::fprintf(stderr, "scene_bench: no GLES2: %s\n", renderer ? renderer->error().c_str() : why.c_str());
        return 1;
      }
      std::printf("== %s (GLES2 on llvmpipe)\n", replay.c_str());
      std::fflush(stdout);
      status = engine::headless::run(app, parsed.options, std::move(renderer));
#endif
    } else {
      std::printf("== %s (%s kernels)\n", replay.c_str(), engine::cpu::CpuRenderer().kernelName());
      std::fflush(stdout);
      status = engine::headless::run(app, parsed.options);
    }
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
    if (std::strcmp(argv[i], "--portable") == 0) {
      engine::cpu::CpuRenderer::setDefaultKernels(engine::cpu::CpuRenderer::Kernels::Portable);
    } else if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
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
    } else if (argv[i][0] == '-') {
      return usage();
    } else {
      replays.emplace_back(argv[i]);
    }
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
