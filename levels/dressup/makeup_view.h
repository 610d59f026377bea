// Level 12: the player makes up the bride's face and adds her jewellery. Twelve tools on a paged
// tool panel (two a page) stand for hair, nose ring, blush, earrings, eyes, eyelashes, eyeshadow,
// lipstick, necklace, bindi, crown and tika; touching one slides the item panel in from the left
// with that category's items, three a page, and an item touched is put on the bride at once.
// Items 2 and 4 of the hair, the nose ring and the necklace wait behind a rewarded video. Each
// choice is remembered in its Which...Touch global for the rest of the process, so a later visit
// (and the bride's dress-up after it) shows it again; the level completes once every category has
// been used in this visit, and the next button, pulsing unseen since creation, then shows and
// leads on to DressupView.
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include <array>

#include "levels/frame/level_frame.h"
#include "levels/kit/wardrobe_panels.h"

class MakeupView : public LevelFrame {
 public:
  // The categories, numbered as their tools.
  enum Category {
    kHair = 1,
    kNoseRing,
    kBlush,
    kEarrings,
    kEyes,
    kEyelashes,
    kEyeshadow,
    kLipstick,
    kNecklace,
    kBindi,
    kCrown,
    kTika
  };
  static constexpr int kCategories = kTika;

  MakeupView();
  static std::unique_ptr<engine::Scene> createScene();

  bool init() override;

  const WardrobePanels& panels() const { return panels_; }
  engine::Node* characterLayer() const { return characterLayer_; }
  // The part sprite of category c (1-based).
  engine::Sprite* part(int c) const { return parts_[static_cast<size_t>(c - 1)]; }

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;

 private:
  // The bride in her own layer: body, head, the overlay over the neck and every part sprite.
  void CreateCharacter();
  void ChangeCharacterItem();

  WardrobePanels panels_;
  engine::Node* characterLayer_ = nullptr;
  std::array<engine::Sprite*, kCategories> parts_{};
};
