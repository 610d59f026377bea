// Levels 4 and 5: the haldi paste is made in a jar. Three ingredients stand on their stands: the
// turmeric, the sandalwood and the milk. Each in its turn is dragged over the jar's mouth, tips
// and pours (a frame animation of the falling powder, a stream of drops for the milk) and the
// jar's content changes; then the spoon slides in and is dragged into the jar to stir, the content
// turns into the finished paste and the next button grows into view. Both levels play the same;
// the next button leads to Haldi when whichLevel is 4, to GirlHaldi otherwise (the frame row).
// Creation leaves whichLevel as the level selection or the previous scene set it; the banner
// rectangle is hidden only; neither the menu nor the next button shows an interstitial.
//
// An ingredient can be picked only while its opacity is 255 and it has not poured (the next one
// shows at 255 once the previous pour is done); the spoon only while it runs no action (not while
// it slides in, nor while it stirs). A dragged ingredient floats 100 above the finger, the spoon
// 60; each acts when its box meets the jar's mouth, a fixed 50 x 50 square on the jar's rim.
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include <array>

#include "levels/frame/level_frame.h"
#include "levels/kit/pour.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class HaldiMaking : public LevelFrame {
 public:
  static constexpr int kIngredientCount = 3;  // turmeric, sandalwood, milk
  static constexpr int kSpoon = 6;            // the selection while the spoon is held
  static constexpr int kTagPoured = 2;        // an ingredient that has poured, the spoon stirring

  HaldiMaking();
  static std::unique_ptr<engine::Scene> createScene();

  void CreateAll();

  // State, for tests and tools.
  int selection() const { return selection_; }
  const engine::Rect& jarMouth() const { return jar_.mouth(); }
  engine::Vec2 ingredientHome(int i) const { return homes_[static_cast<size_t>(i)]; }
  engine::Vec2 spoonHome() const { return spoonHome_; }
  // Ingredient i, i = 0 ... 2, and its stand.
  engine::Sprite* ingredient(int i) const { return ingredients_[static_cast<size_t>(i)]; }
  engine::Sprite* stand(int i) const { return stands_[static_cast<size_t>(i)]; }
  engine::Sprite* jarBack() const { return jarBack_; }
  engine::Sprite* jarFront() const { return jarFront_; }
  engine::Sprite* jarContent() const { return content_; }
  engine::Sprite* upperContent() const { return upper_; }
  engine::Sprite* mixture() const { return mixture_; }
  engine::Sprite* pourAnimation() const { return pourAnimation_; }
  engine::ParticleSystem* pourStream() const { return stream_; }
  engine::Sprite* spoon() const { return spoon_; }
  engine::Sprite* plate() const { return plate_; }

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  void pour(int i);
  void onPowderIn(int i);  // the jar's content has come in after the turmeric or the sandalwood
  void onMilkIn();         // the milk's stream is done
  void stir();
  void onMixed();

  Vessel jar_{{}, kTagPoured};
  std::array<engine::Sprite*, kIngredientCount> stands_{};
  std::array<engine::Sprite*, kIngredientCount> ingredients_{};
  std::array<engine::Vec2, kIngredientCount> homes_{};
  engine::Sprite* plate_ = nullptr;
  engine::Sprite* jarBack_ = nullptr;
  engine::Sprite* jarFront_ = nullptr;
  engine::Sprite* content_ = nullptr;
  engine::Sprite* upper_ = nullptr;
  engine::Sprite* mixture_ = nullptr;
  engine::Sprite* pourAnimation_ = nullptr;
  engine::ParticleSystem* stream_ = nullptr;
  engine::Sprite* spoon_ = nullptr;
  engine::Vec2 spoonHome_;

  int selection_ = -1;  // -1 nothing, 0 ... 2 an ingredient, kSpoon the spoon
};
