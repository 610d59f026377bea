#include "levels/aiburobhat/aiburobhat_part2.h"

#include "engine/scene/scene.h"

std::unique_ptr<engine::Scene> AiBudoBhatPart2::createScene() {
  return engine::Scene::createWith(engine::createNode<AiBudoBhatPart2>());
}

bool AiBudoBhatPart2::init() { return Layer::init(); }
