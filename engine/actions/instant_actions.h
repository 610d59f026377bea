// Actions that happen at once, in the step that reaches them. Inside a sequence they run in the
// same step as the time that ends the part before them.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/math.h"
#include "engine/scheduler/action.h"

namespace engine {

// Calls a closure. The closure may do anything a game callback does: run or stop actions of any
// node (this one's own included) and remove nodes, its own among them.
class CallFunc : public ActionInstant {
  BW_ACTION_CLONE(CallFunc)
  explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
  static std::unique_ptr<CallFunc> create(std::function<void()> function) {
    return std::make_unique<CallFunc>(std::move(function));
  }
  void update(float t) override;

 private:
  std::function<void()> function_;
};

// Sets the node's position.
class Place : public ActionInstant {
  BW_ACTION_CLONE(Place)
  explicit Place(Vec2 position) : position_(position) {}
  static std::unique_ptr<Place> create(Vec2 position) { return std::make_unique<Place>(position); }
  void update(float t) override;

 private:
  Vec2 position_;
};

// Removes the node from its parent with clean-up (its actions, timers and listeners stop, this
// one included). The node itself is destroyed at the end of the frame, so the step that runs
// this returns safely.
class RemoveSelf : public ActionInstant {
  BW_ACTION_CLONE(RemoveSelf)
  RemoveSelf() = default;
  static std::unique_ptr<RemoveSelf> create() { return std::make_unique<RemoveSelf>(); }
  void update(float t) override;
};

}  // namespace engine
