// The action base classes.
//
// They live with the timers, in the frame clock: the action manager steps actions as the
// scheduler steps timers, per target and paused with it, and neither looks inside its targets
// (Node is only a name here). The actions that change a node's properties, built on these
// classes, are in engine/actions/ above the scene graph.
//
// An action changes a node over simulated time. Once run (Node::runAction) it belongs to the
// action manager, which starts it on its target and steps it by the frame's dt until it is done.
//
// Timing is exact: an interval action keeps its elapsed time in double seconds and ends at the
// step where that time reaches its duration (within kActionTimeEpsilon, so that 30 steps of
// 1/60 s end a 0.5 s action on the 30th step). Every finite action reports the part of a step's
// dt that it did not need (advance()'s return value), so that a sequence or a repeat hands that
// time on to its next part in the same step and no frame is lost between parts.
//
// Life cycle: startWithTarget(node) -> step(dt)... until isDone() -> stop(). The action manager
// calls stop() also when an action is removed before its end, and then the target may be in the
// middle of its own destruction: stop() never touches the target. After stop() getTarget() is
// nullptr; composite actions check that after each part, so a part whose callback stops the whole
// action (or removes its node) ends the step at once.
#pragma once

#include <memory>

namespace engine {

class Node;

// Accumulated time counts as having reached a duration when it is this close below it.
inline constexpr double kActionTimeEpsilon = 1e-6;

// Gives an action class its typed clone(): `std::unique_ptr<Type> clone() const`, built on the
// covariant cloneRaw() that each concrete class defines (a fresh, unstarted copy).
#define BW_ACTION_CLONE(Type)                                                       \
 public:                                                                            \
  std::unique_ptr<Type> clone() const { return std::unique_ptr<Type>(cloneRaw()); } \
                                                                                    \
 protected:                                                                         \
  Type* cloneRaw() const override;                                                  \
                                                                                    \
 public:

class Action {
 public:
  Action() = default;
  virtual ~Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  // A fresh copy with the same parameters (and tag), not started.
  std::unique_ptr<Action> clone() const { return std::unique_ptr<Action>(cloneRaw()); }

  virtual void startWithTarget(Node* target);
  // Ends the action (finished or removed). Never touches the target.
  virtual void stop();
  virtual bool isDone() const = 0;
  // Advances by dt seconds of simulated time.
  virtual void step(double dt) = 0;
  // Applies the state at normalised time t: 0 at the start, 1 at the end. Easing may pass
  // values outside [0, 1]; update(1) lands exactly on the action's end state.
  virtual void update(float t) { (void)t; }

  // The node the action runs on while it runs; nullptr before the start and after stop().
  Node* getTarget() const { return target_; }
  // The node the action was last started on (kept after stop()).
  Node* getOriginalTarget() const { return originalTarget_; }

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  virtual Action* cloneRaw() const = 0;
  // Copies the fields that a clone keeps (the tag).
  void copyCommonTo(Action& other) const { other.tag_ = tag_; }

  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = -1;  // kInvalidTag
};

// An action with a known duration (seconds; 0 for instant actions).
class FiniteTimeAction : public Action {
 public:
  double getDuration() const { return duration_; }

  std::unique_ptr<FiniteTimeAction> clone() const { return std::unique_ptr<FiniteTimeAction>(cloneRaw()); }

  // Advances by dt and returns the part of dt left over after the action ended (0 while it goes
  // on; all of dt for an instant action).
  virtual double advance(double dt) = 0;
  void step(double dt) final { advance(dt); }

 protected:
  explicit FiniteTimeAction(double duration) : duration_(duration < 0.0 ? 0.0 : duration) {}
  FiniteTimeAction* cloneRaw() const override = 0;

  double duration_ = 0.0;
};

// An action that runs over its duration. The default advance() maps the elapsed time onto
// update(t); composite actions override it to drive their parts by time.
class ActionInterval : public FiniteTimeAction {
 public:
  std::unique_ptr<ActionInterval> clone() const { return std::unique_ptr<ActionInterval>(cloneRaw()); }

  void startWithTarget(Node* target) override;
  bool isDone() const override { return elapsed_ + kActionTimeEpsilon >= duration_; }
  double advance(double dt) override;
  double getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(double duration) : FiniteTimeAction(duration) {}
  ActionInterval* cloneRaw() const override = 0;

  double elapsed_ = 0.0;
};

// An action that happens at once: its first step applies update(1) and hands the whole dt on.
class ActionInstant : public FiniteTimeAction {
 public:
  std::unique_ptr<ActionInstant> clone() const { return std::unique_ptr<ActionInstant>(cloneRaw()); }

  void startWithTarget(Node* target) override;
  bool isDone() const override { return done_; }
  double advance(double dt) override;

 protected:
  ActionInstant() : FiniteTimeAction(0.0) {}
  ActionInstant* cloneRaw() const override = 0;

 private:
  bool done_ = false;
};

}  // namespace engine
