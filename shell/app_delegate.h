// The game's application: the four moments the platform calls.
//
//   initGLContextAttrs              8/8/8/8 colour bits, 24 depth, 8 stencil, no multisampling
//   applicationDidFinishLaunching   design space from the window's shape (1024 x 768 when wider
//                                   than tall, else 768 x 1024; exact fit), the start values of
//                                   the advertising keys, the host, an interstitial request,
//                                   the looping music "new.mp3" and the first scene
//   applicationDidEnterBackground   main loop, music and effects paused; both volumes at the
//                                   smallest positive normal float (1.17549435e-38, not 0)
//   applicationWillEnterForeground  resumed; both volumes back to 1.0 only when Music is 1
//
// The destructor (process end) shuts the audio engine down.
//
// The host: one installed before launch (a device's JNI_OnLoad, a test) is kept; otherwise
// --no-ads gives NoAdsHost (every call a no-op), --headless or --replay a RecordingHost that logs
// its calls ("host: <method>", for a script's `expect log`), and the window the DesktopHost.
//
// Background and foreground: the window platform calls them when the window is minimised and
// restored (losing the focus alone does not count); headless runs stay in the foreground.
#pragma once

#include <memory>

#include "engine/application/application.h"
#include "shell/first_scene.h"

class AppDelegate : public engine::Application {
 public:
  using SceneFactory = std::unique_ptr<engine::Scene> (*)();
  // The first scene comes from `firstScene`: the splash by default (the default argument is
  // what links makeFirstScene in); tests pass their own.
  explicit AppDelegate(SceneFactory firstScene = &makeFirstScene);
  ~AppDelegate() override;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // The volume of both channels in the background.
  static constexpr float kBackgroundVolume = 1.17549435e-38f;

 private:
  SceneFactory firstScene_;
};
