// Level 11: the player dresses the groom. Four tools on the left stand for the four parts of his
// outfit: the body, the chest and two kinds of headwear, of which he wears one at a time.
// Touching a tool slides the item panel in from the right with that part's ten items; touching an
// item puts it on the groom. Once each part has been chosen in this visit the next button pulses
// and leads on to the bride's makeup. Nothing is remembered after the visit.
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include <array>

#include "levels/frame/level_frame.h"
#include "levels/kit/wardrobe_panels.h"

class MenDressup : public LevelFrame {
 public:
  static constexpr int kParts = 4;
  static constexpr int kTopor = 3;   // category 3, the tall headwear
  static constexpr int kPagri = 4;   // category 4, the turban
  // A part at this opacity has been chosen in this visit.
  static constexpr uint8_t kChosen = 254;

  MenDressup();
  static std::unique_ptr<engine::Scene> createScene();

  const WardrobePanels& panels() const { return panels_; }
  engine::Node* groomLayer() const { return groomLayer_; }
  engine::Sprite* face() const { return face_; }
  // Part c (1-based).
  engine::Sprite* part(int c) const { return parts_[static_cast<size_t>(c - 1)]; }

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;

 private:
  void ChangeCharacterItem();

  WardrobePanels panels_;
  engine::Node* groomLayer_ = nullptr;
  engine::Sprite* face_ = nullptr;
  std::array<engine::Sprite*, kParts> parts_{};
};
