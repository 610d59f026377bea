#include "engine/actions/ease_actions.h"

#include <cassert>
#include <cmath>

#include "engine/base/math.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * kPi;

// The curves are evaluated in float like the rest of the action's state; the exact ends are
// returned as they are so that the inner action's update(1) takes its exact branch.
float elasticIn(float t, float period) {
  float s = period / 4.0f;
  float u = t - 1.0f;
  return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / period);
}

float elasticOut(float t, float period) {
  float s = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

}  // namespace

ActionEase::ActionEase(std::unique_ptr<ActionInterval> inner)
    : ActionInterval(inner ? inner->getDuration() : 0.0), inner_(std::move(inner)) {
  assert(inner_ && "easing: null inner action");
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  if (inner_->getTarget()) inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

#define BW_EASE_CLONE(Type, param)                 \
  Type* Type::cloneRaw() const {                   \
    auto* copy = new Type(inner_->clone(), param); \
    copyCommonTo(*copy);                           \
    return copy;                                   \
  }

BW_EASE_CLONE(EaseIn, rate_)
BW_EASE_CLONE(EaseOut, rate_)
BW_EASE_CLONE(EaseInOut, rate_)
BW_EASE_CLONE(EaseElasticIn, period_)
BW_EASE_CLONE(EaseElasticOut, period_)
BW_EASE_CLONE(EaseElasticInOut, period_)

#undef BW_EASE_CLONE

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

float EaseInOut::ease(float t) const {
  float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * std::pow(u, rate_);
  return 1.0f - 0.5f * std::pow(2.0f - u, rate_);
}

float EaseElasticIn::ease(float t) const {
  if (t <= 0.0f || t >= 1.0f) return t;
  return elasticIn(t, period_);
}

float EaseElasticOut::ease(float t) const {
  if (t <= 0.0f || t >= 1.0f) return t;
  return elasticOut(t, period_);
}

float EaseElasticInOut::ease(float t) const {
  if (t <= 0.0f || t >= 1.0f) return t;
  // Each half is the in or out curve squeezed into half the time.
  float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * elasticIn(u, period_);
  return 0.5f + 0.5f * elasticOut(u - 1.0f, period_);
}

}  // namespace engine
