#include "levels/aiburobhat/aiburobhat_part2.h"

#include <cstdio>
#include <string>

#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "levels/kit/carry.h"
#include "ui/layout.h"
#include "levels/kit/pour.h"
#include "ui/picture_names.h"

namespace {

using engine::Vec2;

// Pictures and places of the nine panel items; y values are taken from T (the tall-screen
// offset) at creation.
struct PanelRow {
  const char* panelPicture;
  const char* carriedPicture;
  Vec2 place;  // y without T
};
constexpr PanelRow kPanel[AiBudoBhatPart2::kItemCount] = {
    {"K_PanelItem1.png", "K_UseItem1.png", {583, 260}},    // oil
    {"K_PanelItem2.png", "K_PanelItem2.png", {583, 233}},  // masala
    {"K_PanelItem3.png", "K_PanelItem3.png", {530, 248}},  // fish pieces
    {"K_PanelItem3.png", "K_PanelItem3.png", {593, 248}},
    {"K_PanelItem3.png", "K_PanelItem3.png", {653, 248}},
    {"K_PanelItem3.png", "K_PanelItem3.png", {530, 200}},
    {"K_PanelItem3.png", "K_PanelItem3.png", {593, 200}},
    {"K_PanelItem3.png", "K_PanelItem3.png", {653, 200}},
    {"K_PanelItem4.png", "K_UseItem4.png", {530, 248}},  // spoon
};

// Places of the six fish pieces inside the bowl, in the bowl back's own space.
constexpr Vec2 kFishInBowl[AiBudoBhatPart2::kFishCount] = {{150, 80},  {200, 80},  {250, 80},
                                                           {150, 120}, {200, 120}, {250, 120}};

constexpr Vec2 kStovePlace{203, 230};  // stove parts 1 and 2, y without T
constexpr Vec2 kOffControlPlace{128, 184};
constexpr Vec2 kOnControlPlace{280, 184};
constexpr Vec2 kBowlPlace{203, 360};
constexpr Vec2 kServingBowlPlace{583, 260};
constexpr Vec2 kPlatePlace{586, 216};
constexpr Vec2 kPourParticlesPlace{250, 500};
constexpr Vec2 kFishJumpTarget{196, 374};      // layer space as it stands (no T)
constexpr Vec2 kSpoonAtServingBowl{647, 330};  // layer space as it stands (no T)
constexpr Vec2 kPourSquareOrigin{203, 397};
constexpr Vec2 kStirSquareOrigin{518, 584};
constexpr float kSquareSide = 50.0f;

constexpr int kPanelZ = 8;
constexpr int kCarriedZ = 10;
constexpr int kServingZ = 4;
constexpr int kPourParticlesZ = 11;

constexpr int kTagWaiting = 1;  // a stove control that waits for a touch
constexpr int kTagTouched = 2;  // a stove control that has been touched
constexpr int kTagUsed = 1;     // a carried item that has been poured, the spoon once cooked

// The oil and the masala are held over the bowl and tilt to pour; a fish piece jumps in from
// there instead. The pour reaches the bowl after 0.5 s and ends 0.7 s later; the empty item
// leaves to the right.
constexpr PourMove kBottlePour{
    .at = {350, 400}, .tilt = -45.0f, .tiltSeconds = 0.5, .reachDelay = 0.5, .leaveBy = {1500.0f, 0.0f}};
constexpr PourMove kFishPour{.at = {350, 400}, .reachDelay = 0.5, .leaveBy = {1500.0f, 0.0f}};
constexpr double kStirSoundSeconds = 4.33;
constexpr double kCookedHoldSeconds = 0.5;
constexpr float kHandOverFadeSeconds = 1.0f;

const char* const kStirSound = "Stir.mp3";
const char* const kPourSound = "water pour.mp3";

}  // namespace

AiBudoBhatPart2::AiBudoBhatPart2() : LevelFrame(rows::AiBudoBhatPart2) {}

std::unique_ptr<engine::Scene> AiBudoBhatPart2::createScene() {
  return createSceneHolding<AiBudoBhatPart2>();
}

bool AiBudoBhatPart2::createLevel() {
  // Switched to while cooking: the mixed masala, the used spoon, the filled bowl.
  preloadTextures({"K_Masala1.png", "K_Spoon1.png", "K_BowlForFish2.png"});
  createBackground("ABB_Bg.jpg");
  selection_ = -1;
  createAll();
  createPanel();
  return true;
}

engine::Rect AiBudoBhatPart2::pourSquare() const { return bowl_.mouth(); }

engine::Rect AiBudoBhatPart2::stirSquare() const { return stirPlace_.mouth(); }

void AiBudoBhatPart2::createAll() {
  bowl_ = Vessel({kPourSquareOrigin.x, kPourSquareOrigin.y - T_, kSquareSide, kSquareSide}, kTagUsed);
  stirPlace_ = Vessel({kStirSquareOrigin.x, kStirSquareOrigin.y - T_, kSquareSide, kSquareSide}, kTagUsed);
  table_ = createSprite(this, "K_Table.png", {byOrientation(512.0f, 384.0f), -T_}, 0, 1.0f, 1.0f);
  table_->setAnchorPoint({0.5f, 0.0f});

  for (int part = 1; part <= 4; ++part)
    stove_[static_cast<size_t>(part - 1)] =
        createSprite(this, numberedPicture("K_Stovepart", part), {0, 0}, 0, 1.0f, 1.0f);
  stovePart(1)->setPosition(kStovePlace.x, kStovePlace.y - T_);
  stovePart(2)->setPosition(kStovePlace.x, kStovePlace.y - T_);
  stovePart(3)->setPosition(kOffControlPlace.x, kOffControlPlace.y - T_);
  stovePart(4)->setPosition(kOnControlPlace.x, kOnControlPlace.y - T_);
  stovePart(2)->setOpacity(0);
  stovePart(4)->runAction(pulseForever(1.1f, 0.1));
  stovePart(4)->setTag(kTagWaiting);

  const Vec2 bowl{kBowlPlace.x, kBowlPlace.y - T_};
  bowlBack_ = createSprite(this, "K_Bowl1.png", bowl, 0, 1.0f, 1.0f);
  bowlFront_ = createSprite(this, "K_Bowl2.png", bowl, 0, 1.0f, 1.0f);
  const engine::Size bowlSize = bowlBack_->getContentSize();
  const Vec2 bowlCentre{bowlSize.width / 2.0f, bowlSize.height / 2.0f};

  oil_ = createSprite(bowlBack_, "K_OilBowl.png", bowlCentre, 0, 1.0f, 1.0f);
  oil_->setOpacity(0);
  masala_ = createSprite(bowlBack_, "K_Masala.png", bowlCentre, 0, 1.0f, 1.0f);
  masala_->setOpacity(0);
  for (int k = 0; k < kFishCount; ++k) {
    fish_[static_cast<size_t>(k)] =
        createSprite(bowlBack_, "K_PanelItem3.png", kFishInBowl[k], 0, 1.0f, 1.0f);
    fish_[static_cast<size_t>(k)]->setOpacity(0);
  }
  cookedFish_ = createSprite(bowlBack_, "K_DoneFish.png", bowlCentre, 0, 1.0f, 1.0f);
  cookedFish_->setOpacity(0);

  servingBowl_ = createSprite(this, "K_BowlForFish1.png", {kServingBowlPlace.x, kServingBowlPlace.y - T_},
                              kServingZ, 0.0f, 0.0f);

  auto particles = engine::ParticleSystem::create("BowlWaterParticle.plist");
  particles->setPosition(kPourParticlesPlace.x, kPourParticlesPlace.y - T_);
  particles->setDuration(-1.0f);
  particles->setStartColor({1.0f, 1.0f, 0.0f, 1.0f});
  particles->setEndColor({1.0f, 1.0f, 0.0f, 1.0f});
  particles->setAutoRemoveOnFinish(false);  // kept, and started again at every pour
  particles->stopSystem();
  pourParticles_ = addChild(std::move(particles), kPourParticlesZ);
}

void AiBudoBhatPart2::createPanel() {
  for (int i = 0; i < kItemCount; ++i) {
    const auto idx = static_cast<size_t>(i);
    panelPlaces_[idx] = {kPanel[i].place.x, kPanel[i].place.y - T_};
    panelItems_[idx] = createSprite(this, kPanel[i].panelPicture, panelPlaces_[idx], kPanelZ, 1.0f, 1.0f);
    carriedItems_[idx] = createSprite(this, kPanel[i].carriedPicture, kParkingPlace, kCarriedZ, 1.0f, 1.0f);
    panelItems_[idx]->setScale(0.0f);
  }
  plate_ = createSprite(this, "K_Plate.png", {kPlatePlace.x, kPlatePlace.y - T_}, kServingZ, 1.0f, 1.0f);
  plate_->setScale(0.0f);
}

void AiBudoBhatPart2::setPanel() {
  plate_->stopAllActions();
  plate_->setScale(0.0f);
  for (engine::Sprite* item : panelItems_) {
    item->stopAllActions();
    item->setScale(0.0f);
  }
  switch (step_) {
    case 0:
      panelItem(kOil)->setScale(1.0f);
      break;
    case 1:
      panelItem(kMasala)->setScale(1.0f);
      break;
    case 2:
      plate_->setScale(1.0f);
      for (int i = kFirstFish; i <= kLastFish; ++i) panelItem(i)->setScale(1.0f);
      break;
    case 3:
      panelItem(kSpoon)->setScale(1.0f);
      break;
    default:
      break;
  }
}

// --- Touches -------------------------------------------------------------------------------------

void AiBudoBhatPart2::levelTouchBegan(Vec2 point, Chrome) {
  engine::Sprite* onControl = stovePart(4);
  engine::Sprite* offControl = stovePart(3);
  if (onControl->getBoundingBox().containsPoint(point) && onControl->getTag() == kTagWaiting) {
    switchStoveOn();
  } else if (offControl->getBoundingBox().containsPoint(point) && offControl->getTag() == kTagWaiting) {
    switchStoveOff();
  }

  if (selection_ != -1) return;
  for (int i = 0; i < kItemCount; ++i) {
    engine::Sprite* item = panelItem(i);
    if (!item->getBoundingBox().containsPoint(point) || item->getOpacity() != 255) continue;
    TapButtonSound();
    item->setOpacity(0);
    carriedItem(i)->setPosition(point);
    carriedItem(i)->setLocalZOrder(kCarriedZ);
    selection_ = i;
    break;
  }
}

void AiBudoBhatPart2::levelTouchMoved(Vec2 point) {
  if (selection_ == -1) return;
  const int s = selection_;
  engine::Sprite* carried = carriedItem(s);
  carried->setPosition(carriedPoint(point));
  carried->setLocalZOrder(kCarriedZ);

  if (s <= kLastFish) {
    if (bowl_.takes(carried)) pour(s);
    return;
  }
  if (stirPlace_.takes(carried)) {
    stir();
  } else {
    // The spoon left the bowl: the stir sound stops with it.
    StopSFX();
    stopStirTimers();
    PlaySound("");
  }
}

void AiBudoBhatPart2::levelTouchEnded(Vec2) { toolTouchEnd(); }

void AiBudoBhatPart2::toolTouchEnd() {
  stopStirTimers();
  PlaySound("");
  // Stops the empty sound just started, so a stir sound already playing runs to its end.
  StopSFX();
  if (selection_ == -1) return;

  // Let go outside its square: the item flies back to the panel, whose picture shows again.
  const int s = selection_;
  sendCopyBack(*this, carriedItem(s), panelItem(s), panelPlace(s), kBackToHome);
  selection_ = -1;
}

// --- The stove -------------------------------------------------------------------------------------

void AiBudoBhatPart2::switchStoveOn() {
  TapButtonSound();
  stovePart(4)->stopAllActions();
  stovePart(4)->setTag(kTagTouched);
  stovePart(2)->setOpacity(255);
  step_ = 0;
  setPanel();
}

void AiBudoBhatPart2::switchStoveOff() {
  TapButtonSound();
  stovePart(3)->stopAllActions();
  stovePart(3)->setTag(kTagTouched);
  stovePart(2)->setOpacity(0);
  carriedItem(kSpoon)->runAction(engine::Sequence::create(
      engine::MoveTo::create(1.0, kSpoonAtServingBowl), engine::CallFunc::create([this] {
        servingBowl_->setTexture("K_BowlForFish2.png");
        setParticle(this, servingBowl_->getPosition(), true);
        handOver(0.0, kHandOverFadeSeconds);
      }),
      engine::MoveTo::create(1.0, kParkingPlace)));
}

// --- Pouring -------------------------------------------------------------------------------------------

void AiBudoBhatPart2::pour(int s) {
  ++dropCounter_;
  std::unique_ptr<engine::FiniteTimeAction> jump;
  if (s >= kFirstFish)
    jump = engine::Sequence::create(engine::JumpTo::create(0.5, kFishJumpTarget, 100.0f, 1),
                                    engine::FadeOut::create(0.0));
  bowl_.pour(
      *this, carriedItem(s), s >= kFirstFish ? kFishPour : kBottlePour, T_, panelPlace(s),
      [this, s] { onItemReachesBowl(s); }, [this] { onPourEnds(); }, std::move(jump));
}

void AiBudoBhatPart2::onItemReachesBowl(int s) {
  if (s == kOil) {
    pourParticles_->resetSystem();
    PlaySound(kPourSound);
    fillIn(oil_, 0.0, 1.0);
  } else if (s == kMasala) {
    fillIn(masala_, 0.0, 1.0);
  } else {
    // The k-th piece carried fills place k, whichever panel piece it was.
    const int k = dropCounter_ - 2;
    if (k >= 1 && k <= kFishCount) fillIn(fishPiece(k), 0.0, 1.0);
  }
}

void AiBudoBhatPart2::onPourEnds() {
  StopSFX();  // the pour sound
  PlaySound("");
  pourParticles_->stopSystem();
  setParticle(this, {kBowlPlace.x, kBowlPlace.y - T_}, false);
  pourParticles_->stopSystem();
  selection_ = -1;
  toolTouchEnd();
  if (dropCounter_ == 1)
    step_ = 1;
  else if (dropCounter_ == 2)
    step_ = 2;
  else if (dropCounter_ == 2 + kFishCount)
    step_ = 3;
  setPanel();
}

// --- Stirring ----------------------------------------------------------------------------------------

void AiBudoBhatPart2::stir() {
  if (background_->getNumberOfRunningActions() == 0) {
    // The stir sound is not started again until it has played out.
    PlaySound(kStirSound);
    auto timer = engine::DelayTime::create(kStirSoundSeconds);
    timer->setTag(kStirTimerTag);
    background_->runAction(std::move(timer));
  }
  ++stirCounter_;

  if (stirCounter_ == kStirsToMix) {
    for (engine::Sprite* piece : fish_) piece->runAction(engine::FadeOut::create(1.0));
    oil_->setOpacity(0);
    masala_->setTexture("K_Masala1.png");
  }
  if (stirCounter_ == kStirsToCook) {
    masala_->setOpacity(0);
    cookedFish_->setOpacity(255);
    engine::Sprite* spoon = carriedItem(kSpoon);
    spoon->setTexture("K_Spoon1.png");
    spoon->setTag(kTagUsed);
    selection_ = -1;  // the spoon stays where it is
    servingBowl_->setScale(1.0f);
    stovePart(3)->setTag(kTagWaiting);
    stovePart(3)->runAction(pulseForever(1.5f, 0.2));
    auto hold = engine::DelayTime::create(kCookedHoldSeconds);
    hold->setTag(kStirTimerTag);
    background_->runAction(std::move(hold));
  }
}

void AiBudoBhatPart2::stopStirTimers() {
  // Only the stir timers: a back key's guard and leaving sequence on the background must go on,
  // or a pour ending after the back key would leave the scene stuck under the loading cover.
  while (background_->getActionByTag(kStirTimerTag) != nullptr) background_->stopActionByTag(kStirTimerTag);
}
