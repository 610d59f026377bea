#include "engine/platform/run.h"

#include <cstdio>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/headless/headless_platform.h"
#if BW_WITH_WINDOW
#include "engine/platform/sdl/window_platform.h"
#endif
#if BW_WITH_WEB
#include "engine/platform/web/web_platform.h"
#endif

namespace engine {

int run(Application& app, const LaunchOptions& options) {
  app.setLaunchOptions(options);
  app.initGLContextAttrs();
#if BW_WITH_WEB
  // In a browser the page is the only backend; a script plays in it too.
  return web::runPage(app, options);
#endif
  if (options.headless) return headless::run(app, options);

#if BW_WITH_WINDOW
  sdl::WindowRun window = sdl::runWindow(app, options);
  if (window.opened) return window.exitStatus;
  std::string why = window.whyNotOpened;
#else
  std::string why = "this build has no window backend (configured with BW_WINDOW=OFF)";
#endif

  if (options.replayFile.empty()) {
    logError(
        "%s: cannot open a window: %s. To play without one, give an input script: --headless --replay FILE",
        options.app.name.c_str(), why.c_str());
    return 1;
  }
  log("%s: cannot open a window: %s; playing %s headless", options.app.name.c_str(), why.c_str(),
      options.replayFile.c_str());
  return headless::run(app, options);
}

int runMain(Application& app, int argc, const char* const* argv, const AppIdentity& identity) {
  LaunchParse parsed = parseLaunchOptions(argc, argv, identity);
  if (parsed.action == LaunchParse::Action::Exit) {
    std::FILE* out = parsed.exitStatus == 0 ? stdout : stderr;
    std::fprintf(out, "%s%s", parsed.message.c_str(), parsed.message.ends_with('\n') ? "" : "\n");
    return parsed.exitStatus;
  }
  return run(app, parsed.options);
}

}  // namespace engine
