// The loading overlay that menus and levels put over themselves while they wait to leave: a black
// cover three design heights tall with a looping four-picture animation. Creating it switches the
// ordinary banner off and the rectangular one on; after 8 s the animation removes itself and the
// banners switch back. The cover and the emptied inner layer stay until their scene is replaced.
//
// Callers add it to their scene layer at z-order 100 with tag 1 (see kLoadingOverlayTag).
#pragma once

#include <memory>

#include "engine/scene/layer.h"

namespace engine {
class Sprite;
}  // namespace engine

class LoadingScreen : public engine::Layer {
 public:
  static std::unique_ptr<LoadingScreen> create();
  bool init() override;
  // Has `owner` (a scene layer that may open the overlay) hold the overlay's pictures, so that
  // opening it paints nothing. Called while the owner is made.
  static void preload(engine::Layer& owner);

  // The layer that holds the animation (z-order 101), and the animation sprite while it lasts
  // (nullptr once it has removed itself).
  engine::Layer* innerLayer() const { return innerLayer_; }
  engine::Sprite* animationSprite() const { return animation_; }

 private:
  engine::Layer* innerLayer_ = nullptr;
  engine::Sprite* animation_ = nullptr;
};
