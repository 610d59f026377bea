#include "levels/ceremony/wedding.h"

#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "levels/kit/carry.h"
#include "levels/ceremony/stand_from_the_right.h"
#include "ui/layout.h"
#include "levels/kit/rite.h"
#include "places/wedding.h"
#include "ui/picture_names.h"

namespace {

using engine::Vec2;

// The stand is the ceremonies' from the right (kStandFromTheRight, stand_from_the_right.h); it
// leaves by (1000, 0) once the fourth thing is set down and comes back by (-1000, 0) when the
// fire is lit.
constexpr StandMove kStandReturns{.delay = 0.0, .by = {-1000.0f, 0.0f}, .tFactor = 0.0f};

// The fire bowl, the firewood behind it, the mangal ghat, the lamp; the jewellery box; the knot
// tied between the couple; the sindoor box; the seven rounds; the wedding picture. The things
// only touched keep their placed picture parked.
constexpr Vec2 kOnStand{150, 300};
constexpr StandItem kItems[Wedding::kItemCount] = {
    {.picture = "WV_PanelItem1.png",
     .place = {384, 240},
     .standPlace = kOnStand,
     .copyPicture = "W_UseItem1.png",
     .placedPicture = "W_UseItem1.png",
     .offeredAtStart = true},
    {.picture = "WV_PanelItem2.png",
     .place = {384, 330},
     .standPlace = kOnStand,
     .copyPicture = "W_UseItem2.png",
     .placedPicture = "W_UseItem2.png",
     .placedZ = 2},
    {.picture = "WV_PanelItem3.png",
     .place = {700, 330},
     .standPlace = kOnStand,
     .copyPicture = "W_UseItem3.png",
     .placedPicture = "W_UseItem3.png",
     .placedZ = 2},
    {.picture = "WV_PanelItem4.png",
     .place = {100, 250},
     .standPlace = kOnStand,
     .copyPicture = "W_UseItem4.png",
     .placedPicture = "W_UseItem4.png",
     .placedZ = 2},
    {.picture = "WV_PanelItem5.png", .place = kParkingPlace, .standPlace = kOnStand},
    {.picture = "WV_PanelItem6.png",
     .place = {410, 507},
     .standPlace = kOnStand,
     .copyPicture = "W_UseItem6.png",
     .placedPicture = "W_UseItem6.png"},
    {.picture = "WV_PanelItem7.png",
     .place = kParkingPlace,
     .standPlace = kOnStand,
     .copyPicture = "WV_PanelItem5.png",
     .placedPicture = "WV_PanelItem5.png"},
    {.picture = "WV_PanelItem8.png",
     .place = kParkingPlace,
     .standPlace = kOnStand,
     .copyPicture = "WV_PanelItem5.png",
     .placedPicture = "WV_PanelItem5.png"},
    {.picture = "WV_PanelItem9.png",
     .place = {384, 512},
     .standPlace = {150, 340},
     .copyPicture = "WV_UseItem9.jpg",
     .placedPicture = "WV_UseItem9.jpg",
     .placedZ = 10},
};
// Placed in the middle of the design space, whatever its orientation.
constexpr int kCentredItems[] = {0, 1, Wedding::kWeddingPicture};
// After the fourth thing, then after each later step, the stand offers the thing of the count.
constexpr int kLastCarried = 6;

// The couple walk in from both sides to (200, 647) and (600, 600).
constexpr Vec2 kGroomStart{-800, 647}, kBrideStart{1600, 600};
constexpr Vec2 kGroomWalk{1000, 0}, kBrideWalk{-1000, 0};
constexpr double kWalkSeconds = 1.0;
constexpr int kFigureZ = 2;
constexpr Vec2 kBrideSindoorAt{256.0f, 576.5f};  // her parting, in her own space
constexpr double kBlinkFrameSeconds = 0.2;

// The fire burns 150 above the bowl; the lit bowl covers the unlit one.
constexpr float kFireY = 390.0f, kBowlY = 240.0f;
constexpr int kFireZ = 4, kLitBowlZ = 5;
constexpr int kFireFrames = 7;
constexpr double kFireFrameSeconds = 0.1;

// The couple's picture sequence: 2 s, then three pictures at 0.8 s each.
constexpr double kRoundsDelaySeconds = 2.0;
constexpr double kRoundsFrameSeconds = 0.8;
constexpr double kStandPictureBackSeconds = 0.23;

// The wedding picture grows to full screen in 1 s, stays 2 s and shrinks in 1 s.
constexpr float kPictureHoldSeconds = 5.0f;
constexpr double kPictureGrowSeconds = 1.0, kPictureStaySeconds = 2.0;

// The ornaments' popup: the bride with the outlines of her ornaments, the tray below, and the
// eleven ornaments offered in turn on the tray, each shown as worn from its pick on.
constexpr PopupDecoration kPopupDecorations[] = {{"WP_Popup1.png", places::wedding::kBrideBoard}, {"WP_Popup2.png", {382, 149}}};
constexpr Vec2 kTraySlot[] = {{368, 149}};
constexpr PopupPiece kPieces[Wedding::kPieceCount] = {
    {"WP_PanelItem1.png", places::wedding::kOrnamentsWorn[0], "WP_UseItem1.png"},
    {"WP_PanelItem2.png", places::wedding::kOrnamentsWorn[1], "WP_UseItem2.png"},
    {"WP_PanelItem3.png", places::wedding::kOrnamentsWorn[2], "WP_UseItem3.png"},
    {"WP_PanelItem4.png", places::wedding::kOrnamentsWorn[3], "WP_UseItem4.png"},
    {"WP_PanelItem5.png", places::wedding::kOrnamentsWorn[4], "WP_UseItem5.png"},
    {"WP_PanelItem6.png", places::wedding::kOrnamentsWorn[5], "WP_UseItem6.png"},
    {"WP_PanelItem7.png", places::wedding::kOrnamentsWorn[6], "WP_UseItem7.png"},
    {"WP_PanelItem8.png", places::wedding::kOrnamentsWorn[7], "WP_UseItem8.png"},
    {"WP_PanelItem9.png", places::wedding::kOrnamentsWorn[8], "WP_UseItem9.png"},
    {"WP_PanelItem10.png", places::wedding::kOrnamentsWorn[9], "WP_UseItem10.png"},
    {"WP_PanelItem11.png", places::wedding::kOrnamentsWorn[10], "WP_UseItem11.png"},
};
constexpr PopupLook kPopupLook{.background = "WP_Bg.png",
                               .decorations = kPopupDecorations,
                               .homes = kTraySlot,
                               .inOrder = true,
                               .pieceZ = 3,
                               .carriedZ = 10,
                               .pulseOnPick = false,
                               .ghostOpacity = 150,
                               .openSeconds = 0.5,
                               .closeSeconds = 0.5};

// The sindoor popup: the bride's face over the same backdrop, the stand below with the sindoor
// box. Once the sindoor is in her parting the popup waits 1 s and shrinks in 0.5 s.
constexpr PopupDecoration kSindoorDecorations[] = {{"WP_Popup1.png", places::wedding::kBrideBoard}};
constexpr PopupLook kSindoorLook{.background = "WP_Bg.png",
                                 .decorations = kSindoorDecorations,
                                 .openSeconds = 0.5,
                                 .closeSeconds = 0.5,
                                 .closeAfterSeconds = 1.0};
constexpr Vec2 kFaceAt{387, 625};
constexpr Vec2 kPartingAt{376, 686};
constexpr Vec2 kPopupStandAt{384, 40};  // minus T
constexpr Vec2 kBoxOnStand{173, 301};
// The hand holding the sindoor is drawn at (x - 260, y) of the finger in the stand's space; the
// point it touches with is 80 right of and 40 below the finger (the hit sprite, behind the
// background).
constexpr Vec2 kHandFromFinger{-260, 0};
constexpr Vec2 kTipFromFinger{80, -40};
constexpr int kHitSpriteZ = -100;
constexpr float kSindoorHoldSeconds = 1.7f;
constexpr float kPopupTouchHoldSeconds = 0.5f;

}  // namespace

Wedding::Wedding() : LevelFrame(rows::Wedding) {}

std::unique_ptr<engine::Scene> Wedding::createScene() { return createSceneHolding<Wedding>(); }

bool Wedding::createLevel() {
  sceneCount_ = 0;
  sindoorArmed_ = false;
  complete_ = false;
  preloadTextures({"WV_StandCharacter2.png", "WV_StandCharacter3.png"});
  createBackground("W_Bg.jpg");
  createAll();
  CreatePopUP();
  createSindoorPopup();
  stand_.slideIn();
  return true;
}

void Wedding::createAll() {
  groom_ = createSprite(this, "W_BoyCharacter1.png", kGroomStart, kFigureZ, 1.0f, 1.0f);
  bride_ = createSprite(this, "W_GirlCharacter1.png", kBrideStart, kFigureZ, 1.0f, 1.0f);
  brideSindoor_ = createSprite(bride_, "WV_SindoorSmall.png", kBrideSindoorAt, 0, 1.0f, 1.0f);
  brideSindoor_->setOpacity(0);
  couple_ = createSprite(this, "WV_StandCharacter1.png", designCentre(), kFigureZ, 1.0f, 1.0f);
  couple_->setOpacity(0);
  stand_.build(*this, kStandFromTheRight, kItems, T_);
  for (int i : kCentredItems) stand_.placed(i)->setPositionX(designCentre().x);
  fire_ = createSprite(this, "MS_HavanFire1.png", {designCentre().x, kFireY}, kFireZ, 1.0f, 1.0f);
  fire_->setOpacity(0);
  litBowl_ = createSprite(this, "W_UseItem1_1.png", {designCentre().x, kBowlY}, kLitBowlZ, 1.0f, 1.0f);
  litBowl_->setOpacity(0);

  blinkForever(groom_, "W_BoyCharacter2.png", "W_BoyCharacter1.png", kBlinkFrameSeconds, blinkPause(), false);
  blinkForever(bride_, "W_GirlCharacter2.png", "W_GirlCharacter1.png", kBlinkFrameSeconds, blinkPause(), false);
  fire_->runAction(engine::RepeatForever::create(engine::Animate::create(
      engine::Animation::create(numberedPictures("MS_HavanFire", kFireFrames), kFireFrameSeconds))));
}

void Wedding::CreatePopUP() { popup_.build(*this, kPopupLook, kPieces); }

void Wedding::createSindoorPopup() {
  sindoor_.build(*this, kSindoorLook, {});
  engine::Node* layer = sindoor_.layer();
  createSprite(layer, "WVS_Character.png", kFaceAt, 0, 1.0f, 1.0f);
  sindoorMark_ = createSprite(layer, "WVS_Sindoor.png", kPartingAt, 0, 0.0f, 0.0f);
  popupStand_ = createSprite(layer, "SD_Stand.png", {kPopupStandAt.x, kPopupStandAt.y - T_}, 0, 1.0f, 1.0f);
  sindoorBox_ = createSprite(popupStand_, "WV_PanelItem7.png", kBoxOnStand, 0, 1.0f, 1.0f);
  sindoorInHand_ = createSprite(popupStand_, "WVS_SindoorUse.png", kParkingPlace, 0, 1.0f, 1.0f);
  hitSprite_ = createSprite(this, "WV_PanelItem7.png", kParkingPlace, kHitSpriteZ, 1.0f, 1.0f);
}

// --- Touch began -----------------------------------------------------------------------------------

void Wedding::levelTouchBegan(Vec2 point, Chrome /*chrome*/) {
  if (popup_.isClosed() && sindoor_.isClosed()) {
    for (int i = 0; i < kItemCount; ++i) {
      if (!stand_.isOffered(i, point)) continue;
      takeFromStand(i, point);
      break;
    }
    lightFire(point);
    return;
  }
  if (popup_.isOpen()) {
    popup_.pick(point);
    return;
  }
  if (sindoor_.isOpen() && sindoorMark_->getScaleX() == 0.0f && touches(*this, *sindoorBox_, point)) {
    TapButtonSound();
    sindoorArmed_ = true;
    // The groom's hand takes the sindoor at once, where the finger is.
    sindoorInHand_->setPosition(point + kHandFromFinger);
  }
}

void Wedding::takeFromStand(int i, Vec2 point) {
  TapButtonSound();
  engine::log("wichpanel %d", i);
  switch (i) {
    case kJewelleryBox:
      popup_.open();
      HoldTouchOFF(kPopupTouchHoldSeconds);
      return;
    case kSindoorBox:
      sindoor_.open();
      HoldTouchOFF(kPopupTouchHoldSeconds);
      return;
    case kRounds:
      playRounds();
      return;
    case kWeddingPicture:
      showWeddingPicture();
      return;
    default:
      stand_.startCarry(i, point);
  }
}

bool Wedding::lightFire(Vec2 point) {
  engine::Sprite* bowl = stand_.placed(kFireBowl);
  if (!takeAwaitedTouch(*this, bowl, point, kFireBowlWaiting)) return false;
  bowl->setScale(1.0f);
  litBowl_->setOpacity(255);
  fire_->setOpacity(255);
  stand_.run(kStandReturns);
  stand_.offer(kJewelleryBox);
  return true;
}

void Wedding::playRounds() {
  groom_->setOpacity(0);
  bride_->setOpacity(0);
  brideSindoor_->setOpacity(0);  // a child keeps its own opacity
  couple_->setOpacity(255);
  stand_.placed(kKnot)->setOpacity(0);
  engine::Sprite* shown = stand_.onStand(kRounds);
  shown->setOpacity(0);
  shown->runAction(engine::Sequence::create(engine::DelayTime::create(kStandPictureBackSeconds),
                                            engine::FadeTo::create(0.0, 255)));
  HoldTouchOFF(kCoupleHoldSeconds);
  couple_->runAction(
      engine::Sequence::create(engine::DelayTime::create(kRoundsDelaySeconds),
                               engine::Animate::create(engine::Animation::create(
                                   numberedPictures("WV_StandCharacter", 3), kRoundsFrameSeconds)),
                               engine::CallFunc::create([this] { roundsDone(); })));
}

void Wedding::roundsDone() {
  groom_->setOpacity(255);
  bride_->setOpacity(255);
  brideSindoor_->setOpacity(255);
  couple_->setOpacity(0);
  stand_.placed(kKnot)->setOpacity(255);
  setParticle(this, designCentre(), false);
  offerNextOnly();
}

void Wedding::showWeddingPicture() {
  HoldTouchOFF(kPictureHoldSeconds);
  engine::Sprite* picture = stand_.placed(kWeddingPicture);
  picture->setOpacity(255);
  picture->setScale(0.0f);
  stand_.onStand(kWeddingPicture)->setOpacity(0);
  picture->runAction(engine::Sequence::create(
      engine::ScaleTo::create(kPictureGrowSeconds, 1.0f, isIphone5 ? kTallScaleY : 1.0f),
      engine::DelayTime::create(kPictureStaySeconds), engine::ScaleTo::create(kPictureGrowSeconds, 0.0f),
      engine::CallFunc::create([this] { finish(); })));
}

void Wedding::finish() {
  setParticle(this, {}, true);
  nextButton_->runAction(pulseForever());
  stand_.offerOnly(-1);
  complete_ = true;
}

void Wedding::offerNextOnly() {
  ++sceneCount_;
  stand_.offerOnly(sceneCount_);
}

// --- Touch moved -----------------------------------------------------------------------------------

void Wedding::levelTouchMoved(Vec2 point) {
  if (stand_.selection() >= 0) {
    if (stand_.carry(point) >= 0) onSetDown();
    return;
  }
  if (popup_.selection() >= 0) {
    if (popup_.carry(point) >= 0) onPiecePlaced();
    return;
  }
  if (sindoorArmed_) dragSindoor(point);
}

void Wedding::onSetDown() {
  ++sceneCount_;
  engine::log("itemcount%d", sceneCount_);
  if (sceneCount_ == kCarriedBeforeFire) {
    groom_->runAction(engine::MoveBy::create(kWalkSeconds, kGroomWalk));
    bride_->runAction(engine::MoveBy::create(kWalkSeconds, kBrideWalk));
    awaitTouch(stand_.placed(kFireBowl), kFireBowlWaiting);
    stand_.run(kStandOutRight);
    return;
  }
  if (sceneCount_ <= kLastCarried) stand_.offer(sceneCount_);
}

void Wedding::onPiecePlaced() {
  engine::log("Pitemcount%d", popup_.placedCount());
  if (!popup_.allPlaced()) return;  // the popup offers the next ornament
  popup_.close();
  offerNextOnly();
  engine::log("itemcount%d", sceneCount_);
}

void Wedding::dragSindoor(Vec2 point) {
  sindoorInHand_->setPosition(point + kHandFromFinger);
  hitSprite_->setPosition(point + kTipFromFinger);
  if (sindoorMark_->getScaleX() != 0.0f || !hitSprite_->getBoundingBox().containsPoint(kPartingAt)) return;
  sindoorInHand_->setPosition(kParkingPlace);
  hitSprite_->setPosition(kParkingPlace);
  sindoorMark_->setScale(1.0f);
  setParticle(this, designCentre(), false);
  sindoorArmed_ = false;
  HoldTouchOFF(kSindoorHoldSeconds);
  sindoor_.close();
  brideSindoor_->setOpacity(255);
  offerNextOnly();
}

// --- Touch ended -----------------------------------------------------------------------------------

void Wedding::levelTouchEnded(Vec2 /*point*/) { toolTouchEnd(); }

void Wedding::toolTouchEnd() {
  if (stand_.selection() >= 0) {
    stand_.letGo();
    return;
  }
  if (popup_.selection() >= 0) {
    popup_.letGo();
    return;
  }
  if (!sindoorArmed_) return;
  sindoorArmed_ = false;
  sindoorInHand_->setPosition(kParkingPlace);
}
