#include "screens/main_screen.h"

#include "bridge/bridge_class.h"
#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/album_screen.h"
#include "screens/level_screen.h"
#include "ui/layout.h"

namespace {

using engine::Vec2;

constexpr float kDeafSeconds = 2.0f;
constexpr float kLeaveSeconds = 8.0f;
constexpr float kFadeSeconds = 1.0f;
// While a button is locked its opacity is 254 instead of 255.
constexpr uint8_t kLockedOpacity = 254;
constexpr float kSoundLockSeconds = 0.5f;
constexpr float kTitleLockSeconds = 2.0f;
// The album opens after its button's pulse, through a short fade; touches stay off until then.
constexpr double kAlbumPulseSeconds = 0.4;
constexpr float kAlbumFadeSeconds = 0.5f;
constexpr float kAlbumHoldSeconds = 2.0f;
// Above the share button, as far from it as the share button is from the sound button.
constexpr Vec2 kAlbumButtonPosition{71, 529};

// Uniform in [0, 1], drawn when an action is built.
float r() { return engine::random01(); }

engine::AudioEngine& audio() { return engine::Director::getInstance()->getAudio(); }

void setVolumes(float volume) {
  audio().setBackgroundMusicVolume(volume);
  audio().setEffectsVolume(volume);
}

// Forever: a turn to +a and one to -a, each over a drawn time, then back to 0 over 1 s, with
// a = 1 + spread * r. The values are drawn once, so every round repeats them.
void wobbleForever(engine::Node* node, float spread) {
  // A spread of 29 gives angles from 1 to 30 degrees, and 39 gives 1 to 40; each outward turn
  // takes 0.2 to 1 s. The targets are absolute, so repeated rounds do not drift.
  const double firstTime = 0.2 + 0.8 * r();
  const float firstAngle = 1.0f + spread * r();
  const double secondTime = 0.2 + 0.8 * r();
  const float secondAngle = -(1.0f + spread * r());
  node->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateTo::create(firstTime, firstAngle), engine::RotateTo::create(secondTime, secondAngle),
      engine::RotateTo::create(1.0, 0.0f))));
}

// A delay, then an instant fade-in: the opacity is back at 255 exactly `seconds` from now,
// ending a button's short lock.
void unlockAfter(engine::Node* node, float seconds) {
  node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::FadeIn::create(0.0)));
}

}  // namespace

std::unique_ptr<engine::Scene> MainScreen::createScene() { return engine::Scene::createWith(create()); }

std::unique_ptr<MainScreen> MainScreen::create() { return engine::createNode<MainScreen>(); }

bool MainScreen::init() {
  if (!Layer::init()) return false;
  whichLevel = 0;
  T_ = applyTallScreenFit(*this);
  const Vec2 centre = designCentre();

  background_ = createSprite(this, "MS_background.jpg", centre, 0, 1.0f, 1.0f);
  buildTitle();
  buildPlayButton();

  share_ = createSprite(this, "share.png", {71, 355}, 5, 1.0f, 1.0f);
  wobbleForever(share_, 29.0f);

  preloadTextures({"Sound-On.png", "Sound-OFF.png"});  // the sound button toggles
  sound_ = createSprite(this, Music == 1 ? "Sound-On.png" : "Sound-OFF.png", {75, 181}, 5, 1.0f, 1.0f);
  wobbleForever(sound_, 39.0f);

  // The album's button sways by fixed angles: it draws no random numbers, so the other buttons'
  // motions stay as they were.
  album_ = createSprite(this, "album.png", kAlbumButtonPosition, 5, 1.0f, 1.0f);
  album_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateTo::create(0.6, 12.0f), engine::RotateTo::create(0.6, -12.0f),
      engine::RotateTo::create(1.0, 0.0f), engine::DelayTime::create(1.5))));

  heroine_ = createSprite(this, "MS_Character1.png", {413, 515}, 3, 1.0f, 1.0f);
  // A blink after a drawn rest, for ever.
  heroine_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(1.0 + 3.0 * r()),
      engine::Animate::create(engine::Animation::create({"MS_Character2.png", "MS_Character1.png"}, 0.2)))));

  gate_ = createSprite(this, "MS_up-gate.png", centre, 3, 1.0f, 1.0f);
  // Hangs upwards from below the bottom edge.
  panel_ = createSprite(this, "MS_up-panel.png", {centre.x, -100.0f - T_}, 3, 1.0f, 1.0f);
  panel_->setAnchorPoint({0.5f, 0.0f});

  if (Music != 1) setVolumes(0.0f);
  touchEndCount_ = 0;
  if (isIphone5) background_->setScaleY(kTallScaleY);
  registerTouchesAfter(kDeafSeconds);
  return true;
}

void MainScreen::buildTitle() {
  title_ = createSprite(this, "Ms_title.png", {60, 1866 + T_}, 4, 1.0f, 1.0f);
  // The jump changes only the position and the loop below only scale and rotation, so both can run
  // on the title at once.
  title_->runAction(engine::EaseElasticOut::create(engine::JumpTo::create(0.8, {384, 924}, 50, 1), 0.8f));
  // One round is five scalings (1 s), this rest and three turns (0.6 s), so it lasts between 6.6
  // and 9.6 s.
  const double rest = 5.0 + 3.0 * r();
  const float tiltX = 10.0f + 10.0f * r();
  const float tiltY = 10.0f + 10.0f * r();
  title_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.2, 1.0f), engine::ScaleTo::create(0.2, 1.2f),
      engine::ScaleTo::create(0.2, 1.0f), engine::ScaleTo::create(0.2, 1.2f),
      engine::ScaleTo::create(0.2, 1.0f), engine::DelayTime::create(rest),
      engine::RotateTo::create(0.2, tiltX, 0.0f), engine::RotateTo::create(0.2, 0.0f, tiltY),
      engine::RotateTo::create(0.2, 0.0f, 0.0f))));
}

void MainScreen::buildPlayButton() {
  play_ = createSprite(this, "MS_play-button.png", {60, 1190 + T_}, 7, 1.0f, 1.0f);
  play_->runAction(engine::EaseElasticOut::create(engine::JumpTo::create(0.8, {366, 219}, 50, 1), 0.8f));
  // Six steps of 0.2 s and a rest of 2 to 5 s make a round of 3.2 to 6.2 s.
  const double rest = 2.0 + 3.0 * r();
  play_->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(0.2, 0.9f), engine::ScaleTo::create(0.2, 1.1f),
                               engine::ScaleTo::create(0.2, 1.0f), engine::RotateTo::create(0.2, -20.0f),
                               engine::RotateTo::create(0.2, 20.0f), engine::RotateTo::create(0.2, 0.0f),
                               engine::DelayTime::create(rest))));
}

void MainScreen::onTouchBegan(engine::Touch& touch) {
  const Vec2 point = storeTouchPoint(touch);
  // The first button under the point answers, in this order.
  if (play_->getBoundingBox().containsPoint(point)) {
    onPlay();
  } else if (share_->getBoundingBox().containsPoint(point)) {
    onShare();
  } else if (sound_->getBoundingBox().containsPoint(point) && sound_->getOpacity() == 255) {
    onSound();
  } else if (album_->getBoundingBox().containsPoint(point) && !leaving_) {
    onAlbum();
  } else if (title_->getBoundingBox().containsPoint(point) && title_->getOpacity() == 255) {
    onTitle();
  }
}

void MainScreen::onAlbum() {
  leaving_ = true;
  TapButtonSound();
  ScaleInOutEffectOnce(album_);
  HoldTouchOFF(kAlbumHoldSeconds);
  album_->runAction(engine::Sequence::create(engine::DelayTime::create(kAlbumPulseSeconds),
                                             engine::CallFunc::create([] {
                                               engine::Director::getInstance()->replaceSceneWithFade(
                                                   AlbumScreen::createScene(), kAlbumFadeSeconds);
                                             })));
}

void MainScreen::onPlay() {
  leaving_ = true;
  PlaySound("sparkle.mp3");
  HoldTouchOFF(2.0f);
  setParticle(this, play_->getPosition(), false);
  play_->runAction(engine::Sequence::create(
      engine::CallFunc::create([this] { startLeaving(); }), engine::DelayTime::create(kLeaveSeconds),
      engine::CallFunc::create([this] {
        removeChildByTag(kLoadingOverlayTag);
        engine::Director::getInstance()->replaceSceneWithFade([] { return LevelScreen::createScene(); },
                                                              kFadeSeconds);
      })));
}

void MainScreen::onShare() {
  TapButtonSound();
  ScaleInOutEffectOnce(share_);
  // Half a second without touches keeps a quick double tap from sending two rating requests.
  HoldTouchOFF(0.5f);
  BridgeClass::RateUs();
}

void MainScreen::onSound() {
  // The drop must come before the fade-in, which starts from the present opacity; from 255 there
  // would be no lock.
  sound_->setOpacity(kLockedOpacity);
  // A fade-in from 254 keeps 254 until it ends: the button answers again after 0.5 s.
  sound_->runAction(engine::FadeIn::create(kSoundLockSeconds));
  TapButtonSound();
  ScaleInOutEffectOnce(sound_);
  // The flag, the picture and both volumes change together, because init chooses the picture and
  // mutes from Music alone.
  if (Music == 1) {
    Music = 0;
    sound_->setTexture("Sound-OFF.png");
    setVolumes(0.0f);
  } else {
    Music = 1;
    sound_->setTexture("Sound-On.png");
    setVolumes(1.0f);
  }
}

void MainScreen::onTitle() {
  title_->setOpacity(kLockedOpacity);
  PlaySound("Sparkle86.mp3");
  // The zero delay lets both scalings start together. The one towards 0.5 ends after 0.2 s, and
  // the longer one then carries on alone and brings the title to 1.0 at 0.5 s.
  title_->runAction(engine::Spawn::create(
      engine::EaseElasticOut::create(engine::ScaleTo::create(0.2, 0.5f), 0.2f),
      engine::Sequence::create(engine::DelayTime::create(0.0),
                               engine::EaseElasticOut::create(engine::ScaleTo::create(0.5, 1.0f), 0.5f))));
  // The lock outlasts the 0.5 s wobble by 1.5 s.
  unlockAfter(title_, kTitleLockSeconds);
}

void MainScreen::onKeyReleased(engine::KeyCode key) {
  if (key == engine::KeyCode::Back) engine::Director::getInstance()->end();
}
