// Level 8, scene 1: the heroine on her carpet and the stand that brings the dishes.
#pragma once

#include <memory>

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}  // namespace engine

class AiBudoBhatPart1 : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  bool init() override;
};
