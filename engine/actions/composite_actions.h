// Actions made of actions: in turn, together, n times, for ever.
//
// Time carries across parts: when a part ends within a step, the rest of that step's dt goes to
// the next part (or round) at once, so instant parts run on the step whose time reaches them and
// the whole lasts exactly the sum of its parts. A part's callback may stop the composite or
// remove its node; the step then ends there.
//
// Under an easing (which drives update(t)), a composite follows the eased time forwards only.
#pragma once

#include <memory>
#include <vector>

#include "engine/scheduler/action.h"

namespace engine {

using FiniteTimeActions = std::vector<std::unique_ptr<FiniteTimeAction>>;

namespace detail {
template <class... A>
FiniteTimeActions collectActions(std::unique_ptr<A>... actions) {
  FiniteTimeActions list;
  list.reserve(sizeof...(A));
  (list.push_back(std::move(actions)), ...);
  return list;
}
}  // namespace detail

// Runs its parts one after another. Lasts the sum of their durations; a sequence of instant
// parts only ends in its first step.
class Sequence : public ActionInterval {
  BW_ACTION_CLONE(Sequence)
  explicit Sequence(FiniteTimeActions actions);
  static std::unique_ptr<Sequence> create(FiniteTimeActions actions) {
    return std::make_unique<Sequence>(std::move(actions));
  }
  template <class... A>
  static std::unique_ptr<Sequence> create(std::unique_ptr<A>... actions) {
    return create(detail::collectActions(std::move(actions)...));
  }

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return current_ >= actions_.size(); }
  double advance(double dt) override;
  void update(float t) override;

 private:
  FiniteTimeActions actions_;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

// Runs its parts together, all started at once; ends when the longest one ends.
class Spawn : public ActionInterval {
  BW_ACTION_CLONE(Spawn)
  explicit Spawn(FiniteTimeActions actions);
  static std::unique_ptr<Spawn> create(FiniteTimeActions actions) {
    return std::make_unique<Spawn>(std::move(actions));
  }
  template <class... A>
  static std::unique_ptr<Spawn> create(std::unique_ptr<A>... actions) {
    return create(detail::collectActions(std::move(actions)...));
  }

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return running_ == 0; }
  double advance(double dt) override;
  void update(float t) override;

 private:
  FiniteTimeActions actions_;
  std::vector<bool> done_;
  size_t running_ = 0;
};

// Runs its inner action `times` times; each round starts from the node's state at that moment.
class Repeat : public ActionInterval {
  BW_ACTION_CLONE(Repeat)
  Repeat(std::unique_ptr<FiniteTimeAction> inner, unsigned times);
  static std::unique_ptr<Repeat> create(std::unique_ptr<FiniteTimeAction> inner, unsigned times) {
    return std::make_unique<Repeat>(std::move(inner), times);
  }

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return rounds_ >= times_; }
  double advance(double dt) override;
  void update(float t) override;
  unsigned getRoundsDone() const { return rounds_; }

 private:
  std::unique_ptr<FiniteTimeAction> inner_;
  unsigned times_;
  unsigned rounds_ = 0;
};

// Runs its inner action again and again until stopped; never done. An inner action of no
// duration runs once per step.
class RepeatForever : public Action {
  BW_ACTION_CLONE(RepeatForever)
  explicit RepeatForever(std::unique_ptr<FiniteTimeAction> inner);
  static std::unique_ptr<RepeatForever> create(std::unique_ptr<FiniteTimeAction> inner) {
    return std::make_unique<RepeatForever>(std::move(inner));
  }

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  void step(double dt) override;
  FiniteTimeAction* getInnerAction() const { return inner_.get(); }
  unsigned getRoundsDone() const { return rounds_; }

 private:
  std::unique_ptr<FiniteTimeAction> inner_;
  unsigned rounds_ = 0;
};

}  // namespace engine
