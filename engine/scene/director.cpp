#include "engine/scene/director.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <mutex>
#include <utility>

#include "engine/assets/texture_cache.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/null/null_audio.h"
#include "engine/base/log.h"
#include "engine/base/memory.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_stats.h"
#include "engine/scene/frame_time_overlay.h"
#include "engine/scene/scene.h"
#include "engine/scheduler/action_manager.h"
#include "engine/scheduler/scheduler.h"
#include "engine/store/key_value_store.h"

namespace engine {
namespace {

Director* g_instance = nullptr;
bool g_tearingDown = false;

// Numbers every node of the tree in the order it is drawn (children of negative z before their
// parent, then the parent, then the rest), without touching the tree.
void numberTreeInDrawOrder(const Node& node, std::unordered_map<const Node*, int>& order, int& next) {
  std::vector<const Node*> children;
  children.reserve(node.getChildren().size());
  for (const auto& child : node.getChildren()) children.push_back(child.get());
  std::stable_sort(children.begin(), children.end(), [](const Node* l, const Node* r) {
    if (l->getLocalZOrder() != r->getLocalZOrder()) return l->getLocalZOrder() < r->getLocalZOrder();
    return l->getOrderOfArrival() < r->getOrderOfArrival();
  });
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    numberTreeInDrawOrder(*children[i], order, next);
  order[&node] = next++;
  for (; i < children.size(); ++i) numberTreeInDrawOrder(*children[i], order, next);
}

}  // namespace

// `tasks` is touched only with `mutex` held.
struct Director::TaskQueue {
  std::mutex mutex;
  std::vector<std::function<void()>> tasks;
};

Director* Director::getInstance() {
  if (!g_instance && !g_tearingDown) {
    g_instance = new Director();
    setTouchViewSpace(g_instance);
  }
  return g_instance;
}

Director* Director::existingInstance() { return g_instance; }

void Director::resetInstance() {
  if (!g_instance) return;
  Director* old = g_instance;
  // Scenes go first, while every service they stop themselves with is still there.
  old->runningScene_.reset();
  old->overlay_.reset();
  old->frameTimeOverlay_.reset();
  old->nextScene_.reset();
  old->fade_.outgoing.reset();
  old->drainReleasePool();
  g_tearingDown = true;
  setTouchViewSpace(nullptr);
  delete old;
  g_instance = nullptr;
  g_tearingDown = false;
}

Director::Director()
    : actionManager_(std::make_unique<ActionManager>()),
      scheduler_(std::make_unique<Scheduler>()),
      eventDispatcher_(std::make_unique<EventDispatcher>(static_cast<const ListenerNodes&>(*this))),
      textureCache_(std::make_unique<TextureCache>()),
      audio_(std::make_unique<NullAudioEngine>()),
      store_(makeMemoryStore()),
      tasks_(std::make_unique<TaskQueue>()) {}

Director::~Director() {
  // Members are destroyed after this body, so the audio engine ends while the other services still
  // exist.
  if (audio_) audio_->end();
}

void Director::numberInDrawOrder(std::unordered_map<const Node*, int>& order, int& next) const {
  if (runningScene_) numberTreeInDrawOrder(*runningScene_, order, next);
  if (overlay_) numberTreeInDrawOrder(*overlay_, order, next);
}

bool Director::isRunning(const Node& node) const { return node.isRunning(); }

void Director::setAudio(std::unique_ptr<AudioEngine> audio) {
  if (audio) audio_ = std::move(audio);
}
void Director::setStore(std::unique_ptr<KeyValueStore> store) {
  if (store) store_ = std::move(store);
}
void Director::setTextureCache(std::unique_ptr<TextureCache> cache) {
  if (cache) textureCache_ = std::move(cache);
}
const Image& Director::getFrame() const {
  if (renderer_) renderer_->readBack(frame_);
  return frame_;
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }

// --- Design space ---------------------------------------------------------------------------------

void Director::setFrameSize(Size pixels) {
  // Refusing sizes under one pixel keeps the division in convertToGL away from zero and the frame
  // image at least 1 by 1.
  if (pixels.width >= 1 && pixels.height >= 1) frameSize_ = pixels;
}

void Director::setDesignResolutionSize(Size design) {
  if (design.width > 0 && design.height > 0) designSize_ = design;
}

// With a 2048x1536 frame and a 1024x768 design, view (512, 384) becomes (256, 768 - 192) = (256,
// 576); convertToUI turns that back into (512, 384).
Vec2 Director::convertToGL(Vec2 view) const {
  return {view.x * designSize_.width / frameSize_.width,
          designSize_.height - view.y * designSize_.height / frameSize_.height};
}

Vec2 Director::convertToUI(Vec2 design) const {
  return {design.x * frameSize_.width / designSize_.width,
          (designSize_.height - design.y) * frameSize_.height / designSize_.height};
}

// --- Scenes ----------------------------------------------------------------------------------------

void Director::setOverlay(std::unique_ptr<Node> overlay) {
  if (overlay_) {
    overlay_->onExit();
    // Destruction waits for the end of the frame, so the overlay may be replaced from one of its
    // own callbacks.
    releaseLater(std::move(overlay_));
  }
  overlay_ = std::move(overlay);
  if (overlay_) overlay_->onEnter();
}

void Director::setFrameTimeShown(bool shown) {
  // Past this check the state really changes, so the hiding branch has an overlay to dereference.
  if (shown == isFrameTimeShown()) return;
  if (shown) {
    frameTimeOverlay_ = FrameTimeOverlay::create();
    frameTimeOverlay_->onEnter();
  } else {
    frameTimeOverlay_->onExit();
    releaseLater(std::move(frameTimeOverlay_));
  }
}

void Director::setFrameStats(FrameStats* stats) {
  frameStats_ = stats;
  if (!stats) return;
  stats->setPictureTotals([this] {
    const TextureCache::Counts& counts = textureCache_->counts();
    return FrameStats::PictureTotals{counts.madeHere, counts.takenOver, counts.waits, counts.waitMs};
  });
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
  assert(!runningScene_ && "runWithScene: a scene is already running");
  if (runningScene_) {
    replaceScene(std::move(scene));
    return;
  }
  noteCreated(scene.get());
  runningScene_ = std::move(scene);
  // The scene enters outside a frame, so this flag lets the next mainLoop report the hand-over to
  // the frame statistics.
  enteredBeforeFrame_ = runningScene_ != nullptr;
  if (runningScene_) runningScene_->onEnter();
}

void Director::noteCreated(const Scene* scene) {
  if (frameStats_ && scene) frameStats_->sceneCreated(scene->className());
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
  noteCreated(scene.get());
  nextScene_ = std::move(scene);
  nextMaker_ = nullptr;
  nextFadeSeconds_ = 0.0f;
}

void Director::replaceSceneWithFade(std::unique_ptr<Scene> scene, float seconds) {
  noteCreated(scene.get());
  nextScene_ = std::move(scene);
  nextMaker_ = nullptr;
  nextFadeSeconds_ = seconds > 0.0f ? seconds : 0.0f;
}

void Director::replaceScene(SceneMaker make) { replaceSceneWithFade(std::move(make), 0.0f); }

void Director::replaceSceneWithFade(SceneMaker make, float seconds) {
  if (!make) return;
  // A scene made earlier and not yet shown goes; the last request wins.
  if (nextScene_) releaseLater(std::move(nextScene_));
  nextMaker_ = std::move(make);
  nextFadeSeconds_ = seconds > 0.0f ? seconds : 0.0f;
}

namespace {
// Stops the node, then its descendants, so nothing in a scene kept on screen by a fade goes on
// running.
void stopTree(Node& node) {
  node.cleanup();
  for (auto& child : node.getChildren()) stopTree(*child);
}
}  // namespace

bool Director::setNextScene() {
  if (!nextScene_ && !nextMaker_) return false;
  std::unique_ptr<Scene> old = std::move(runningScene_);
  if (old) {
    old->onExit();
    stopTree(*old);
  }
  // A fade that was still on is cut short: its frozen scene goes now.
  if (fade_.outgoing) releaseSceneLeft(std::move(fade_.outgoing));
  fade_.still.reset();
  const bool fading = nextFadeSeconds_ > 0.0f;
  if (nextMaker_) {
    // The scene left behind goes before the next is made: a fade shows its picture instead.
    SceneMaker make = std::move(nextMaker_);
    nextMaker_ = nullptr;
    if (old && fading) fade_.still = drawStill(*old);
    old.reset();
    drainReleasePool();
    // Its small pictures stay as spares for the making, within the footprint it had; the end of
    // the frame lets go of those the new scene did not take.
    textureCache_->keepSparesWithin(textureCache_->footprintBytes());
    sceneLeftDestroyed_ = true;
    if (frameStats_) frameStats_->creationBegins();
    nextScene_ = make();
    noteCreated(nextScene_.get());
  }
  runningScene_ = std::move(nextScene_);
  if (runningScene_) runningScene_->onEnter();

  if (fading) {
    fade_.active = true;
    fade_.duration = nextFadeSeconds_;
    fade_.elapsed = 0.0;
    fade_.outgoing = std::move(old);
    eventDispatcher_->setEnabled(false);
  } else {
    if (fade_.active) eventDispatcher_->setEnabled(true);
    fade_.active = false;
    if (old) releaseSceneLeft(std::move(old));
  }
  nextFadeSeconds_ = 0.0f;
  return true;
}

std::unique_ptr<Texture> Director::drawStill(Scene& scene) {
  if (!renderer_) return nullptr;
  const int w = static_cast<int>(frameSize_.width), h = static_cast<int>(frameSize_.height);
  // Drawn into the frame's own pixels, which this frame draws anew anyway: the frame gets new
  // ones in drawScene, once the scene left behind and its pictures are gone, so that the two
  // are never held beside it.
  Image pixels = std::move(frame_);
  frame_ = Image();
  if (pixels.width != w || pixels.height != h) pixels = Image(w, h);
  auto still = std::make_unique<Texture>("<scene left behind>", std::move(pixels));
  // Drawn as a render texture's picture: a GPU renderer keeps what it draws on its side and
  // samples that when the fade shows it (drawn as a plain picture, it would be read back never,
  // and the fade would show whatever the frame's pixels held when last read back).
  renderer_->pushTarget(*still);
  renderer_->clear(Color4B{0, 0, 0, 255});
  scene.visit(*renderer_, designToFrame());
  renderer_->flush();
  renderer_->popTarget();
  return still;
}

// --- Main loop -------------------------------------------------------------------------------------

void Director::mainLoop(double dt) {
  // Pictures the texture cache's workers finished since the last frame go into their textures.
  textureCache_->adoptPainted();
  runPendingTasks();
  const bool handedOver = setNextScene() || std::exchange(enteredBeforeFrame_, false);
  // Once the scene left behind is gone, the running one's prepared pictures start painting. A
  // scene made by its maker this frame is made after the one before it went, but that scene's
  // small pictures wait as spares until the end of the frame: its pictures start there.
  if (!fade_.outgoing && !nextScene_ && !sceneLeftDestroyed_) textureCache_->startPrepared();
  if (!paused_) {
    totalTime_ += dt;
    if (fade_.active) {
      fade_.elapsed += dt;
      constexpr double kEpsilon = 1e-6;
      if (fade_.elapsed >= fade_.duration * 0.5 - kEpsilon) {
        if (fade_.outgoing) releaseSceneLeft(std::move(fade_.outgoing));
        fade_.still.reset();
      }
      if (fade_.elapsed >= fade_.duration - kEpsilon) {
        fade_.active = false;
        eventDispatcher_->setEnabled(true);
        // The new scene may have asked for the dispatcher shut while it was made or faded in.
        if (runningScene_) runningScene_->onEnterTransitionDidFinish();
      }
    }
    actionManager_->update(dt);
    scheduler_->update(dt);
  }
  ++totalFrames_;
  drawScene();
  if (!afterDraw_.empty()) {
    std::vector<std::function<void()>> tasks;
    tasks.swap(afterDraw_);
    for (auto& task : tasks) task();
  }
  drainReleasePool();
  const bool released = std::exchange(sceneLeftDestroyed_, false);
  if (released) releaseUnusedTextures();
  if (frameStats_)
    frameStats_->frameEnded(runningScene_ ? runningScene_->className() : "no scene", handedOver);
  // After the frame's time is taken, so that what the observer does is not counted in it.
  if (released && sceneReleasedObserver_)
    sceneReleasedObserver_(runningScene_ ? runningScene_->className() : "no scene");
  // The spares are gone and, unless a fade still shows it, so is the scene left behind.
  if (released && !fade_.outgoing) textureCache_->startPrepared();
}

AffineTransform Director::designToFrame() const {
  // Design space (y up) stretched over the frame's pixels (y down).
  const float sx = frameSize_.width / designSize_.width;
  const float sy = frameSize_.height / designSize_.height;
  return AffineTransform{sx, 0, 0, -sy, 0, frameSize_.height};
}

void Director::drawScene() {
  if (!renderer_) return;
  int w = static_cast<int>(frameSize_.width), h = static_cast<int>(frameSize_.height);
  if (frame_.width != w || frame_.height != h) frame_ = Image(w, h);
  renderer_->pushTarget(&frame_);
  renderer_->clear(Color4B{0, 0, 0, 255});
  const AffineTransform designToFrame = this->designToFrame();

  if (fade_.still) {
    // The scene left behind, as it was drawn at the start of the fade: copied pixel for pixel
    // (stretched only if the window changed size since).
    const Size still = fade_.still->size();
    DrawQuad quad;
    quad.texture = fade_.still.get();
    quad.sourceRect = Rect{Vec2{}, still};
    quad.transform = AffineTransform{frameSize_.width / still.width,    0, 0,
                                     -frameSize_.height / still.height, 0, frameSize_.height};
    quad.tint = Color4B{255, 255, 255, 255};
    quad.blend = BlendFunc::disable();
    renderer_->drawQuad(quad);
  } else if (Scene* shown = fade_.outgoing ? fade_.outgoing.get() : runningScene_.get()) {
    shown->visit(*renderer_, designToFrame);
  }

  if (fade_.active && fade_.duration > 0.0) {
    double half = fade_.duration * 0.5;
    double t = fade_.elapsed < half ? fade_.elapsed / half : 1.0 - (fade_.elapsed - half) / half;
    t = std::clamp(t, 0.0, 1.0);
    auto alpha = static_cast<uint8_t>(std::lround(t * 255.0));
    renderer_->fillRect(designSize_, designToFrame, Color4B{0, 0, 0, alpha},
                        BlendFunc::alphaNonPremultiplied());
  }
  if (overlay_) overlay_->visit(*renderer_, designToFrame);
  if (frameTimeOverlay_) frameTimeOverlay_->visit(*renderer_, designToFrame);
  renderer_->flush();
  renderer_->popTarget();
}

bool Director::drawSceneInto(Node& scene, Image& target) {
  if (!renderer_) return false;
  const int w = static_cast<int>(frameSize_.width), h = static_cast<int>(frameSize_.height);
  if (target.width != w || target.height != h) target = Image(w, h);
  renderer_->pushTarget(&target);
  renderer_->clear(Color4B{0, 0, 0, 255});
  scene.visit(*renderer_, designToFrame());
  renderer_->flush();
  renderer_->popTarget();
  // A renderer that draws on its own side (GLES2) hands the pixels over now.
  renderer_->readBack(target);
  return true;
}

void Director::runAfterDraw(std::function<void()> task) { afterDraw_.push_back(std::move(task)); }

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::runOnMainThread(std::function<void()> task) {
  {
    std::lock_guard lock(tasks_->mutex);
    tasks_->tasks.push_back(std::move(task));
  }
  if (wakeUp_) wakeUp_();
}

double Director::secondsUntilWork() const {
  {
    std::lock_guard lock(tasks_->mutex);
    if (!tasks_->tasks.empty()) return 0.0;
  }
  if (nextScene_ || nextMaker_ || enteredBeforeFrame_ || fade_.active || !releasePool_.empty() || !afterDraw_.empty())
    return 0.0;
  if (paused_) return std::numeric_limits<double>::infinity();
  if (actionManager_->hasActionsToStep()) return 0.0;
  return scheduler_->secondsUntilDue();
}

void Director::runPendingTasks() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(tasks_->mutex);
    // Swapping lets the tasks run without the lock, so a task may call runOnMainThread without
    // deadlock; what it adds waits for the next frame.
    tasks.swap(tasks_->tasks);
  }
  for (auto& task : tasks) task();
}

void Director::releaseSceneLeft(std::unique_ptr<Scene> scene) {
  releaseLater(std::move(scene));
  // Tells mainLoop to purge unused textures once the pool has been drained.
  sceneLeftDestroyed_ = true;
}

void Director::releaseUnusedTextures() {
  textureCache_->removeUnusedTextures();
  returnFreedMemory();
#ifndef NDEBUG
  log("texture cache: %zu pictures, %.1f MiB after the hand-over to %s", textureCache_->textureCount(),
      static_cast<double>(textureCache_->footprintBytes()) / (1024.0 * 1024.0),
      runningScene_ ? runningScene_->className().c_str() : "no scene");
#endif
}

void Director::releaseLater(std::unique_ptr<Node> node) {
  if (node) releasePool_.push_back(std::move(node));
}

void Director::drainReleasePool() {
  // A destructor may call releaseLater. Swapping to a local keeps the vector being cleared
  // untouched, and the loop repeats until nothing new has been added.
  while (!releasePool_.empty()) {
    std::vector<std::unique_ptr<Node>> doomed;
    doomed.swap(releasePool_);
    doomed.clear();
  }
}

}  // namespace engine
