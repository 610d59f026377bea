#include "levels/frame/level_frame.h"

#include "bridge/bridge_class.h"
#include "game/album.h"
#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "screens/level_screen.h"
#include "screens/loading_screen.h"
#include "screens/menu_layer.h"
#include "ui/layout.h"

namespace {

using engine::Vec2;

constexpr int kBackgroundZ = 0;
constexpr uint8_t kLeavingOpacity = 254;
// The leaving sequence: the overlay for 8 s, then a 1 s fade; the gate is set to reopen only
// after both, when the scene is gone.
constexpr float kLeavingGateSeconds = 9.0f;
constexpr double kLeavingDelaySeconds = 8.0;
constexpr float kLeavingFadeSeconds = 1.0f;
// A back key press keeps the background busy for this long; the leaving sequence on it keeps
// it busy until the scene goes.
constexpr double kBackKeyGuardSeconds = 2.0;

engine::Director& director() { return *engine::Director::getInstance(); }

constexpr const char* kCompletionWatchKey = "album completion";

// Every particle system under `node`, at any depth.
void collectParticles(engine::Node& node, std::vector<engine::Node*>& found) {
  for (const auto& child : node.getChildren()) {
    if (dynamic_cast<engine::ParticleSystem*>(child.get())) found.push_back(child.get());
    collectParticles(*child, found);
  }
}

}  // namespace

LevelFrame::LevelFrame(const LevelFrameRow& row) : TouchLayer(row.gate), row_(&row) {}

LevelFrame::~LevelFrame() { *alive_ = false; }

bool LevelFrame::init() {
  if (!Layer::init()) return false;
  beginFrame();
  if (!createLevel()) return false;
  createChrome();
  finishFrame();
  // Added last, so that the level's children keep their order; a plain node draws nothing and
  // has an empty box.
  leaveRunner_ = addChild(engine::Node::create());
  // On the runner too, so that nothing a level unschedules stops it. The watch is held in its
  // place among the timers and let go only when a setter leaves the next button shown: it then
  // looks once, in the frame and at the place it always has, and waits again unless the level is
  // done. The button can only come into use through one of those setters, so the picture is
  // taken on the frame it always was, and a level that waits (or pulses a hidden button) runs no
  // timer for it: the window can rest.
  if (row_->nextKind == NextKind::Button && endsItsLevel() && nextButton_) {
    leaveRunner_->schedule([this](float) { watchForCompletion(); }, 0.0f, kCompletionWatchKey);
    leaveRunner_->holdSchedule(kCompletionWatchKey);
    nextButton_->setLookWatcher([this] {
      if (!albumPictureTaken_ && isNextButtonShown()) leaveRunner_->letGoSchedule(kCompletionWatchKey);
    });
  }
  return true;
}

// --- Creation --------------------------------------------------------------------------------------

void LevelFrame::beginFrame() {
  if (row_->stopAllEffectsFirst) director().getAudio().stopAllEffects();
  // What opens while the level runs: the loading overlay and the bursts.
  LoadingScreen::preload(*this);
  preloadParticles(this);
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
  touchEndCount_ = row_->firstTouchLogNumber;
  registerTouchesAfter(row_->registerDelay);
  if (isIphone5 && background_ && row_->stretchesBackground) background_->setScaleY(kTallScaleY);
}

// --- Touches -------------------------------------------------------------------------------------------

// Once a leave has started, touches stop here: the gate that the leaving sequence shuts only
// shuts at the next update (and some next leaves never shut it), and a level that still took a
// touch could start a step of its own over the leave.

void LevelFrame::onTouchBegan(engine::Touch& touch) {
  const Vec2 point = storeTouchPoint(touch);
  if (leaving_) return;
  if (row_->ignoresTouchesWhileLeaving && menuButton_ && menuButton_->getOpacity() != 255) return;
  const Chrome chrome = handleChromeTouch(point);
  // The touch that pressed the menu or the next button still reaches the level, marked with the
  // button; when it started the leave, it is the last one the level sees.
  if (leaving_ && chrome == Chrome::None) return;
  levelTouchBegan(point, chrome);
}

void LevelFrame::onTouchMoved(engine::Touch& touch) {
  const Vec2 point = storeTouchPoint(touch);
  if (!leaving_) levelTouchMoved(point);
}

void LevelFrame::onTouchEnded(engine::Touch& touch) {
  const Vec2 point = storeTouchPoint(touch);
  logTouchEnd(point);
  if (!leaving_) levelTouchEnded(point);
}

void LevelFrame::onTouchCancelled(engine::Touch& touch) {
  const Vec2 point = storeTouchPoint(touch);
  logTouchEnd(point);
  if (!leaving_) levelTouchCancelled(point);
}

// --- Chrome ------------------------------------------------------------------------------------------

LevelFrame::Chrome LevelFrame::handleChromeTouch(Vec2 point) {
  // With the gate off while leaving, touches do not get here; a level whose next leaving sequence
  // does not gate touches still must not start a second one.
  if (leaving_) return Chrome::None;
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

void LevelFrame::pressChrome(engine::Sprite* button, const ChromePress& press) {
  if (press.holdsTouches > 0.0f) HoldTouchOFF(press.holdsTouches);
  if (press.pulses) ScaleInOutEffectOnce(button);
}

void LevelFrame::afterChromePress(const ChromePress& press) {
  if (press.stopsEffects) director().getAudio().stopAllEffects();
}

void LevelFrame::onMenuButton() {
  pressChrome(menuButton_, row_->menuPress);
  if (row_->menuSetsWhichLevel != 0) whichLevel = row_->menuSetsWhichLevel;
  TapButtonSound();
  menuButton_->setOpacity(kLeavingOpacity);
  leaveToLevelSelection();
  afterChromePress(row_->menuPress);
}

bool LevelFrame::isNextButtonUsable() const { return nextButton_ && nextButton_->getOpacity() == 255; }

void LevelFrame::onNextButton() {
  pressChrome(nextButton_, row_->nextPress);
  TapButtonSound();
  menuButton_->setOpacity(kLeavingOpacity);
  leaveByNext();
  afterChromePress(row_->nextPress);
}

void LevelFrame::onKeyReleased(engine::KeyCode key) {
  if (key != engine::KeyCode::Back || !background_) return;
  // Once the scene is being left (menu, next or an earlier back press), the back key has nothing
  // more to do; with the listener gate keys still arrive, and a second sequence would stack a
  // second overlay and its banner calls.
  if (leaving_ || background_->getNumberOfRunningActions() != 0) return;
  background_->runAction(engine::DelayTime::create(kBackKeyGuardSeconds));
  leaveToLevelSelection();
}

// --- Leaving -------------------------------------------------------------------------------------------

void LevelFrame::runLeavingSequence(SceneMaker destination, bool interstitial, bool gateTouches) {
  leaving_ = true;
  leaveRunner_->runAction(engine::Sequence::create(
      engine::CallFunc::create([this, gateTouches] {
        if (gateTouches) HoldTouchOFF(kLeavingGateSeconds);
        addChild(LoadingScreen::create(), kLoadingOverlayZ, kLoadingOverlayTag);
      }),
      engine::DelayTime::create(kLeavingDelaySeconds),
      engine::CallFunc::create([this, destination = std::move(destination), interstitial] {
        removeLoadingOverlay();
        if (interstitial) BridgeClass::ShowInterstitialAd();
        director().replaceSceneWithFade(destination, kLeavingFadeSeconds);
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

void LevelFrame::leaveToLevelSelection() {
  runLeavingSequence([] { return LevelScreen::createScene(); }, row_->menuInterstitial);
}

const NextStep* LevelFrame::currentNextStep() const { return row_->nextStepFor(whichLevel); }

LevelFrame::SceneMaker LevelFrame::takeNextStep() {
  const NextStep* step = currentNextStep();
  if (!step) return nullptr;
  if (step->setsWhichLevel != 0) whichLevel = step->setsWhichLevel;
  if (!step->destination) return [] { return LevelScreen::createScene(); };
  const LevelFrameRow* destination = step->destination;
  if (destination->prepare) destination->prepare(step->destinationLevel);
  return [destination] { return destination->makeScene(); };
}

void LevelFrame::leaveByNext() {
  SceneMaker destination = takeNextStep();
  if (!destination) return;
  runLeavingSequence(std::move(destination), row_->nextInterstitial, row_->nextGatesTouches);
}

// --- Album picture -----------------------------------------------------------------------------------

bool LevelFrame::endsItsLevel() const {
  const NextStep* step = currentNextStep();
  if (!step) return false;
  if (step->toLevelSelection || !step->destination) return true;
  const int levelAfter = step->setsWhichLevel != 0 ? step->setsWhichLevel : whichLevel;
  return step->destinationLevel != 0 ? step->destinationLevel != whichLevel : levelAfter != whichLevel;
}

bool LevelFrame::isNextButtonShown() const {
  return nextButton_ && nextButton_->getOpacity() == 255 && nextButton_->isVisible() &&
         nextButton_->getScaleX() != 0.0f && nextButton_->getScaleY() != 0.0f;
}

void LevelFrame::watchForCompletion() {
  if (albumPictureTaken_ || leaving_ || !isNextButtonShown()) {
    // Not done yet: waits for the next change of the next button.
    leaveRunner_->holdSchedule(kCompletionWatchKey);
    return;
  }
  takeAlbumPicture();
}

void LevelFrame::takeAlbumPicture(bool now) {
  if (albumPictureTaken_) return;
  albumPictureTaken_ = true;
  if (leaveRunner_) leaveRunner_->unschedule(kCompletionWatchKey);
  const int level = whichLevel;
  if (album::dataFolder().empty()) return;
  auto keep = [this, level] {
    engine::Image picture = drawAlbumPicture();
    if (!picture.empty()) album::keepPicture(level, std::move(picture));
  };
  if (now) {
    keep();
    return;
  }
  // Drawn after this frame's draw, from the tree as the player saw it; the frame is untouched.
  director().runAfterDraw([alive = std::weak_ptr<bool>(alive_), keep] {
    if (auto a = alive.lock(); a && *a) keep();
  });
}

engine::Image LevelFrame::drawAlbumPicture() {
  engine::Image picture;
  engine::Scene* scene = getScene();
  if (!scene) return picture;
  std::vector<engine::Node*> hidden{menuButton_, nextButton_};
  collectParticles(*scene, hidden);
  std::vector<std::pair<engine::Node*, bool>> was;
  for (engine::Node* node : hidden)
    if (node) was.emplace_back(node, node->isVisible());
  for (auto& [node, visible] : was) node->setVisible(false);
  director().drawSceneInto(*scene, picture);
  for (auto& [node, visible] : was) node->setVisible(visible);
  return picture;
}

void LevelFrame::handOver(double delaySeconds, float fadeSeconds) {
  if (leaving_) return;
  // The scene that ends the game by itself is done as it hands over.
  if (row_->nextKind == NextKind::EndOfGame && endsItsLevel()) takeAlbumPicture(/*now=*/true);
  SceneMaker destination = takeNextStep();
  if (!destination) return;
  leaving_ = true;
  auto replace = [destination = std::move(destination), fadeSeconds] {
    director().replaceSceneWithFade(destination, fadeSeconds);
  };
  if (delaySeconds <= 0.0) {
    replace();
    return;
  }
  leaveRunner_->runAction(engine::Sequence::create(engine::DelayTime::create(delaySeconds),
                                         engine::CallFunc::create(std::move(replace))));
}
