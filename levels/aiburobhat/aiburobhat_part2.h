// Level 8, second scene: the fish is cooked for the heroine's feast. A kitchen table with a stove
// and a cooking bowl fills the lower left; the items to use appear one step at a time in a panel
// on the right. The player switches the stove on, carries the oil, the masala and six fish pieces
// into the bowl, stirs with the spoon until the fish is cooked and switches the stove off; the
// spoon then carries the fish to the serving bowl and the scene hands over to AiBudoBhatPart3 by
// itself. Listener gate, menu button and back key of the level frame; the next button stays
// hidden; whichLevel is left as the first scene set it; the position log counts from 1 (its row).
//
// Steps of the panel: 0 the oil (after the stove is on), 1 the masala, 2 the plate and the six
// fish pieces (any order), 3 the spoon. A carried item floats 100 units above the finger; it is
// poured when its box meets the pour square over the bowl, and the spoon stirs while its box
// meets the stir square. 25 stirring moves in all cook the fish (the mixed masala shows at 5).
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include <array>
#include <memory>

#include "engine/base/math.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/pour.h"

namespace engine {
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace engine

class AiBudoBhatPart2 : public LevelFrame {
 public:
  static constexpr int kItemCount = 9;  // oil, masala, six fish pieces, spoon
  static constexpr int kOil = 0;
  static constexpr int kMasala = 1;
  static constexpr int kFirstFish = 2;
  static constexpr int kLastFish = 7;
  static constexpr int kSpoon = 8;
  static constexpr int kFishCount = 6;
  // Stirring moves after which the masala is mixed and the fish is cooked.
  static constexpr int kStirsToMix = 5;
  static constexpr int kStirsToCook = 25;
  // Tag of the stir timers on the background (the stir sound's length and the short hold after
  // the cooking); while one runs the back key is ignored.
  static constexpr int kStirTimerTag = 4207;

  AiBudoBhatPart2();
  static std::unique_ptr<engine::Scene> createScene();

  // The panel and the carry.
  void setPanel();
  void toolTouchEnd();

  // State, for tests and tools.
  int selection() const { return selection_; }
  int step() const { return step_; }
  int dropCounter() const { return dropCounter_; }
  int stirCounter() const { return stirCounter_; }
  // The pour and stir squares in the layer's space.
  engine::Rect pourSquare() const;
  engine::Rect stirSquare() const;
  engine::Vec2 panelPlace(int i) const { return panelPlaces_[static_cast<size_t>(i)]; }

  engine::Sprite* panelItem(int i) const { return panelItems_[static_cast<size_t>(i)]; }
  engine::Sprite* carriedItem(int i) const { return carriedItems_[static_cast<size_t>(i)]; }
  // Stove parts 1 to 4: the stove, its flame, the off control, the on control.
  engine::Sprite* stovePart(int part) const { return stove_[static_cast<size_t>(part - 1)]; }
  engine::Sprite* table() const { return table_; }
  engine::Sprite* bowlBack() const { return bowlBack_; }
  engine::Sprite* bowlFront() const { return bowlFront_; }
  engine::Sprite* oil() const { return oil_; }
  engine::Sprite* masala() const { return masala_; }
  // Fish piece k, k = 1 ... 6, inside the bowl.
  engine::Sprite* fishPiece(int k) const { return fish_[static_cast<size_t>(k - 1)]; }
  engine::Sprite* cookedFish() const { return cookedFish_; }
  engine::Sprite* servingBowl() const { return servingBowl_; }
  engine::Sprite* plate() const { return plate_; }
  engine::ParticleSystem* pourParticles() const { return pourParticles_; }

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  void createAll();
  void createPanel();

  void switchStoveOn();
  void switchStoveOff();
  void pour(int s);
  void onItemReachesBowl(int s);  // P1
  void onPourEnds();              // P2
  void stir();
  void stopStirTimers();

  engine::Sprite* table_ = nullptr;
  std::array<engine::Sprite*, 4> stove_{};
  engine::Sprite* bowlBack_ = nullptr;
  engine::Sprite* bowlFront_ = nullptr;
  engine::Sprite* oil_ = nullptr;
  engine::Sprite* masala_ = nullptr;
  std::array<engine::Sprite*, kFishCount> fish_{};
  engine::Sprite* cookedFish_ = nullptr;
  engine::Sprite* servingBowl_ = nullptr;
  engine::Sprite* plate_ = nullptr;
  engine::ParticleSystem* pourParticles_ = nullptr;

  std::array<engine::Sprite*, kItemCount> panelItems_{};
  std::array<engine::Sprite*, kItemCount> carriedItems_{};
  std::array<engine::Vec2, kItemCount> panelPlaces_{};

  Vessel bowl_{{}, 0};       // the pour square over the bowl
  Vessel stirPlace_{{}, 0};  // the stir square

  int selection_ = -1;   // item being carried, -1 for none
  int step_ = 0;         // what the panel offers
  int dropCounter_ = 0;  // items poured into the bowl
  int stirCounter_ = 0;  // stirring moves so far
};
