/*
 * Sets up an OpenGL ES 2 context with no window and makes it current on the calling thread. create
 * picks a display, preferring Mesa's surfaceless platform over the default one, then a
 * configuration, and leaves the rest to makeContext. Handles are stored in the object as soon as
 * they exist, so destroyContext can clean up after a failure at a later step. recreate reuses the
 * display and configuration and replaces only the context and its surface.
 */
#include "engine/platform/egl/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace engine::egl {
namespace {

bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t n = std::strlen(name);
  // Only whole names count, since one extension name can be the start of another: a hit must begin
  // the list or follow a space, and end at a space or the end of the list.
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// eglGetError reports on the latest EGL call and resets the code, so this must run before any
// other EGL call on the thread.
std::string eglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::create(std::string& why) {
  std::unique_ptr<HeadlessContext> c(new HeadlessContext);
  // Without a display this asks for client extensions. An EGL that lacks them returns null, which
  // hasExtension reads as "not there", so the default display is used.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  EGLDisplay display = EGL_NO_DISPLAY;
  if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") &&
      hasExtension(clientExtensions, "EGL_EXT_platform_base")) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY && !eglInitialize(display, nullptr, nullptr)) display = EGL_NO_DISPLAY;
    c->surfaceless_ = display != EGL_NO_DISPLAY;
  }
  if (display == EGL_NO_DISPLAY) {
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY) {
      why = "EGL has no display";
      return nullptr;
    }
    if (!eglInitialize(display, nullptr, nullptr)) {
      why = eglError("eglInitialize");
      return nullptr;
    }
  }
  c->display_ = display;
  // The surfaceless platform does not imply that a context can be current without a surface. If
  // the display lacks that extension, a pbuffer is used on the same display.
  if (c->surfaceless_ && !hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context"))
    c->surfaceless_ = false;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    why = eglError("eglBindAPI(EGL_OPENGL_ES_API)");
    return nullptr;
  }
  // A surface type of 0 asks for nothing. Leaving the attribute out would not do the same, because
  // EGL's default asks for window support.
  const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                               EGL_SURFACE_TYPE, c->surfaceless_ ? 0 : EGL_PBUFFER_BIT,
                               EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                               EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig can succeed with no match, so the count is tested too.
  if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) {
    why = "EGL has no RGBA8 configuration for GLES2";
    return nullptr;
  }
  c->config_ = config;
  if (!c->makeContext(why)) return nullptr;
  return c;
}

bool HeadlessContext::makeContext(std::string& why) {
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    why = eglError("eglCreateContext (GLES2)");
    return false;
  }
  context_ = context;
  EGLSurface surface = EGL_NO_SURFACE;
  if (!surfaceless_) {
    // One pixel is enough to have something to make current.
    const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    surface = eglCreatePbufferSurface(display_, config_, pbuffer);
    if (surface == EGL_NO_SURFACE) {
      why = eglError("eglCreatePbufferSurface");
      return false;
    }
    surface_ = surface;
  }
  if (!eglMakeCurrent(display_, surface, surface, context)) {
    why = eglError("eglMakeCurrent");
    return false;
  }
  return true;
}

void HeadlessContext::destroyContext() {
  if (!display_) return;
  // A context that is still current is only marked for deletion, so it is released first.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_) eglDestroySurface(display_, surface_);
  if (context_) eglDestroyContext(display_, context_);
  // Cleared handles let this run again harmlessly, as when the destructor follows a failed
  // recreate.
  surface_ = context_ = nullptr;
}

bool HeadlessContext::recreate(std::string& why) {
  // The new context shares nothing with the old one, so textures, buffers and programs have to be
  // created again.
  destroyContext();
  return makeContext(why);
}

// The display stays initialised until the process ends: EGL displays belong to the process
// (another context opens on the same one), and Mesa unloads its driver at eglTerminate with a
// few start-up blocks it never frees, which would be reported as leaks of a nameless module.
HeadlessContext::~HeadlessContext() {
  destroyContext();
  eglReleaseThread();
}

}  // namespace engine::egl
