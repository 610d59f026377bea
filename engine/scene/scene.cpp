#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace engine {

Scene::Scene() {
  ignoreAnchorForPosition_ = true;
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::getInstance()->getWinSize());
}

std::string Scene::className() const {
  // The first child added, whatever its z-order: the game's layer.
  const Node* first = nullptr;
  for (const auto& child : getChildren())
    if (!first || child->getOrderOfArrival() < first->getOrderOfArrival()) first = child.get();
  return first ? first->className() : "Scene";
}

}  // namespace engine
