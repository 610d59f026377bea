/*
 * Settles the opening scene at compile time: one of two definitions of the same factory is built,
 * so callers need no switch of their own.
 */
#include "app/first_scene.h"

#include "engine/scene/scene.h"

#if defined(BW_HAVE_SPLASH)
#include "screens/splash_screen.h"

std::unique_ptr<engine::Scene> makeFirstScene() { return SplashScreen::createScene(); }

#else
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"

namespace {

class FirstSceneStandIn : public engine::LayerColor {
 public:
  FirstSceneStandIn() : LayerColor({24, 20, 32, 255}, {0, 0}) {}
  bool init() override {
    // The constructor passes a zero size, so the layer gets the window's size here.
    setContentSize(engine::Director::getInstance()->getWinSize());
    return true;
  }
  std::string className() const override { return "FirstSceneStandIn"; }
};

}  // namespace

std::unique_ptr<engine::Scene> makeFirstScene() {
  engine::logWarning("this build has no splash screen (screens/ is not part of it); showing a stand-in");
  return engine::Scene::createWith(engine::createNode<FirstSceneStandIn>());
}
#endif
