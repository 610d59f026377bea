/*
 * Runs a scene in which items are carried from a sliding panel onto their places, a popup steps
 * through pictures, and a closing animation plays on the background. Progress is kept on the nodes
 * themselves as well as in laidCount_: the popup's scale tells whether it is closed or open, the
 * picture's tag is the number shown, and the cloth's and the layer's tags mark steps already done.
 * Touch began picks the step from these, touch moved counts items laid, and finish() ends the
 * scene. Creation builds the panel before it slides in.
 */
#include "levels/ceremony/subho_drishti_part2.h"

#include <string>

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "levels/kit/carry.h"
#include "ui/layout.h"
#include "ui/picture_names.h"

namespace {

using engine::Vec2;

// The panel waits left of the screen, T/2 low, and slides by (600, -T) after 0.5 s, its bottom
// edge coming to rest at (150, -1.5 T); at the end it leaves by (-1000, 0).
constexpr StandLook kPanelLook{.picture = "SD2_Panel.png",
                               .start = {-450.0f, 0.0f},
                               .startTFactor = -0.5f,
                               .anchor = {0.5f, 0.0f},
                               .z = 4,
                               .entry = {.by = {600.0f, 0.0f}}};
// With tFactor 0 the move is purely sideways: from its rest at x 150 the panel goes to -850,
// beyond its starting x of -450.
constexpr StandMove kPanelLeaves{.delay = 0.0, .by = {-1000.0f, 0.0f}, .tFactor = 0.0f};

// The floor's alpona, the bride on her seat, the silk cloth held up behind her (one below her),
// and the garlands, which are only touched.
constexpr StandItem kItems[SubhoDrishtiPart2::kItemCount] = {
    {.picture = "SD2_PanelItem1.png",
     .place = {384, 96},
     .standPlace = {180, 280},
     .copyPicture = "SD2_UseItem1.png",
     .placedPicture = "SD2_UseItem1.png",
     .placedZ = 2,
     .offeredAtStart = true},
    {.picture = "SD2_PanelItem2.png",
     .place = {394, 531},
     .standPlace = {180, 450},
     .copyPicture = "SD2_UseItem2.png",
     .placedPicture = "SD2_UseItem2.png",
     .placedZ = 2},
    {.picture = "SD2_PanelItem3.png",
     .place = {479, 638},
     .standPlace = {180, 350},
     .copyPicture = "SD2_UseItem3.png",
     .placedPicture = "SD2_UseItem3.png",
     .placedZ = 1},
    {.picture = "SD2_PanelItem4.png",
     .place = kParkingPlace,
     .standPlace = {180, 350},
     .copyPicture = "SD2_UseItem4_1.png",
     .placedPicture = "SD2_UseItem4_1.png",
     .placedZ = 2},
};

// One above the panel's z of 4, so the open popup covers the panel.
constexpr int kPopupZ = 5;
constexpr double kPopupSeconds = 0.2;
// Longer than the 0.2 s the popup takes to scale shut.
constexpr float kPopupHoldSeconds = 0.3f;
constexpr double kExchangeFrameSeconds = 1.0;
constexpr int kPanelItemOutOfSight = -100;
// Picture n (1-based) of the popup's pictures, and the couple's three frames of the exchange.
std::string popupPictureFile(int n) { return numberedPicture("SD2_UseItem4_", n); }
constexpr const char* kCouple[] = {"SD2_FullCharacter1.jpg", "SD2_FullCharacter2.jpg", "SD2_FullCharacter3.jpg"};

}  // namespace

SubhoDrishtiPart2::SubhoDrishtiPart2() : LevelFrame(rows::SubhoDrishtiPart2) {}

std::unique_ptr<engine::Scene> SubhoDrishtiPart2::createScene() {
  return createSceneHolding<SubhoDrishtiPart2>();
}

bool SubhoDrishtiPart2::createLevel() {
  // Starts at 2 because picture 1 is loaded when CreatePopUp makes the sprite.
  for (int n = 2; n <= kPictureCount; ++n) preloadTexture(popupPictureFile(n));
  for (const char* frame : kCouple) preloadTexture(frame);
  createBackground("SD2_Bg.jpg");
  createAll();
  CreatePopUp();
  panel_.slideIn();
  return true;
}

void SubhoDrishtiPart2::createAll() { panel_.build(*this, kPanelLook, kItems, T_); }

// The backdrop and the picture are children of one layer, so scaling that layer from 0 to 1 opens
// both together. A scale of exactly 0 means closed and exactly 1 means open.
void SubhoDrishtiPart2::CreatePopUp() {
  auto popup = engine::Layer::create();
  popup->setScale(0.0f);
  popup_ = popup.get();
  addChild(std::move(popup), kPopupZ);
  engine::Sprite* back = createSprite(popup_, "SD2_PopUpBG.jpg", designCentre(), 0, 1.0f, 1.0f);
  if (isIphone5) back->setScaleY(kTallScaleY);
  picture_ = createSprite(popup_, popupPictureFile(1), designCentre(), 0, 1.0f, 1.0f);
  picture_->setTag(1);
}

void SubhoDrishtiPart2::levelTouchBegan(Vec2 point, Chrome /*chrome*/) {
  // The picture's box is measured in the popup layer's space, which matches the touch point only
  // at full scale.
  if (popup_->getScaleX() == 1.0f && picture_->getBoundingBox().containsPoint(point)) {
    touchPopupPicture();
    return;
  }
  // While the popup is scaling, its scale is neither 0 nor 1, so a touch falls through the test
  // above and stops here.
  if (getTag() == kFinished || popup_->getScaleX() != 0.0f) return;
  for (int i = 0; i < kItemCount; ++i) {
    if (!panel_.isOffered(i, point)) continue;
    if (i == kGarlands) {
      // A second touch while the exchange plays would start it again.
      if (background_->getNumberOfRunningActions() != 0) return;
      TapButtonSound();
      exchangeGarlands();
      return;
    }
    TapButtonSound();
    panel_.startCarry(i, point);
  }
  engine::Sprite* cloth = panel_.placed(kCloth);
  if (cloth->getTag() == ItemStand::kSetDown && cloth->getBoundingBox().containsPoint(point)) {
    cloth->stopAllActions();
    cloth->setScale(1.0f);  // the pulse may have been halfway
    // Replacing the kSetDown tag makes the test above fail from now on, so the cloth opens the
    // popup only once.
    cloth->setTag(kPopupOpened);
    popup_->runAction(engine::ScaleTo::create(kPopupSeconds, 1.0f));
  }
}

void SubhoDrishtiPart2::touchPopupPicture() {
  HoldTouchOFF(kPopupHoldSeconds);
  TapButtonSound();
  // The tag is the number of the picture shown: touches one to three move it from 1 to 4, and the
  // fourth finds 4 and closes the popup.
  const int shown = picture_->getTag();
  if (shown < kPictureCount) {
    setParticle(this, designCentre(), false);
    picture_->setTag(shown + 1);
    picture_->setTexture(popupPictureFile(shown + 1));
    return;
  }
  popup_->runAction(engine::ScaleTo::create(kPopupSeconds, 0.0f));
  background_->setTexture(kCouple[0]);
  // The items laid earlier would otherwise be drawn over the couple's picture.
  for (int i = 0; i < kItemCount; ++i) panel_.placed(i)->setOpacity(0);
  panel_.offer(kGarlands);
}

void SubhoDrishtiPart2::exchangeGarlands() {
  // Two frames of 1 s each, so finish() runs after 2 s. Until then the running action blocks a
  // second start, and afterwards the kFinished tag does.
  background_->runAction(engine::Sequence::create(
      engine::Animate::create(engine::Animation::create({kCouple[1], kCouple[2]},
                                                        kExchangeFrameSeconds)),
      engine::CallFunc::create([this] { finish(); })));
}

void SubhoDrishtiPart2::finish() {
  setParticle(this, {}, true);
  nextButton_->setScale(1.0f);
  engine::Sprite* panel = panel_.stand();
  panel->stopAllActions();
  setTag(kFinished);
  panel_.run(kPanelLeaves);
}

void SubhoDrishtiPart2::levelTouchMoved(Vec2 point) {
  const int s = panel_.carry(point);
  if (s < 0) return;
  ++laidCount_;
  engine::log("itemcount%d", laidCount_);
  // Counts only the three carried items. Laying item 0 makes the count 1 and offers item 1; laying
  // the cloth makes it 3, and the garlands wait until the popup has closed.
  if (laidCount_ < 3) {
    panel_.offer(s + 1);
    return;
  }
  panel_.placed(kCloth)->runAction(pulseForever());
  engine::Sprite* shown = panel_.onStand(kCloth);
  shown->setLocalZOrder(kPanelItemOutOfSight);
  shown->setPosition(kParkingPlace);
}

// Runs at the end of touches that began no carry too, such as a tap on the popup.
void SubhoDrishtiPart2::levelTouchEnded(Vec2 /*point*/) { panel_.letGo(); }
