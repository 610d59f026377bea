// Level 3: the bride's leg and foot under the hem of her saree, taken through the
// same steps as her hand. The mehandi scene (mehandi_scene.h) played with this level's table; the
// next button leads to HaldiMaking, as level 4.
#pragma once

#include <memory>

#include "levels/care/mehandi_scene.h"

namespace engine {
class Scene;
}  // namespace engine

class LegMehandi : public MehandiScene {
 public:
  LegMehandi();
  static std::unique_ptr<engine::Scene> createScene();
  static const MehandiTable& levelTable();
};
