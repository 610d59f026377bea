/*
 * Routes touch and key events to the layer's virtual handlers and lets a scene shut them out for a
 * time. gateOn_ holds the state asked for, and the gate kind decides whether the touch listener or
 * the whole dispatcher is switched to match it.
 */
#include "ui/touch_layer.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/scene/director.h"

namespace {

const char* const kEnableTouchKey = "EnableTouch";
const char* const kRegisterKey = "setTouchRegister";

engine::EventDispatcher& dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

void TouchLayer::setTouchRegister() {
  auto touches = engine::EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(false);
  touches->onTouchBegan = [this](engine::Touch* touch) {
    onTouchBegan(*touch);
    // Claiming the touch is what makes its moved, ended and cancelled events arrive here later.
    return true;
  };
  touches->onTouchMoved = [this](engine::Touch* touch) { onTouchMoved(*touch); };
  touches->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(*touch); };
  touches->onTouchCancelled = [this](engine::Touch* touch) { onTouchCancelled(*touch); };
  // DisableTouch may have run before this listener existed, when it could only record the state in
  // gateOn_.
  if (gate_ == TouchGate::Listener) touches->setEnabled(gateOn_);
  touchListener_ = dispatcher().addListener(std::move(touches), this);

  auto keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
  dispatcher().addListener(std::move(keys), this);
}

void TouchLayer::DisableTouch() {
  gateOn_ = false;
  if (gate_ == TouchGate::Dispatcher)
    dispatcher().setEnabled(false);
  else if (touchListener_)
    touchListener_->setEnabled(false);
}

void TouchLayer::EnableTouch() {
  gateOn_ = true;
  if (gate_ == TouchGate::Dispatcher)
    dispatcher().setEnabled(true);
  else if (touchListener_)
    touchListener_->setEnabled(true);
}

void TouchLayer::HoldTouchOFF(float seconds) {
  DisableTouch();
  // The newest hold wins: 2 seconds asked at time 0, then 3 seconds at time 1, reopens the gate at
  // 4, not at 2.
  unschedule(kEnableTouchKey);
  scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouchKey);
}

void TouchLayer::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  if (gate_ == TouchGate::Dispatcher && !gateOn_) dispatcher().setEnabled(false);
}

void TouchLayer::registerTouchesAfter(float seconds) {
  scheduleOnce([this](float) { setTouchRegister(); }, seconds, kRegisterKey);
}

engine::Vec2 TouchLayer::storeTouchPoint(const engine::Touch& touch) {
  // View location -> design space (Touch::getLocation) -> this layer's own (scaled) space.
  touchPoint_ = convertToNodeSpace(touch.getLocation());
  return touchPoint_;
}

void TouchLayer::logTouchEnd(engine::Vec2 point) {
  // The counter is raised after logging, so the first touch end is logged as pos[0].
  engine::log("pos[%d]=Vec2(%0.2f,%0.2f);", static_cast<int>(touchEndCount_), point.x, point.y);
  ++touchEndCount_;
}
