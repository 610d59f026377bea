// Level 8, first scene: the heroine sits on her carpet; a stand slides in from the left with one
// dish at a time. The player carries each of the first seven dishes from the stand to its place
// in front of her (a blinking ghost shows the place while the dish is carried); the eighth dish is
// only touched, which plays the phase burst and, 0.5 s later, fades into AiBudoBhatPart2.
// Listener gate, menu button and back key of the level frame; the next button stays hidden.
//
// Also here: the heroine, whom the feast (AiBudoBhatPart3) seats again. The stand is the kit's
// (levels/kit/item_stand.h).
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include <memory>

#include "engine/base/math.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/item_stand.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

// The heroine ("ABB_Character1.png") at `position` on `layer`, z 0, with her carpet drawn behind
// her (her child, 270 below her centre) and her blink running. Returns the heroine; *carpet gets
// the carpet.
engine::Sprite* createAiburobhatHeroine(engine::Node* layer, engine::Vec2 position, engine::Sprite** carpet);

class AiBudoBhatPart1 : public LevelFrame {
 public:
  static constexpr int kDishCount = 8;
  // The last dish is only touched: it ends the scene.
  static constexpr int kLastDish = 7;

  AiBudoBhatPart1();
  static std::unique_ptr<engine::Scene> createScene();

  // The place of dish i in front of the heroine (layer space, the same in both orientations).
  static engine::Vec2 target(int i);

  // State and sprites, for tests and tools.
  int selection() const { return dishes_.selection(); }
  int placedCounter() const { return placedCounter_; }
  engine::Vec2 dragStart() const { return dishes_.dragStart(); }
  engine::Sprite* heroine() const { return heroine_; }
  engine::Sprite* carpet() const { return carpet_; }
  engine::Sprite* stand() const { return dishes_.stand(); }
  engine::Sprite* thumbnail(int i) const { return dishes_.onStand(i); }
  engine::Sprite* dragCopy(int i) const { return dishes_.copy(i); }
  engine::Sprite* placedDish(int i) const { return dishes_.placed(i); }

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  void createAll();
  // The eighth dish was touched: the phase burst and the hand-over to the cooking.
  void finishStand();

  engine::Sprite* heroine_ = nullptr;
  engine::Sprite* carpet_ = nullptr;
  ItemStand dishes_;
  int placedCounter_ = 0;  // dishes set down
};
