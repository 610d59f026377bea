#include "levels/ceremony/subho_drishti_part1.h"

#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "levels/kit/rite.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "levels/kit/carry.h"
#include "ui/layout.h"

namespace {

using engine::Vec2;

// The stand waits below the screen and rises by (0, 400 - T) after 0.5 s, its bottom edge coming
// to rest at y -100 - T; it leaves by (0, -1000) once the bride is taken.
constexpr StandLook kStandLook{.picture = "SD_Stand.png",
                               .start = {384.0f, -500.0f},
                               .anchor = {0.5f, 0.0f},
                               .entry = {.by = {0.0f, 400.0f}}};
constexpr StandMove kStandLeaves{.delay = 0.0, .by = {0.0f, -1000.0f}, .tFactor = 0.0f};

// The scene's things are set into it in this order: the floor's alpona, the marigold garland
// along the top, the canopy, the evening (which dims what came before), the lamps, the flower
// arch, the string of lights, the bride's wooden seat and the bride. The first four lie under the
// dimming, the rest over it.
constexpr int kUnderDimming = 2, kOverDimming = 6;
// The bride (520 tall) stands on her seat: the foot of her picture on the seat's top edge
// (the seat, 120 tall at y 252, ends at 312).
constexpr float kBrideY = 572.0f;
constexpr StandItem kItems[SubhoDrishtiPart1::kItemCount] = {
    {.picture = "SD_PanelItem1.png",
     .place = {384, 280},
     .standPlace = {180, 280},
     .placedPicture = "SD_UseItem1.png",
     .placedZ = kUnderDimming,
     .offeredAtStart = true},
    {.picture = "SD_PanelItem2.png",
     .place = {384, 773},
     .standPlace = {180, 320},
     .placedPicture = "SD_UseItem2.png",
     .placedZ = kUnderDimming},
    {.picture = "SD_PanelItem3.png",
     .place = {384, 560},
     .standPlace = {180, 320},
     .placedPicture = "SD_UseItem3.png",
     .placedZ = kUnderDimming},
    {.picture = "SD_PanelItem4.png",
     .place = kParkingPlace,
     .standPlace = {180, 320},
     .placedZ = kUnderDimming},
    {.picture = "SD_PanelItem5.png",
     .place = {384, 600},
     .standPlace = {180, 360},
     .placedPicture = "SD_UseItem5.png",
     .placedZ = kOverDimming},
    {.picture = "SD_PanelItem6.png",
     .place = {384, 655},
     .standPlace = {180, 280},
     .placedPicture = "SD_UseItem6.png",
     .placedZ = kOverDimming},
    {.picture = "SD_PanelItem7.png",
     .place = {389, 999},
     .standPlace = {180, 280},
     .placedPicture = "SD_UseItem7.png",
     .placedZ = kOverDimming},
    {.picture = "SD_PanelItem8.png",
     .place = {387, 252},
     .standPlace = {180, 280},
     .placedPicture = "SD_UseItem8.png",
     .placedZ = kOverDimming},
    {.picture = "SD_PanelItem9.png",
     .place = {387, kBrideY},
     .standPlace = {180, 390},
     .placedPicture = "SD_UseItem9.png",
     .placedZ = kOverDimming},
};
// The garland hangs T higher on tall screens.
constexpr int kGarland = 1;
// The seat the popup decorates.
constexpr int kSeat = 7;

// The popup: the seat's picture with six outlines, and the six motifs that fit them.
constexpr PopupDecoration kDecorations[] = {{"SD_PopUp1.png", {382, 654}},
                                            {"SD_PopUp2.png", {380, 242}},
                                            {"SD_PopUp3.png", {390, 646}},
                                            {"SD_PopUp4.png", {392, 653}}};
constexpr Vec2 kHomes[SubhoDrishtiPart1::kPieceCount] = {{87, 248},  {187, 248}, {287, 248},
                                                         {400, 248}, {550, 248}, {650, 248}};
constexpr PopupPiece kPieces[SubhoDrishtiPart1::kPieceCount] = {
    {"S_PopUpItems1.png", {402, 588}}, {"S_PopUpItems2.png", {83, 659}},  {"S_PopUpItems3.png", {161, 623}},
    {"S_PopUpItems4.png", {613, 608}}, {"S_PopUpItems5.png", {259, 592}}, {"S_PopUpItems6.png", {559, 594}}};
constexpr PopupLook kPopupLook{.background = "SD_PopupBg.jpg",
                               .decorations = kDecorations,
                               .homes = kHomes,
                               .shuffled = true,
                               .carriedZ = 1,
                               .openSeconds = 0.5,
                               .closeSeconds = 1.0};

// These three are values of standCount_: taking items 0 to 7 gives 8, closePopup makes it 9, and
// taking the bride makes it 10.
constexpr unsigned kPopupOpensAt = 8;
constexpr unsigned kStandLeavesAt = 10;
constexpr unsigned kStandGone = 20;
// Must stay between kUnderDimming (2) and kOverDimming (6), or the layer would darken the wrong
// things.
constexpr int kDimmingZ = 5;
constexpr float kDimmingScale = 5.0f;
constexpr double kFrameSeconds = 0.2;
constexpr double kHandOverDelaySeconds = 0.5;
constexpr float kHandOverFadeSeconds = 1.0f;

// A two-picture blink repeated forever with `pause` after it.
constexpr const char* kBetelLook[] = {"SD_CharacterPan2.png", "SD_CharacterPan1.png"};

// A two-picture blink repeated forever with `pause` after it.
std::unique_ptr<engine::Action> blinkForever(const char* first, const char* second, double pause) {
  // One cycle is two frames of 0.2 s plus the pause: with a pause of 2 s the blink comes round
  // every 2.4 s.
  return engine::RepeatForever::create(engine::Sequence::create(
      engine::Animate::create(engine::Animation::create({first, second}, kFrameSeconds)),
      engine::DelayTime::create(pause)));
}

}  // namespace

SubhoDrishtiPart1::SubhoDrishtiPart1() : LevelFrame(rows::SubhoDrishtiPart1) {}

std::unique_ptr<engine::Scene> SubhoDrishtiPart1::createScene() {
  return createSceneHolding<SubhoDrishtiPart1>();
}

bool SubhoDrishtiPart1::createLevel() {
  // The look through the betel leaves, shown once the bride is touched.
  preloadTextures({kBetelLook[0], kBetelLook[1]});
  createBackground("SD_Bg.jpg");
  auto dimming = engine::LayerColor::create({0, 0, 0, 255});
  dimming->setOpacity(0);
  dimming->setScale(kDimmingScale);
  dimming_ = dimming.get();
  addChild(std::move(dimming), kDimmingZ);
  createAll();
  CreatePopUP();
  stand_.slideIn();
  return true;
}

void SubhoDrishtiPart1::createAll() {
  StandLook look = kStandLook;
  look.start.x = byOrientation(512.0f, 384.0f);
  stand_.build(*this, look, kItems, T_);
  stand_.placed(kGarland)->setPositionY(kItems[kGarland].place.y + T_);
  bridePause_ = blinkPause();
  startBrideIdle();
}

// The blink changes the picture and the pulse the scale, as two actions side by side. Stopping
// them can leave the scale partway, which is why touchBride resets it.
void SubhoDrishtiPart1::startBrideIdle() {
  engine::Sprite* bride = stand_.placed(kBride);
  bride->runAction(blinkForever("SD_UseItem9_1.png", "SD_UseItem9.png", bridePause_));
  bride->runAction(pulseForever());
}

void SubhoDrishtiPart1::CreatePopUP() { popup_.build(*this, kPopupLook, kPieces); }

void SubhoDrishtiPart1::levelTouchBegan(Vec2 point, Chrome /*chrome*/) {
  // The stand and the bride answer only while the popup is closed. isOpen is asked afresh below,
  // after takeFromStand may have called open.
  if (popup_.isClosed()) {
    for (int i = 0; i < kItemCount; ++i) {
      if (!stand_.isOffered(i, point)) continue;
      // The break after this call matters: takeFromStand has already offered the next item, which
      // may stand in the same spot (items 1 and 2 are both at (180, 320)), so the loop could take
      // it with the same touch.
      takeFromStand(i);
      break;
    }
    engine::Sprite* bride = stand_.placed(kBride);
    if (bride->getTag() == ItemStand::kSetDown && bride->getBoundingBox().containsPoint(point)) touchBride();
  }
  if (popup_.isOpen()) popup_.pick(point);
}

void SubhoDrishtiPart1::takeFromStand(int i) {
  TapButtonSound();
  stand_.setDown(i);
  if (i == kBride) startBrideIdle();  // setting her down stopped it
  if (i == kDimmingItem) dimming_->setOpacity(kDimmedOpacity);
  ++standCount_;
  engine::log("ItemCount %d", static_cast<int>(standCount_));
  // After item 2 is taken the count is 3 and item 3 is offered. From 8 on, -1 is passed instead of
  // an index, since the bride (item 8) has to wait for closePopup.
  stand_.offerOnly(standCount_ < kPopupOpensAt ? static_cast<int>(standCount_) : -1);
  if (standCount_ == kPopupOpensAt) popup_.open();
  if (standCount_ == kStandLeavesAt) {
    stand_.run(kStandLeaves);
    standCount_ = kStandGone;
  }
}

void SubhoDrishtiPart1::touchBride() {
  engine::Sprite* bride = stand_.placed(kBride);
  setParticle(this, {}, true);
  bride->stopAllActions();
  bride->setTag(kBrideTouched);
  bride->setScale(1.0f);
  TapButtonSound();
  handOver(kHandOverDelaySeconds, kHandOverFadeSeconds);
  // The betel leaves come down: the first look.
  bride->runAction(
      blinkForever(kBetelLook[0], kBetelLook[1], blinkPause()));
}

void SubhoDrishtiPart1::levelTouchMoved(Vec2 point) {
  // A negative result ends the call here, so moves that set no motif down never reach the
  // allPlaced test.
  if (popup_.carry(point) < 0) return;
  engine::log("itemcount%d", static_cast<int>(standCount_));
  if (popup_.allPlaced()) closePopup();
}

void SubhoDrishtiPart1::closePopup() {
  setParticle(this, designCentre(), false);
  stand_.placed(kSeat)->setOpacity(255);
  popup_.close();
  stand_.offerOnly(kBride);
  // Without this step from 8 to 9, taking the bride would end at 9 and the stand would not leave.
  ++standCount_;
}

void SubhoDrishtiPart1::levelTouchEnded(Vec2 /*point*/) { toolTouchEnd(); }

void SubhoDrishtiPart1::toolTouchEnd() { popup_.letGo(); }
