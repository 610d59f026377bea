// What the menu screens share: the tall-screen fit, touch conversion into the layer's space, the
// dispatcher gate with its timer, listener registration after a delay, the position log, and the
// first step of leaving (the loading overlay).
//
// The gate is the director's one event dispatcher: while it is off, no listener of any node gets
// a touch or a key. The fade of a scene replacement switches it back on when the fade ends.
#pragma once

#include "engine/base/math.h"
#include "engine/events/touch.h"
#include "engine/scene/layer.h"

namespace engine {
class Node;
}  // namespace engine

// True when the design space is taller than wide (768 x 1024).
bool isPortraitDesign();
// The centre of the design space: (512, 384) landscape, (384, 512) portrait.
engine::Vec2 designCentre();
// `landscape` or `portrait`, by the design space.
engine::Vec2 byOrientation(engine::Vec2 landscape, engine::Vec2 portrait);
float byOrientation(float landscape, float portrait);

// With `isIphone5`, scales `layer` by 0.8 along the design width in landscape, along the height
// in portrait, and returns the tall-screen offset T = 130; without it, leaves the layer and
// returns 0.
float applyTallScreenFit(engine::Node& layer);

// Child tag of the loading overlay on a screen that is being left.
inline constexpr int kLoadingOverlayTag = 1;
inline constexpr int kLoadingOverlayZ = 100;

class MenuLayer : public engine::Layer {
 public:
  // Registers a one-by-one touch listener and a keyboard listener at scene-graph priority for
  // this layer (touches are not swallowed). Scenes call it once, after their deaf start.
  void setTouchRegister();
  // Dispatcher off now, on again after `seconds` (a pending EnableTouch is replaced).
  void HoldTouchOFF(float seconds);
  void DisableTouch();
  void EnableTouch();

 protected:
  // Schedules setTouchRegister once after `seconds`.
  void registerTouchesAfter(float seconds);
  // The first step of leaving: dispatcher off with EnableTouch 9 s away (the scene is gone by
  // then), and a LoadingScreen overlay added at z 100 with tag 1.
  void startLeaving();

  // Stores and returns the touch's location in this layer's space.
  engine::Vec2 storeTouchPoint(const engine::Touch& touch);

  // Began always claims the touch. Moved stores the point; ended and cancelled log it as
  // "pos[N]=Vec2(X,Y);" with a counter that rises by one each time.
  virtual void onTouchBegan(engine::Touch& touch) = 0;
  virtual void onKeyReleased(engine::KeyCode key) = 0;
  void onTouchMoved(engine::Touch& touch);
  void onTouchEnded(engine::Touch& touch);

  engine::Vec2 touchPoint_;
  float T_ = 0.0f;
  unsigned touchEndCount_ = 0;
};
