#include "levels/aiburobhat/aiburobhat_part1.h"

#include "engine/scene/scene.h"

std::unique_ptr<engine::Scene> AiBudoBhatPart1::createScene() {
  return engine::Scene::createWith(engine::createNode<AiBudoBhatPart1>());
}

bool AiBudoBhatPart1::init() { return true; }
