#include "engine/platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/null/null_audio.h"
#include "engine/audio/sdl/sdl_audio.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/services.h"
#include "engine/platform/user_download.h"
#include "engine/render/cpu/cpu_renderer.h"
#include "engine/render/frame_skip_renderer.h"
#include "engine/replay/replay_runner.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_stats.h"
#include "engine/scene/scene.h"
#include "engine/store/file_store.h"
#include "engine/store/synced_store.h"
#if BW_WITH_GLES2
#include <GLES2/gl2.h>

#include "engine/render/gles2/gles2_renderer.h"
#endif

// The page's side, in JavaScript. The canvas is Module.canvas (the page sets it).

// Draws the frame (RGBA, opaque) into the rectangle (x, y, w, h) of the canvas, black around it.
// The frame goes through a canvas of its own size so that the browser scales it when it must.
EM_JS(void, bw_web_present, (const uint8_t* pixels, int fw, int fh, int cw, int ch, double x, double y, double w,
                             double h),
      {
        var canvas = Module['canvas'];
        var p = Module['bwPresent'] || (Module['bwPresent'] = {});
        if (!p.frame || p.frame.width != fw || p.frame.height != fh) {
          p.frame = document.createElement('canvas');
          p.frame.width = fw;
          p.frame.height = fh;
          p.frameCtx = p.frame.getContext('2d');
          p.image = p.frameCtx.createImageData(fw, fh);
        }
        p.image.data.set(HEAPU8.subarray(pixels, pixels + fw * fh * 4));
        p.frameCtx.putImageData(p.image, 0, 0);
        if (!p.ctx) p.ctx = canvas.getContext('2d', {alpha : false});
        var ctx = p.ctx;
        ctx.fillStyle = '#000';
        if (x > 0) {
          ctx.fillRect(0, 0, Math.ceil(x), ch);
          ctx.fillRect(Math.floor(x + w), 0, cw - Math.floor(x + w), ch);
        }
        if (y > 0) {
          ctx.fillRect(0, 0, cw, Math.ceil(y));
          ctx.fillRect(0, Math.floor(y + h), cw, ch - Math.floor(y + h));
        }
        ctx.imageSmoothingEnabled = (w != fw || h != fh);
        if (w == fw && h == fh && x == Math.round(x) && y == Math.round(y))
          ctx.putImageData(p.image, x, y);
        else
          ctx.drawImage(p.frame, x, y, w, h);
      });

// A frame is on the canvas: the first one takes the loading bar away.
EM_JS(void, bw_web_frame_shown, (), {
  if (!Module['bwFirstFrameMs']) {
    Module['bwFirstFrameMs'] = performance.now();
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  }
});

// With WebGL the canvas's pixels are the frame's own and the browser fits them into the canvas's
// box, keeping their shape (the bars are the page's black); the 2D canvas letterboxes by itself.
EM_JS(void, bw_web_fit_canvas, (int fit), { Module['canvas'].style.objectFit = fit ? "contain" : ""; });

// Keeps the browser's reason when it refuses a WebGL context (its webglcontextcreationerror event).
EM_JS(void, bw_web_watch_webgl_creation, (), {
  Module['bwWebGlRefusal'] = "";
  Module['canvas'].addEventListener('webglcontextcreationerror', function(e) {
    Module['bwWebGlRefusal'] = e.statusMessage || "";
  }, {once : true});
});
EM_JS(void, bw_web_webgl_refusal, (char* out, int size), { stringToUTF8(Module['bwWebGlRefusal'] || "", out, size); });

// A canvas that WebGL was made on takes no 2D context: a fresh one in its place, for the CPU
// renderer's frames (nothing listens to the old one yet).
EM_JS(void, bw_web_fresh_canvas, (), {
  var old = Module['canvas'];
  var fresh = old.cloneNode(false);
  old.parentNode.replaceChild(fresh, old);
  Module['canvas'] = fresh;
});

// The file at `path` handed to the user as a download named `name`: a Blob of its bytes and a
// click on an <a download> link to it. 0 when the file cannot be read or the page refuses.
// Module.bwDownloads counts the downloads offered, for a browser driver.
EM_JS(int, bw_web_download, (const char* path, const char* name), {
  try {
    var file = UTF8ToString(path), as = UTF8ToString(name);
    var bytes = FS.readFile(file);
    var type = as.toLowerCase().endsWith('.png') ? 'image/png' : 'application/octet-stream';
    var url = URL.createObjectURL(new Blob([bytes], {type : type}));
    var link = document.createElement('a');
    link.href = url;
    link.download = as;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    // The browser has read the Blob by the time it stores the download; a minute is plenty.
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    Module['bwDownloads'] = (Module['bwDownloads'] || 0) + 1;
    return 1;
  } catch (e) {
    console.warn('bengali-wedding: ' + UTF8ToString(path) + ' could not be downloaded (' + e + ')');
    return 0;
  }
});

// The end of a script: its result line in the title and the console (the page reads both).
EM_JS(void, bw_web_replay_finished, (const char* line, int passed), {
  var text = UTF8ToString(line);
  document.title = text;
  Module['bwReplayResult'] = {line : text, passed : !!passed};
  if (Module['onReplayFinished']) Module['onReplayFinished'](text, !!passed);
});

// Copies the in-memory save folder to IndexedDB. One copy at a time: a request during a copy
// makes one more copy when it ends. The first failure is reported (once, until a copy succeeds).
EM_JS(void, bw_web_sync_saves, (), {
  var s = Module['bwSaves'] || (Module['bwSaves'] = {busy : false, again : false, failing : false, copies : 0});
  if (s.busy) {
    s.again = true;
    return;
  }
  s.busy = true;
  FS.syncfs(false, function(err) {
    s.busy = false;
    if (err) {
      if (!s.failing) {
        s.failing = true;
        console.warn('bengali-wedding: the saved keys could not be copied to the browser storage (' + err +
                     '); the game keeps them and tries again at the next save');
      }
    } else {
      s.failing = false;
      s.copies++;
    }
    if (s.again) {
      s.again = false;
      _bw_web_sync_again();
    }
  });
});

extern "C" EMSCRIPTEN_KEEPALIVE void bw_web_sync_again() { bw_web_sync_saves(); }

namespace engine::web {
namespace {

#if BW_WITH_GLES2
// For --stats with WebGL: each frame waits at its end until the browser's GPU side has drawn it,
// so that the frame times hold the drawing and not only the calls that ask for it. A browser's
// glFinish may only flush (Chromium's does), so the wait is a read-back of one pixel, which
// returns only when everything before it has been drawn.
class FinishingEachFrame final : public Renderer {
 public:
  explicit FinishingEachFrame(std::unique_ptr<gles2::Gles2Renderer> gl) : gl_(std::move(gl)) {}
  void pushTarget(Image* target) override {
    ++depth_;
    gl_->pushTarget(target);
  }
  void pushTarget(Texture& texture) override {
    ++depth_;
    gl_->pushTarget(texture);
  }
  void popTarget() override {
    gl_->popTarget();
    if (--depth_ > 0) return;
    gl_->finish();
    uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }
  Image* currentTarget() override { return gl_->currentTarget(); }
  void clear(Color4B color) override { gl_->clear(color); }
  void drawQuad(const DrawQuad& quad) override { gl_->drawQuad(quad); }
  void fillRect(Size size, const AffineTransform& transform, Color4B color, BlendFunc blend) override {
    gl_->fillRect(size, transform, color, blend);
  }
  void setHiddenBox(PixelBox box) override { gl_->setHiddenBox(box); }
  void flush() override { gl_->flush(); }
  bool drawsRenderTextures() const override { return true; }
  void readBack(Image& target) override { gl_->readBack(target); }

 private:
  std::unique_ptr<gles2::Gles2Renderer> gl_;
  int depth_ = 0;
};
#endif

struct Letterbox {
  int canvasW = 0, canvasH = 0;  // device pixels
  double cssToDevice = 1.0;
  double x = 0, y = 0, w = 0, h = 0;  // where the frame goes, device pixels
};

KeyCode keyCodeFor(const char* key) {
  if (!std::strcmp(key, "Escape") || !std::strcmp(key, "Backspace") || !std::strcmp(key, "GoBack") ||
      !std::strcmp(key, "BrowserBack"))
    return KeyCode::Back;
  if (!std::strcmp(key, "Enter")) return KeyCode::Enter;
  if (!std::strcmp(key, " ")) return KeyCode::Space;
  return KeyCode::None;
}

class PageSession {
 public:
  PageSession(Application& app, const LaunchOptions& options) : app_(app), options_(options) {}

  // Everything up to the first frame; 0 when the loop may start.
  int start() {
    Director& director = *Director::getInstance();
    AssetPaths paths = makeAssetPaths(options_);
    replaying_ = !options_.replayFile.empty();
    std::unique_ptr<AudioEngine> audio;
    if (replaying_ || options_.mute)
      audio = std::make_unique<NullAudioEngine>(paths);
    else
      audio = std::make_unique<sdl::SdlAudioEngine>(paths);
    auto renderer = std::make_unique<FrameSkipRenderer>(makeRenderer(), &director.getFrame());
    gate_ = renderer.get();
    bw_web_fit_canvas(onWebGl() ? 1 : 0);

    if (replaying_) {
      ReplayRunner::Settings settings;
      settings.shotsDir = options_.shotsDir;
      settings.dataDir = resolveDataFolder(options_);
      settings.drawEvery = options_.stats ? 1 : 20;  // as a headless run
      settings.frameGate = gate_;
      replay_ = ReplayRunner::fromFile(options_.replayFile, settings);
      if (!replay_->loadError().empty()) {
        logError("%s", replay_->loadError().c_str());
        bw_web_replay_finished(replay_->loadError().c_str(), 0);
        return 2;
      }
    }
    installServices(director, options_, paths, std::move(audio), std::move(renderer));
    // A shared picture becomes a download.
    setDownloadHandler([](const std::string& path, const std::string& name) {
      return bw_web_download(path.c_str(), name.c_str()) != 0;
    });
    // Every flush is copied to IndexedDB (a no-op for a folder the page did not mount there).
    director.setStore(makeSyncedStore(openFileStore(resolveDataFolder(options_)), [] { bw_web_sync_saves(); }));
    // The canvas sized before the first frame (with WebGL a script's frames are drawn into it).
    measure(director);
    if (!replaying_) director.setFrameSize({static_cast<float>(frameW_), static_cast<float>(frameH_)});
    director.setFrameStats(&stats_);

    app_.setLaunchOptions(options_);
    if (!app_.applicationDidFinishLaunching()) {
      logError("the application did not finish launching");
      if (replaying_) bw_web_replay_finished("the application did not finish launching", 0);
      shutDownServices(director);
      return 1;
    }
    listen();
    last_ = emscripten_get_now();
    lag_ = director.getAnimationInterval();  // the first frame runs at once
    return 0;
  }

  void tick() {
    Director& director = *Director::getInstance();
    if (director.hasEnded()) {
      // The game quit (the back key on the main screen): the page says so and offers it again.
      emscripten_cancel_main_loop();
      EM_ASM({
        Module['bwEnded'] = true;
        if (Module['onGameEnded']) Module['onGameEnded']();
      });
      return;
    }
#if BW_WITH_GLES2
    // The browser tells of a lost context a while after it went; frames drawn meanwhile would be
    // lost, so the loss is taken as told as soon as the context says so.
    if (gl_ && !glLost_ && emscripten_is_webgl_context_lost(glContext_)) onContextLost(0, nullptr, this);
#endif
    if (glLost_) {
      // Nothing can be drawn: the game waits (a script too, so its frames stay the native run's).
      last_ = emscripten_get_now();
      return;
    }
    if (replaying_) {
      replayFrames(director);
      present(director);
      return;
    }
    if (measure(director)) director.setFrameSize({static_cast<float>(frameW_), static_cast<float>(frameH_)});
    const double now = emscripten_get_now();
    lag_ += (now - last_) / 1000.0;
    last_ = now;
    const double interval = director.getAnimationInterval();
    if (lag_ + 1e-9 < interval) return;
    lag_ = std::min(lag_, interval * kMaxStepsPerFrame);
    const int steps = std::min(kMaxStepsPerFrame, static_cast<int>((lag_ + 1e-9) / interval));
    for (int i = 0; i < steps && !director.hasEnded(); ++i) {
      stats_.beginStep();
      gate_->setSkipping(i + 1 < steps);
      dispatch(director);
      director.mainLoop(interval);
      lag_ -= interval;
    }
    gate_->setSkipping(false);
    if (!hidden_) present(director);
  }

 private:
  bool onWebGl() const {
#if BW_WITH_GLES2
    return gl_ != nullptr;
#else
    return false;
#endif
  }

  // The renderer asked for: GLES2 on a WebGL 1 context of the canvas, or the CPU renderer (asked
  // for, or as the fallback, with one line saying why).
  std::unique_ptr<Renderer> makeRenderer() {
    if (options_.renderer == RendererChoice::Gles2) {
      std::string why;
#if BW_WITH_GLES2
      if (auto renderer = makeWebGl(why)) return renderer;
#else
      why = "this build has no GLES2 renderer";
#endif
      log("renderer: no WebGL (%s); drawing with the CPU renderer into a 2D canvas", why.c_str());
    } else {
      log("renderer: the CPU renderer, drawing into a 2D canvas");
    }
    return std::make_unique<cpu::CpuRenderer>();
  }

#if BW_WITH_GLES2
  // WebGL 1 on the canvas: no depth, stencil or multisampling (the renderer needs none, and its
  // edges are the CPU renderer's), premultiplied alpha (its colours are), and the drawing buffer
  // not kept after it is shown: a shot reads the frame back in the frame that drew it.
  std::unique_ptr<Renderer> makeWebGl(std::string& why) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_TRUE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    bw_web_watch_webgl_creation();
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) {
      char refusal[256] = {};
      bw_web_webgl_refusal(refusal, sizeof refusal);
      why = std::string("the browser made no WebGL 1 context") + (refusal[0] ? std::string(": ") + refusal : "");
      return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
      why = "the WebGL context could not be made current";
    } else {
      auto renderer = std::make_unique<gles2::Gles2Renderer>(gles2::Gles2Renderer::Options{.frameOnScreen = true});
      if (renderer->ok()) {
        log("renderer: GLES2 on WebGL 1 (%s)", renderer->describe().c_str());
        glContext_ = context;
        gl_ = renderer.get();
        if (options_.stats) return std::make_unique<FinishingEachFrame>(std::move(renderer));
        return renderer;
      }
      why = renderer->error();
    }
    emscripten_webgl_destroy_context(context);
    bw_web_fresh_canvas();  // this one is WebGL's for good
    return nullptr;
  }

  // A browser takes a context away without warning (the GPU was reset, the page was in the
  // background too long, too many contexts are open): every GL object is gone. The game waits;
  // when the browser gives the context back, the renderer starts again on it and every picture
  // is sent again from its Image. What was drawn into render textures since they were last read
  // back (the page last went to the background) is lost with the context.
  static EM_BOOL onContextLost(int, const void*, void* self) {
    auto* s = static_cast<PageSession*>(self);
    if (s->glLost_) return EM_TRUE;
    s->glLost_ = true;
    s->gl_->contextLost();
    s->releaseFinger();
    logWarning("renderer: the browser took the WebGL context away; the game waits for it. What was drawn into "
               "render textures since the page last went to the background is lost with it");
    return EM_TRUE;  // asks the browser for it back
  }

  static EM_BOOL onContextRestored(int, const void*, void* self) {
    auto* s = static_cast<PageSession*>(self);
    if (!s->glLost_) return EM_TRUE;
    if (emscripten_webgl_make_context_current(s->glContext_) != EMSCRIPTEN_RESULT_SUCCESS || !s->gl_->contextRestored()) {
      logError("renderer: the WebGL context came back but the renderer could not start on it; nothing is drawn");
      return EM_TRUE;
    }
    s->glLost_ = false;
    s->gate_->forgetLastFrame();
    s->last_ = emscripten_get_now();  // no catching up on the time without a context
    log("renderer: the WebGL context is back; every picture is sent to it again");
    return EM_TRUE;
  }
#endif

  void replayFrames(Director& director) {
    if (replay_->done()) return;
    const double started = emscripten_get_now();
    while (emscripten_get_now() - started < kReplayBudgetMs && replay_->runFrame(director)) {
    }
    if (!replay_->done()) return;
    const ReplayResult& r = replay_->result();
    std::string line;
    if (r.passed) {
      char text[64];
      std::snprintf(text, sizeof text, "%llu frames, %d shots", static_cast<unsigned long long>(r.frames),
                    r.shotsWritten);
      line = options_.replayFile + ": replay passed (" + text + ")";
      log("%s", line.c_str());
    } else {
      line = r.message;
      logError("%s", line.c_str());
    }
    director.setFrameStats(nullptr);
    if (options_.stats) std::fputs(stats_.report().c_str(), stdout);
    bw_web_replay_finished(line.c_str(), r.passed ? 1 : 0);
  }

  // The frame's size in pixels (read without taking the frame's pixels back from a GPU).
  static void frameSize(const Director& director, double& w, double& h) {
    const Size size = director.getFrameSize();
    w = std::max(1.0, std::round(static_cast<double>(size.width)));
    h = std::max(1.0, std::round(static_cast<double>(size.height)));
  }

  // Reads the canvas's size and the pixel ratio; sizes the canvas's pixels and places the frame.
  // True when the frame size for play changed. The 2D canvas has the device's pixels and the
  // frame is drawn into them letterboxed; with WebGL the canvas's pixels are the frame's and the
  // browser fits them into the canvas's box (object-fit: contain), which gives the same place.
  bool measure(const Director& director) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const double ratio = std::max(0.25, emscripten_get_device_pixel_ratio());
    const int cw = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int ch = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    box_.cssToDevice = cssW > 0 ? cw / cssW : ratio;
    // The design's shape: the options' frame (portrait unless asked otherwise).
    const double designW = options_.frameWidth(), designH = options_.frameHeight();
    const double scale = std::min(cw / designW, ch / designH);
    int w = std::max(1, static_cast<int>(std::floor(designW * scale)));
    int h = std::max(1, static_cast<int>(std::floor(designH * scale)));
    bool changed = false;
    double fw = w, fh = h;
    if (replaying_) {
      frameSize(director, fw, fh);
    } else {
      changed = w != frameW_ || h != frameH_;
      frameW_ = w;
      frameH_ = h;
    }
    int bufferW = cw, bufferH = ch;
    if (onWebGl()) {
      bufferW = static_cast<int>(fw);
      bufferH = static_cast<int>(fh);
      const double s = cssW > 0 && cssH > 0 ? std::min(cssW / fw, cssH / fh) : 1.0 / ratio;
      box_.w = fw * s * box_.cssToDevice;
      box_.h = fh * s * box_.cssToDevice;
      box_.x = (cssW - fw * s) / 2 * box_.cssToDevice;
      box_.y = (cssH - fh * s) / 2 * box_.cssToDevice;
    } else {
      if (replaying_) {
        const double s = std::min(cw / fw, ch / fh);
        box_.w = fw * s;
        box_.h = fh * s;
      } else {
        box_.w = w;
        box_.h = h;
      }
      box_.x = std::floor((cw - box_.w) / 2);
      box_.y = std::floor((ch - box_.h) / 2);
    }
    if (bufferW != box_.canvasW || bufferH != box_.canvasH) {
      emscripten_set_canvas_element_size("#canvas", bufferW, bufferH);
      box_.canvasW = bufferW;
      box_.canvasH = bufferH;
    }
    return changed;
  }

  // A point of the frame (its pixels) on the canvas, in CSS pixels from its top left.
 public:
  Vec2 toCanvas(Vec2 framePoint) const {
    double fw = 0, fh = 0;
    frameSize(*Director::getInstance(), fw, fh);
    return {static_cast<float>((framePoint.x * box_.w / fw + box_.x) / box_.cssToDevice),
            static_cast<float>((framePoint.y * box_.h / fh + box_.y) / box_.cssToDevice)};
  }

 private:
  // A point of the canvas (CSS pixels from its top left) in the frame's pixels.
  Vec2 toFrame(double cssX, double cssY) const {
    double fw = 0, fh = 0;
    frameSize(*Director::getInstance(), fw, fh);
    const double sx = box_.w > 0 ? fw / box_.w : 1.0;
    const double sy = box_.h > 0 ? fh / box_.h : 1.0;
    return {static_cast<float>((cssX * box_.cssToDevice - box_.x) * sx),
            static_cast<float>((cssY * box_.cssToDevice - box_.y) * sy)};
  }

  void present(Director& director) {
    measure(director);
    if (onWebGl()) {  // the renderer drew the frame into the canvas's drawing buffer
      if (director.getTotalFrames() > 0) bw_web_frame_shown();
      return;
    }
    const Image& frame = director.getFrame();
    if (frame.empty()) return;
    // Opaque, as a window shows it.
    const size_t count = static_cast<size_t>(frame.width) * frame.height;
    staging_.resize(count);
    std::memcpy(staging_.data(), frame.pixels.data(), count * 4);
    for (uint32_t& p : staging_) p |= 0xff000000u;
    bw_web_present(reinterpret_cast<const uint8_t*>(staging_.data()), frame.width, frame.height, box_.canvasW,
                   box_.canvasH, box_.x, box_.y, box_.w, box_.h);
    bw_web_frame_shown();
  }

  // --- input: gathered by the browser's callbacks, dispatched before the next step -------------
  void touch(TouchPhase phase, Vec2 at) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.phase = phase;
    e.touchId = 0;
    e.viewLocation = at;
    input_.push_back(e);
  }

  void releaseFinger() {
    if (fingerId_ == kNoFinger) return;
    fingerId_ = kNoFinger;
    touch(TouchPhase::Ended, fingerAt_);
  }

  void dispatch(Director& director) {
    for (const InputEvent& e : input_) director.getEventDispatcher().dispatch(e);
    input_.clear();
  }

  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* s = static_cast<PageSession*>(self);
    if (s->replaying_) return EM_TRUE;
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& t = event->touches[i];
      if (!t.isChanged) continue;
      const Vec2 at = s->toFrame(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (s->fingerId_ != kNoFinger) continue;  // one finger plays
        s->fingerId_ = t.identifier;
        s->fingerAt_ = at;
        s->touch(TouchPhase::Began, at);
      } else if (t.identifier == s->fingerId_) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          if (at == s->fingerAt_) continue;
          s->fingerAt_ = at;
          s->touch(TouchPhase::Moved, at);
        } else {
          s->fingerId_ = kNoFinger;
          s->fingerAt_ = at;
          // A cancelled touch ends where it was: scripts know no cancel, and neither does the mouse.
          s->touch(TouchPhase::Ended, at);
        }
      }
    }
    return EM_TRUE;  // no mouse events made up from the touch, no scrolling or zooming
  }

  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto* s = static_cast<PageSession*>(self);
    if (s->replaying_) return EM_FALSE;
    const Vec2 at = s->toFrame(static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      if (event->button != 0) return EM_FALSE;
      s->releaseFinger();
      s->fingerId_ = kMouseFinger;
      s->fingerAt_ = at;
      s->touch(TouchPhase::Began, at);
    } else if (s->fingerId_ == kMouseFinger) {
      if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (!(event->buttons & 1)) {
          s->releaseFinger();  // the button went up outside the page
        } else if (!(at == s->fingerAt_)) {
          s->fingerAt_ = at;
          s->touch(TouchPhase::Moved, at);
        }
      } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0) {
        s->fingerId_ = kNoFinger;
        s->fingerAt_ = at;
        s->touch(TouchPhase::Ended, at);
      }
    }
    return EM_TRUE;
  }

  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto* s = static_cast<PageSession*>(self);
    if (!std::strcmp(event->key, "F3")) {
      if (type == EMSCRIPTEN_EVENT_KEYDOWN && !event->repeat) {
        Director& director = *Director::getInstance();
        director.setFrameTimeShown(!director.isFrameTimeShown());
      }
      return EM_TRUE;
    }
    const KeyCode key = keyCodeFor(event->key);
    if (key == KeyCode::None) return EM_FALSE;  // the browser's own keys stay the browser's
    if (s->replaying_ || event->repeat) return EM_TRUE;
    InputEvent e;
    e.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::Kind::KeyPressed : InputEvent::Kind::KeyReleased;
    e.key = key;
    s->input_.push_back(e);
    return EM_TRUE;  // Backspace does not leave the page, Space does not scroll it
  }

  static EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<PageSession*>(self)->releaseFinger();
    return EM_FALSE;
  }

  static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto* s = static_cast<PageSession*>(self);
    if (s->replaying_ || static_cast<bool>(event->hidden) == s->hidden_) return EM_FALSE;
    s->hidden_ = event->hidden;
    if (s->hidden_) {
      s->releaseFinger();
      s->app_.applicationDidEnterBackground();
#if BW_WITH_GLES2
      // A browser may take the context of a page in the background: render textures come back
      // into their pictures now, while it is still there.
      if (s->gl_ && !s->glLost_) s->gl_->saveForContextLoss();
#endif
    } else {
      s->app_.applicationWillEnterForeground();
      s->last_ = emscripten_get_now();  // no catching up on the time away
    }
    return EM_FALSE;
  }

  void listen() {
    emscripten_set_touchstart_callback("#canvas", this, EM_TRUE, &onTouch);
    emscripten_set_touchmove_callback("#canvas", this, EM_TRUE, &onTouch);
    emscripten_set_touchend_callback("#canvas", this, EM_TRUE, &onTouch);
    emscripten_set_touchcancel_callback("#canvas", this, EM_TRUE, &onTouch);
    emscripten_set_mousedown_callback("#canvas", this, EM_TRUE, &onMouse);
    // Moves and the release anywhere in the page, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &onBlur);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &onVisibility);
#if BW_WITH_GLES2
    if (gl_) {
      emscripten_set_webglcontextlost_callback("#canvas", this, EM_TRUE, &onContextLost);
      emscripten_set_webglcontextrestored_callback("#canvas", this, EM_TRUE, &onContextRestored);
    }
#endif
  }

  static constexpr int kNoFinger = -1;
  static constexpr int kMouseFinger = -2;

  Application& app_;
  LaunchOptions options_;
  bool replaying_ = false;
  FrameSkipRenderer* gate_ = nullptr;
  FrameStats stats_;
  std::unique_ptr<ReplayRunner> replay_;
  Letterbox box_;
  int frameW_ = 0, frameH_ = 0;
  std::vector<uint32_t> staging_;
  std::vector<InputEvent> input_;
  int fingerId_ = kNoFinger;
  Vec2 fingerAt_;
  double last_ = 0;
  double lag_ = 0;
  bool hidden_ = false;
#if BW_WITH_GLES2
  gles2::Gles2Renderer* gl_ = nullptr;  // the director's renderer draws with it (WebGL), or null
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE glContext_ = 0;
#endif
  bool glLost_ = false;
};

void tickPage(void* session) { static_cast<PageSession*>(session)->tick(); }

PageSession* gSession = nullptr;

}  // namespace

int runPage(Application& app, const LaunchOptions& options) {
  // The page outlives main(): the session is never destroyed.
  auto* session = new PageSession(app, options);
  if (int status = session->start(); status != 0) {
    delete session;
    return status;
  }
  gSession = session;
  // Does not return: main() ends here and the browser calls tickPage at each animation frame.
  emscripten_set_main_loop_arg(&tickPage, session, 0, EM_TRUE);
  return 0;
}

}  // namespace engine::web

// For a browser driver (the page's tests): what the game shows, read without touching it.
extern "C" {

// The running scene's class name ("" before the first).
EMSCRIPTEN_KEEPALIVE const char* bw_web_scene() {
  static std::string name;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  name = scene ? scene->className() : "";
  return name.c_str();
}

// The frames the director has run.
EMSCRIPTEN_KEEPALIVE double bw_web_frames() {
  return static_cast<double>(engine::Director::getInstance()->getTotalFrames());
}

// A saved boolean key as the game reads it (0 or 1; 0 when never written).
EMSCRIPTEN_KEEPALIVE int bw_web_saved_bool(const char* key) {
  return engine::Director::getInstance()->getStore().getBoolForKey(key, false) ? 1 : 0;
}

// Where a point of the design space is on the page (CSS pixels of the canvas, which fills the
// window): the x for axis 0, the y for axis 1.
EMSCRIPTEN_KEEPALIVE double bw_web_design_to_page(double x, double y, int axis) {
  if (!engine::web::gSession) return -1;
  engine::Director& director = *engine::Director::getInstance();
  const engine::Vec2 at = engine::web::gSession->toCanvas(
      director.convertToUI({static_cast<float>(x), static_cast<float>(y)}));
  return axis == 0 ? at.x : at.y;
}

}  // extern "C"
