// Level 8, first scene: the heroine sits on her carpet; a stand slides in from the left with one
// dish at a time. The player carries each of the first seven dishes from the stand to its place
// in front of her (a blinking ghost shows the place while the dish is carried); the eighth dish is
// only touched, which plays the phase burst and, 0.5 s later, fades into AiBudoBhatPart2.
// Listener gate, menu button and back key of the level frame; the next button stays hidden.
//
// Also here: the stand mechanism that the feast (AiBudoBhatPart3) uses again, and the heroine.
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "levels/frame/level_frame.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

// The heroine ("ABB_Character1.png") at `position` on `layer`, z 0, with her carpet drawn behind
// her (her child, 270 below her centre) and her blink running. Returns the heroine; *carpet gets
// the carpet.
engine::Sprite* createAiburobhatHeroine(engine::Node* layer, engine::Vec2 position, engine::Sprite** carpet);

// The dishes of a stand: three parallel lists, alike by dish index, of the thumbnails (children of
// the stand), the copies that follow the finger while a dish is carried, and the dishes at their
// places in front of the heroine (tag -1 until set down, then 2). The scenes build the sprites;
// this carries them.
struct DishStand {
  static constexpr int kSetDown = 2;
  // A carried copy floats this far above the finger.
  static constexpr float kCarryLift = 100.0f;

  engine::Node* layer = nullptr;
  engine::Sprite* stand = nullptr;
  std::vector<engine::Sprite*> thumbnails;
  std::vector<engine::Sprite*> copies;
  std::vector<engine::Sprite*> placed;
  int selection = -1;      // dish being carried, -1 for none
  engine::Vec2 dragStart;  // the touch point where the carry began

  // Thumbnail i lies under `point` (layer space, taken through world space into the stand's)
  // and its dish is not set down yet. Thumbnails at scale 0 have an empty box.
  bool isThumbnailTaken(int i, engine::Vec2 point) const;
  // The carry of dish i starts at `point`: the ghost of dish i blinks at its place, the others
  // not yet set down are hidden, the thumbnail hides and its copy comes to the finger.
  void startCarry(int i, engine::Vec2 point);
  // Moves the carried copy to `point` + lift. When its box covers the dish's place, the dish is
  // set down (opacity 255, tag 2, tool burst at the place, copy parked, selection -1) and its
  // index is returned; otherwise -1.
  int carry(engine::Vec2 point);
  // The dish was let go short of its place: the ghost goes, touches are held 0.5 s, the copy
  // flies back to the drag start in 0.2 s and the thumbnail shows again after 0.23 s.
  void letGo(LevelFrame& frame);
};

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
  int selection() const { return dishes_.selection; }
  int placedCounter() const { return placedCounter_; }
  engine::Vec2 dragStart() const { return dishes_.dragStart; }
  engine::Sprite* heroine() const { return heroine_; }
  engine::Sprite* carpet() const { return carpet_; }
  engine::Sprite* stand() const { return dishes_.stand; }
  engine::Sprite* thumbnail(int i) const { return dishes_.thumbnails[static_cast<size_t>(i)]; }
  engine::Sprite* dragCopy(int i) const { return dishes_.copies[static_cast<size_t>(i)]; }
  engine::Sprite* placedDish(int i) const { return dishes_.placed[static_cast<size_t>(i)]; }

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
  DishStand dishes_;
  int placedCounter_ = 0;  // dishes set down
};
