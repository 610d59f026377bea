#include "levels/ceremony/suhagrat.h"

#include <string>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "levels/ceremony/stand_from_the_right.h"
#include "ui/layout.h"
#include "levels/kit/rite.h"
#include "ui/picture_names.h"

namespace {

using engine::Vec2;

// The stand is the ceremonies' from the right (kStandFromTheRight, stand_from_the_right.h); after
// the last item it leaves by (1000, 0).
constexpr Vec2 kOnStand{180, 280};
constexpr Vec2 kOnStandRaised{180, 300};
constexpr Vec2 kOnStandHigh{180, 320};

// The decorations in the order offered. The drapes and the lights hang across the top of the
// room, centred (their x and the T in their y are set for the screen at creation).
constexpr StandItem kItems[Suhagrat::kItemCount] = {
    // the drapes along the top of the wall (carried as their small picture)
    {.picture = "S_PanelItem1.png", .place = {384, 840}, .standPlace = kOnStand,
     .placedPicture = "S_UseItem1.png", .offeredAtStart = true},
    // the string of lights under the ceiling
    {.picture = "S_PanelItem2.png", .place = {384, 964}, .standPlace = kOnStand,
     .copyPicture = "S_UseItem2.png", .placedPicture = "S_UseItem2.png"},
    // the bed
    {.picture = "S_PanelItem3.png", .place = {392, 428}, .standPlace = kOnStandRaised,
     .copyPicture = "S_UseItem3.png", .placedPicture = "S_UseItem3.png"},
    // the candles on the floor in front of it
    {.picture = "S_PanelItem4.png", .place = {413, 258}, .standPlace = kOnStand,
     .copyPicture = "S_UseItem4.png", .placedPicture = "S_UseItem4.png"},
    // the canopy of flower strings over the bed
    {.picture = "S_PanelItem5.png", .place = {399, 524}, .standPlace = kOnStand,
     .copyPicture = "S_UseItem5.png", .placedPicture = "S_UseItem5.png"},
    // the bedspread
    {.picture = "S_PanelItem6.png", .place = {395, 452}, .standPlace = kOnStand,
     .copyPicture = "S_UseItem6.png", .placedPicture = "S_UseItem6.png"},
    // the marigold garland along the foot of the bed
    {.picture = "S_PanelItem7.png", .place = {399, 375}, .standPlace = kOnStand,
     .copyPicture = "S_UseItem7.png", .placedPicture = "S_UseItem7.png"},
    // rose petals strewn over the bed and the floor
    {.picture = "S_PanelItem8.png", .place = {377, 358}, .standPlace = kOnStand,
     .copyPicture = "S_UseItem8.png", .placedPicture = "S_UseItem8.png"},
    // the pillows (carried as their small picture)
    {.picture = "S_PanelItem9.png", .place = {384, 587}, .standPlace = kOnStandHigh,
     .placedPicture = "S_UseItem9.png"},
    // the hanging lantern
    {.picture = "S_PanelItem10.png", .place = {322, 930}, .standPlace = kOnStandHigh,
     .copyPicture = "S_UseItem10.png", .placedPicture = "S_UseItem10.png"},
    // the heart of roses round the couple
    {.picture = "S_PanelItem11.png", .place = {381, 513}, .standPlace = kOnStandHigh,
     .copyPicture = "S_UseItem11.png", .placedPicture = "S_UseItem11.png"},
    // made, never offered
    {.picture = "S_PanelItem12.png", .place = {377, 482}, .standPlace = kOnStand,
     .copyPicture = "S_UseItem12_1.png", .placedPicture = "S_UseItem12_1.png", .placedZ = 6},
};
constexpr int kTopRowItems = 2;  // items 0 and 1: centred, T above their table y

// The couple waits off screen and walks 1000 in from each side in 1 s, to (210, 300) and
// (510, 300); each blinks for 0.1 s every 2 to 4 s.
constexpr Vec2 kGroomStart{-790, 300};
constexpr Vec2 kBrideStart{1510, 300};
constexpr Vec2 kWalk{1000, 0};
constexpr double kWalkSeconds = 1.0;
constexpr int kCoupleZ = 5;
constexpr double kBlinkFrameSeconds = 0.1;

// The final picture over everything: shown, 0.8 s, seven frames of 0.2 s, 0.8 s, the phase burst,
// 0.5 s, then the level selection through a 1 s fade (3.5 s after the drop).
constexpr int kFinalZ = 14;
constexpr double kBeforeFramesSeconds = 0.8;
constexpr double kFinalFrameSeconds = 0.2;
constexpr double kAfterFramesSeconds = 0.8;
constexpr double kAfterBurstSeconds = 0.5;
constexpr float kReturnFadeSeconds = 1.0f;

constexpr const char* kFinalStem = "S_UseItem12_";  // frames 1 to kFinalFrames

}  // namespace

Suhagrat::Suhagrat() : LevelFrame(rows::Suhagrat) {}

std::unique_ptr<engine::Scene> Suhagrat::createScene() { return createSceneHolding<Suhagrat>(); }

bool Suhagrat::createLevel() {
  placedCount_ = 0;
  createBackground("S_Bg.jpg");
  createAll();
  stand_.slideIn();
  return true;
}

void Suhagrat::createAll() {
  for (int i = 0; i < kItemCount; ++i) rows_[static_cast<size_t>(i)] = kItems[i];
  for (int i = 0; i < kTopRowItems; ++i) {
    StandItem& row = rows_[static_cast<size_t>(i)];
    row.place = {designCentre().x, T_ + row.place.y};
  }
  stand_.build(*this, kStandFromTheRight, rows_, T_);

  groom_ = createSprite(this, "S_CharacterBoy1.png", kGroomStart, kCoupleZ, 1.0f, 1.0f);
  bride_ = createSprite(this, "S_CharacterGirl1.png", kBrideStart, kCoupleZ, 1.0f, 1.0f);
  blinkForever(groom_, "S_CharacterBoy2.png", "S_CharacterBoy1.png", kBlinkFrameSeconds, blinkPause(), false);
  blinkForever(bride_, "S_CharacterGirl2.png", "S_CharacterGirl1.png", kBlinkFrameSeconds, blinkPause(), false);

  final_ = createSprite(this, numberedPicture(kFinalStem, 1), designCentre(), kFinalZ, 1.0f, 1.0f);
  final_->setOpacity(0);
  if (isIphone5) final_->setScaleY(kTallScaleY);
  for (int n = 2; n <= kFinalFrames; ++n) preloadTexture(numberedPicture(kFinalStem, n));
}

void Suhagrat::levelTouchBegan(Vec2 point, Chrome /*chrome*/) {
  for (int i = 0; i < kItemCount; ++i) {
    if (!stand_.isOffered(i, point)) continue;
    TapButtonSound();
    stand_.startCarry(i, point);
  }
}

void Suhagrat::levelTouchMoved(Vec2 point) {
  if (stand_.carry(point) < 0) return;
  ++placedCount_;
  engine::log("itemcount%d", placedCount_);
  if (placedCount_ == kCoupleAfter) walkIn();
  if (placedCount_ > kCoupleAfter) {
    finish();
    return;
  }
  stand_.offerOnly(placedCount_);
}

void Suhagrat::walkIn() {
  groom_->runAction(engine::MoveBy::create(kWalkSeconds, kWalk));
  bride_->runAction(engine::MoveBy::create(kWalkSeconds, Vec2{-kWalk.x, kWalk.y}));
}

void Suhagrat::finish() {
  placedCount_ = 0;
  stand_.run(kStandOutRight);
  std::vector<std::string> frames = numberedPictures(kFinalStem, kFinalFrames);
  final_->setOpacity(255);
  final_->runAction(engine::Sequence::create(
      engine::DelayTime::create(kBeforeFramesSeconds),
      engine::Animate::create(engine::Animation::create(std::move(frames), kFinalFrameSeconds)),
      engine::DelayTime::create(kAfterFramesSeconds), engine::CallFunc::create([this] { setParticle(this, {}, true); }),
      engine::DelayTime::create(kAfterBurstSeconds),
      engine::CallFunc::create([this] { handOver(0.0, kReturnFadeSeconds); })));
}

void Suhagrat::levelTouchEnded(Vec2 /*point*/) { toolTouchEnd(); }

void Suhagrat::toolTouchEnd() { stand_.letGo(); }
