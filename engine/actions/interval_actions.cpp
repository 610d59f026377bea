#include "engine/actions/interval_actions.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/assets/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

DelayTime* DelayTime::cloneRaw() const {
  auto* copy = new DelayTime(duration_);
  copyCommonTo(*copy);
  return copy;
}

// --- MoveTo / MoveBy ---------------------------------------------------------------------------

MoveTo* MoveTo::cloneRaw() const {
  auto* copy = new MoveTo(duration_, end_);
  copyCommonTo(*copy);
  return copy;
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (!target_) return;
  // The interpolation at t == 1 can miss the end by a rounding step; the end is exact.
  target_->setPosition(t == 1.0f ? end_ : Vec2::lerp(start_, end_, t));
}

MoveBy* MoveBy::cloneRaw() const {
  auto* copy = new MoveBy(duration_, delta_);
  copyCommonTo(*copy);
  return copy;
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  // Whatever moved the node since our previous step (another action, the game) shifts our path.
  Vec2 current = target_->getPosition();
  start_ += current - previous_;
  Vec2 next = t == 1.0f ? start_ + delta_ : start_ + delta_ * t;
  target_->setPosition(next);
  previous_ = next;
}

// --- JumpTo -------------------------------------------------------------------------------------

JumpTo* JumpTo::cloneRaw() const {
  auto* copy = new JumpTo(duration_, end_, height_, jumps_);
  copyCommonTo(*copy);
  return copy;
}

void JumpTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void JumpTo::update(float t) {
  if (!target_) return;
  if (t == 1.0f) {
    target_->setPosition(end_);
    return;
  }
  // Each hop is a parabola over its share of the time, peaking at `height` half-way.
  float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  if (hop < 0.0f) hop += 1.0f;
  float lift = height_ * 4.0f * hop * (1.0f - hop);
  Vec2 base = Vec2::lerp(start_, end_, t);
  target_->setPosition(base.x, base.y + lift);
}

// --- BezierTo -----------------------------------------------------------------------------------

BezierTo* BezierTo::cloneRaw() const {
  auto* copy = new BezierTo(duration_, config_);
  copyCommonTo(*copy);
  return copy;
}

void BezierTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void BezierTo::update(float t) {
  if (!target_) return;
  if (t == 1.0f) {
    target_->setPosition(config_.endPosition);
    return;
  }
  float u = 1.0f - t;
  float b0 = u * u * u, b1 = 3.0f * u * u * t, b2 = 3.0f * u * t * t, b3 = t * t * t;
  Vec2 p = start_ * b0 + config_.controlPoint1 * b1 + config_.controlPoint2 * b2 + config_.endPosition * b3;
  target_->setPosition(p);
}

// --- ScaleTo ------------------------------------------------------------------------------------

ScaleTo* ScaleTo::cloneRaw() const {
  auto* copy = new ScaleTo(duration_, endX_, endY_);
  copyCommonTo(*copy);
  return copy;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  if (t == 1.0f)
    target_->setScale(endX_, endY_);
  else
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

// --- RotateTo -----------------------------------------------------------------------------------

RotateTo* RotateTo::cloneRaw() const {
  auto* copy = new RotateTo(duration_, endX_, endY_);
  copyCommonTo(*copy);
  return copy;
}

float RotateTo::shortestTurn(float from, float to) {
  float turn = std::fmod(to - from, 360.0f);  // (-360, 360)
  if (turn > 180.0f) turn -= 360.0f;
  if (turn <= -180.0f) turn += 360.0f;
  return turn;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getRotationSkewX();
  startY_ = target->getRotationSkewY();
  turnX_ = shortestTurn(startX_, endX_);
  turnY_ = shortestTurn(startY_, endY_);
}

void RotateTo::update(float t) {
  if (!target_) return;
  // At the end the angles are the requested ones, which may differ from start + turn by whole
  // turns (350 -> 10 ends on 10, not 370): the same orientation, the value the caller asked for.
  if (t == 1.0f) {
    target_->setRotationSkewX(endX_);
    target_->setRotationSkewY(endY_);
    return;
  }
  target_->setRotationSkewX(startX_ + turnX_ * t);
  target_->setRotationSkewY(startY_ + turnY_ * t);
}

// --- Fades --------------------------------------------------------------------------------------

FadeTo* FadeTo::cloneRaw() const {
  auto* copy = new FadeTo(duration_, end_);
  copyCommonTo(*copy);
  return copy;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  if (t == 1.0f) {
    target_->setOpacity(end_);
    return;
  }
  // Steps are cut towards the start, so the end value is reached exactly when the fade ends (a
  // fade from 254 to 255 keeps 254 for its whole time: games use that as a short lock). An
  // overshooting ease may leave 0..255: clamp.
  const float delta = (static_cast<float>(end_) - static_cast<float>(start_)) * t;
  float value = static_cast<float>(start_) + std::trunc(delta);
  target_->setOpacity(static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

FadeIn* FadeIn::cloneRaw() const {
  auto* copy = new FadeIn(duration_);
  copyCommonTo(*copy);
  return copy;
}

FadeOut* FadeOut::cloneRaw() const {
  auto* copy = new FadeOut(duration_);
  copyCommonTo(*copy);
  return copy;
}

// --- Animate ------------------------------------------------------------------------------------

Animate::Animate(Animation animation)
    : ActionInterval(animation.duration()), animation_(std::move(animation)) {
  TextureCache& cache = Director::getInstance()->getTextureCache();
  textures_.reserve(animation_.frames.size());
  for (const std::string& frame : animation_.frames) textures_.push_back(cache.addImage(frame));
}

Animate* Animate::cloneRaw() const {
  auto* copy = new Animate(animation_);  // cache hits: this action holds the pictures
  copyCommonTo(*copy);
  return copy;
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  assert(dynamic_cast<Sprite*>(target) && "Animate runs on a Sprite");
  shown_ = -1;
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  const int count = static_cast<int>(animation_.frames.size());
  if (!sprite || count == 0) return;
  // Frame boundaries are compared in time, with the same tolerance as every action end, so a
  // frame change falls on the step where its time has come and not one step late.
  double time = static_cast<double>(t) * duration_;
  int index = animation_.delayPerFrame > 0.0
                  ? static_cast<int>(std::floor((time + kActionTimeEpsilon) / animation_.delayPerFrame))
                  : count - 1;
  index = std::clamp(index, 0, count - 1);
  if (index == shown_) return;
  shown_ = index;
  sprite->setTexture(textures_[static_cast<size_t>(index)]);
}

}  // namespace engine
