/*
 * Tracks an action's target and progress; advance() drives update() and returns unused time,
 * relying on startWithTarget() to reset the state first.
 */
#include "engine/scheduler/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0.0;
}

double ActionInterval::advance(double dt) {
  elapsed_ += dt;
  // With duration 0.5, elapsed 0.45 and dt 0.1, this returns about 0.05; max() covers ending
  // within the epsilon, just short of the duration.
  if (isDone()) {
    update(1.0f);
    return std::max(0.0, elapsed_ - duration_);
  }
  // A zero duration counts as done above, so it never reaches this division.
  update(static_cast<float>(elapsed_ / duration_));
  return 0.0;
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

double ActionInstant::advance(double dt) {
  if (!done_) {
    // Set before update(), so isDone() already holds for whatever update() runs.
    done_ = true;
    update(1.0f);
  }
  return dt;
}

}  // namespace engine
