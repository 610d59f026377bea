// The level selection: the eighteen level cards one at a time between a next and a previous
// arrow, a home button, lock marks on the levels that a rewarded video unlocks, and the lock
// popup (watch / close). Deaf for 2 s after creation; then
//   next / previous  -> the neighbouring card pops in (dim arrows at cards 18 and 1 do nothing;
//                       the previous arrow also ignores a touch while it still pulses)
//   home             -> the loading overlay, and after 8 s the main screen through a 1 s fade
//   the shown card   -> a locked level opens the popup; an open one plays a burst and, after the
//                       loading overlay and 7 s, LevelRedirect opens the level
//   watch (popup)    -> asks the host for a rewarded video and unlocks the level at once
//   close (popup)    -> closes the popup, the level stays locked
//   back             -> the main screen through a 0.5 s fade
// The card shown first is whichLevel's (card 1 when whichLevel is 0).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "screens/menu_layer.h"

namespace engine {
class Layer;
class Scene;
class Sprite;
}  // namespace engine

class LevelScreen : public MenuLayer {
 public:
  static constexpr int kLevelCount = 18;

  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<LevelScreen> create();
  bool init() override;

  // Shows the card at the current index (an elastic pop from scale 0), hides the others and
  // dims the arrow that would leave the range.
  void NextPreviousMethod();
  // Opens level whichLevel through the level table: its lock mark goes, effects stop, the
  // ordinary banner comes on, a level still locked is unlocked (with a rewarded-video request),
  // NandiMukhBoyOrGirl is written where the table says, and the level's scene replaces this one
  // through a 1 s fade. Does nothing more for a whichLevel outside 1 to 18.
  void LevelRedirect();

  // The shown card is card currentIndex() + 1.
  int currentIndex() const { return index_; }
  // Card and lock mark of `level` (1 to 18).
  engine::Sprite* card(int level) const { return cards_.at(static_cast<size_t>(level - 1)); }
  engine::Sprite* lockMark(int level) const { return locks_.at(static_cast<size_t>(level - 1)); }
  engine::Sprite* background() const { return background_; }
  engine::Sprite* nextArrow() const { return next_; }
  engine::Sprite* previousArrow() const { return previous_; }
  engine::Sprite* home() const { return home_; }
  engine::Sprite* returnAnimation() const { return returnAnimation_; }
  engine::Layer* popup() const { return popup_; }
  engine::Sprite* popupPicture() const { return popupPicture_; }
  engine::Sprite* watchButton() const { return watch_; }
  engine::Sprite* closeButton() const { return close_; }
  // The popup is open while its horizontal scale is exactly 1.
  bool isPopupOpen() const;

 protected:
  void onTouchBegan(engine::Touch& touch) override;
  void onKeyReleased(engine::KeyCode key) override;

 private:
  void buildCards();
  void loadCardsAround(int index);  // the pictures of card `index` and its two neighbours
  void buildPopup();
  void chooseShownCard();
  // Popup buttons; false when the touch hit neither (it then goes on as if the popup were shut).
  bool handlePopupTouch(engine::Vec2 point);
  void onCardTouched();
  // Runs on home: the loading overlay now, `then` after `seconds`.
  void leaveAfter(double seconds, std::function<void()> then);

  int index_ = 0;
  std::vector<engine::Sprite*> cards_;  // index 0 = level 1
  std::array<engine::Sprite*, kLevelCount> locks_{};
  engine::Sprite* background_ = nullptr;
  engine::Sprite* returnAnimation_ = nullptr;
  engine::Sprite* next_ = nullptr;
  engine::Sprite* previous_ = nullptr;
  engine::Sprite* home_ = nullptr;
  engine::Layer* popup_ = nullptr;
  engine::Sprite* popupPicture_ = nullptr;
  engine::Sprite* watch_ = nullptr;
  engine::Sprite* close_ = nullptr;
};
