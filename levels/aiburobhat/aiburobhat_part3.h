// Level 8, last scene: the feast. The heroine sits on her carpet with the eight dishes of the first
// scene set out before her; the stand slides in again with three more dishes (8, 9 and 10, one at
// a time), which are carried to their places as in the first scene. Then the stand leaves, a
// dish pulses, and the player takes morsels from dishes 2 to 10 up to the heroine's mouth. After
// the fourth morsel the phase burst plays and the next button pulses; it leads to the Nandimukh
// of the bride (level 9). Listener gate, menu button and back key of the level frame; creation
// leaves whichLevel as it is.
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "levels/aiburobhat/aiburobhat_part1.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/item_stand.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class AiBudoBhatPart3 : public LevelFrame {
 public:
  static constexpr int kDishCount = 11;
  // The dishes of the first scene, set out from the start.
  static constexpr int kDishesSetOut = 8;
  // Morsels come only from these dishes.
  static constexpr int kFirstMorselDish = 2;
  // Morsels fed before the next button shows.
  static constexpr int kMorselsToFeed = 4;
  // The stand's tag once it has left and the feeding has begun.
  static constexpr int kFeedingTag = 3;

  AiBudoBhatPart3();
  static std::unique_ptr<engine::Scene> createScene();

  // The place of dish i (layer space, the same in both orientations) and the heroine's mouth,
  // where a morsel is fed.
  static engine::Vec2 place(int i);
  static engine::Vec2 feedingPoint();

  // State and sprites, for tests and tools.
  int selection() const { return dishes_.selection(); }
  int morselSelection() const { return morselSelection_; }
  int counter() const { return counter_; }
  engine::Sprite* heroine() const { return heroine_; }
  engine::Sprite* carpet() const { return carpet_; }
  engine::Sprite* stand() const { return dishes_.stand(); }
  engine::Sprite* thumbnail(int i) const { return dishes_.onStand(i); }
  engine::Sprite* dragCopy(int i) const { return dishes_.copy(i); }
  engine::Sprite* placedDish(int i) const { return dishes_.placed(i); }
  engine::Sprite* morsel(int i) const { return morsels_[static_cast<size_t>(i)]; }

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  void createAll();
  // Dish s has been set down: the next dish shows on the stand, or after the third the stand
  // leaves and the feeding begins.
  void onDishSetDown(int s);
  // The morsel of dish m has reached the heroine.
  void feedMorsel(int m);
  void letGoMorsel();
  // A random dish of 2 to 10 pulses until a morsel is taken from it.
  void pulseRandomDish();

  engine::Sprite* heroine_ = nullptr;
  engine::Sprite* carpet_ = nullptr;
  ItemStand dishes_;
  std::vector<engine::Sprite*> morsels_;
  int morselSelection_ = -1;  // dish whose morsel is carried, -1 for none
  // Dishes set out while the stand is in (8 to 11), then the morsels fed (from 0).
  int counter_ = kDishesSetOut;
};
