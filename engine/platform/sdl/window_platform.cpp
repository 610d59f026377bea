#include "engine/platform/sdl/window_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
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
#if BW_WITH_GLES2
#include "engine/render/gles2/gles2_renderer.h"
#endif

namespace engine::sdl {
namespace {

// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Everything the loop owns; torn down in reverse order.
class WindowSession {
 public:
  WindowSession(Application& app, const LaunchOptions& options) : app_(app), options_(options) {}
  ~WindowSession() {
    if (Director* director = Director::existingInstance()) director->setWakeUp(nullptr);
    if (glContext_) SDL_GL_DeleteContext(glContext_);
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
    wakeEvent_ = SDL_RegisterEvents(1);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options_.renderer == RendererChoice::Gles2) {
      std::string whyNot;
      if (openGles2(flags, whyNot)) return true;
      log("window: no GLES2 (%s); drawing with the CPU renderer", whyNot.c_str());
    }
    window_ = SDL_CreateWindow(options_.app.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.frameWidth(), options_.frameHeight(), flags);
    if (!window_) {
      why = std::string("SDL could not make a window: ") + SDL_GetError();
      return false;
    }
    return screen_.open(window_, why);
  }

  int run() {
    Director& director = *Director::getInstance();
    AssetPaths paths = makeAssetPaths(options_);
    std::unique_ptr<AudioEngine> audio;
    if (!options_.mute) audio = std::make_unique<SdlAudioEngine>(paths);
    std::unique_ptr<Renderer> inner = std::move(gles2_);
    if (!inner) inner = std::make_unique<cpu::CpuRenderer>();
    auto renderer = std::make_unique<FrameSkipRenderer>(std::move(inner), &director.getFrame());
    gate_ = renderer.get();
    gate_->setResting(!options_.restless);
    installServices(director, options_, paths, std::move(audio), std::move(renderer));
    if (wakeEvent_ != static_cast<Uint32>(-1)) {
      director.setWakeUp([type = wakeEvent_] {
        SDL_Event wake{};
        wake.type = type;
        SDL_PushEvent(&wake);
      });
    }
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
  // A window with an OpenGL ES 2.0 context and the GLES2 renderer drawing into its back buffer.
  // False (and nothing left open) when SDL, the driver or the shaders refuse.
  bool openGles2(Uint32 flags, std::string& why) {
#if BW_WITH_GLES2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(options_.app.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.frameWidth(), options_.frameHeight(), flags | SDL_WINDOW_OPENGL);
    if (!window_) {
      why = std::string("SDL could not make a GL window: ") + SDL_GetError();
      return false;
    }
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
      why = std::string("SDL could not make a GLES2 context: ") + SDL_GetError();
    } else {
      // Swaps wait for the display where the driver grants it, which then paces the loop.
      if (SDL_GL_SetSwapInterval(1) != 0) log("window: no vertical sync for GLES2 swaps (%s)", SDL_GetError());
      auto renderer = std::make_unique<gles2::Gles2Renderer>(gles2::Gles2Renderer::Options{.frameOnScreen = true});
      if (renderer->ok()) {
        log("renderer: GLES2 in the window (%s)", renderer->describe().c_str());
        gl_ = renderer.get();
        gles2_ = std::move(renderer);
        return true;
      }
      why = renderer->error();
      renderer.reset();
      SDL_GL_DeleteContext(glContext_);
      glContext_ = nullptr;
    }
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
#else
    (void)flags;
    why = "this build has no GLES2 renderer (EGL and GLES2 were not found when it was configured)";
    return false;
#endif
  }

  // Android takes the GL context from an app in the background: what was drawn into render
  // textures is read back before it goes, and a context found gone on the way back is made again
  // (every picture is uploaded again from its source on its next use).
  void enteringBackground() {
#if BW_WITH_GLES2
    if (gl_) gl_->saveForContextLoss();
#endif
  }
  void backInForeground() {
#if BW_WITH_GLES2
    if (!gl_ || SDL_GL_MakeCurrent(window_, glContext_) == 0) return;
    gl_->contextLost();
    SDL_GL_DeleteContext(glContext_);
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_ || !gl_->contextRestored()) logError("the GLES2 context could not be made again: %s", SDL_GetError());
#endif
  }

  void loop(Director& director) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    last_ = SDL_GetPerformanceCounter();
    double interval = director.getAnimationInterval();
    lag_ = interval;  // the first frame runs at once
    std::vector<InputEvent> input;

    while (!quit_ && !director.hasEnded()) {
      stats_.beginStep();  // after the wait, before this step's input
      SDL_Event event;
      while (SDL_PollEvent(&event)) handleEvent(event, director, input);
      if (quit_) break;

      Uint64 now = SDL_GetPerformanceCounter();
      lag_ += static_cast<double>(now - last_) / static_cast<double>(frequency);
      last_ = now;
      interval = director.getAnimationInterval();
      if (lag_ + 1e-9 < interval) {
        // Early: wait for the next step, waking up at once for input.
        int ms = static_cast<int>((interval - lag_) * 1000.0);
        if (ms >= 1) SDL_WaitEventTimeout(nullptr, ms);
        continue;
      }
      lag_ = std::min(lag_, interval * kMaxStepsPerFrame);
      int steps = std::min(kMaxStepsPerFrame, static_cast<int>((lag_ + 1e-9) / interval));
      for (int i = 0; i < steps && !director.hasEnded(); ++i) {
        gate_->setSkipping(i + 1 < steps);
        step(director, interval);
        lag_ -= interval;
      }
      gate_->setSkipping(false);
      // A swap leaves the back buffer undefined: only a frame drawn into it since is swapped in
      // (an exposed GL window draws its next frame anew, see handleEvent). The CPU frame stays
      // whole in memory and is shown again as it is.
      if (!minimised_ && (gate_->frameChanges() != presentedChanges_ || (exposed_ && !glContext_)))
        present(director);
      if (gate_->isResting()) rest(director, interval);
    }
  }

  // While nothing on screen can change by itself, sleeps until an event (input, the window, a
  // task posted from another thread) or until the next timer is due. The frames a timer waits
  // through run when the sleep ends, before any input is dispatched, without drawing: they only
  // count the timers down. With nothing waiting at all, the clock stops meanwhile.
  void rest(Director& director, double interval) {
    if (replay_ && !replay_->done()) return;  // the script's commands are due on frames
    const double until = director.secondsUntilWork();
    if (until < 2 * interval) return;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    if (std::isinf(until)) {
      SDL_WaitEvent(nullptr);
      last_ = SDL_GetPerformanceCounter();
      lag_ = interval;  // what woke it up is handled at once
      return;
    }
    // Wakes for the frame before the timer's, which then runs as usual.
    const double sleep = until - interval - lag_;
    if (sleep >= 0.001) SDL_WaitEventTimeout(nullptr, static_cast<int>(sleep * 1000.0));
    const Uint64 now = SDL_GetPerformanceCounter();
    lag_ += static_cast<double>(now - start) / static_cast<double>(frequency);
    last_ = now;
    const int waited =
        std::min(static_cast<int>((lag_ + 1e-9) / interval), static_cast<int>(until / interval) - 1);
    gate_->setSkipping(true);
    for (int i = 0; i < waited && director.secondsUntilWork() >= 2 * interval && !director.hasEnded(); ++i) {
      stats_.beginStep();
      step(director, interval);
      lag_ -= interval;
    }
    gate_->setSkipping(false);
  }

  // `replaying` is read once at the start, so a replay that finishes during this step skips
  // afterFrame but is still reported. Later steps run without it.
  void step(Director& director, double interval) {
    bool replaying = replay_ && !replay_->done();
    if (replaying) replay_->beforeFrame(director);
    director.mainLoop(interval);
    if (replaying && !replay_->done()) replay_->afterFrame(director);
    if (replaying && replay_->done()) replayFinished(director, /*stopped=*/false);
  }

  // Reached from both step() and run(); reported_ makes only the first call count. A failure is
  // logged in either case, a pass only when the script reached its own end.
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

  // Simulated, not real, time: 90 frames after the start at 1/60 s give 1.5 s, however long they
  // took.
  double frameTime(const Director& director) const {
    return static_cast<double>(director.getTotalFrames() - startFrame_) * director.getAnimationInterval();
  }

  void dispatch(Director& director, std::vector<InputEvent>& input) {
    for (const InputEvent& e : input) {
      // Recorded before dispatching, so the time and the converted point do not depend on what the
      // handlers change. Other kinds of event are dispatched but not recorded.
      if (recorder_.isOpen()) {
        if (e.kind == InputEvent::Kind::Touch)
          recorder_.recordTouch(frameTime(director), e.phase, director.convertToGL(e.viewLocation));
        else if (e.kind == InputEvent::Kind::KeyReleased)
          recorder_.recordKeyReleased(frameTime(director), e.key);
      }
      director.getEventDispatcher().dispatch(e);
    }
    // The vector is reused for the next SDL event, which would otherwise deliver these again.
    input.clear();
  }

  void handleEvent(const SDL_Event& event, Director& director, std::vector<InputEvent>& input) {
    if (isFrameTimeToggle(event)) director.setFrameTimeShown(!director.isFrameTimeShown());
    finger_.translate(event, input);
    dispatch(director, input);
    if (event.type == SDL_QUIT) {
      quit_ = true;
    } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
      enteringBackground();
    } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
      backInForeground();
    } else if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          syncFrameSize(director);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          exposed_ = true;  // shown again as it is: nothing changed, the window lost its pixels
          if (glContext_) gate_->forgetLastFrame();  // the back buffer holds nothing to show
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
    if (glContext_)
      SDL_GL_GetDrawableSize(window_, &w, &h);
    else
      SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (w > 0 && h > 0) director.setFrameSize({static_cast<float>(w), static_cast<float>(h)});
  }

  void present(Director& director) {
    if (glContext_)  // the frame is in the back buffer already
      SDL_GL_SwapWindow(window_);
    else
      screen_.present(director.getFrame());
    presentedChanges_ = gate_->frameChanges();
    exposed_ = false;
  }

  Application& app_;
  const LaunchOptions& options_;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  Screen screen_;  // the CPU renderer's frame goes here; unused with a GL context
  Uint32 wakeEvent_ = static_cast<Uint32>(-1);
  SDL_GLContext glContext_ = nullptr;
  std::unique_ptr<Renderer> gles2_;  // made with the window, handed to the director
#if BW_WITH_GLES2
  gles2::Gles2Renderer* gl_ = nullptr;
#endif
  FrameSkipRenderer* gate_ = nullptr;
  uint64_t presentedChanges_ = 0;
  bool exposed_ = false;
  Uint64 last_ = 0;
  double lag_ = 0.0;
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
  // A named driver settles the question alone: any name but these two passes even with no display
  // variable set, and open() then reports whether it works.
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
  // Set before run(), so a failed launch or replay script shows up in exitStatus, not in
  // whyNotOpened.
  result.opened = true;
  result.exitStatus = session.run();
  return result;
}

}  // namespace engine::sdl
