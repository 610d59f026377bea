#include "engine/platform/sdl/window_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/sdl/sdl_audio.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/platform/sdl/sdl_present.h"
#include "engine/platform/services.h"
#include "engine/render/cpu/cpu_renderer.h"
#include "engine/render/frame_skip_renderer.h"
#include "engine/replay/replay_recorder.h"
#include "engine/replay/replay_runner.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_stats.h"

namespace engine::sdl {
namespace {

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Everything the loop owns; torn down in reverse order.
class WindowSession {
 public:
  WindowSession(Application& app, const LaunchOptions& options) : app_(app), options_(options) {}
  ~WindowSession() {
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
  }

  // Makes the window; on failure says why.
  bool open(std::string& why) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      why = std::string("SDL could not start its video: ") + SDL_GetError();
      return false;
    }
    sdlStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.app.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.frameWidth(), options_.frameHeight(), flags);
    if (!window_) {
      why = std::string("SDL could not make a window: ") + SDL_GetError();
      return false;
    }
    if (!SDL_GetWindowSurface(window_)) {
      why = std::string("SDL gave the window no surface: ") + SDL_GetError();
      return false;
    }
    return true;
  }

  int run() {
    Director& director = *Director::getInstance();
    AssetPaths paths = makeAssetPaths(options_);
    std::unique_ptr<AudioEngine> audio;
    if (!options_.mute) audio = std::make_unique<SdlAudioEngine>(paths);
    auto renderer =
        std::make_unique<FrameSkipRenderer>(std::make_unique<cpu::CpuRenderer>(), &director.getFrame());
    gate_ = renderer.get();
    installServices(director, options_, paths, std::move(audio), std::move(renderer));
    syncFrameSize(director);
    // Always measured: the F3 readout shows it, --stats prints it at the end.
    director.setFrameStats(&stats_);

    if (!options_.replayFile.empty()) {
      ReplayRunner::Settings settings;
      settings.shotsDir = options_.shotsDir;
      settings.dataDir = resolveDataFolder(options_);
      replay_ = ReplayRunner::fromFile(options_.replayFile, settings);
      if (!replay_->loadError().empty()) {
        logError("%s", replay_->loadError().c_str());
        shutDownServices(director);
        return 2;
      }
    }

    app_.setLaunchOptions(options_);
    if (!app_.applicationDidFinishLaunching()) {
      logError("the application did not finish launching");
      shutDownServices(director);
      return 1;
    }
    if (!options_.recordFile.empty()) {
      Size design = director.getWinSize();
      std::string header = "input recorded by " + options_.app.name + "; design size " +
                           std::to_string(static_cast<int>(design.width)) + "x" +
                           std::to_string(static_cast<int>(design.height));
      if (!recorder_.open(options_.recordFile, header)) {
        shutDownServices(director);
        return 1;
      }
    }
    startFrame_ = director.getTotalFrames();

    loop(director);
    director.setFrameStats(nullptr);
    if (options_.stats) std::fputs(stats_.report().c_str(), stdout);

    int status = 0;
    if (replay_) {
      replayFinished(director, /*stopped=*/true);
      status = replay_->result().exitStatus();
      replay_.reset();
    }
    recorder_.close();
    shutDownServices(director);
    return status;
  }

 private:
  void loop(Director& director) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double interval = director.getAnimationInterval();
    double lag = interval;  // the first frame runs at once
    std::vector<InputEvent> input;

    while (!quit_ && !director.hasEnded()) {
      stats_.beginStep();  // after the wait, before this step's input
      SDL_Event event;
      while (SDL_PollEvent(&event)) handleEvent(event, director, input);
      if (quit_) break;

      Uint64 now = SDL_GetPerformanceCounter();
      lag += static_cast<double>(now - last) / static_cast<double>(frequency);
      last = now;
      interval = director.getAnimationInterval();
      if (lag + 1e-9 < interval) {
        // Early: wait for the next step, waking up at once for input.
        int ms = static_cast<int>((interval - lag) * 1000.0);
        if (ms >= 1) SDL_WaitEventTimeout(nullptr, ms);
        continue;
      }
      lag = std::min(lag, interval * kMaxStepsPerFrame);
      int steps = std::min(kMaxStepsPerFrame, static_cast<int>((lag + 1e-9) / interval));
      for (int i = 0; i < steps && !director.hasEnded(); ++i) {
        gate_->setSkipping(i + 1 < steps);
        step(director, interval);
        lag -= interval;
      }
      gate_->setSkipping(false);
      if (!minimised_) present(director);
    }
  }

  void step(Director& director, double interval) {
    bool replaying = replay_ && !replay_->done();
    if (replaying) replay_->beforeFrame(director);
    director.mainLoop(interval);
    if (replaying && !replay_->done()) replay_->afterFrame(director);
    if (replaying && replay_->done()) replayFinished(director, /*stopped=*/false);
  }

  void replayFinished(Director&, bool stopped) {
    if (reported_) return;
    if (stopped) replay_->stop();
    reported_ = true;
    const ReplayResult& r = replay_->result();
    if (!r.passed)
      logError("%s", r.message.c_str());
    else if (!stopped)
      log("%s: replay passed; the window stays open", options_.replayFile.c_str());
  }

  double frameTime(const Director& director) const {
    return static_cast<double>(director.getTotalFrames() - startFrame_) * director.getAnimationInterval();
  }

  void dispatch(Director& director, std::vector<InputEvent>& input) {
    for (const InputEvent& e : input) {
      if (recorder_.isOpen()) {
        if (e.kind == InputEvent::Kind::Touch)
          recorder_.recordTouch(frameTime(director), e.phase, director.convertToGL(e.viewLocation));
        else if (e.kind == InputEvent::Kind::KeyReleased)
          recorder_.recordKeyReleased(frameTime(director), e.key);
      }
      director.getEventDispatcher().dispatch(e);
    }
    input.clear();
  }

  void handleEvent(const SDL_Event& event, Director& director, std::vector<InputEvent>& input) {
    if (isFrameTimeToggle(event)) director.setFrameTimeShown(!director.isFrameTimeShown());
    finger_.translate(event, input);
    dispatch(director, input);
    if (event.type == SDL_QUIT) {
      quit_ = true;
    } else if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          syncFrameSize(director);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimised_) {
            minimised_ = true;
            app_.applicationDidEnterBackground();
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          if (minimised_) {
            minimised_ = false;
            app_.applicationWillEnterForeground();
          }
          break;
        default:
          break;
      }
    }
  }

  void syncFrameSize(Director& director) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (w > 0 && h > 0) director.setFrameSize({static_cast<float>(w), static_cast<float>(h)});
  }

  void present(Director& director) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    copyFrameToSurface(director.getFrame(), surface);
    SDL_UpdateWindowSurface(window_);
  }

  Application& app_;
  const LaunchOptions& options_;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  FrameSkipRenderer* gate_ = nullptr;
  FrameStats stats_;
  MouseFinger finger_;
  ReplayRecorder recorder_;
  std::unique_ptr<ReplayRunner> replay_;
  bool reported_ = false;
  uint64_t startFrame_ = 0;
  bool quit_ = false;
  bool minimised_ = false;
};

}  // namespace

std::string displayProblem() {
  if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) {
    std::string name = driver;
    if (name == "dummy" || name == "offscreen") return "there is no display (SDL_VIDEODRIVER=" + name + ")";
    return "";
  }
  if (envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")) return "";
  return "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

WindowRun runWindow(Application& app, const LaunchOptions& options) {
  WindowRun result;
  result.whyNotOpened = displayProblem();
  if (!result.whyNotOpened.empty()) return result;
  WindowSession session(app, options);
  if (!session.open(result.whyNotOpened)) return result;
  result.opened = true;
  result.exitStatus = session.run();
  return result;
}

}  // namespace engine::sdl
