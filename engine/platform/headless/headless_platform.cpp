#include "engine/platform/headless/headless_platform.h"

#include <cstdio>

#include "engine/audio/null/null_audio.h"
#include "engine/base/log.h"
#include "engine/platform/services.h"
#include "engine/render/cpu/cpu_renderer.h"
#include "engine/render/frame_skip_renderer.h"
#include "engine/replay/replay_runner.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_stats.h"

namespace engine::headless {

int run(Application& app, const LaunchOptions& options, std::unique_ptr<Renderer> inner) {
  ReplayRunner::Settings settings;
  settings.shotsDir = options.shotsDir;
  settings.dataDir = resolveDataFolder(options);
  settings.soak.events = options.soakEvents;
  settings.soak.seed = options.seed.value_or(1);
  settings.soak.recordFile = options.recordFile;
  // Replays and soaks draw one frame in twenty besides the shots, so that drawing meets every
  // state the script or the random input leaves in the tree without costing a draw per frame.
  // With --stats every frame is drawn, so that the frame times are what a player's frames cost.
  settings.drawEvery = options.stats || options.restCheck ? 1 : 20;
  // Made before the launch, so `expect log` sees the application's first lines too.
  auto runner = ReplayRunner::fromFile(options.replayFile, settings);
  if (!runner->loadError().empty()) {
    logError("%s", runner->loadError().c_str());
    return 2;
  }

  Director& director = *Director::getInstance();
  AssetPaths paths = makeAssetPaths(options);
  if (!inner) inner = std::make_unique<cpu::CpuRenderer>();
  auto renderer = std::make_unique<FrameSkipRenderer>(std::move(inner), &director.getFrame());
  settings.frameGate = renderer.get();
  // --rest-check: the frames are gated as the window gates them, and each frame found still is
  // drawn anyway and compared with the one it would not replace.
  renderer->setResting(options.restCheck);
  renderer->setRestChecking(options.restCheck);
  FrameSkipRenderer* gate = renderer.get();
  runner->setSettings(settings);
  installServices(director, options, paths, std::make_unique<NullAudioEngine>(paths), std::move(renderer));
  // Nothing waits in a headless run: its frames cost what this thread spends on them, which a
  // busy machine does not inflate.
  FrameStats stats(FrameStats::Clock::ThreadCpu);
  if (options.stats) director.setFrameStats(&stats);
  app.setLaunchOptions(options);
  if (!app.applicationDidFinishLaunching()) {
    logError("the application did not finish launching");
    director.setFrameStats(nullptr);
    shutDownServices(director);
    return 1;
  }

  ReplayResult result = runner->run(director);
  if (options.restCheck) {
    if (gate->restCheckFailures() > 0) {
      result.passed = false;
      if (result.message.empty())
        result.message = "rest check: " + std::to_string(gate->restCheckFailures()) + " of " +
                         std::to_string(gate->stillFrames()) + " frames found still draw differently";
    } else {
      log("rest check: %llu of %llu frames still, each as drawing it gives",
          static_cast<unsigned long long>(gate->stillFrames()),
          static_cast<unsigned long long>(result.frames));
    }
  }
  if (!result.passed)
    logError("%s", result.message.c_str());
  else
    log("%s: replay passed (%llu frames, %d shots)", options.replayFile.c_str(),
        static_cast<unsigned long long>(result.frames), result.shotsWritten);
  runner.reset();
  director.setFrameStats(nullptr);
  int status = result.exitStatus();
  if (options.stats) {
    std::fputs(stats.report().c_str(), stdout);
    // The figures are only true when every frame they count was drawn.
    size_t counted = 0;
    for (const FrameStats::SceneFigures& scene : stats.figures()) counted += scene.frames + scene.visits;
    if (result.framesDrawn != counted) {
      logError("--stats: %llu frames drawn, but the figures count %llu: the frame times are not every frame's",
               static_cast<unsigned long long>(result.framesDrawn), static_cast<unsigned long long>(counted));
      if (status == 0) status = 1;
    } else {
      std::printf("every frame drawn: %llu\n", static_cast<unsigned long long>(counted));
    }
  }
  shutDownServices(director);
  return status;
}

}  // namespace engine::headless
