#include "screens/menu_layer.h"

#include <memory>

#include "app/game_state.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/scene/director.h"
#include "screens/loading_screen.h"

namespace {

constexpr float kTallScreenScale = 0.8f;
constexpr float kTallScreenOffset = 130.0f;
// Leaving takes 8 s and a 1 s fade; the gate is set to reopen only after that.
constexpr float kLeavingGateSeconds = 9.0f;

const char* const kEnableTouchKey = "EnableTouch";
const char* const kRegisterKey = "setTouchRegister";

engine::EventDispatcher& dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

bool isPortraitDesign() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  return win.height > win.width;
}

engine::Vec2 designCentre() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  return {win.width * 0.5f, win.height * 0.5f};
}

engine::Vec2 byOrientation(engine::Vec2 landscape, engine::Vec2 portrait) {
  return isPortraitDesign() ? portrait : landscape;
}

float byOrientation(float landscape, float portrait) { return isPortraitDesign() ? portrait : landscape; }

float applyTallScreenFit(engine::Node& layer) {
  if (!isIphone5) return 0.0f;
  if (isPortraitDesign())
    layer.setScaleY(kTallScreenScale);
  else
    layer.setScaleX(kTallScreenScale);
  return kTallScreenOffset;
}

void MenuLayer::setTouchRegister() {
  auto touches = engine::EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(false);
  touches->onTouchBegan = [this](engine::Touch* touch) {
    onTouchBegan(*touch);
    return true;
  };
  touches->onTouchMoved = [this](engine::Touch* touch) { onTouchMoved(*touch); };
  touches->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(*touch); };
  touches->onTouchCancelled = [this](engine::Touch* touch) { onTouchEnded(*touch); };
  dispatcher().addListener(std::move(touches), this);

  auto keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
  dispatcher().addListener(std::move(keys), this);
}

void MenuLayer::HoldTouchOFF(float seconds) {
  DisableTouch();
  unschedule(kEnableTouchKey);
  scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouchKey);
}

void MenuLayer::DisableTouch() { dispatcher().setEnabled(false); }

void MenuLayer::EnableTouch() { dispatcher().setEnabled(true); }

void MenuLayer::registerTouchesAfter(float seconds) {
  scheduleOnce([this](float) { setTouchRegister(); }, seconds, kRegisterKey);
}

void MenuLayer::startLeaving() {
  HoldTouchOFF(kLeavingGateSeconds);
  addChild(LoadingScreen::create(), kLoadingOverlayZ, kLoadingOverlayTag);
}

engine::Vec2 MenuLayer::storeTouchPoint(const engine::Touch& touch) {
  // View location -> design space (Touch::getLocation) -> this layer's own space.
  touchPoint_ = convertToNodeSpace(touch.getLocation());
  return touchPoint_;
}

void MenuLayer::onTouchMoved(engine::Touch& touch) { storeTouchPoint(touch); }

void MenuLayer::onTouchEnded(engine::Touch& touch) {
  const engine::Vec2 point = storeTouchPoint(touch);
  engine::log("pos[%d]=Vec2(%0.2f,%0.2f);", static_cast<int>(touchEndCount_), point.x, point.y);
  ++touchEndCount_;
}
