// Level 16, second scene: the auspicious look. A panel slides in from the left and offers four
// things one at a time. The first three are carried onto their places (the floor's alpona, the
// bride on her seat, the silk cloth held up behind her); the cloth then pulses, and its touch
// opens a popup of the bride's face whose picture changes with each touch as she lowers the
// betel leaves. After the fourth touch the popup closes, the background shows the couple face to
// face and the panel offers the garlands; their touch plays the garland exchange on the
// background, then the phase burst, the panel leaves and the next button leads to Wedding.
//
// The panel is the kit's ItemStand. Pointers are non-owning; the scene graph owns every node.
// Main thread only.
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

class SubhoDrishtiPart2 : public LevelFrame {
 public:
  static constexpr int kItemCount = 4;
  static constexpr int kCloth = 2;        // pulses once laid; opens the popup
  static constexpr int kGarlands = 3;     // only touched: the closing animation
  static constexpr int kPopupOpened = 4;  // the cloth's tag once it opened the popup
  static constexpr int kPictureCount = 4;
  static constexpr int kFinished = 100;  // the layer's tag at the end

  SubhoDrishtiPart2();
  static std::unique_ptr<engine::Scene> createScene();

  // State and sprites, for tests and tools.
  int laidCount() const { return laidCount_; }
  const ItemStand& items() const { return panel_; }
  engine::Node* popupLayer() const { return popup_; }
  engine::Sprite* popupPicture() const { return picture_; }

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  void createAll();
  void CreatePopUp();
  void touchPopupPicture();
  // The garlands were touched: the exchange plays on the background, then the closing callback.
  void exchangeGarlands();
  void finish();

  ItemStand panel_;
  engine::Node* popup_ = nullptr;
  engine::Sprite* picture_ = nullptr;
  int laidCount_ = 0;
};
