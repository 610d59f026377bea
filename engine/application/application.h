// The application: the four moments of a program's life that the game overrides, the way the
// platform calls them.
//
//   initGLContextAttrs()              before the window (or the headless frame) is made; the game
//                                     states the colour, depth and stencil bits it wants
//   applicationDidFinishLaunching()   once the window, renderer, store, audio and texture cache
//                                     are in place; the game sets its design size and runs its
//                                     first scene. Returning false ends the program (status 1).
//   applicationDidEnterBackground()   the window was minimised (SDL_WINDOWEVENT_MINIMIZED)
//   applicationWillEnterForeground()  the window was restored from being minimised
//
// The platform keeps calling the director's main loop while the window is minimised (it just
// does not present); a game that wants time to stop pauses the director in the background call
// and resumes it in the foreground call. Headless runs go to the background only when their
// script says so (`background`, `foreground`: see replay/replay_script.h).
#pragma once

#include "engine/application/launch_options.h"

namespace engine {

// What a GL context would be asked for. The CPU renderer always draws RGBA8 and needs none of
// it; the record is kept so a GPU renderer can honour it later.
struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
  int multisamplingCount = 0;
};

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The application being run (the most recently made one), or nullptr.
  static Application* getInstance();

  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}

  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  // The options the program was started with (set by run() before launching).
  const LaunchOptions& getLaunchOptions() const { return launchOptions_; }
  void setLaunchOptions(const LaunchOptions& options) { launchOptions_ = options; }

 private:
  LaunchOptions launchOptions_;
};

}  // namespace engine
