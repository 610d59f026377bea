// A GLES2 context without a window, through EGL: Mesa's surfaceless platform where it exists
// (no display server needed), else a 1x1 pbuffer on the default display. With Mesa's llvmpipe
// this draws on the processor, which is how the GLES2 renderer runs headless and in tests.
//
// The context is current on the calling thread from create() until destruction. recreate()
// destroys the context and makes a new one on the same display, as Android does to an app that
// goes to the background and comes back (every GL object of the old context is gone).
#pragma once

#include <memory>
#include <string>

namespace engine::egl {

class HeadlessContext {
 public:
  // Nullptr with `why` filled when EGL, the display or a GLES2 context is not to be had.
  static std::unique_ptr<HeadlessContext> create(std::string& why);
  ~HeadlessContext();
  HeadlessContext(const HeadlessContext&) = delete;
  HeadlessContext& operator=(const HeadlessContext&) = delete;

  bool recreate(std::string& why);
  // "surfaceless" or "pbuffer".
  const char* kind() const { return surfaceless_ ? "surfaceless" : "pbuffer"; }

 private:
  HeadlessContext() = default;
  bool makeContext(std::string& why);
  void destroyContext();

  void* display_ = nullptr;
  void* config_ = nullptr;
  void* context_ = nullptr;
  void* surface_ = nullptr;
  bool surfaceless_ = false;
};

}  // namespace engine::egl
