// Timers: callbacks of a node after a delay, once or repeating. Owned by the director; nodes reach
// it through their schedule methods. A node's timers stop with it (cleanup or destruction) and
// wait while the node is outside the running scene. Safe against scheduling and unscheduling
// from inside a timer callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Node;

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr unsigned kRepeatForever = ~0u;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls `callback` after `delay`, then `repeat` more times every `interval` seconds
  // (kRepeatForever: until unscheduled). A key already scheduled for the target is replaced.
  // `dt` is the time since the previous call (the delay for the first).
  void schedule(Node* target, const std::string& key, Callback callback, double interval, unsigned repeat,
                double delay, bool paused);
  void scheduleOnce(Node* target, const std::string& key, Callback callback, double delay, bool paused) {
    schedule(target, key, std::move(callback), 0.0, 0, delay, paused);
  }
  void unschedule(Node* target, const std::string& key);
  void unscheduleAllForTarget(Node* target);
  void unscheduleAll();
  bool isScheduled(const Node* target, const std::string& key) const;
  // A held timer keeps its place among the timers (the order they fire in within a frame) but
  // neither runs nor counts as due until it is let go; its time stands still meanwhile. Let go
  // during a frame's updates, it fires in that frame if its place has not been passed yet, else
  // in the next, as it would have had it never been held. For a timer that only has work at
  // times something else tells it of (a finished particle system, a watch on a button). No-ops
  // for a key not scheduled.
  void hold(Node* target, const std::string& key);
  void letGo(Node* target, const std::string& key);
  bool isHeld(const Node* target, const std::string& key) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  // Advances every timer of every unpaused target by dt; a timer that comes due fires once
  // per elapsed interval, at the frame where its time has passed (within 1e-6 s). A timer with
  // no interval fires once per update. A timer scheduled during a frame's updates (from an
  // action's or a timer's callback) gets its first dt in the next frame, like an action run
  // then; one scheduled between frames (input, scene start) gets it in the next update. So
  // scheduleOnce(2.0) from frame k fires in frame k + 120 at 1/60 s per frame. A once-timer
  // counts as unscheduled while its callback runs, so the callback may schedule its key again.
  void update(double dt);

  // Seconds of simulated time until the next timer of an unpaused target comes due: 0 for one
  // that fires every frame, infinity when none waits. Never more than the time the next update
  // that fires a timer needs (a timer scheduled this frame waits one frame longer than this says).
  double secondsUntilDue() const;

  // Timer callbacks made since the scheduler was made (measuring what runs on a still screen).
  uint64_t callsMade() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
