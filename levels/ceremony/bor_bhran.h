// Level 14, Bor boron: the groom stands among the relatives. The player touches the worship plate
// on the stand, which then shows on the table, and drags the five offerings one after another
// from the stand onto it (each is laid once its carried copy meets the drop area above the
// plate). Then the stand leaves, the paste bowl (offering 5) pulses and opens at a touch, the
// hand puts the tilak on the groom's forehead, the flowers (offering 3) fall at a touch, and the
// lit plate is waved round the groom in three loops and comes back to rest on the table; the phase
// burst follows and the next button shows, leading to BaratSwagat. Listener gate, menu button and back key of the level frame.
//
// The stand, the bowl and hand, the plate's waving and the flower fall are the kit's
// (levels/kit/item_stand.h, levels/kit/rite.h).
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include "levels/frame/level_frame.h"
#include "levels/kit/item_stand.h"
#include "levels/kit/rite.h"

class BorBhran : public LevelFrame {
 public:
  // The plate (item 0, only touched) and the five offerings.
  static constexpr int kItemCount = 6;
  static constexpr int kBowl = 5;
  static constexpr int kFlowers = 3;

  BorBhran();
  static std::unique_ptr<engine::Scene> createScene();

  // Where a carried offering is laid: its copy's box meets this area (layer space).
  static engine::Rect dropArea();
  // The plate's start on its waving path.
  static engine::Vec2 waveStart();

  // State and sprites, for tests and tools.
  int selection() const { return stand_.selection(); }
  bool isComplete() const { return complete_; }
  engine::Sprite* groom() const { return groom_; }
  engine::Sprite* sideCharacters() const { return sideCharacters_; }
  engine::Sprite* stand() const { return stand_.stand(); }
  engine::Sprite* onStand(int i) const { return stand_.onStand(i); }
  engine::Sprite* copy(int i) const { return stand_.copy(i); }
  engine::Sprite* plate() const { return stand_.placed(0); }
  engine::Sprite* offering(int i) const { return stand_.placed(i); }
  const TilakHand& tilak() const { return tilak_; }
  engine::ParticleSystem* flowerFall() const { return flowers_.system(); }

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  void createPanel();
  // Where the plate rests on the table (layer space).
  engine::Vec2 plateOnTable() const;
  void startIdleAnimations();
  // One blink of the relatives.
  void SideCharacterEb();
  // The side characters' blink picture `which` (0 or 1), one of the two SideCharacterEb draws.
  static std::string sideCharacterBlink(int which);
  void onLaid(int i);
  // The drop failed, or the hand is let go.
  void toolTouchEnd();

  engine::Sprite* groom_ = nullptr;
  engine::Sprite* sideCharacters_ = nullptr;
  ItemStand stand_;
  TilakHand tilak_;
  FlowerFall flowers_;
  bool complete_ = false;
};
