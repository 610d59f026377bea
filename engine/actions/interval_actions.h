// Actions that change one property of their node over a duration (seconds). Each reads the
// node's current value when it starts, so the same action can be run on any node, and each lands
// exactly on its end value at update(1).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "engine/scheduler/action.h"

namespace engine {

class DelayTime : public ActionInterval {
  BW_ACTION_CLONE(DelayTime)
  explicit DelayTime(double duration) : ActionInterval(duration) {}
  static std::unique_ptr<DelayTime> create(double duration) { return std::make_unique<DelayTime>(duration); }
};

class MoveTo : public ActionInterval {
  BW_ACTION_CLONE(MoveTo)
  MoveTo(double duration, Vec2 position) : ActionInterval(duration), end_(position) {}
  static std::unique_ptr<MoveTo> create(double duration, Vec2 position) {
    return std::make_unique<MoveTo>(duration, position);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 start_, end_;
};

// Moves by a displacement. Moves that run at the same time on one node add up: each applies
// its own share on top of whatever else changed the position since its previous step.
class MoveBy : public ActionInterval {
  BW_ACTION_CLONE(MoveBy)
  MoveBy(double duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
  static std::unique_ptr<MoveBy> create(double duration, Vec2 delta) {
    return std::make_unique<MoveBy>(duration, delta);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 delta_, start_, previous_;
};

// Moves to `position` in `jumps` parabolic hops of `height` (design units above the straight
// line between the start and the end).
class JumpTo : public ActionInterval {
  BW_ACTION_CLONE(JumpTo)
  JumpTo(double duration, Vec2 position, float height, int jumps)
      : ActionInterval(duration), end_(position), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
  static std::unique_ptr<JumpTo> create(double duration, Vec2 position, float height, int jumps) {
    return std::make_unique<JumpTo>(duration, position, height, jumps);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 start_, end_;
  float height_;
  int jumps_;
};

// A cubic Bezier curve from the node's position at the start, pulled by two control points, to
// the end point. All three are in the parent's space (absolute).
struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

class BezierTo : public ActionInterval {
  BW_ACTION_CLONE(BezierTo)
  BezierTo(double duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}
  static std::unique_ptr<BezierTo> create(double duration, const BezierConfig& config) {
    return std::make_unique<BezierTo>(duration, config);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  BezierConfig config_;
  Vec2 start_;
};

class ScaleTo : public ActionInterval {
  BW_ACTION_CLONE(ScaleTo)
  ScaleTo(double duration, float scaleX, float scaleY)
      : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
  static std::unique_ptr<ScaleTo> create(double duration, float scale) {
    return std::make_unique<ScaleTo>(duration, scale, scale);
  }
  static std::unique_ptr<ScaleTo> create(double duration, float scaleX, float scaleY) {
    return std::make_unique<ScaleTo>(duration, scaleX, scaleY);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float startX_ = 1.0f, startY_ = 1.0f, endX_, endY_;
};

// Turns the node's x and y rotation angles (degrees, clockwise) to the given ones, each the short
// way round: the turn is normalised into (-180, 180], so 350 -> 10 turns +20 and a half turn goes
// clockwise. At the end the angles are exactly the ones asked for.
class RotateTo : public ActionInterval {
  BW_ACTION_CLONE(RotateTo)
  RotateTo(double duration, float angleX, float angleY)
      : ActionInterval(duration), endX_(angleX), endY_(angleY) {}
  static std::unique_ptr<RotateTo> create(double duration, float angle) {
    return std::make_unique<RotateTo>(duration, angle, angle);
  }
  static std::unique_ptr<RotateTo> create(double duration, float angleX, float angleY) {
    return std::make_unique<RotateTo>(duration, angleX, angleY);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

  // The signed turn (degrees) from `from` to `to` the short way, in (-180, 180].
  static float shortestTurn(float from, float to);

 private:
  float endX_, endY_;
  float startX_ = 0.0f, startY_ = 0.0f, turnX_ = 0.0f, turnY_ = 0.0f;
};

// Changes the node's own opacity (0..255) to `opacity`. Intermediate steps are cut towards the
// start value, so the end value is reached exactly when the fade ends.
class FadeTo : public ActionInterval {
  BW_ACTION_CLONE(FadeTo)
  FadeTo(double duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
  static std::unique_ptr<FadeTo> create(double duration, uint8_t opacity) {
    return std::make_unique<FadeTo>(duration, opacity);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  uint8_t start_ = 255, end_;
};

// FadeTo 255 / FadeTo 0, from the node's current opacity.
class FadeIn : public FadeTo {
  BW_ACTION_CLONE(FadeIn)
  explicit FadeIn(double duration) : FadeTo(duration, 255) {}
  static std::unique_ptr<FadeIn> create(double duration) { return std::make_unique<FadeIn>(duration); }
};

class FadeOut : public FadeTo {
  BW_ACTION_CLONE(FadeOut)
  explicit FadeOut(double duration) : FadeTo(duration, 0) {}
  static std::unique_ptr<FadeOut> create(double duration) { return std::make_unique<FadeOut>(duration); }
};

// A frame animation: picture files shown in turn, each for `delayPerFrame` seconds.
struct Animation {
  std::vector<std::string> frames;
  double delayPerFrame = 0.1;

  static Animation create(std::vector<std::string> frames, double delayPerFrame) {
    return Animation{std::move(frames), delayPerFrame};
  }
  double duration() const { return delayPerFrame * static_cast<double>(frames.size()); }
};

// Plays an Animation on a Sprite: frame i is shown from i * delay to (i + 1) * delay, by
// re-texturing the sprite with that frame's picture (the sprite takes that picture's size).
// The pictures are loaded through the director's texture cache when the action is made and held
// by it (a clone holds its own references), so an animation built with its scene never paints or decodes a
// frame while the scene runs, and a hand-over does not release a frame that is still to come. The last frame
// stays when it ends; run it under RepeatForever to loop. The target must be a Sprite; on any other node the
// action only takes time.
class Animate : public ActionInterval {
  BW_ACTION_CLONE(Animate)
  explicit Animate(Animation animation);
  static std::unique_ptr<Animate> create(Animation animation) {
    return std::make_unique<Animate>(std::move(animation));
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const Animation& getAnimation() const { return animation_; }
  // The frames' pictures, in the order of getAnimation().frames.
  const std::vector<TexturePtr>& getFrameTextures() const { return textures_; }
  // The frame shown last, or -1 before the first step.
  int getCurrentFrameIndex() const { return shown_; }

 private:
  Animation animation_;
  std::vector<TexturePtr> textures_;
  int shown_ = -1;
};

}  // namespace engine
