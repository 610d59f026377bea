// Level 8, scene 3: the feast. Three more dishes from the stand, then four morsels fed.
#pragma once

#include <memory>

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}  // namespace engine

class AiBudoBhatPart3 : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  bool init() override;
};
