// The director: runs one scene at a time on a fixed-step clock, owns the engine's services and
// maps the window (view) to the design space.
//
// One frame (mainLoop(dt)):
//   1. pictures the texture cache's workers finished are adopted; a scene replacement asked for
//      during the previous frame takes effect (never mid-walk); a scene asked for by its maker is
//      made here, after the scene left behind is destroyed and the large pictures only it used
//      are released (its small ones wait as spares, see TextureCache::keepSparesWithin); once no
//      scene left behind is alive and no spares wait, the pictures the running scene prepared go
//      to the workers (TextureCache::prepare) — for a scene just made, at the end of the frame;
//   2. unless paused: actions advance by dt, then timers;
//   3. the running scene (and a fade, if one is on) is drawn into the frame, if a renderer is set;
//   4. nodes removed during the frame are destroyed; when a scene left behind is among them (the
//      old scene of a hand-over, or the frozen one at the half of a fade), the texture cache then
//      lets go of every picture nobody holds any more (see TextureCache), and a debug build logs
//      the cache's footprint. The freed memory is handed back to the system (malloc_trim).
// Input is dispatched by the platform between frames, so an action started by a touch gets its
// first dt in the next frame and ends exactly `duration` seconds of simulated time later.
//
// Services are owned by the director and replaced by the platform at start-up (window or
// headless). Every service has a working default, so a test may use the director as it is.
// The modules below the scene graph reach it only through what it hands them: the event
// dispatcher asks it which nodes listen in what order (ListenerNodes), and touches map their
// window pixels through the one instance (installed as the touch view space while it exists).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/touch.h"
#include "engine/render/image.h"

namespace engine {

class ActionManager;
class AudioEngine;
class FrameStats;
class KeyValueStore;
class Node;
class Renderer;
class Scene;
class Scheduler;
class Texture;
class TextureCache;

class Director final : private ListenerNodes, private ViewSpace {
 public:
  static Director* getInstance();
  // The director if one exists, without making one (code that runs at process end).
  static Director* existingInstance();
  // Destroys the director and its scenes and makes a fresh one (tests; process end).
  static void resetInstance();

  Director();
  ~Director();

  // --- Services --------------------------------------------------------------------------------
  ActionManager& getActionManager() { return *actionManager_; }
  Scheduler& getScheduler() { return *scheduler_; }
  EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }
  TextureCache& getTextureCache() { return *textureCache_; }
  AudioEngine& getAudio() { return *audio_; }
  KeyValueStore& getStore() { return *store_; }
  // The renderer that draws frames; nullptr draws nothing (a test that reads only the tree).
  Renderer* getRenderer() { return renderer_.get(); }

  void setAudio(std::unique_ptr<AudioEngine> audio);
  void setStore(std::unique_ptr<KeyValueStore> store);
  void setTextureCache(std::unique_ptr<TextureCache> cache);
  void setRenderer(std::unique_ptr<Renderer> renderer);

  // --- Design space and view -----------------------------------------------------------------------
  // The window's size in pixels. Changing it keeps the design size (exact fit stretches).
  void setFrameSize(Size pixels);
  Size getFrameSize() const { return frameSize_; }
  // Exact fit: the design rectangle is stretched over the whole window in both directions.
  void setDesignResolutionSize(Size design);
  // The design size ("window size" as scenes see it).
  Size getWinSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return {}; }
  // View coordinates (pixels, origin top left, y down) to design coordinates (origin bottom
  // left, y up), and back.
  Vec2 convertToGL(Vec2 viewPoint) const;
  Vec2 convertToUI(Vec2 designPoint) const;

  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }

  // The frame the renderer draws into (frame size, RGBA8 premultiplied). A GPU renderer's frame
  // is read back here, when asked for (screenshots, tests), not after every frame.
  const Image& getFrame() const;

  // --- Scenes ----------------------------------------------------------------------------------
  // Makes a scene; called by the director at the start of the frame that hands over to it.
  using SceneMaker = std::function<std::unique_ptr<Scene>()>;

  void runWithScene(std::unique_ptr<Scene> scene);
  // Replaces the running scene at the start of the next frame.
  void replaceScene(std::unique_ptr<Scene> scene);
  // Replaces it through a fade to black and back over `seconds`. No input reaches either scene
  // while the fade is on; the old scene stops (actions, timers, listeners) when the fade starts,
  // stays on screen frozen for the first half, and is destroyed at the half; the new scene runs
  // from the start of the fade and is shown from the half. At its end the dispatcher is switched
  // on and the new scene gets onEnterTransitionDidFinish (where it may switch it off again).
  void replaceSceneWithFade(std::unique_ptr<Scene> scene, float seconds);
  // The same two with the scene made only at the hand-over, once the scene left behind is
  // destroyed and the texture cache has let go of the large pictures only it used (its small
  // ones stay as spares while the new scene is made, within the footprint it had), so that the
  // two scenes' pictures are not held at once: a game's memory peaks at its largest scene, not
  // at its largest pair. Through a fade, the scene left behind is shown frozen as one picture of
  // the frame drawn at the start of the fade, the same pixels it would draw. A maker that
  // returns nullptr leaves no scene running.
  void replaceScene(SceneMaker make);
  void replaceSceneWithFade(SceneMaker make, float seconds);
  // The running scene: the newest one once a replacement has taken effect.
  Scene* getRunningScene() const { return runningScene_.get(); }
  bool isInTransition() const { return fade_.active; }

  // A node drawn above every scene and the fade, kept across scene changes, whose listeners are
  // asked before the scene's (the desktop host draws its advertising cards here). Its actions
  // and timers run like a scene's.
  void setOverlay(std::unique_ptr<Node> overlay);
  Node* getOverlay() const { return overlay_.get(); }

  // The frame-time readout (engine/scene/frame_time_overlay.h), drawn last of all. The window
  // toggles it with F3.
  void setFrameTimeShown(bool shown);
  bool isFrameTimeShown() const { return frameTimeOverlay_ != nullptr; }
  Node* getFrameTimeOverlay() const { return frameTimeOverlay_.get(); }

  // --- Measuring ---------------------------------------------------------------------------------
  // Frame and creation times go to `stats` (not owned; nullptr stops measuring). See
  // engine/scene/frame_stats.h. The statistics also count the pictures the texture cache made
  // on this thread and its waits (TextureCache::counts).
  void setFrameStats(FrameStats* stats);
  FrameStats* getFrameStats() const { return frameStats_; }
  // Called at the end of every frame in which a scene left behind was destroyed, once the
  // texture cache has let go of the pictures nobody holds (and after the frame's time is taken),
  // with the class of the scene running then: a benchmark reads the memory there.
  void setSceneReleasedObserver(std::function<void(const std::string& runningClass)> observer) {
    sceneReleasedObserver_ = std::move(observer);
  }

  // --- Main loop ---------------------------------------------------------------------------------
  // One frame of `dt` seconds of simulated time.
  void mainLoop(double dt);
  // Draws the current state into the frame without advancing time.
  void drawScene();
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  // Asks the platform to end the main loop after this frame (the window closes).
  void end() { ended_ = true; }
  bool hasEnded() const { return ended_; }

  // Simulated seconds since the director started, and frames run.
  double getTotalTime() const { return totalTime_; }
  uint64_t getTotalFrames() const { return totalFrames_; }

  // Runs `task` on the main thread at the start of the next frame. Safe from any thread.
  void runOnMainThread(std::function<void()> task);
  // Called (on the posting thread) after every runOnMainThread, so a platform loop that sleeps
  // wakes up for the task. Set it before any other thread can post.
  void setWakeUp(std::function<void()> wakeUp) { wakeUp_ = std::move(wakeUp); }

  // Seconds of simulated time until a frame has something to do by itself: 0 when the next one
  // does (a task, a scene hand-over or a fade, an action to step, a timer that fires every
  // frame); the time until the next timer comes due when only timers wait; infinity when
  // nothing waits (then only input, a task or the window can change what is shown). Frames in
  // between advance the clock and count the timers down, nothing else.
  double secondsUntilWork() const;
  // Runs `task` once, right after this frame's draw and before the nodes removed during the frame
  // are destroyed, so that it sees the tree as the frame just showed it (a task added by such a
  // task runs after the next frame's draw). Main thread only.
  void runAfterDraw(std::function<void()> task);
  // Draws `scene` alone (no fade, no overlay, no frame-time readout) into `target`, at the
  // frame's size, without advancing time and without touching the frame. False (and `target`
  // untouched) without a renderer.
  bool drawSceneInto(Node& scene, Image& target);

  // Called by Node when it leaves the tree: the node is destroyed at the end of the frame.
  void releaseLater(std::unique_ptr<Node> node);

 private:
  // ListenerNodes: the running scene's nodes, then the overlay's, in draw order.
  void numberInDrawOrder(std::unordered_map<const Node*, int>& order, int& next) const override;
  bool isRunning(const Node& node) const override;
  // ViewSpace: convertToGL.
  Vec2 viewToDesign(Vec2 viewPoint) const override { return convertToGL(viewPoint); }

  // Returns whether a new scene took over.
  bool setNextScene();
  // The scene drawn alone into a picture of the frame's size, as drawScene draws it (nullptr
  // without a renderer).
  std::unique_ptr<Texture> drawStill(Scene& scene);
  void noteCreated(const Scene* scene);
  // The scene left behind goes at the end of the frame; the pictures only it used go with it.
  void releaseSceneLeft(std::unique_ptr<Scene> scene);
  void releaseUnusedTextures();
  // Design space (y up) stretched over the frame's pixels (y down).
  AffineTransform designToFrame() const;
  void runPendingTasks();
  void drainReleasePool();

  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
  std::unique_ptr<TextureCache> textureCache_;
  std::unique_ptr<AudioEngine> audio_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<Renderer> renderer_;
  FrameStats* frameStats_ = nullptr;
  std::function<void(const std::string&)> sceneReleasedObserver_;

  Size frameSize_{1024, 768};
  Size designSize_{1024, 768};
  double animationInterval_ = 1.0 / 60.0;
  mutable Image frame_;

  std::unique_ptr<Scene> runningScene_;
  std::unique_ptr<Node> overlay_;
  std::unique_ptr<Node> frameTimeOverlay_;
  std::unique_ptr<Scene> nextScene_;
  float nextFadeSeconds_ = 0.0f;

  SceneMaker nextMaker_;

  struct Fade {
    bool active = false;
    double duration = 0.0;
    double elapsed = 0.0;
    std::unique_ptr<Scene> outgoing;  // drawn frozen until the half...
    std::unique_ptr<Texture> still;   // ...or, when the new scene was made at the hand-over, its picture
  } fade_;

  bool paused_ = false;
  bool enteredBeforeFrame_ = false;
  bool sceneLeftDestroyed_ = false;  // this frame's release pool holds a scene left behind  // runWithScene:
                                     // the next frame is the scene's first
  bool ended_ = false;
  double totalTime_ = 0.0;
  uint64_t totalFrames_ = 0;

  std::vector<std::unique_ptr<Node>> releasePool_;
  std::vector<std::function<void()>> afterDraw_;

  struct TaskQueue;
  std::unique_ptr<TaskQueue> tasks_;
  std::function<void()> wakeUp_;
};

}  // namespace engine
