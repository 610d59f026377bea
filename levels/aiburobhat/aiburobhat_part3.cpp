/*
 * Plays the feast in two phases that share counter_ and the touch handlers. First dishes_ runs the
 * carrying: levelTouchMoved learns from it when a dish is down, and onDishSetDown offers the next
 * one or ends the phase. The stand's tag is the switch, since levelTouchBegan picks up morsels
 * only once it equals kFeedingTag. From then on a morsel is either fed during a move or sent back
 * when the finger lifts.
 */
#include "levels/aiburobhat/aiburobhat_part3.h"

#include <array>

#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "levels/kit/carry.h"
#include "ui/layout.h"

namespace {

using engine::Vec2;

// The stand waits off screen to the left, slides in by (1000, -T) after 0.5 s and, once the
// last dish is set down, leaves by (-1000, 0).
constexpr StandLook kStandLook{.start = {-915.0f, 120.0f}, .entry = {.by = {1000.0f, 0.0f}}};
constexpr StandMove kStandLeaves{.delay = 0.0, .by = {-1000.0f, 0.0f}, .tFactor = 0.0f};

constexpr int kMorselZ = 3;
constexpr int kCarriedZ = 10;
constexpr int kLastDishOnStand = 10;

// Feeding.
const Vec2 kFeedingPoint{380.0f, 814.0f};
constexpr float kFeedHoldSeconds = 1.5f;
constexpr double kMorselShrinkSeconds = 0.2;
constexpr double kMorselReturnSeconds = 0.2;

struct Dish {
  const char* picture;
  const char* morsel;
  Vec2 place;
  // Shown while a morsel of this dish is carried and after it has been fed (nullptr: the dish
  // looks the same).
  const char* pictureWithoutMorsel;
};

// The row number is the dish number everywhere, in dishes_ as well as in morsels_. Rows 0 and 1
// can never be fed, yet they still name a morsel picture because a morsel sprite is made for each
// row.
constexpr Dish kDishes[AiBudoBhatPart3::kDishCount] = {
    {"ABB_PanelItem1.png", "ABB_PanelItem1.png", {401, 184}, nullptr},
    {"ABB_PanelItem2.png", "ABB_PanelItem2.png", {401, 185}, nullptr},
    {"ABB_PanelItem3.png", "ABB_UseItem3.png", {408, 243}, nullptr},
    {"ABB_PanelItem4.png", "ABB_UseItem4.png", {486, 197}, nullptr},
    {"ABB_PanelItem5_1.png", "ABB_UseItem5.png", {340, 224}, "ABB_PanelItem5.png"},
    {"ABB_PanelItem6.png", "ABB_UseItem6.png", {412, 158}, nullptr},
    {"ABB_PanelItem7_1.png", "ABB_UseItem7.png", {603, 150}, "ABB_PanelItem7.png"},
    {"ABB_PanelItem8.png", "ABB_UseItem8.png", {206, 250}, nullptr},
    {"ABB_PanelItem9_1.png", "ABB_UseItem9.png", {603, 250}, "ABB_PanelItem9.png"},
    {"ABB_PanelItem10.png", "ABB_UseItem10.png", {206, 150}, nullptr},
    {"ABB_PanelItem11.png", "ABB_UseItem11.png", {710, 180}, nullptr},
};

// The stand's rows: the first eight dishes are set out from the start; the first dish the stand
// brings stands a little higher.
constexpr std::array<StandItem, AiBudoBhatPart3::kDishCount> standItems() {
  std::array<StandItem, AiBudoBhatPart3::kDishCount> items{};
  for (int i = 0; i < AiBudoBhatPart3::kDishCount; ++i) {
    StandItem& item = items[static_cast<size_t>(i)];
    item.picture = kDishes[i].picture;
    item.place = kDishes[i].place;
    item.placedAtStart = i < AiBudoBhatPart3::kDishesSetOut;
  }
  // Index kDishesSetOut (8) is the first dish not placed at the start. Dishes 9 and 10 are not
  // offered here; onDishSetDown offers them in turn.
  items[AiBudoBhatPart3::kDishesSetOut].standPlace = {130.0f, 100.0f};
  items[AiBudoBhatPart3::kDishesSetOut].offeredAtStart = true;
  return items;
}
constexpr std::array<StandItem, AiBudoBhatPart3::kDishCount> kStandItems = standItems();

}  // namespace

AiBudoBhatPart3::AiBudoBhatPart3() : LevelFrame(rows::AiBudoBhatPart3) {}

std::unique_ptr<engine::Scene> AiBudoBhatPart3::createScene() {
  return createSceneHolding<AiBudoBhatPart3>();
}

Vec2 AiBudoBhatPart3::place(int i) { return kDishes[i].place; }

Vec2 AiBudoBhatPart3::feedingPoint() { return kFeedingPoint; }

bool AiBudoBhatPart3::createLevel() {
  morselSelection_ = -1;
  counter_ = kDishesSetOut;
  // These pictures are swapped in the moment a dish is touched, so they are loaded now rather than
  // during play.
  for (const Dish& dish : kDishes)
    if (dish.pictureWithoutMorsel) preloadTexture(dish.pictureWithoutMorsel);
  createBackground("ABB_Bg.jpg");
  createAll();
  dishes_.slideIn();
  return true;
}

void AiBudoBhatPart3::createAll() {
  heroine_ = createAiburobhatHeroine(this, {384.0f, 647.0f}, &carpet_);
  // Each dish's morsel is made with its dish.
  dishes_.build(*this, kStandLook, kStandItems, T_, [this](int i) {
    engine::Sprite* morsel = createSprite(this, kDishes[i].morsel, kParkingPlace, kMorselZ, 1.0f, 1.0f);
    morsel->setTag(-1);
    // morsels_ is later indexed by dish number, so this relies on being called once per dish in
    // rising order.
    morsels_.push_back(morsel);
  });
}

void AiBudoBhatPart3::levelTouchBegan(Vec2 point, Chrome /*chrome*/) {
  // Setting down, as on the first scene's stand.
  for (int i = 0; i < kDishCount; ++i) {
    if (!dishes_.isOffered(i, point)) continue;
    TapButtonSound();
    dishes_.startCarry(i, point);
  }
  // Feeding: a later dish under the point takes over.
  if (dishes_.stand()->getTag() != kFeedingTag) return;
  for (int i = kFirstMorselDish; i < kDishCount; ++i) {
    engine::Sprite* dish = dishes_.placed(i);
    if (!dish->getBoundingBox().containsPoint(point)) continue;
    // The dish may be pulsing; stopping it can leave it at any size in between, hence the scale is
    // set back to 1.
    dish->stopAllActions();
    dish->setScale(1.0f);
    morselSelection_ = i;
    engine::log("which fix%d", i);
    if (kDishes[i].pictureWithoutMorsel) dish->setTexture(kDishes[i].pictureWithoutMorsel);
    engine::Sprite* morsel = morsels_[static_cast<size_t>(i)];
    morsel->setPosition(point);
    morsel->setLocalZOrder(kCarriedZ);
  }
}

void AiBudoBhatPart3::levelTouchMoved(Vec2 point) {
  if (dishes_.selection() != -1) {
    const int s = dishes_.carry(point);
    if (s >= 0) onDishSetDown(s);
    return;
  }
  if (morselSelection_ == -1) return;
  engine::Sprite* morsel = morsels_[static_cast<size_t>(morselSelection_)];
  morsel->setPosition(carriedPoint(point));
  // Feeding happens during the move, as soon as the morsel's box covers the mouth point; the
  // finger need not lift.
  if (morsel->getBoundingBox().containsPoint(kFeedingPoint)) feedMorsel(morselSelection_);
}

void AiBudoBhatPart3::onDishSetDown(int s) {
  ++counter_;
  engine::log("itemcount%d", counter_);
  // counter_ starts at 8, so dishes 8 and 9 bring it to 9 and 10 and the next is offered; dish 10
  // makes it 11, which ends the phase.
  if (counter_ > kLastDishOnStand) {
    pulseRandomDish();
    dishes_.stand()->setTag(kFeedingTag);
    // From here the same counter counts morsels, so it must restart at 0 for the comparison with
    // kMorselsToFeed.
    counter_ = 0;
    dishes_.run(kStandLeaves);
    return;
  }
  dishes_.offer(s + 1);
}

void AiBudoBhatPart3::feedMorsel(int m) {
  HoldTouchOFF(kFeedHoldSeconds);
  engine::Sprite* morsel = morsels_[static_cast<size_t>(m)];
  morsel->stopAllActions();
  // The morsel is parked before its scale returns to 1, so it does not reappear at full size at
  // the mouth. It can then be taken from the same dish again.
  morsel->runAction(engine::Sequence::create(
      engine::ScaleTo::create(kMorselShrinkSeconds, 0.0f), engine::CallFunc::create([this] {
        setParticle(this, kFeedingPoint, false);
        pulseRandomDish();
      }),
      engine::Place::create(kParkingPlace), engine::ScaleTo::create(0.0, 1.0f)));
  ++counter_;
  engine::log("itemcount%d", counter_);
  // Tested for equality so that the final burst and the button's pulse start once; a fifth morsel
  // is still fed and counted but does not start them again.
  if (counter_ == kMorselsToFeed) {
    setParticle(this, {}, true);
    nextButton_->runAction(pulseForever());
  }
  // With the selection cleared, lifting the finger makes letGoMorsel return at once, so a fed dish
  // keeps its picture without the morsel and the shrinking is not disturbed.
  morselSelection_ = -1;
}

void AiBudoBhatPart3::levelTouchEnded(Vec2 /*point*/) {
  dishes_.letGo();
  letGoMorsel();
}

// Reached with a selection only when the morsel was not fed: the dish gets its full picture back
// at once while the morsel travels to the dish's place.
void AiBudoBhatPart3::letGoMorsel() {
  if (morselSelection_ == -1) return;
  const int m = morselSelection_;
  if (kDishes[m].pictureWithoutMorsel) dishes_.placed(m)->setTexture(kDishes[m].picture);
  sendCopyBack(*this, morsels_[static_cast<size_t>(m)], nullptr, kDishes[m].place, {kMorselReturnSeconds, 0.0});
  morselSelection_ = -1;
}

void AiBudoBhatPart3::pulseRandomDish() {
  // The remainder by 9 is 0 to 8, and adding 2 gives dishes 2 to 10; a draw of 13 leaves 4 and
  // picks dish 6.
  const int i = kFirstMorselDish + static_cast<int>(engine::random32() % (kDishCount - kFirstMorselDish));
  dishes_.placed(i)->runAction(pulseForever());
}
