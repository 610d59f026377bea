// Level 1: the player designs the wedding card. The card has four parts (the card itself, its
// motif, its border and its seal), one tool each on a two-page tool panel (tools 1-3, tool 4).
// Each touch of a tool shows its part in the next of ten designs; once all four parts have been
// changed, the phase burst plays and the next button pulses, leading on to HandMehandi. The card
// panels; listener gate, and touches are ignored while the scene is being
// left (menu opacity 254).
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include "levels/frame/level_frame.h"
#include "levels/kit/card_panels.h"

class CardView : public LevelFrame {
 public:
  static constexpr int kParts = 4;

  CardView();
  static std::unique_ptr<engine::Scene> createScene();

  const CardPanels& panels() const { return panels_; }

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;

 private:
  // Praise, the part's used flag, the part in its new design with its burst, the running sums
  // of the used flags in the log, and the completion.
  void ChangeCharacterItem();

  CardPanels panels_;
};
