#include "levels/aiburobhat/aiburobhat_part1.h"

#include <string>

#include "app/game_state.h"
#include "app/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "levels/aiburobhat/aiburobhat_part2.h"

namespace {

using engine::Vec2;

const Vec2 kParkingPlace{100000.0f, 100000.0f};

// Heroine and carpet.
constexpr float kCarpetBelowHeroine = 270.0f;
constexpr double kBlinkFrameSeconds = 0.2;

// Stand: it waits off screen to the left and slides in by (1000, -T) after 0.5 s.
constexpr int kStandZ = 8;
constexpr float kStandStartX = -915.0f;
constexpr float kStandRestY = 120.0f;
constexpr double kStandDelaySeconds = 0.5;
constexpr double kStandSlideSeconds = 1.0;
constexpr float kStandSlideX = 1000.0f;

constexpr int kThumbnailZ = 8;
constexpr int kCopyZ = 8;
constexpr int kCarriedZ = 10;
constexpr int kPlacedZ = 3;
const Vec2 kThumbnailPlace{100.0f, 80.0f};
// The taller dishes 4 and 6 stand a little higher on the stand.
const Vec2 kRaisedThumbnailPlace{120.0f, 110.0f};

// The carry: the ghost blinks between 150 and 0 every second; a dish let go short flies back.
constexpr uint8_t kGhostOpacity = 150;
constexpr double kGhostFadeSeconds = 0.5;
constexpr float kLetGoHoldSeconds = 0.5f;
constexpr double kThumbnailReturnSeconds = 0.23;
constexpr double kCopyReturnSeconds = 0.2;

// The end: touches held for longer than the wait and the fade together.
constexpr float kEndHoldSeconds = 5.0f;
constexpr double kHandOverDelaySeconds = 0.5;
constexpr float kHandOverFadeSeconds = 1.0f;

const char* const kDishPictures[AiBudoBhatPart1::kDishCount] = {
    "ABB_PanelItem1.png", "ABB_PanelItem2.png", "ABB_PanelItem3.png", "ABB_PanelItem4.png",
    "ABB_PanelItem5.png", "ABB_PanelItem6.png", "ABB_PanelItem7.png", "ABB_PanelItem8.png"};

const Vec2 kTargets[AiBudoBhatPart1::kDishCount] = {{461, 184}, {461, 185}, {468, 243}, {546, 197},
                                                    {400, 224}, {472, 158}, {663, 206}, {266, 210}};

}  // namespace

// --- The heroine ---------------------------------------------------------------------------------

engine::Sprite* createAiburobhatHeroine(engine::Node* layer, Vec2 position, engine::Sprite** carpet) {
  engine::Sprite* heroine = createSprite(layer, "ABB_Character1.png", position, 0, 1.0f, 1.0f);
  const engine::Size size = heroine->getContentSize();
  engine::Sprite* rug =
      createSprite(heroine, "ABB_Carpet.png", {size.width * 0.5f, size.height * 0.5f - kCarpetBelowHeroine},
                   -1, 1.0f, 1.0f);
  if (carpet) *carpet = rug;
  // She closes her eyes for 0.2 s every 2 to 4 s (the pause is drawn once).
  const double pause = 2.0 + 2.0 * engine::random01();
  heroine->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::Animate::create(engine::Animation::create(
                                   {"ABB_Character2.png", "ABB_Character1.png"}, kBlinkFrameSeconds)),
                               engine::DelayTime::create(pause))));
  return heroine;
}

// --- The stand ------------------------------------------------------------------------------------

bool DishStand::isThumbnailTaken(int i, Vec2 point) const {
  const auto k = static_cast<size_t>(i);
  if (placed[k]->getTag() == kSetDown) return false;
  const Vec2 onStand = stand->convertToNodeSpace(layer->convertToWorldSpace(point));
  return thumbnails[k]->getBoundingBox().containsPoint(onStand);
}

void DishStand::startCarry(int i, Vec2 point) {
  const auto k = static_cast<size_t>(i);
  selection = i;
  for (engine::Sprite* dish : placed) {
    if (dish->getTag() == kSetDown) continue;
    dish->stopAllActions();
    dish->setOpacity(0);
  }
  dragStart = point;
  thumbnails[k]->setOpacity(0);
  copies[k]->setPosition(point);
  copies[k]->setLocalZOrder(kCarriedZ);
  placed[k]->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::FadeTo::create(kGhostFadeSeconds, kGhostOpacity), engine::FadeOut::create(kGhostFadeSeconds))));
}

int DishStand::carry(Vec2 point) {
  if (selection < 0) return -1;
  const int s = selection;
  const auto k = static_cast<size_t>(s);
  copies[k]->setPosition(point.x, point.y + kCarryLift);
  engine::Sprite* dish = placed[k];
  if (!copies[k]->getBoundingBox().containsPoint(dish->getPosition()) || dish->getTag() == kSetDown)
    return -1;
  dish->stopAllActions();
  dish->setOpacity(255);
  dish->setTag(kSetDown);
  copies[k]->setPosition(kParkingPlace);
  setParticle(layer, dish->getPosition(), false);
  selection = -1;
  return s;
}

void DishStand::letGo(LevelFrame& frame) {
  if (selection < 0) return;
  const auto k = static_cast<size_t>(selection);
  placed[k]->stopAllActions();
  placed[k]->setOpacity(0);
  frame.HoldTouchOFF(kLetGoHoldSeconds);
  copies[k]->stopAllActions();
  thumbnails[k]->runAction(engine::Sequence::create(engine::DelayTime::create(kThumbnailReturnSeconds),
                                                    engine::FadeTo::create(0.0, 255)));
  copies[k]->runAction(engine::Sequence::create(engine::MoveTo::create(kCopyReturnSeconds, dragStart),
                                                engine::MoveTo::create(0.0, kParkingPlace)));
  selection = -1;
}

// --- The scene -------------------------------------------------------------------------------------

AiBudoBhatPart1::AiBudoBhatPart1() : LevelFrame("AiBudoBhatPart1") {}

std::unique_ptr<engine::Scene> AiBudoBhatPart1::createScene() { return createLevelScene<AiBudoBhatPart1>(); }

Vec2 AiBudoBhatPart1::target(int i) { return kTargets[i]; }

bool AiBudoBhatPart1::createLevel() {
  dishes_.selection = -1;
  createBackground("ABB_Bg.jpg");
  createAll();
  dishes_.stand->runAction(
      engine::Sequence::create(engine::DelayTime::create(kStandDelaySeconds),
                               engine::MoveBy::create(kStandSlideSeconds, {kStandSlideX, -T_})));
  return true;
}

void AiBudoBhatPart1::createAll() {
  heroine_ = createAiburobhatHeroine(this, {481.0f, 647.0f}, &carpet_);
  dishes_.layer = this;
  dishes_.stand = createSprite(this, "BB_Stand.png", {kStandStartX, T_ + kStandRestY}, kStandZ, 1.0f, 1.0f);
  for (int i = 0; i < kDishCount; ++i) {
    const std::string picture = kDishPictures[i];
    engine::Sprite* thumbnail =
        createSprite(dishes_.stand, picture, kThumbnailPlace, kThumbnailZ, 1.0f, 1.0f);
    if (i != 0) thumbnail->setScale(0.0f);
    dishes_.thumbnails.push_back(thumbnail);
    dishes_.copies.push_back(createSprite(this, picture, kParkingPlace, kCopyZ, 1.0f, 1.0f));
    engine::Sprite* dish = createSprite(this, picture, kTargets[i], kPlacedZ, 1.0f, 1.0f);
    dish->setTag(-1);
    dishes_.placed.push_back(dish);
  }
  for (int i = 0; i < kDishCount; ++i) {
    dishes_.placed[static_cast<size_t>(i)]->setPosition(kTargets[i]);
    dishes_.placed[static_cast<size_t>(i)]->setOpacity(0);
  }
  // The big plate lies flat on the stand.
  dishes_.thumbnails[0]->setScale(0.8f, 0.6f);
  dishes_.thumbnails[4]->setPosition(kRaisedThumbnailPlace);
  dishes_.thumbnails[6]->setPosition(kRaisedThumbnailPlace);
}

void AiBudoBhatPart1::levelTouchBegan(Vec2 point, Chrome /*chrome*/) {
  for (int i = 0; i < kDishCount; ++i) {
    if (!dishes_.isThumbnailTaken(i, point)) continue;
    TapButtonSound();
    if (i == kLastDish) {
      finishStand();
      return;
    }
    dishes_.startCarry(i, point);
  }
}

void AiBudoBhatPart1::finishStand() {
  HoldTouchOFF(kEndHoldSeconds);
  setParticle(this, {}, true);
  nextButton_->runAction(
      engine::Sequence::create(engine::DelayTime::create(kHandOverDelaySeconds), engine::CallFunc::create([] {
                                 engine::Director::getInstance()->replaceSceneWithFade(
                                     AiBudoBhatPart2::createScene(), kHandOverFadeSeconds);
                               })));
}

void AiBudoBhatPart1::levelTouchMoved(Vec2 point) {
  const int s = dishes_.carry(point);
  if (s < 0) return;
  ++placedCounter_;
  engine::log("itemcount%d", placedCounter_);
  dishes_.thumbnails[static_cast<size_t>(s + 1)]->setScale(1.0f);
}

void AiBudoBhatPart1::levelTouchEnded(Vec2 /*point*/) { dishes_.letGo(*this); }
