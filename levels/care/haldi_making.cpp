#include "levels/care/haldi_making.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/layout.h"
#include "levels/kit/carry.h"
#include "ui/picture_names.h"

namespace {

using engine::Vec2;

// One ingredient: its stand, its home on the stand, how it pours (y values of the pour place are
// taken from T) and the frame animation of its stream (nullptr: a stream of drops instead).
struct IngredientRow {
  // Stand and home are used as they are, without T, unlike the jar and the plate.
  Vec2 stand;
  Vec2 home;
  PourMove pour;
  const char* animation;  // frames "<animation>1.png" ... "<animation>5.png"
};
constexpr IngredientRow kIngredients[HaldiMaking::kIngredientCount] = {
    {{97, 571},
     {83, 642},
     {.at = {232, 540},
      .tilt = 45.0f,
      .tiltSeconds = 1.0,
      .tiltFirst = true,
      .pourSeconds = 0.7,
      .fadeTo = 150,
      .fadeSeconds = 0.5,
      .leavesHome = true,
      .holdTouchSeconds = 1.0f},
     "HaldiAnimation"},
    {{97, 230},
     {84, 302},
     {.at = {232, 530},
      .tilt = 45.0f,
      .tiltSeconds = 1.0,
      .tiltFirst = true,
      .pourSeconds = 0.7,
      .fadeTo = 150,
      .fadeSeconds = 1.0,
      .leavesHome = true,
      .holdTouchSeconds = 1.0f},
     "ChandanAnimation"},
    {{674, 571},
     {705, 695},
     {.at = {232, 580},
      .tilt = 45.0f,
      .tiltSeconds = 1.0,
      .tiltFirst = true,
      .pourSeconds = 0.7,
      .fadeTo = 150,
      .fadeSeconds = 0.2,
      .leavesHome = true,
      .holdTouchSeconds = 2.0f},
     nullptr},
};
constexpr int kAnimationFrames = 5;
// Five frames at 0.2 s make a stream of one second.
constexpr double kFrameSeconds = 0.2;

// The mouth square, T lower like the jar it belongs to: it straddles the rim (the jar, 360 tall,
// ends 368 - T up), so the ingredients tip over the jar and the spoon dips into it.
constexpr Vec2 kJarMouthOrigin{348, 484};  // y without T
constexpr float kJarMouthSide = 50.0f;
constexpr Vec2 kPanelPlace{384, -50};  // y without T; anchored at its bottom centre
constexpr Vec2 kPlatePlace{384, 170};
constexpr Vec2 kJarBackPlace{386, 324};
constexpr Vec2 kJarPlace{380, 318};
constexpr Vec2 kContentPlace{376, 451};
constexpr Vec2 kMixturePlace{376, 431};
constexpr Vec2 kStreamPlace{300, 540};  // y without T, like the jug it pours from
constexpr Vec2 kPourAnimationPlace{341, 456};
// The spoon (380 tall) waits standing on the plate's right end beside the jar; y without T.
constexpr Vec2 kSpoonStart{1545, 370};
constexpr Vec2 kSpoonHome{545, 370};
constexpr Vec2 kSpoonGone{3545, 370};
constexpr Vec2 kBurstPlace{374, 388};  // no T
// The stirring, no T: the spoon is put in the jar and goes round between two points.
constexpr Vec2 kStirStart{450, 510};
constexpr Vec2 kStirLeft{380, 430};
constexpr Vec2 kStirRight{450, 430};
constexpr float kSpoonLift = 60.0f;

constexpr int kStandZ = 0;
constexpr int kIngredientZ = 6;
// Used for the milk once it has poured, and also for an ingredient whose turn has just come; a
// drag raises it to kCarriedZ and letting go puts it at kIngredientZ.
constexpr int kIngredientDoneZ = 1;
constexpr int kCarriedZ = 16;
// The contents lie between the two halves of the jar: back 1, mixture 2, content 3, front 4.
constexpr int kJarBackZ = 1;
constexpr int kJarZ = 4;
constexpr int kContentZ = 3;
constexpr int kUpperZ = 1;
constexpr int kMixtureZ = 2;
constexpr int kStreamZ = 2;
constexpr int kPourAnimationZ = 7;
constexpr int kSpoonZ = 2;

// Anything below 255 fails the pick test in levelTouchBegan, so this dimming is also the lock.
constexpr uint8_t kWaiting = 150;  // an ingredient whose turn has not come, or that has poured
constexpr double kContentDelay = 0.5;
constexpr double kContentFadeSeconds = 1.0;
// Counted from the start of the pour: the jug tips for 1.0 s first, which leaves about 0.3 s of
// drops.
constexpr float kMilkSeconds = 1.3f;  // from the milk's drop to the end of its stream
constexpr double kSpoonSlideSeconds = 0.3;
constexpr double kStirSeconds = 3.0;

const char* const kPourSound = "GS_Water.mp3";

}  // namespace

HaldiMaking::HaldiMaking() : LevelFrame(rows::HaldiMaking) {}

std::unique_ptr<engine::Scene> HaldiMaking::createScene() { return createSceneHolding<HaldiMaking>(); }

bool HaldiMaking::createLevel() {
  // Switched to while pouring: the jar's content with the sandalwood and with the milk, and the
  // frames of the two powders' streams.
  preloadTextures({"HMK_Haldi2.png", "HMK_Haldi3.png"});
  for (const IngredientRow& row : kIngredients) {
    if (!row.animation) continue;
    for (int f = 1; f <= kAnimationFrames; ++f) preloadTexture(numberedPicture(row.animation, f));
  }
  createBackground("HMK_bg.jpg");
  CreateAll();
  return true;
}

void HaldiMaking::CreateAll() {
  jar_ = Vessel({kJarMouthOrigin.x, kJarMouthOrigin.y - T_, kJarMouthSide, kJarMouthSide}, kTagPoured);

  engine::Sprite* panel = createSprite(this, "panel.png", {kPanelPlace.x, kPanelPlace.y - T_}, 0, 1.0f, 0.7f);
  panel->setAnchorPoint({0.5f, 0.0f});
  plate_ = createSprite(this, "HMK_plate.png", {kPlatePlace.x, kPlatePlace.y - T_}, 0, 1.0f, 1.0f);

  for (int i = 0; i < kIngredientCount; ++i) {
    const auto idx = static_cast<size_t>(i);
    stands_[idx] = createSprite(this, "HMK_stand.png", kIngredients[i].stand, kStandZ, 1.0f, 1.0f);
  }
  for (int i = 0; i < kIngredientCount; ++i) {
    const auto idx = static_cast<size_t>(i);
    homes_[idx] = kIngredients[i].home;
    ingredients_[idx] =
        createSprite(this, numberedPicture("HMK_PanelItem", i + 1), homes_[idx], kIngredientZ, 1.0f, 1.0f);
    if (i > 0) ingredients_[idx]->setOpacity(kWaiting);
  }

  jarBack_ =
      createSprite(this, "HMK_JarBack.png", {kJarBackPlace.x, kJarBackPlace.y - T_}, kJarBackZ, 1.0f, 1.0f);
  jarFront_ = createSprite(this, "HMK_Mainjar.png", {kJarPlace.x, kJarPlace.y - T_}, kJarZ, 1.0f, 1.0f);
  content_ =
      createSprite(this, "HMK_Haldi1.png", {kContentPlace.x, kContentPlace.y - T_}, kContentZ, 1.0f, 1.0f);
  content_->setOpacity(0);
  upper_ =
      createSprite(this, "HMK_Haldi2Upper.png", {kContentPlace.x, kContentPlace.y - T_}, kUpperZ, 1.0f, 1.0f);
  upper_->setOpacity(0);
  mixture_ =
      createSprite(this, "HMK_Mixture1.png", {kMixturePlace.x, kMixturePlace.y - T_}, kMixtureZ, 1.0f, 1.0f);
  mixture_->setOpacity(0);

  auto stream = engine::ParticleSystem::create("pinkPouring.plist");
  stream->setPosition(kStreamPlace.x, kStreamPlace.y - T_);
  stream->setDuration(-1.0f);
  stream->setStartColor({1.0f, 1.0f, 1.0f, 1.0f});
  stream->setEndColor({1.0f, 1.0f, 1.0f, 1.0f});
  stream->setAutoRemoveOnFinish(false);  // kept, and started again at every pour
  stream->stopSystem();
  stream_ = addChild(std::move(stream), kStreamZ);

  pourAnimation_ =
      createSprite(this, "HaldiAnimation1.png", {kPourAnimationPlace.x, kPourAnimationPlace.y - T_},
                   kPourAnimationZ, 1.0f, 0.5f);
  pourAnimation_->setFlippedX(true);
  pourAnimation_->setOpacity(0);

  spoonHome_ = {kSpoonHome.x, kSpoonHome.y - T_};
  spoon_ = createSprite(this, "HMK_spoon.png", {kSpoonStart.x, kSpoonStart.y - T_}, kSpoonZ, 1.0f, 1.0f);
}

// --- Touches -------------------------------------------------------------------------------------

void HaldiMaking::levelTouchBegan(Vec2 point, Chrome) {
  // The loop does not stop at a hit: where two pickable boxes overlap, the later ingredient
  // becomes the selection.
  for (int i = 0; i < kIngredientCount; ++i) {
    engine::Sprite* item = ingredient(i);
    if (!item->getBoundingBox().containsPoint(point) || item->getOpacity() != 255) continue;
    // An ingredient that has poured stays at 255 until its fade; it is not taken again.
    if (item->getTag() == kTagPoured) continue;
    TapButtonSound();
    ScaleInOutEffectOnce(item);
    selection_ = i;
  }
  // A spoon in motion is refused, since its running action would go on setting the position
  // against the finger.
  if (spoon_->getBoundingBox().containsPoint(point) && spoon_->getNumberOfRunningActions() == 0) {
    TapButtonSound();
    selection_ = kSpoon;
  }
}

void HaldiMaking::levelTouchMoved(Vec2 point) {
  if (selection_ >= 0 && selection_ < kIngredientCount) {
    engine::Sprite* item = ingredient(selection_);
    // The position is set before the test, so the jar judges the place where the ingredient is now
    // drawn.
    item->setPosition(carriedPoint(point));
    item->setLocalZOrder(kCarriedZ);
    if (jar_.takes(item)) pour(selection_);
  } else if (selection_ == kSpoon) {
    spoon_->setPosition(point.x, point.y + kSpoonLift);
    // stir clears the selection, so further moves of the same finger neither drag the spoon nor
    // start the stirring again.
    if (jar_.meets(spoon_)) stir();
  }
}

void HaldiMaking::levelTouchEnded(Vec2) {
  // Reached with an ingredient that was let go short of the jar, or with the milk while its stream
  // runs. After a powder has started to pour the selection is already -1 and the lift does
  // nothing.
  if (selection_ >= 0 && selection_ < kIngredientCount) {
    engine::Sprite* item = ingredient(selection_);
    item->setLocalZOrder(kIngredientZ);
    item->setPosition(ingredientHome(selection_));
  } else if (selection_ == kSpoon) {
    spoon_->runAction(engine::MoveTo::create(kSpoonSlideSeconds, spoonHome_));
  }
  selection_ = -1;
}

// --- Pouring -------------------------------------------------------------------------------------

void HaldiMaking::pour(int i) {
  PlaySound(kPourSound);
  engine::Sprite* item = ingredient(i);
  const IngredientRow& row = kIngredients[i];
  if (row.animation) {
    // The powder falls from the tipped bowl: the stream's frames, shown once the bowl has tipped.
    std::vector<std::string> frames = numberedPictures(row.animation, kAnimationFrames);
    pourAnimation_->stopAllActions();
    pourAnimation_->runAction(engine::Sequence::create(
        engine::DelayTime::create(row.pour.tiltSeconds), engine::FadeIn::create(0.0),
        engine::Animate::create(engine::Animation::create(std::move(frames), kFrameSeconds))));
    jar_.pour(*this, item, row.pour, T_, ingredientHome(i), {}, {});
    fillIn(content_, kContentDelay, kContentFadeSeconds, [this, i] { onPowderIn(i); });
    selection_ = -1;
    return;
  }
  // The milk: its stream of drops starts once the jug has tipped; the selection is kept until the
  // stream is done.
  jar_.pour(*this, item, row.pour, T_, ingredientHome(i), [this] { stream_->resetSystem(); }, {});
  scheduleOnce([this](float) { onMilkIn(); }, kMilkSeconds, "milkIn");
}

// Runs for i = 0 and 1, the rows with an animation, so i + 1 is at most 2 and stays inside the
// array.
void HaldiMaking::onPowderIn(int i) {
  setParticle(this, kBurstPlace, false);
  if (i == 1) {
    content_->setTexture("HMK_Haldi2.png");
    upper_->setOpacity(255);
  }
  engine::Sprite* next = ingredient(i + 1);
  next->setLocalZOrder(kIngredientDoneZ);
  // Full opacity is the unlock: from here levelTouchBegan accepts this ingredient.
  next->setOpacity(255);
  pourAnimation_->setOpacity(0);
}

void HaldiMaking::onMilkIn() {
  stream_->stopSystem();
  setParticle(this, kBurstPlace, false);
  // The milk wets the powders: the jar's content shows it.
  content_->setTexture("HMK_Haldi3.png");
  ingredient(2)->setLocalZOrder(kIngredientDoneZ);
  // Lets go of the jug even if the finger is still down, so the next moves have nothing to drag.
  selection_ = -1;
  spoon_->runAction(engine::MoveTo::create(kSpoonSlideSeconds, spoonHome_));
}

// --- Stirring ------------------------------------------------------------------------------------

void HaldiMaking::stir() {
  // Cleared first, so that lifting the finger doesn't send the spoon home in the middle of the
  // stirring.
  selection_ = -1;
  spoon_->setTag(kTagPoured);
  spoon_->setPosition(kStirStart);
  // Each leg takes 1 s, so the 3 s of stirring take the spoon left, right and left again. The
  // endless action also keeps the spoon from being picked.
  spoon_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveTo::create(1.0, kStirLeft), engine::MoveTo::create(1.0, kStirRight))));
  content_->runAction(engine::FadeTo::create(kStirSeconds, 0));
  upper_->runAction(engine::FadeTo::create(kStirSeconds, 0));
  // The mixture fades in over the same 3 s in which the contents above and below it fade out. The
  // callback hangs on this one fade, so onMixed runs once.
  mixture_->runAction(engine::Sequence::create(engine::FadeTo::create(kStirSeconds, 255),
                                               engine::CallFunc::create([this] { onMixed(); })));
}

void HaldiMaking::onMixed() {
  // The endless stirring has to stop before the spoon leaves, or both movements would set its
  // position.
  spoon_->stopAllActions();
  mixture_->stopAllActions();
  spoon_->runAction(engine::MoveTo::create(1.0, {kSpoonGone.x, kSpoonGone.y - T_}));
  setParticle(this, kBurstPlace, true);
  nextButton_->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(0.2, 0.9f), engine::DelayTime::create(0.0),
                               engine::ScaleTo::create(0.2, 1.0f))));
}
