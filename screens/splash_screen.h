// The first scene of every process: "splash-screen.png" for 7 s, deaf to touches (it has no
// listener), then Replace hands over to the main screen without a transition.
#pragma once

#include <memory>

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}  // namespace engine

class SplashScreen : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<SplashScreen> create();
  bool init() override;

  // Ordinary banner on ("hide_banner_rect", then "showAd"), the log line "TAVRIN1", and the main
  // screen replaces this scene at once.
  void Replace();
};
