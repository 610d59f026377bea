// Level 6: a facial for the groom. The spa scene (spa_scene.h) played with this level's table; the
// next button leads to SpaView.
#pragma once

#include <memory>

#include "levels/care/spa_scene.h"

namespace engine {
class Scene;
}  // namespace engine

class MenSpa : public SpaScene {
 public:
  MenSpa();
  static std::unique_ptr<engine::Scene> createScene();
  static const SpaTable& levelTable();
};
