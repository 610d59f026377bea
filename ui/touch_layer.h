// The touch side every interactive scene shares, menus and levels alike: registering the touch
// and key listeners (after the scene's deaf start), the touch gate in one of two kinds with its
// timed hold, touch conversion into the layer's space, and the position log.
//
//   class MainScreen : public TouchLayer {
//    public:
//     MainScreen() : TouchLayer(TouchGate::Dispatcher) {}
//    protected:
//     void onTouchBegan(engine::Touch& touch) override;  // storeTouchPoint(touch), then the buttons
//     void onKeyReleased(engine::KeyCode key) override;
//   };
//   // in init(): registerTouchesAfter(2.0f);
//
// The gate remembers the state the scene asked for. The director's fade opens the dispatcher
// when it ends; a scene with the dispatcher gate closes it again there if it asked for it shut
// (a hold started during creation keeps holding for its whole time).
//
// Main thread only.
#pragma once

#include "engine/base/math.h"
#include "engine/events/touch.h"
#include "engine/scene/layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}  // namespace engine

// What DisableTouch / EnableTouch switch.
enum class TouchGate {
  Listener,    // only the scene's own touch listener: the back key still arrives
  Dispatcher,  // the director's whole event dispatcher: touches and keys of every listener
};

class TouchLayer : public engine::Layer {
 public:
  explicit TouchLayer(TouchGate gate) : gate_(gate) {}

  // Registers a one-by-one touch listener (not swallowing; began always claims the touch) and a
  // keyboard listener for this layer at scene-graph priority.
  void setTouchRegister();
  // The gate off / on. The listener kind applies a state set before registration to the listener
  // made later.
  void DisableTouch();
  void EnableTouch();
  // Gate off now, on again after `seconds` (a pending EnableTouch is replaced).
  void HoldTouchOFF(float seconds);
  bool isTouchGateOn() const { return gateOn_; }
  TouchGate touchGate() const { return gate_; }

  engine::EventListenerTouchOneByOne* touchListener() const { return touchListener_; }
  engine::Vec2 touchPoint() const { return touchPoint_; }
  float tallOffset() const { return T_; }
  unsigned touchEndCount() const { return touchEndCount_; }

  // After the fade that brought this scene in: the dispatcher gate shut again if the scene asked
  // for it shut.
  void onEnterTransitionDidFinish() override;

 protected:
  // Schedules setTouchRegister once after `seconds`.
  void registerTouchesAfter(float seconds);
  // Stores and returns the touch's location in this layer's space.
  engine::Vec2 storeTouchPoint(const engine::Touch& touch);
  // Logs "pos[N]=Vec2(X,Y);" with the touch-end counter, then raises the counter.
  void logTouchEnd(engine::Vec2 point);

  // The listeners' callbacks. Moved stores the point; ended and cancelled store and log it.
  virtual void onTouchBegan(engine::Touch& touch) = 0;
  virtual void onTouchMoved(engine::Touch& touch) { storeTouchPoint(touch); }
  virtual void onTouchEnded(engine::Touch& touch) { logTouchEnd(storeTouchPoint(touch)); }
  virtual void onTouchCancelled(engine::Touch& touch) { onTouchEnded(touch); }
  virtual void onKeyReleased(engine::KeyCode /*key*/) {}

  engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
  engine::Vec2 touchPoint_;
  float T_ = 0.0f;  // tall-screen offset: 130 with isIphone5, else 0
  unsigned touchEndCount_ = 0;

 private:
  TouchGate gate_;
  bool gateOn_ = true;
};
