// Level 17, the wedding ceremony. A stand slides in from the right and offers nine things one at a
// time. The fire bowl, the firewood, the mangal ghat and the lamp are carried to their places;
// then the groom and the bride walk in from both sides, the stand leaves and the fire bowl pulses
// until it is lit. The stand comes back with the bride's jewellery box: its touch opens a popup
// in which eleven ornaments, offered one after another on a tray, are carried onto their outlines
// on the bride. The knot that ties the couple's clothes is carried between them; the sindoor box
// opens a popup of the bride's face in which the groom's hand puts sindoor in her parting; the
// seven rounds play the couple's picture sequence (touches held 6 s); the last thing shows the
// wedding picture full screen. Then the phase burst plays and the next button leads to Suhagrat.
//
// The stand is the kit's ItemStand, the ornaments' popup the kit's PlacementPopup offering its
// pieces in order from one tray slot; the sindoor popup is a popup of the same kind without
// pieces, with the face, the box and the hand of its own. Pointers are non-owning; the scene graph
// owns every node. Main thread only.
#pragma once

#include <memory>

#include "levels/frame/level_frame.h"  // engine::Scene, engine::Vec2
#include "levels/kit/item_stand.h"
#include "levels/kit/placement_popup.h"

namespace engine {
class Sprite;
}  // namespace engine

class Wedding : public LevelFrame {
 public:
  static constexpr int kItemCount = 9;
  static constexpr int kFireBowl = 0;
  static constexpr int kCarriedBeforeFire = 4;  // items 0 to 3, then the couple walks in
  static constexpr int kJewelleryBox = 4;       // opens the ornaments' popup
  static constexpr int kKnot = 5;               // carried between the couple
  static constexpr int kSindoorBox = 6;         // opens the sindoor popup
  static constexpr int kRounds = 7;             // plays the couple's picture sequence
  static constexpr int kWeddingPicture = 8;     // the final picture, full screen
  static constexpr int kPieceCount = 11;
  static constexpr int kFireBowlWaiting = 3;  // the fire bowl's tag while it waits to be lit
  static constexpr float kCoupleHoldSeconds = 6.0f;

  Wedding();
  static std::unique_ptr<engine::Scene> createScene();

  // State and sprites, for tests and tools.
  int sceneCount() const { return sceneCount_; }
  bool isSindoorArmed() const { return sindoorArmed_; }
  bool isComplete() const { return complete_; }
  const ItemStand& items() const { return stand_; }
  const PlacementPopup& popup() const { return popup_; }
  const PlacementPopup& sindoorPopup() const { return sindoor_; }
  engine::Sprite* groom() const { return groom_; }
  engine::Sprite* bride() const { return bride_; }
  engine::Sprite* brideSindoor() const { return brideSindoor_; }
  engine::Sprite* couple() const { return couple_; }
  engine::Sprite* fire() const { return fire_; }
  engine::Sprite* litBowl() const { return litBowl_; }
  engine::Sprite* sindoorMark() const { return sindoorMark_; }
  engine::Sprite* popupStand() const { return popupStand_; }
  engine::Sprite* sindoorBox() const { return sindoorBox_; }
  engine::Sprite* sindoorInHand() const { return sindoorInHand_; }
  engine::Sprite* hitSprite() const { return hitSprite_; }

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  void createAll();
  void CreatePopUP();
  void createSindoorPopup();
  void toolTouchEnd();

  // Touch began in the scene: stand item i under the point.
  void takeFromStand(int i, engine::Vec2 point);
  bool lightFire(engine::Vec2 point);
  // Touch moved: the carried item set down, an ornament placed, the sindoor carried.
  void onSetDown();
  void onPiecePlaced();
  void dragSindoor(engine::Vec2 point);
  // The seven rounds, then the couple back (the couple callback).
  void playRounds();
  void roundsDone();
  // The wedding picture grows, stays and shrinks, then the final callback.
  void showWeddingPicture();
  void finish();
  // The scene count goes up by one and the stand offers only the item of that number.
  void offerNextOnly();

  ItemStand stand_;
  PlacementPopup popup_;
  PlacementPopup sindoor_;
  engine::Sprite* groom_ = nullptr;
  engine::Sprite* bride_ = nullptr;
  engine::Sprite* brideSindoor_ = nullptr;
  engine::Sprite* couple_ = nullptr;
  engine::Sprite* fire_ = nullptr;
  engine::Sprite* litBowl_ = nullptr;
  engine::Sprite* sindoorMark_ = nullptr;
  engine::Sprite* popupStand_ = nullptr;
  engine::Sprite* sindoorBox_ = nullptr;
  engine::Sprite* sindoorInHand_ = nullptr;
  engine::Sprite* hitSprite_ = nullptr;
  int sceneCount_ = 0;
  bool sindoorArmed_ = false;
  bool complete_ = false;
};
