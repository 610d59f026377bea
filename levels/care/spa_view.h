// Level 7: a facial for the bride. The spa scene (spa_scene.h) played with this level's table; the
// next button leads to AiBudoBhatPart1.
#pragma once

#include <memory>

#include "levels/care/spa_scene.h"

namespace engine {
class Scene;
}  // namespace engine

class SpaView : public SpaScene {
 public:
  SpaView();
  static std::unique_ptr<engine::Scene> createScene();
  static const SpaTable& levelTable();
};
