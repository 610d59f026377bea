#include "levels/frame/level_frame.h"

#include <cassert>

#include "app/bridge/bridge_class.h"
#include "app/game_state.h"
#include "app/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "screens/level_screen.h"
#include "screens/loading_screen.h"
#include "screens/menu_layer.h"

namespace {

using engine::Vec2;

constexpr float kBackgroundTallScaleY = 1.27f;
constexpr int kBackgroundZ = 0;
constexpr uint8_t kLeavingOpacity = 254;
const Vec2 kParkingPlace{100000.0f, 100000.0f};

// The leaving sequence: the overlay for 8 s, then a 1 s fade; the gate is set to reopen only
// after both, when the scene is gone.
constexpr float kLeavingGateSeconds = 9.0f;
constexpr double kLeavingDelaySeconds = 8.0;
constexpr float kLeavingFadeSeconds = 1.0f;
// A back key press keeps the background busy for this long; the leaving sequence on it keeps
// it busy until the scene goes.
constexpr double kBackKeyGuardSeconds = 2.0;

const char* const kEnableTouchKey = "EnableTouch";
const char* const kRegisterKey = "setTouchRegister";

engine::Director& director() { return *engine::Director::getInstance(); }

}  // namespace

LevelFrame::LevelFrame(std::string_view className) : row_(findFrameRow(className)) {
  assert(row_ && "every level class has a row in the frame table");
}

LevelFrame::LevelFrame(const LevelFrameRow& row) : row_(&row) {}

LevelFrame::~LevelFrame() = default;

bool LevelFrame::init() {
  if (!Layer::init()) return false;
  beginFrame();
  if (!createLevel()) return false;
  createChrome();
  finishFrame();
  return true;
}

// --- Creation --------------------------------------------------------------------------------------

void LevelFrame::beginFrame() {
  if (row_->stopAllEffectsFirst) director().getAudio().stopAllEffects();
  T_ = applyTallScreenFit(*this);
  if (row_->setsWhichLevel != 0) whichLevel = row_->setsWhichLevel;
  BridgeClass::hide_banner_rect();
  if (row_->bothBannerCalls) BridgeClass::showBanner();
}

engine::Sprite* LevelFrame::createBackground(const std::string& file) {
  background_ = createSprite(this, file, designCentre(), kBackgroundZ, 1.0f, 1.0f);
  return background_;
}

void LevelFrame::createChrome() {
  createMenuButton();
  createNextButton();
}

void LevelFrame::createMenuButton() {
  const float y = T_ + byOrientation(678.0f, 934.0f);
  menuButton_ = createSprite(this, "setting_Menu.png", {60.0f, y}, row_->chromeZ, 1.0f, 1.0f);
}

void LevelFrame::createNextButton() {
  const float y = T_ + byOrientation(678.0f, 934.0f);
  const Vec2 place =
      row_->nextParked ? kParkingPlace : Vec2{byOrientation(row_->nextXLandscape, row_->nextXPortrait), y};
  nextButton_ = createSprite(this, "setting_next.png", place, row_->chromeZ, 1.0f, 1.0f);
  if (row_->nextHiddenByOpacity)
    nextButton_->setOpacity(0);
  else
    nextButton_->setScale(0.0f);
}

void LevelFrame::finishFrame() {
  touchEndCount_ = 0;
  scheduleOnce([this](float) { setTouchRegister(); }, row_->registerDelay, kRegisterKey);
  if (isIphone5 && background_) background_->setScaleY(kBackgroundTallScaleY);
}

// --- Listeners and the gate ----------------------------------------------------------------------

void LevelFrame::setTouchRegister() {
  auto touches = engine::EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(false);
  touches->onTouchBegan = [this](engine::Touch* touch) { return frameTouchBegan(*touch); };
  touches->onTouchMoved = [this](engine::Touch* touch) { frameTouchMoved(*touch); };
  touches->onTouchEnded = [this](engine::Touch* touch) { frameTouchEnded(*touch, false); };
  touches->onTouchCancelled = [this](engine::Touch* touch) { frameTouchEnded(*touch, true); };
  if (row_->gate == TouchGate::Listener) touches->setEnabled(touchGateOn_);
  touchListener_ = director().getEventDispatcher().addListener(std::move(touches), this);

  auto keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
  director().getEventDispatcher().addListener(std::move(keys), this);
}

void LevelFrame::DisableTouch() {
  if (row_->gate == TouchGate::Dispatcher) {
    director().getEventDispatcher().setEnabled(false);
    return;
  }
  touchGateOn_ = false;
  if (touchListener_) touchListener_->setEnabled(false);
}

void LevelFrame::EnableTouch() {
  if (row_->gate == TouchGate::Dispatcher) {
    director().getEventDispatcher().setEnabled(true);
    return;
  }
  touchGateOn_ = true;
  if (touchListener_) touchListener_->setEnabled(true);
}

void LevelFrame::HoldTouchOFF(float seconds) {
  DisableTouch();
  unschedule(kEnableTouchKey);
  scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouchKey);
}

// --- Touches -------------------------------------------------------------------------------------------

Vec2 LevelFrame::convertTouch(const engine::Touch& touch) {
  // View location -> design space (Touch::getLocation) -> this layer's own (scaled) space.
  touchPoint_ = convertToNodeSpace(touch.getLocation());
  return touchPoint_;
}

bool LevelFrame::frameTouchBegan(engine::Touch& touch) {
  const Vec2 point = convertTouch(touch);
  if (row_->ignoresTouchesWhileLeaving && menuButton_ && menuButton_->getOpacity() != 255) return true;
  const Chrome chrome = handleChromeTouch(point);
  levelTouchBegan(point, chrome);
  return true;
}

void LevelFrame::frameTouchMoved(engine::Touch& touch) { levelTouchMoved(convertTouch(touch)); }

void LevelFrame::frameTouchEnded(engine::Touch& touch, bool cancelled) {
  const Vec2 point = convertTouch(touch);
  engine::log("pos[%d]=Vec2(%0.2f,%0.2f);", static_cast<int>(touchEndCount_), point.x, point.y);
  ++touchEndCount_;
  if (cancelled)
    levelTouchCancelled(point);
  else
    levelTouchEnded(point);
}

// --- Chrome ------------------------------------------------------------------------------------------

LevelFrame::Chrome LevelFrame::handleChromeTouch(Vec2 point) {
  if (menuButton_ && menuButton_->getBoundingBox().containsPoint(point)) {
    onMenuButton();
    return Chrome::Menu;
  }
  if (row_->nextKind == NextKind::Button && nextButton_ &&
      nextButton_->getBoundingBox().containsPoint(point) && isNextButtonUsable()) {
    onNextButton();
    return Chrome::Next;
  }
  return Chrome::None;
}

void LevelFrame::onMenuButton() {
  TapButtonSound();
  menuButton_->setOpacity(kLeavingOpacity);
  leaveToLevelSelection(menuButton_);
}

bool LevelFrame::isNextButtonUsable() const { return nextButton_ && nextButton_->getOpacity() == 255; }

void LevelFrame::onNextButton() {
  TapButtonSound();
  menuButton_->setOpacity(kLeavingOpacity);
  leaveByNext(nextButton_);
}

void LevelFrame::onKeyReleased(engine::KeyCode key) {
  if (key != engine::KeyCode::Back || !background_) return;
  // Once the scene is being left (menu, next or an earlier back press), the back key has nothing
  // more to do; with the listener gate keys still arrive, and a second sequence would stack a
  // second overlay and its banner calls.
  if (leaving_ || background_->getNumberOfRunningActions() != 0) return;
  background_->runAction(engine::DelayTime::create(kBackKeyGuardSeconds));
  leaveToLevelSelection(background_);
}

// --- Leaving -------------------------------------------------------------------------------------------

void LevelFrame::runLeavingSequence(engine::Node* runner, SceneMaker destination, bool interstitial,
                                    bool gateTouches) {
  leaving_ = true;
  runner->runAction(engine::Sequence::create(
      engine::CallFunc::create([this, gateTouches] {
        if (gateTouches) HoldTouchOFF(kLeavingGateSeconds);
        addChild(LoadingScreen::create(), kLoadingOverlayZ, kLoadingOverlayTag);
      }),
      engine::DelayTime::create(kLeavingDelaySeconds),
      engine::CallFunc::create([this, destination = std::move(destination), interstitial] {
        removeLoadingOverlay();
        if (interstitial) BridgeClass::ShowInterstitialAd();
        director().replaceSceneWithFade(destination(), kLeavingFadeSeconds);
      })));
}

void LevelFrame::removeLoadingOverlay() {
  // Levels also use tag 1 on their own sprites to mark a step, so the overlay is picked by its
  // class as well as by its tag.
  for (const auto& child : getChildren()) {
    if (child->getTag() == kLoadingOverlayTag && dynamic_cast<LoadingScreen*>(child.get())) {
      removeChild(child.get());
      return;
    }
  }
}

void LevelFrame::leaveToLevelSelection(engine::Node* runner) {
  runLeavingSequence(
      runner, [] { return LevelScreen::createScene(); }, row_->menuInterstitial);
}

const NextStep* LevelFrame::currentNextStep() const { return row_->nextStepFor(whichLevel); }

void LevelFrame::leaveByNext(engine::Node* runner) {
  const NextStep* step = currentNextStep();
  if (!step || !step->destination) return;
  if (step->setsWhichLevel != 0) whichLevel = step->setsWhichLevel;
  if (step->setsNandiMukhBoyOrGirl != 0) NandiMukhBoyOrGirl = step->setsNandiMukhBoyOrGirl;
  const std::string destination = step->destination;
  const int level = step->destinationLevel;
  runLeavingSequence(
      runner, [destination, level] { return createSceneOfClass(destination, level); }, row_->nextInterstitial,
      row_->nextGatesTouches);
}
