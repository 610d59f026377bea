#include "engine/platform/run.h"

#include <cstdio>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/headless/headless_platform.h"
#if BW_WITH_WINDOW
#include "engine/platform/sdl/window_platform.h"
#endif
#if BW_WITH_GLES2
#include "engine/platform/egl/egl_context.h"
#include "engine/render/gles2/gles2_renderer.h"
#endif
#if BW_WITH_WEB
#include "engine/platform/web/web_platform.h"
#endif

namespace engine {
namespace {

// Headless with the renderer asked for: GLES2 on an EGL context without a window, or the CPU
// renderer (asked for, or as the fallback, with one line saying why).
int runHeadless(Application& app, const LaunchOptions& options) {
  if (options.renderer != RendererChoice::Gles2) return headless::run(app, options);
#if BW_WITH_GLES2
  std::string why;
  // The context outlives the renderer, which the run destroys with the director.
  std::unique_ptr<egl::HeadlessContext> context = egl::HeadlessContext::create(why);
  if (context) {
    auto renderer = std::make_unique<gles2::Gles2Renderer>();
    if (renderer->ok()) {
      log("renderer: GLES2 on EGL (%s; %s)", context->kind(), renderer->describe().c_str());
      return headless::run(app, options, std::move(renderer));
    }
    why = renderer->error();
  }
#else
  const std::string why = "this build has no GLES2 renderer (EGL and GLES2 were not found when it was configured)";
#endif
  log("renderer: no GLES2 (%s); drawing with the CPU renderer", why.c_str());
  return headless::run(app, options);
}

}  // namespace

int run(Application& app, const LaunchOptions& options) {
  app.setLaunchOptions(options);
  app.initGLContextAttrs();
#if BW_WITH_WEB
  // In a browser the page is the only backend; a script plays in it too.
  return web::runPage(app, options);
#endif
  if (options.headless) return runHeadless(app, options);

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
  return runHeadless(app, options);
}

int runMain(Application& app, int argc, const char* const* argv, const AppIdentity& identity) {
  LaunchParse parsed = parseLaunchOptions(argc, argv, identity);
  if (parsed.action == LaunchParse::Action::Exit) {
    std::FILE* out = parsed.exitStatus == 0 ? stdout : stderr;
    // The usage text already ends in a newline; the one-line reasons do not.
    std::fprintf(out, "%s%s", parsed.message.c_str(), parsed.message.ends_with('\n') ? "" : "\n");
    return parsed.exitStatus;
  }
  return run(app, parsed.options);
}

}  // namespace engine
