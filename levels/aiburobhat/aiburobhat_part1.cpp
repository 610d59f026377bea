#include "levels/aiburobhat/aiburobhat_part1.h"

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "levels/kit/rite.h"
#include "engine/scene/sprite.h"

namespace {

using engine::Vec2;

// Heroine and carpet.
constexpr float kCarpetBelowHeroine = 270.0f;
constexpr double kBlinkFrameSeconds = 0.2;

// The stand waits off screen to the left, at T + 120, and slides in by (1000, -T) after 0.5 s.
constexpr StandLook kStandLook{.start = {-915.0f, 120.0f}, .startTFactor = 1.0f, .entry = {.by = {1000.0f, 0.0f}}};

// The big plate lies flat on the stand; the taller dishes 4 and 6 stand a little higher.
constexpr Vec2 kRaised{120.0f, 110.0f};
constexpr StandItem kDishes[AiBudoBhatPart1::kDishCount] = {
    {.picture = "ABB_PanelItem1.png", .place = {461, 184}, .standScale = {0.8f, 0.6f}, .offeredAtStart = true},
    {.picture = "ABB_PanelItem2.png", .place = {461, 185}},
    {.picture = "ABB_PanelItem3.png", .place = {468, 243}},
    {.picture = "ABB_PanelItem4.png", .place = {546, 197}},
    {.picture = "ABB_PanelItem5.png", .place = {400, 224}, .standPlace = kRaised},
    {.picture = "ABB_PanelItem6.png", .place = {472, 158}},
    {.picture = "ABB_PanelItem7.png", .place = {663, 206}, .standPlace = kRaised},
    {.picture = "ABB_PanelItem8.png", .place = {266, 210}},
};

// The end: touches held for longer than the wait and the fade together.
constexpr float kEndHoldSeconds = 5.0f;
constexpr double kHandOverDelaySeconds = 0.5;
constexpr float kHandOverFadeSeconds = 1.0f;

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
  const double pause = blinkPause();
  heroine->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::Animate::create(engine::Animation::create(
                                   {"ABB_Character2.png", "ABB_Character1.png"}, kBlinkFrameSeconds)),
                               engine::DelayTime::create(pause))));
  return heroine;
}

// --- The scene -------------------------------------------------------------------------------------

AiBudoBhatPart1::AiBudoBhatPart1() : LevelFrame(rows::AiBudoBhatPart1) {}

std::unique_ptr<engine::Scene> AiBudoBhatPart1::createScene() {
  return createSceneHolding<AiBudoBhatPart1>();
}

Vec2 AiBudoBhatPart1::target(int i) { return kDishes[i].place; }

bool AiBudoBhatPart1::createLevel() {
  createBackground("ABB_Bg.jpg");
  createAll();
  dishes_.slideIn();
  return true;
}

void AiBudoBhatPart1::createAll() {
  heroine_ = createAiburobhatHeroine(this, {481.0f, 647.0f}, &carpet_);
  dishes_.build(*this, kStandLook, kDishes, T_);
}

void AiBudoBhatPart1::levelTouchBegan(Vec2 point, Chrome /*chrome*/) {
  for (int i = 0; i < kDishCount; ++i) {
    if (!dishes_.isOffered(i, point)) continue;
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
  handOver(kHandOverDelaySeconds, kHandOverFadeSeconds);
}

void AiBudoBhatPart1::levelTouchMoved(Vec2 point) {
  const int s = dishes_.carry(point);
  if (s < 0) return;
  ++placedCounter_;
  engine::log("itemcount%d", placedCounter_);
  dishes_.offer(s + 1);
}

void AiBudoBhatPart1::levelTouchEnded(Vec2 /*point*/) { dishes_.letGo(); }
