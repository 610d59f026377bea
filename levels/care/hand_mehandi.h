// Level 2: the bride's hand on a table, cleaned, masked, painted with a mehandi
// design and given nail art. The mehandi scene (mehandi_scene.h) played with this level's table; the
// next button leads to LegMehandi.
#pragma once

#include <memory>

#include "levels/care/mehandi_scene.h"

namespace engine {
class Scene;
}  // namespace engine

class HandMehandi : public MehandiScene {
 public:
  HandMehandi();
  static std::unique_ptr<engine::Scene> createScene();
  static const MehandiTable& levelTable();
};
