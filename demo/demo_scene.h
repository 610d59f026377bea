// The engine demonstration: what the program shows until the game's own scenes exist.
//
// On the left a card jumps, spins and fades in a loop, and a medallion pulses with an elastic
// scale. On the right a cover picture sits in a render texture over a hidden picture: dragging a
// finger stamps "brush.png" with the erase-by-colour blend along the stroke and reveals it.
// Every touch starts a particle burst where it lands, and a burst goes off by itself every few
// seconds. The back key ends the program.
//
// For replays it logs "demo: stroke began", "demo: stroke ended, N% revealed" and
// "demo: burst", and saves the keys DemoStroked (true after the first stroke) and DemoRevealed
// (the revealed percentage after the latest stroke).
#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/scene/layer.h"

namespace engine {
class RenderTexture;
class Scene;
class Sprite;
}  // namespace engine

namespace demo {

class DemoScene : public engine::Layer {
 public:
  DemoScene();
  ~DemoScene() override;

  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<DemoScene> create();

  bool init() override;
  std::string className() const override { return "DemoScene"; }

  // The revealed share of the cover, 0..1 (transparent pixels of the render texture).
  float revealedFraction() const;

 private:
  void addBorderDots(engine::Size win);
  void buildStage(engine::Vec2 centre, float width);
  void buildScratchCard(engine::Vec2 centre);
  void listen();
  void burst(engine::Vec2 at);
  void stamp(engine::Vec2 from, engine::Vec2 to);

  engine::RenderTexture* cover_ = nullptr;
  std::unique_ptr<engine::Sprite> brush_;  // drawn into the cover, never in the tree
  engine::Rect cardRect_;
  bool stroking_ = false;
};

}  // namespace demo
