// Level 13: the player dresses the bride. She stands whole on a carpet: her lower body, her dress
// and a small copy of her made-up head, which shows every choice remembered from the makeup level
// (also those this level has no tool for: blush, eyes, lashes, eyeshadow, lipstick, crown, bindi).
// Six tools in an upright strip on the left, two a page, stand for hair, dress, nose ring,
// earrings, necklace and tika; choosing one slides the strip out and the item panel in at the
// same place, and the panel's close button brings the strip back. A choice is remembered in the
// same Which...Touch globals the makeup level writes. Once all six categories have been used in
// this visit the next button pulses and leads on to Bor boron.
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include <array>

#include "levels/frame/level_frame.h"
#include "levels/kit/wardrobe_panels.h"

namespace engine {
class Layer;
}  // namespace engine

class DressupView : public LevelFrame {
 public:
  // The categories; tool t of the strip is category t.
  enum Category {
    kHairCategory = 1,
    kDressCategory,
    kNoseRingCategory,
    kEarringCategory,
    kNecklaceCategory,
    kTikaCategory,
    kCategories = kTikaCategory
  };

  // The fourteen sprites of the small head, in their order of creation.
  enum HeadPiece {
    kHead,
    kEyes,
    kBodyOverlay,
    kEyeshadow,
    kCrown,
    kEyelashes,
    kLipstick,
    kBlush,
    kEarrings,
    kNecklace,
    kNoseRing,
    kBindi,
    kHair,
    kTika,
    kHeadPieces
  };
  static constexpr float kHeadScale = 0.38f;

  DressupView();
  static std::unique_ptr<engine::Scene> createScene();

  const WardrobePanels& panels() const { return panels_; }
  engine::Sprite* carpet() const { return carpet_; }
  engine::Layer* characterLayer() const { return characterLayer_; }
  engine::Sprite* lowerBody() const { return lowerBody_; }
  engine::Sprite* dress() const { return dress_; }
  engine::Layer* headLayer() const { return headLayer_; }
  engine::Sprite* headPiece(HeadPiece piece) const { return head_[static_cast<size_t>(piece)]; }

 protected:
  bool createLevel() override;
  // The item panel's side while it rests in place with the strip away, else the strip's.
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;

 private:
  // The bride in her layer: the lower body, the dress, then the small head in its own layer.
  void CreateCharacter();

  WardrobePanels panels_;
  engine::Sprite* carpet_ = nullptr;
  engine::Layer* characterLayer_ = nullptr;
  engine::Sprite* lowerBody_ = nullptr;
  engine::Sprite* dress_ = nullptr;
  engine::Layer* headLayer_ = nullptr;
  std::array<engine::Sprite*, kHeadPieces> head_{};
};
