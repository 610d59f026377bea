/*
 * Sets the design space before the scene is created, because the scene lays itself out from the
 * director's window size; a square frame gets 768 by 1024.
 */
#include "demo/demo_app.h"

#include "demo/demo_scene.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace demo {

bool DemoApp::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  director->setAnimationInterval(1.0 / 60.0);
  const engine::Size frame = director->getFrameSize();
  director->setDesignResolutionSize(frame.width > frame.height ? engine::Size{1024, 768} : engine::Size{768, 1024});
  director->runWithScene(DemoScene::createScene());
  return true;
}

}  // namespace demo
