#include "levels/aiburobhat/aiburobhat_part3.h"

#include "engine/scene/scene.h"

std::unique_ptr<engine::Scene> AiBudoBhatPart3::createScene() {
  return engine::Scene::createWith(engine::createNode<AiBudoBhatPart3>());
}

bool AiBudoBhatPart3::init() { return true; }
