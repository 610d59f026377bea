// Levels 9 and 10, Nandimukh: the worship held for the bride (level 9) and for the groom (level
// 10), chosen by NandiMukhBoyOrGirl when the scene is made (1 the groom, any other value the
// bride). A priest sits on the left, the bride or the groom on a carpet at the top. A stand slides
// in from the left with one of twenty-four worship items at a time; each is carried until it
// covers its place on the floor (a ghost blinks there meanwhile). Then the paste bowl (item 1)
// pulses and opens at a touch, the hand shows and puts the tilak on the forehead, which turns the
// items round the plate into the arranged plate; the fire pit (item 20) lights at a touch, the
// plate (item 0) is waved in three loops, and the flowers offered on the stand fall at a touch.
// The next button then pulses: level 9 leads to level 10 (the groom), level 10 to MenDressup.
// Listener gate, menu button and back key of the level frame; creation leaves whichLevel.
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include "levels/frame/level_frame.h"
#include "levels/kit/item_stand.h"
#include "levels/kit/rite.h"

class NandiMukhBoy : public LevelFrame {
 public:
  static constexpr int kItemCount = 25;
  // Items laid from the stand (0 to 23); the last, the flowers, is only touched.
  static constexpr int kItemsToLay = 24;
  static constexpr int kPlate = 0;
  static constexpr int kBowl = 1;
  static constexpr int kFirePit = 20;
  static constexpr int kFlowers = 24;

  NandiMukhBoy();
  static std::unique_ptr<engine::Scene> createScene();
  // Before a next step makes the scene for `level`: the bride's worship for level 9, the
  // groom's for level 10 (NandiMukhBoyOrGirl 2 or 1).
  static void chooseWorship(int level);

  // The floor place of item i (layer space, the same in both orientations).
  static engine::Vec2 place(int i);

  // State and sprites, for tests and tools.
  bool isGroom() const { return groom_; }
  int selection() const { return stand_.selection(); }
  int itemsLaid() const { return itemsLaid_; }
  bool isComplete() const { return complete_; }
  engine::Sprite* character() const { return character_; }
  engine::Sprite* characterCarpet() const { return characterCarpet_; }
  engine::Sprite* priest() const { return priest_; }
  engine::Sprite* fire() const { return fire_; }
  engine::Sprite* stand() const { return stand_.stand(); }
  engine::Sprite* onStand(int i) const { return stand_.onStand(i); }
  engine::Sprite* copy(int i) const { return stand_.copy(i); }
  engine::Sprite* placed(int i) const { return stand_.placed(i); }
  const TilakHand& tilak() const { return tilak_; }
  engine::ParticleSystem* flowerFall() const { return flowers_.system(); }

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  void createAll();
  void onLaid(int i);
  // The tilak is on: the items round the plate give way to the arranged plate.
  void arrangePlate();
  void scatterFlowers();

  bool groom_ = false;
  engine::Sprite* character_ = nullptr;
  engine::Sprite* characterCarpet_ = nullptr;
  engine::Sprite* priest_ = nullptr;
  engine::Sprite* fire_ = nullptr;
  ItemStand stand_;
  TilakHand tilak_;
  FlowerFall flowers_;
  int itemsLaid_ = 0;
  bool complete_ = false;
};
