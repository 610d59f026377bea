// Level 5's haldi: the girl on the chair, with the flower tool and its ten ornaments. The haldi
// scene (haldi_scene.h) played with this level's table; the next button leads to MenSpa and
// neither button writes whichLevel.
#pragma once

#include <memory>

#include "levels/care/haldi_scene.h"

namespace engine {
class Scene;
}  // namespace engine

class GirlHaldi : public HaldiScene {
 public:
  GirlHaldi();
  static std::unique_ptr<engine::Scene> createScene();
  static const HaldiTable& levelTable();
};
