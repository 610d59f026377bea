/*
 * Shows one centred picture, then a single timer set in init switches the banner and moves on to
 * the main screen.
 */
#include "screens/splash_screen.h"

#include "bridge/bridge_class.h"
#include "game/scene_helpers.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "screens/main_screen.h"
#include "ui/layout.h"

namespace {
constexpr float kSplashSeconds = 7.0f;
}  // namespace

std::unique_ptr<engine::Scene> SplashScreen::createScene() { return engine::Scene::createWith(create()); }

std::unique_ptr<SplashScreen> SplashScreen::create() { return engine::createNode<SplashScreen>(); }

bool SplashScreen::init() {
  // A failed base init returns before the picture and the timer are set up.
  if (!Layer::init()) return false;
  applyTallScreenFit(*this);
  createSprite(this, "splash-screen.png", designCentre(), 0, 1.0f, 1.0f);
  scheduleOnce([this](float) { Replace(); }, kSplashSeconds, "Replace");
  return true;
}

void SplashScreen::Replace() {
  BridgeClass::hide_banner_rect();
  BridgeClass::showBanner();
  engine::log("TAVRIN1");
  // The director gets a maker, not a finished scene, so building MainScreen is left to it.
  engine::Director::getInstance()->replaceScene([] { return MainScreen::createScene(); });
}
