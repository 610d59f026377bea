/*
 * Shows one level card at a time by scaling it to 1 and the others to 0, and carries the choice to
 * the next scene in the global whichLevel. index_ counts from 0 while whichLevel counts from 1.
 * init builds the cards before chooseShownCard picks one, and only then sets the arrows. A touch
 * is offered to the open popup first, then to the next arrow, home, the previous arrow and the
 * shown card. Leaving by home or by a card goes through leaveAfter, which shuts touches and runs
 * the final step as an action on home_.
 */
#include "screens/level_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "bridge/bridge_class.h"
#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/level_table.h"
#include "screens/main_screen.h"
#include "ui/layout.h"
#include "ui/picture_names.h"

namespace {

using engine::Vec2;

constexpr float kDeafSeconds = 2.0f;
constexpr float kCardHoldSeconds = 0.5f;
constexpr double kHomeLeaveSeconds = 8.0;
// One second shorter than the overlay's own 8 s life (screens/loading_screen.cpp), so the overlay
// has not yet switched the banners back when a level opens; the callback in onCardTouched does
// that itself.
constexpr double kCardLeaveSeconds = 7.0;
constexpr float kFadeSeconds = 1.0f;
constexpr float kBackFadeSeconds = 0.5f;
// Dimming is also the disabled state: onTouchBegan answers an arrow only at opacity 255. That
// check is what keeps index_ between 0 and kLastIndex.
constexpr uint8_t kDimOpacity = 150;
constexpr int kLastIndex = LevelScreen::kLevelCount - 1;

constexpr Vec2 kCardPosition{384, 512};
constexpr Vec2 kNextArrowPosition{713, 528};
constexpr Vec2 kPreviousArrowPosition{56, 528};
constexpr Vec2 kWatchPosition{240, 340};
constexpr Vec2 kClosePosition{500, 340};
constexpr int kLockMarkZ = 10;
constexpr int kReturnAnimationZ = -15;
constexpr int kPopupZ = 20;

float r() { return engine::random01(); }

// Forever: a turn to +a1 and one to -a2, each over its own time; a = 1 + 4 r, time =
// `baseSeconds` * (1 + r), all drawn once.
void wobbleForever(engine::Node* node, double baseSeconds) {
  const float firstAngle = 1.0f + 4.0f * r();
  const double firstTime = baseSeconds * (1.0 + r());
  const float secondAngle = -(1.0f + 4.0f * r());
  const double secondTime = baseSeconds * (1.0 + r());
  // The whole swing is one action, so an idle arrow counts exactly one running action. The touch
  // tests on the arrows compare against that 1; a second endless action here would leave the
  // previous arrow deaf.
  node->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateTo::create(firstTime, firstAngle), engine::RotateTo::create(secondTime, secondAngle))));
}

// A level without a key is open. A key that was never saved reads as false, so such a level starts
// locked.
bool levelStillLocked(int level) {
  const char* key = levelLockKey(level);
  return key && !getSavedBool(key, false);
}

std::string cardPicture(int level) { return numberedPicture("Level", level); }

std::string popupButtonPicture(int n) { return numberedPicture("VideoButton", n); }

}  // namespace

std::unique_ptr<engine::Scene> LevelScreen::createScene() { return engine::Scene::createWith(create()); }

std::unique_ptr<LevelScreen> LevelScreen::create() { return engine::createNode<LevelScreen>(); }

bool LevelScreen::init() {
  if (!Layer::init()) return false;
  // Must come before the home button and the popup's dimmer, which are both placed with T_.
  T_ = applyTallScreenFit(*this);
  const Vec2 centre = designCentre();

  background_ = createSprite(this, "level bg.jpg", centre, 0, 1.0f, 1.0f);
  BridgeClass::hide_banner_rect();
  BridgeClass::showBanner();
  returnAnimation_ = createSprite(this, "Loading_Bg1.png", centre, kReturnAnimationZ, 1.0f, 1.0f);
  returnAnimation_->setScale(0.0f);

  touchEndCount_ = 0;
  buildCards();

  next_ = createSprite(this, "setting_next.png", kNextArrowPosition, 0, 1.0f, 1.0f);
  wobbleForever(next_, 0.5);
  previous_ = createSprite(this, "setting_next.png", kPreviousArrowPosition, 0, 1.0f, 1.0f);
  previous_->setOpacity(kDimOpacity);
  previous_->setFlippedX(true);
  wobbleForever(previous_, 0.5);
  home_ = createSprite(this, "home.png", {70, byOrientation(678.0f, 934.0f) + T_}, 0, 1.0f, 1.0f);
  wobbleForever(home_, 1.0);

  buildPopup();
  chooseShownCard();
  // chooseShownCard sets index_ without going through NextPreviousMethod, so the arrows are
  // matched to it here. With whichLevel 18, index_ is 17: previous lights up and next is dimmed.
  if (index_ >= 1) previous_->setOpacity(255);
  if (index_ >= kLastIndex) next_->setOpacity(kDimOpacity);

  if (isIphone5) background_->setScaleY(kTallScaleY);
  registerTouchesAfter(kDeafSeconds);
  return true;
}

// One card shows at a time, so a card gets its picture only when it or a card beside it is shown
// (loadCardsAround): the screen paints three cards at creation instead of eighteen, and the
// texture cache's workers paint the two a further turn would bring beside the shown one.
void LevelScreen::buildCards() {
  cards_.reserve(kLevelCount);
  for (int level = 1; level <= kLevelCount; ++level) {
    // The missing texture marks a card as not loaded yet; loadCardsAround tests for it.
    engine::Sprite* card = addChild(engine::Sprite::createWithTexture(nullptr));
    card->setPosition(kCardPosition);
    cards_.push_back(card);
    card->setScale(0.0f);
    // Each level gets a mark, open or not, so later code can set its opacity without a null check.
    // As a child of the card it scales with it, and it stays at the corner until the card's size
    // is known.
    engine::Sprite* mark = createSprite(card, "video-button.png", {0, 0}, kLockMarkZ, 1.0f, 1.0f);
    mark->setOpacity(0);
    locks_[static_cast<size_t>(level - 1)] = mark;
  }
  for (int level = 1; level <= kLevelCount; ++level)
    if (levelStillLocked(level)) lockMark(level)->setOpacity(255);
}

void LevelScreen::loadCardsAround(int index) {
  // Clamped at both ends: index 5 loads cards 4 to 6, that is levels 5 to 7, while index 0 loads
  // only levels 1 and 2.
  for (int i = std::max(0, index - 1); i <= std::min(kLastIndex, index + 1); ++i) {
    engine::Sprite* card = cards_[static_cast<size_t>(i)];
    if (card->getTexture()) continue;
    card->setTexture(cardPicture(i + 1));
    // The size comes from the picture, so the mark can be centred only after setTexture.
    const engine::Size size = card->getContentSize();
    locks_[static_cast<size_t>(i)]->setPosition({size.width * 0.5f, size.height * 0.5f});
  }
  // One step further out the pictures are only prepared, not set: for index 5 these are indices 3
  // and 7, levels 4 and 8. Positions off either end are skipped.
  for (int i : {index - 2, index + 2})
    if (i >= 0 && i <= kLastIndex && !cards_[static_cast<size_t>(i)]->getTexture())
      holdTexture(engine::Director::getInstance()->getTextureCache().prepare(cardPicture(i + 1)));
}

void LevelScreen::buildPopup() {
  popup_ = addChild(engine::Layer::create(), kPopupZ);
  // 1.27 design heights of dimming from T below the bottom edge.
  auto dimmer = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, byOrientation(1024.0f, 768.0f),
                                           byOrientation(975.36f, 1300.48f));
  dimmer->setOpacity(kDimOpacity);
  dimmer->setPosition({0.0f, -T_});
  popup_->addChild(std::move(dimmer));
  popupPicture_ = createSprite(popup_, "Videopoup.png", designCentre(), 0, 1.0f, 1.0f);
  watch_ = createSprite(popup_, popupButtonPicture(1), kWatchPosition, 0, 1.0f, 1.0f);
  close_ = createSprite(popup_, popupButtonPicture(2), kClosePosition, 0, 1.0f, 1.0f);
  popup_->setScale(0.0f);
}

void LevelScreen::chooseShownCard() {
  // A whichLevel outside 1 to 18 cannot name a card; it shows card 1 as from the main screen.
  if (whichLevel < 1 || whichLevel > kLevelCount) {
    index_ = 0;
    loadCardsAround(index_);
    cards_.front()->setScale(1.0f);
    return;
  }
  // Back from a level: its card at once, and the return animation over the screen.
  index_ = whichLevel - 1;
  loadCardsAround(index_);
  engine::log("next%d", index_);
  cards_[static_cast<size_t>(index_)]->setScale(1.0f);
  returnAnimation_->setScale(1.0f);
  returnAnimation_->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5),
      engine::Animate::create(engine::Animation::create(
          {"Loading_Bg1.png", "Loading_Bg2.png", "Loading_Bg3.png", "Loading_Bg4.png"}, 0.2)),
      engine::ScaleTo::create(1.0, 0.0f)));
}

// An exact float comparison works because the popup's scale is only ever set directly to 0 or 1,
// never animated. A pop-in action would make the popup count as shut until it ended.
bool LevelScreen::isPopupOpen() const { return popup_->getScaleX() == 1.0f; }

// Callers change index_ first. Stopping the actions matters on quick turns: a card still popping
// in would otherwise go on growing after its scale was set to 0 and show beside the new one.
void LevelScreen::NextPreviousMethod() {
  for (engine::Sprite* card : cards_) {
    card->stopAllActions();
    card->setScale(0.0f);
  }
  next_->setOpacity(index_ == kLastIndex ? kDimOpacity : 255);
  previous_->setOpacity(index_ == 0 ? kDimOpacity : 255);
  loadCardsAround(index_);
  cards_[static_cast<size_t>(index_)]->runAction(
      engine::EaseElasticOut::create(engine::ScaleTo::create(1.0, 1.0f), 1.0f));
}

// Reads whichLevel when it runs, which from a card touch is 7 s after the choice. For an unknown
// level the effects still stop and the banners still switch before the early return.
void LevelScreen::LevelRedirect() {
  const LevelEntry* entry = findLevel(whichLevel);
  if (entry) lockMark(whichLevel)->setOpacity(0);
  engine::Director::getInstance()->getAudio().stopAllEffects();
  BridgeClass::hide_banner_rect();
  BridgeClass::showBanner();
  if (!entry) return;
  // onCardTouched lets only unlocked levels come this far, so this branch serves direct calls.
  if (entry->lockKey && !getSavedBool(entry->lockKey, false)) {
    BridgeClass::ShowRewardedVideo();
    setSavedBool(entry->lockKey, true);
  }
  // Written before the scene is made, since the fade is given a function and not a finished scene.
  // A 0 in the table leaves the current value alone.
  if (entry->nandiMukhBoyOrGirl != 0) NandiMukhBoyOrGirl = entry->nandiMukhBoyOrGirl;
  engine::Director::getInstance()->replaceSceneWithFade([entry] { return makeSceneOpeningLevel(*entry); },
                                                      kFadeSeconds);
}

void LevelScreen::onTouchBegan(engine::Touch& touch) {
  const Vec2 point = storeTouchPoint(touch);

  if (isPopupOpen() && handlePopupTouch(point)) return;

  if (next_->getBoundingBox().containsPoint(point) && next_->getOpacity() == 255) {
    TapButtonSound();
    // Only the wobble running: not pulsing from the last touch.
    if (next_->getNumberOfRunningActions() == 1) ScaleInOutEffectOnce(next_);
    // Cannot pass kLastIndex, because NextPreviousMethod and init dim the arrow there and a dim
    // arrow fails the test above.
    ++index_;
    NextPreviousMethod();
    return;
  }
  if (home_->getBoundingBox().containsPoint(point)) {
    TapButtonSound();
    ScaleInOutEffectOnce(home_);
    leaveAfter(kHomeLeaveSeconds, [this] {
      removeChildByTag(kLoadingOverlayTag);
      BridgeClass::hide_banner_rect();
      BridgeClass::showBanner();
      engine::Director::getInstance()->replaceSceneWithFade([] { return MainScreen::createScene(); }, kFadeSeconds);
    });
    return;
  }
  if (previous_->getBoundingBox().containsPoint(point) && previous_->getNumberOfRunningActions() == 1 &&
      previous_->getOpacity() == 255) {
    TapButtonSound();
    ScaleInOutEffectOnce(previous_);
    --index_;
    NextPreviousMethod();
    return;
  }
  if (cards_[static_cast<size_t>(index_)]->getBoundingBox().containsPoint(point)) onCardTouched();
}

// A button counts only with no action running, so one still pulsing from an earlier press is
// passed over. Either button shuts the popup at once.
bool LevelScreen::handlePopupTouch(Vec2 point) {
  engine::Sprite* button = nullptr;
  if (touches(*this, *watch_, point) && watch_->getNumberOfRunningActions() == 0)
    button = watch_;
  else if (touches(*this, *close_, point) && close_->getNumberOfRunningActions() == 0)
    button = close_;
  if (!button) return false;

  TapButtonSound();
  ScaleInOutEffectOnce(button);
  popup_->stopAllActions();
  popup_->setScale(0.0f);
  if (button == watch_) {
    BridgeClass::ShowRewardedVideo();
    // lockMark and card use at(), which throws outside the range. The level unlocked is the one
    // whose card opened the popup, not necessarily the one at index_.
    if (whichLevel >= 1 && whichLevel <= kLevelCount) {
      lockMark(whichLevel)->setOpacity(0);
      card(whichLevel)->setOpacity(255);
    }
    if (const char* key = levelLockKey(whichLevel)) setSavedBool(key, true);
  }
  return true;
}

void LevelScreen::onCardTouched() {
  HoldTouchOFF(kCardHoldSeconds);
  // Set before the lock test, because the popup's watch button relies on it to know which level to
  // unlock. After watching, the card must be touched again to open the level.
  whichLevel = index_ + 1;
  if (levelStillLocked(whichLevel)) {
    popup_->setScale(1.0f);
    return;
  }
  setParticle(this, cards_[static_cast<size_t>(index_)]->getPosition(), false);
  leaveAfter(kCardLeaveSeconds, [this] {
    BridgeClass::hide_banner_rect();
    BridgeClass::showBanner();
    LevelRedirect();
  });
}

void LevelScreen::leaveAfter(double seconds, std::function<void()> then) {
  // Shut at once: startLeaving holds the gate from the next update, and a touch or key later in
  // this frame would start a second leave (or the back key's fade) over this one.
  DisableTouch();
  // Added beside home_'s wobble, so stopping all actions on home_ would also cancel the leave and
  // `then` would not run.
  home_->runAction(engine::Sequence::create(engine::CallFunc::create([this] { startLeaving(); }),
                                            engine::DelayTime::create(seconds),
                                            engine::CallFunc::create(std::move(then))));
}

void LevelScreen::onKeyReleased(engine::KeyCode key) {
  if (key == engine::KeyCode::Back)
    engine::Director::getInstance()->replaceSceneWithFade([] { return MainScreen::createScene(); },
                                                        kBackFadeSeconds);
}
