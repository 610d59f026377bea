// Easing: an inner interval action driven through a curve of its normalised time. Every curve
// maps 0 to 0 and 1 to exactly 1, so the inner action ends exactly on its end state.
#pragma once

#include <memory>

#include "engine/scheduler/action.h"

namespace engine {

// Base of the easings: lasts as long as its inner action and passes ease(t) to its update().
class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return inner_.get(); }

  // The curve: eased time for t in [0, 1].
  virtual float ease(float t) const = 0;

 protected:
  explicit ActionEase(std::unique_ptr<ActionInterval> inner);
  ActionEase* cloneRaw() const override = 0;

  std::unique_ptr<ActionInterval> inner_;
};

// Polynomial easings with a rate (the exponent): in t^rate, out t^(1/rate), and in-out that
// eases in over the first half and out over the second.
class EaseIn : public ActionEase {
  BW_ACTION_CLONE(EaseIn)
  EaseIn(std::unique_ptr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
  static std::unique_ptr<EaseIn> create(std::unique_ptr<ActionInterval> inner, float rate) {
    return std::make_unique<EaseIn>(std::move(inner), rate);
  }
  float ease(float t) const override;

 private:
  float rate_;
};

class EaseOut : public ActionEase {
  BW_ACTION_CLONE(EaseOut)
  EaseOut(std::unique_ptr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
  static std::unique_ptr<EaseOut> create(std::unique_ptr<ActionInterval> inner, float rate) {
    return std::make_unique<EaseOut>(std::move(inner), rate);
  }
  float ease(float t) const override;

 private:
  float rate_;
};

class EaseInOut : public ActionEase {
  BW_ACTION_CLONE(EaseInOut)
  EaseInOut(std::unique_ptr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
  static std::unique_ptr<EaseInOut> create(std::unique_ptr<ActionInterval> inner, float rate) {
    return std::make_unique<EaseInOut>(std::move(inner), rate);
  }
  float ease(float t) const override;

 private:
  float rate_;
};

// Elastic easings: an exponentially growing (in) or decaying (out) sine with the given period
// (in units of the normalised time; 0.3 by default). They overshoot: the eased time leaves
// [0, 1] on the way, so the inner action should be a simple one (a move, scale, rotation).
class EaseElasticIn : public ActionEase {
  BW_ACTION_CLONE(EaseElasticIn)
  explicit EaseElasticIn(std::unique_ptr<ActionInterval> inner, float period = 0.3f)
      : ActionEase(std::move(inner)), period_(period) {}
  static std::unique_ptr<EaseElasticIn> create(std::unique_ptr<ActionInterval> inner, float period = 0.3f) {
    return std::make_unique<EaseElasticIn>(std::move(inner), period);
  }
  float ease(float t) const override;

 private:
  float period_;
};

class EaseElasticOut : public ActionEase {
  BW_ACTION_CLONE(EaseElasticOut)
  explicit EaseElasticOut(std::unique_ptr<ActionInterval> inner, float period = 0.3f)
      : ActionEase(std::move(inner)), period_(period) {}
  static std::unique_ptr<EaseElasticOut> create(std::unique_ptr<ActionInterval> inner, float period = 0.3f) {
    return std::make_unique<EaseElasticOut>(std::move(inner), period);
  }
  float ease(float t) const override;

 private:
  float period_;
};

class EaseElasticInOut : public ActionEase {
  BW_ACTION_CLONE(EaseElasticInOut)
  explicit EaseElasticInOut(std::unique_ptr<ActionInterval> inner, float period = 0.3f)
      : ActionEase(std::move(inner)), period_(period) {}
  static std::unique_ptr<EaseElasticInOut> create(std::unique_ptr<ActionInterval> inner,
                                                  float period = 0.3f) {
    return std::make_unique<EaseElasticInOut>(std::move(inner), period);
  }
  float ease(float t) const override;

 private:
  float period_;
};

}  // namespace engine
