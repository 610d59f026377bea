// Level 16, first scene: the Subho drishti stand. A stand rises from the bottom and offers nine
// things one at a time; a touch sets each into the scene (the evening's cover only dims it).
// After the eighth a placement popup opens: six motifs lie in a row in a random order and each is
// dragged onto its own outline on the bride's wooden seat. When all six sit, the popup closes and
// the stand offers the bride; her touch plays the phase burst and, half a second later, the scene
// hands over to SubhoDrishtiPart2 by itself. The next button stays hidden.
//
// The stand is the kit's ItemStand, the popup the kit's PlacementPopup. Pointers are non-owning;
// the scene graph owns every node. Main thread only.
#pragma once

#include <memory>

#include "engine/base/math.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/item_stand.h"
#include "levels/kit/placement_popup.h"

namespace engine {
class LayerColor;
class Scene;
class Sprite;
}  // namespace engine

class SubhoDrishtiPart1 : public LevelFrame {
 public:
  static constexpr int kItemCount = 9;
  static constexpr int kDimmingItem = 3;  // dims the scene instead of showing a picture
  static constexpr int kBride = 8;
  static constexpr int kPieceCount = 6;
  static constexpr int kBrideTouched = 3;  // the bride's tag once touched
  static constexpr uint8_t kDimmedOpacity = 100;

  SubhoDrishtiPart1();
  static std::unique_ptr<engine::Scene> createScene();

  // State and sprites, for tests and tools.
  unsigned standCount() const { return standCount_; }
  const ItemStand& items() const { return stand_; }
  const PlacementPopup& popup() const { return popup_; }
  engine::Sprite* bride() const { return stand_.placed(kBride); }
  engine::LayerColor* dimming() const { return dimming_; }

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  void createAll();
  void CreatePopUP();
  // The bride, still unseen, blinks behind her betel leaves and breathes.
  void startBrideIdle();
  void toolTouchEnd();
  // Stand item i was touched: its picture is set into the scene and the stand moves on.
  void takeFromStand(int i);
  void touchBride();
  void closePopup();

  engine::LayerColor* dimming_ = nullptr;
  ItemStand stand_;
  PlacementPopup popup_;
  unsigned standCount_ = 0;  // items taken from the stand (20 once the stand has left)
  double bridePause_ = 2.0;  // between the bride's blinks, drawn once
};
