// Level 18, the wedding night, the last level: the bridal room is decorated item by item. A stand
// slides in from the right and offers one decoration at a time; each is carried from the stand
// onto its own place in the room (a blinking ghost shows the place while it is carried). After the
// tenth the groom and the bride walk in from both sides; after the eleventh the stand leaves, the
// final picture plays its frames, the phase burst plays and the game returns to the level
// selection by itself, which shows this level's card. The twelfth item is made but never offered.
// Listener gate, menu button and back key of the level frame; the next button is parked out of
// reach.
//
// The stand is the kit's (levels/kit/item_stand.h). Pointers are non-owning; the scene graph owns
// every node. Main thread only.
#pragma once

#include <array>
#include <memory>

#include "engine/base/math.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/item_stand.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class Suhagrat : public LevelFrame {
 public:
  static constexpr int kItemCount = 12;
  // Placing this many brings the couple in; one more ends the level.
  static constexpr int kCoupleAfter = 10;
  // Built like the others, never offered.
  static constexpr int kNeverOffered = 11;
  static constexpr int kFinalFrames = 7;

  Suhagrat();
  static std::unique_ptr<engine::Scene> createScene();

  // State and sprites, for tests and tools.
  int placedCount() const { return placedCount_; }
  const ItemStand& items() const { return stand_; }
  engine::Sprite* groom() const { return groom_; }
  engine::Sprite* bride() const { return bride_; }
  engine::Sprite* finalPicture() const { return final_; }

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  void createAll();
  // A carry ended short of its place: the copy goes back to where it began.
  void toolTouchEnd();
  void walkIn();
  // The eleventh item is set: the stand leaves, the final picture plays, the burst, the return.
  void finish();

  std::array<StandItem, kItemCount> rows_{};  // the item table with this screen's places
  ItemStand stand_;
  engine::Sprite* groom_ = nullptr;
  engine::Sprite* bride_ = nullptr;
  engine::Sprite* final_ = nullptr;
  int placedCount_ = 0;
};
