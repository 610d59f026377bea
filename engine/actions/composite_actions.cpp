/*
 * Drives nested actions in turn, together or in rounds by handing them the step's time. The finite
 * composites take their duration from their parts when built and do the work in advance(), which
 * adds to elapsed_, moves the parts on and returns the time left over. Their update() turns an
 * eased time into an advance() by the gap to elapsed_. RepeatForever has no end to report, so it
 * works in step() and returns nothing. After driving a part, each loop checks target_ before going
 * on, since a callback may have stopped the whole.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

double sumOfDurations(const FiniteTimeActions& actions) {
  double total = 0.0;
  for (const auto& a : actions) total += a->getDuration();
  return total;
}

double longestDuration(const FiniteTimeActions& actions) {
  double longest = 0.0;
  for (const auto& a : actions) longest = std::max(longest, a->getDuration());
  return longest;
}

FiniteTimeActions cloneAll(const FiniteTimeActions& actions) {
  FiniteTimeActions copies;
  copies.reserve(actions.size());
  for (const auto& a : actions) copies.push_back(a->clone());
  return copies;
}

// The composite's share of update(t): drive the parts forwards by time up to t of the whole.
// At t == 1 the parts are driven to their end even when no time is left (trailing instants).
template <class Composite>
void seekForward(Composite& composite, float t, double duration, double elapsed) {
  // With a duration of 2 s and 0.5 s elapsed, t = 0.5 gives a goal of 1 s and advances by 0.5 s.
  // If the curve then swings back to t = 0.4, the goal of 0.8 s lies behind and nothing moves.
  double goal = static_cast<double>(t) * duration;
  if (goal > elapsed || (t >= 1.0f && !composite.isDone())) composite.advance(std::max(0.0, goal - elapsed));
}

}  // namespace

// --- Sequence -----------------------------------------------------------------------------------

Sequence::Sequence(FiniteTimeActions actions)
    : ActionInterval(sumOfDurations(actions)), actions_(std::move(actions)) {
  for ([[maybe_unused]] const auto& a : actions_) assert(a && "Sequence: null part");
}

Sequence* Sequence::cloneRaw() const {
  auto* copy = new Sequence(cloneAll(actions_));
  copyCommonTo(*copy);
  return copy;
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No part starts here. Each starts in advance() when its turn comes, so a move reads the
  // position the part before it left.
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // Only the current part can be running: earlier ones were stopped in advance() and later ones
  // have not started.
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

double Sequence::advance(double dt) {
  elapsed_ += dt;
  double remaining = dt;
  while (current_ < actions_.size()) {
    FiniteTimeAction& part = *actions_[current_];
    if (!currentStarted_) {
      part.startWithTarget(target_);
      currentStarted_ = true;
    }
    // With parts of 0.3 s and 0.5 s, a step of 0.4 s ends the first, and the 0.1 s it returns goes
    // to the second in the next pass.
    remaining = part.advance(remaining);
    if (!target_) return 0.0;  // the part stopped us (or removed our node)
    if (!part.isDone()) return 0.0;
    part.stop();
    currentStarted_ = false;
    ++current_;
  }
  // Reached once no part is left. An empty sequence hands back the whole dt.
  return remaining;
}

void Sequence::update(float t) { seekForward(*this, t, duration_, elapsed_); }

// --- Spawn --------------------------------------------------------------------------------------

Spawn::Spawn(FiniteTimeActions actions)
    : ActionInterval(longestDuration(actions)), actions_(std::move(actions)), done_(actions_.size(), true) {
  // done_ can be sized from actions_ because actions_ is declared, and so initialised, before it.
  for ([[maybe_unused]] const auto& a : actions_) assert(a && "Spawn: null part");
}

Spawn* Spawn::cloneRaw() const {
  auto* copy = new Spawn(cloneAll(actions_));
  copyCommonTo(*copy);
  return copy;
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (auto& a : actions_) a->startWithTarget(target);
  done_.assign(actions_.size(), false);
  running_ = actions_.size();
}

void Spawn::stop() {
  // done_ is all true before a start and after a stop, so a stop() then reaches no part.
  for (size_t i = 0; i < actions_.size(); ++i)
    if (!done_[i]) actions_[i]->stop();
  done_.assign(actions_.size(), true);
  running_ = 0;
  ActionInterval::stop();
}

double Spawn::advance(double dt) {
  elapsed_ += dt;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (done_[i]) continue;
    actions_[i]->advance(dt);
    // stop() has already set running_ to 0. Going on could decrement it again, and being unsigned
    // it would wrap.
    if (!target_) return 0.0;
    if (actions_[i]->isDone()) {
      actions_[i]->stop();
      done_[i] = true;
      --running_;
    }
  }
  // The longest part decides the end, so what it left over is what the whole leaves over.
  return running_ == 0 ? std::max(0.0, elapsed_ - duration_) : 0.0;
}

void Spawn::update(float t) { seekForward(*this, t, duration_, elapsed_); }

// --- Repeat -------------------------------------------------------------------------------------

Repeat::Repeat(std::unique_ptr<FiniteTimeAction> inner, unsigned times)
    : ActionInterval(inner ? inner->getDuration() * times : 0.0), inner_(std::move(inner)), times_(times) {
  assert(inner_ && "Repeat: null inner action");
}

Repeat* Repeat::cloneRaw() const {
  auto* copy = new Repeat(inner_->clone(), times_);
  copyCommonTo(*copy);
  return copy;
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  rounds_ = 0;
  // With zero times the inner action is never started, isDone() holds at once and advance()
  // returns dt untouched.
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (rounds_ < times_ && inner_->getTarget()) inner_->stop();
  ActionInterval::stop();
}

double Repeat::advance(double dt) {
  elapsed_ += dt;
  double remaining = dt;
  while (rounds_ < times_) {
    // For an inner action of 0.5 s and three times, a step of 1.2 s ends two rounds and puts the
    // last 0.2 s into the third.
    remaining = inner_->advance(remaining);
    if (!target_) return 0.0;
    if (!inner_->isDone()) return 0.0;
    inner_->stop();
    ++rounds_;
    if (rounds_ < times_) inner_->startWithTarget(target_);
  }
  return remaining;
}

void Repeat::update(float t) { seekForward(*this, t, duration_, elapsed_); }

// --- RepeatForever ------------------------------------------------------------------------------

RepeatForever::RepeatForever(std::unique_ptr<FiniteTimeAction> inner) : inner_(std::move(inner)) {
  assert(inner_ && "RepeatForever: null inner action");
}

RepeatForever* RepeatForever::cloneRaw() const {
  auto* copy = new RepeatForever(inner_->clone());
  copyCommonTo(*copy);
  return copy;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  rounds_ = 0;
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (inner_->getTarget()) inner_->stop();
  Action::stop();
}

void RepeatForever::step(double dt) {
  double remaining = dt;
  for (;;) {
    remaining = inner_->advance(remaining);
    if (!target_) return;
    if (!inner_->isDone()) return;
    inner_->stop();
    ++rounds_;
    // Restarted before the duration check below, so the next step() finds the inner action already
    // started.
    inner_->startWithTarget(target_);
    // A round that takes no time would come round again without end: one per step.
    if (inner_->getDuration() <= kActionTimeEpsilon) return;
  }
}

}  // namespace engine
