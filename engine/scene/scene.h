// The root of a tree that the director runs. Its content size is the design size; scaling a
// scene acts about the centre of the design space.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
 public:
  Scene();
  static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
  // Makes a scene that holds one layer as its only child.
  template <class L>
  static std::unique_ptr<Scene> createWith(std::unique_ptr<L> layer) {
    auto scene = create();
    if (layer) scene->addChild(std::move(layer));
    return scene;
  }
  // The class of the scene's first child (the game's layer), or "Scene" when it has none.
  std::string className() const override;
};

}  // namespace engine
