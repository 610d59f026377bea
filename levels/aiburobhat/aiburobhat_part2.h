// Level 8, second scene: the fish is cooked for the heroine's feast. The stove is switched on,
// oil, masala and six fish pieces are carried into the bowl, the spoon stirs until the fish is
// cooked, the stove is switched off and the spoon carries the fish to the serving bowl; the
// scene then hands over to AiBudoBhatPart3 by itself.
#pragma once

#include <memory>

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}  // namespace engine

class AiBudoBhatPart2 : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  bool init() override;
};
