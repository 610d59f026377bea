/*
 * Covers the screen in black and loops four pictures over it while the owner waits to leave. Two
 * actions run side by side on the one sprite: an endless animation, and a timer that switches the
 * banners back and removes the sprite, which ends both.
 */
#include "screens/loading_screen.h"

#include "bridge/bridge_class.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "ui/layout.h"

namespace {

// Above the cover, or the black would hide the animation.
constexpr int kInnerZ = 101;
constexpr int kCoverZ = 100;
constexpr double kFrameSeconds = 1.0;
// Four pictures at 1 s each make a 4 s round, so the animation plays twice before it goes.
constexpr double kLifeSeconds = 8.0;
constexpr const char* kFrames[] = {"Loading_Bg1.png", "Loading_Bg2.png", "Loading_Bg3.png",
                                   "Loading_Bg4.png"};

}  // namespace

std::unique_ptr<LoadingScreen> LoadingScreen::create() { return engine::createNode<LoadingScreen>(); }

// Uses the same list as the animation, so a picture added to kFrames is preloaded too.
void LoadingScreen::preload(engine::Layer& owner) {
  for (const char* frame : kFrames) owner.preloadTexture(frame);
}

bool LoadingScreen::init() {
  if (!Layer::init()) return false;
  BridgeClass::hide_banner();
  BridgeClass::showBanner_rect();

  innerLayer_ = addChild(engine::Layer::create(), kInnerZ);

  // Three design heights of black from the overlay's origin upwards.
  const engine::Size cover{byOrientation(1024.0f, 768.0f), byOrientation(2304.0f, 3072.0f)};
  addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, cover.width, cover.height), kCoverZ);

  animation_ = createSprite(innerLayer_, kFrames[0], byOrientation({512, 444}, {384, 572}), 0, 1.0f, 1.0f);
  animation_->setScaleY(1.1f);
  animation_->runAction(engine::RepeatForever::create(engine::Animate::create(
      engine::Animation::create({std::begin(kFrames), std::end(kFrames)}, kFrameSeconds))));
  animation_->runAction(engine::Sequence::create(engine::DelayTime::create(kLifeSeconds),
                                                 engine::CallFunc::create([this] {
                                                   BridgeClass::hide_banner_rect();
                                                   BridgeClass::showBanner();
                                                   // Cleared before RemoveSelf, so animationSprite()
                                                   // never hands out a pointer to a removed sprite.
                                                   animation_ = nullptr;
                                                 }),
                                                 engine::RemoveSelf::create()));
  return true;
}
