// Level 4's haldi: the girl by the stand with the plate. The haldi scene (haldi_scene.h) played
// with this level's table; the menu and next buttons write level 5, and the next button leads
// back to HaldiMaking for it.
#pragma once

#include <memory>

#include "levels/care/haldi_scene.h"

namespace engine {
class Scene;
}  // namespace engine

class Haldi : public HaldiScene {
 public:
  Haldi();
  static std::unique_ptr<engine::Scene> createScene();
  static const HaldiTable& levelTable();
};
