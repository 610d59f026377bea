/*
 * Plays a two-pass rubbing game: a touch arms either the leaf or the remover, each move paints a
 * stroke through the cover and visits markers, and a full count ends the pass. The flags applying_
 * and wiping_ carry the chosen tool from touch to touch end, and the counter in paint_ tells which
 * pass is due. The haldi layer lies under the cover in the first pass and is drawn into the cover
 * for the second, so its opacity and the moment of drawing must agree. The flower tool works
 * beside this and only reads the counter.
 */
#include "levels/care/haldi_scene.h"

#include <cstdio>
#include <string>

#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "levels/kit/rite.h"
#include "engine/scene/sprite.h"
#include "levels/kit/carry.h"
#include "ui/picture_names.h"

namespace {

using engine::Sprite;
using engine::Vec2;

constexpr PaintSurfaceRow kPaint{.layerZ = 3, .brushScale = 1.3f, .markerZ = 15};
constexpr MarkerPass kApplyPass{MarkerField::Opacity, 0, 1, HaldiScene::kMarkerCount};
// The wipe starts from the counter's jump to 32 and needs 31 more markers, so it ends at 32 + 31 =
// 63. It takes only markers in state 1, so each one counts once.
constexpr MarkerPass kWipePass{MarkerField::Opacity, 1, 2, HaldiScene::kFirstPassDone + HaldiScene::kMarkerCount};

constexpr const char* kRubSound = "wax liquid rub.mp3";
constexpr double kRubSeconds = 0.73;

constexpr float kReadyX = 672.0f;
constexpr float kAwayX = 2000.0f;  // the leaf and the bowl leave this far to the right
const Vec2 kRemoverGone{1672.0f, 223.0f};
constexpr double kMoveSeconds = 1.0;
constexpr double kRemoverBackSeconds = 0.2;
constexpr uint8_t kHaldiGlowOpacity = 80;  // the paste layer once wiped off
const Vec2 kApplyBurst{384.0f, 512.0f};
const Vec2 kFlowerBurst{367.0f, 615.0f};
constexpr const char* kFlowerFormat = "GH_Flower(%d).png";

constexpr double kNextPulseSeconds = 0.2;
constexpr float kNextPulseScale = 0.9f;

constexpr int kCelebrated = 1;

// A null sprite holds nothing and a hidden one does not answer, so the resting leaf cannot be
// touched while the carried one stands in for it.
bool holds(const Sprite* sprite, Vec2 point) {
  return sprite && sprite->isVisible() && sprite->getBoundingBox().containsPoint(point);
}

}  // namespace

// The table is kept by reference, so it must outlive the scene.
HaldiScene::HaldiScene(const HaldiTable& table) : LevelFrame(*table.row), table_(table) {}

Vec2 HaldiScene::removerReady() const { return {kReadyX, table_.removerReadyY - T_}; }

// --- Creation ------------------------------------------------------------------------------------

Sprite* HaldiScene::place(const HaldiPicture& picture) {
  return createSprite(this, picture.file, {picture.place.x, picture.place.y - picture.tShare * T_}, picture.z,
                      1.0f, 1.0f);
}

bool HaldiScene::createLevel() {
  // The garlands the flower tool cycles through, painted by the texture cache's workers meanwhile.
  if (table_.flowerTool.file)
    for (int n = 1; n <= kFlowerCount; ++n) preloadTexture(pictureFromPattern(kFlowerFormat, n));
  createBackground(table_.background);
  // The cover collects the background, the marked scenery and the girl. The haldi layer stays out,
  // since reSetDraw() adds it for the wipe alone.
  cover_ = {background_};
  for (const HaldiPicture& picture : table_.scenery) {
    Sprite* sprite = place(picture);
    if (picture.inCover) cover_.push_back(sprite);
  }
  bowl_ = place(table_.bowl);
  if (table_.flowerTool.file) {
    flowerTool_ = place(table_.flowerTool);
    flower_ = place(table_.flower);
    flower_->setVisible(false);
  }
  leaf_ = place(table_.leaf);
  remover_ = place(table_.remover);
  girl_ = place(table_.girl);
  cover_.push_back(girl_);
  blink_ = place(table_.blink);
  blink_->setScale(table_.blinkScale.x, table_.blinkScale.y);
  startBlink();
  paint_.create(this, kPaint);
  haldiLayer_ = place(table_.haldiLayer);
  haldiLayer_->setOpacity(0);
  leafInHand_ = place(table_.leafInHand);
  leafInHand_->setVisible(false);
  paint_.createMarkers(table_.points);
  throttle_ = RubThrottle(background_, RubTouchEnd::Nothing);
  return true;
}

// Shows the blink picture for the table's time, hides it, waits and repeats. blinkPause() is
// called once, while the sequence is built, so a scene keeps the same pause for every blink.
void HaldiScene::startBlink() {
  blink_->setOpacity(0);
  Sprite* eyes = blink_;
  blink_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::CallFunc::create([eyes] { eyes->setOpacity(255); }),
      engine::DelayTime::create(table_.blinkShownSeconds),
      engine::CallFunc::create([eyes] { eyes->setOpacity(0); }),
      engine::DelayTime::create(blinkPause()))));
}

// --- The painting surface ---------------------------------------------------------------------------

void HaldiScene::drawTexture(Vec2 current, Vec2 previous, Vec2 tipOffset) {
  paint_.drawTexture(current, previous, tipOffset);
}

// Works on a copy of cover_, so the layer added for a wipe does not stay in the list. wiping_ must
// be set before the call.
void HaldiScene::reSetDraw() {
  std::vector<engine::Node*> cover = cover_;
  if (wiping_) cover.push_back(haldiLayer_);
  paint_.setCover(std::move(cover));
  paint_.reSetDraw();
}

// --- Touch began ------------------------------------------------------------------------------------

void HaldiScene::levelTouchBegan(Vec2 point, Chrome /*chrome*/) {
  // Without this the first stroke of a new touch would run from where the last touch ended.
  lastPoint_ = point;
  // The leaf and the bowl arm the paste only until it is on: while they fly away, a touch on
  // them must not restart a finished pass.
  if (paint_.count() < kFirstPassDone && (holds(bowl_, point) || holds(leaf_, point))) {
    armApply();
  } else if (holds(remover_, point)) {
    armWipe();
  } else if (flowerTool_ && flowerTool_->getNumberOfRunningActions() == 0 && holds(flowerTool_, point)) {
    tapFlowerTool();
  }
}

// Each grip of the leaf makes the paste opaque behind a whole cover, which closes the holes of an
// earlier broken stroke.
void HaldiScene::armApply() {
  applying_ = true;
  haldiLayer_->setOpacity(255);
  reSetDraw();
}

void HaldiScene::armWipe() {
  wiping_ = true;
  // A slide still running would go on moving the remover against the finger.
  remover_->stopAllActions();
  // Only the first time: later strokes go on erasing the same cover.
  if (haldiLayer_->getOpacity() == 255) {
    // The order matters: the cover must be drawn while the paste is opaque, and only then is the
    // layer hidden, so that erasing bares the clean girl. The opacity of 0 also makes the next
    // grip skip this block.
    reSetDraw();
    haldiLayer_->setOpacity(0);
  }
}

void HaldiScene::tapFlowerTool() {
  TapButtonSound();
  ScaleInOutEffectOnce(flowerTool_);
  // Starts at 0, so the taps give 1, 2 ... 10 and then 1 again.
  flowerDesign_ = flowerDesign_ >= kFlowerCount ? 1 : flowerDesign_ + 1;
  setParticle(this, kFlowerBurst, false);
  flower_->setVisible(true);
  flower_->setTexture(pictureFromPattern(kFlowerFormat, flowerDesign_));
  if (paint_.count() == kSecondPassDone) celebrateFlower();
}

// The flower may come before or after the end of the wipe, so finishWipe() calls this for a flower
// already on and tapFlowerTool() for one put on later. The tag keeps it to one time.
void HaldiScene::celebrateFlower() {
  if (!flower_ || !flower_->isVisible() || flower_->getTag() == kCelebrated) return;
  flower_->setTag(kCelebrated);
  setParticle(this, {}, true);
}

// --- Touch moved ------------------------------------------------------------------------------------

void HaldiScene::levelTouchMoved(Vec2 point) {
  if (applying_) {
    applyStroke(point);
  } else if (wiping_) {
    wipeStroke(point);
  }
  // Set after the stroke, which uses the old value as its start.
  lastPoint_ = point;
}

void HaldiScene::applyStroke(Vec2 point) {
  leaf_->setVisible(false);
  leafInHand_->setVisible(true);
  leafInHand_->setPosition(carriedPoint(point));
  const engine::Size size = leafInHand_->getContentSize();
  // The brush is offset from the finger by the carried leaf's size: a leaf 400 wide gives x = 400
  // / 2 - 150 = 50.
  drawTexture(point, lastPoint_, {size.width / 2 - 150.0f, size.height / 2});
  const MarkerVisit visit = paint_.visitMarkers(kApplyPass);
  if (visit.newlyVisited > 0) throttle_.rub(kRubSound, kRubSeconds);
  if (visit.completed) finishApply();
}

void HaldiScene::finishApply() {
  paint_.clear();
  setParticle(this, kApplyBurst, false);
  // The jump from 31 to 32 shuts out the leaf and the bowl in levelTouchBegan() and is the base
  // from which the wipe counts.
  paint_.setCount(kFirstPassDone);
  // With the flag down, the rest of this touch paints nothing and its end does not reset the
  // markers.
  applying_ = false;
  leafInHand_->setVisible(false);
  leaf_->setVisible(true);
  const Vec2 away = leaf_->getPosition() + Vec2{kAwayX, 0.0f};
  leaf_->runAction(engine::MoveTo::create(kMoveSeconds, away));
  bowl_->runAction(engine::MoveTo::create(kMoveSeconds, away));
  remover_->runAction(engine::MoveTo::create(kMoveSeconds, removerReady()));
  paint_.eraseByAlpha();
}

void HaldiScene::wipeStroke(Vec2 point) {
  remover_->setPosition(carriedPoint(point));
  const engine::Size size = remover_->getContentSize();
  drawTexture(point, lastPoint_, {size.width / 2 - 80.0f, size.height / 2 + 80.0f});
  const MarkerVisit visit = paint_.visitMarkers(kWipePass);
  if (visit.newlyVisited > 0) throttle_.rub(kRubSound, kRubSeconds);
  if (visit.completed) finishWipe();
}

void HaldiScene::finishWipe() {
  paint_.clear();
  // Her skin keeps the haldi's golden glow, so that the last picture shows the paste was on.
  haldiLayer_->setOpacity(kHaldiGlowOpacity);
  setParticle(this, {}, true);
  nextButton_->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(kNextPulseSeconds, kNextPulseScale),
                               engine::ScaleTo::create(kNextPulseSeconds, 1.0f))));
  paint_.setCount(kSecondPassDone);
  // Cleared here so that the touch end does not send the remover back to its waiting place while
  // it is leaving.
  wiping_ = false;
  leafInHand_->setVisible(false);
  leaf_->setVisible(true);
  remover_->runAction(engine::MoveTo::create(kMoveSeconds, kRemoverGone));
  celebrateFlower();
}

// --- Touch ended ------------------------------------------------------------------------------------

void HaldiScene::levelTouchEnded(Vec2 point) {
  engine::log("Dumy[%d]->setPosition(Vec2(%0.2f, %0.2f));", debugCounter_, point.x, point.y);
  ++debugCounter_;
  throttle_.touchEnded();
  if (applying_) {
    // The paste goes on in one stroke: lifting early starts it again. The holes stay until the
    // next arming redraws the cover.
    applying_ = false;
    leaf_->setVisible(true);
    leafInHand_->setVisible(false);
    paint_.resetMarkers(MarkerField::Opacity, 0, 0);
  } else if (wiping_) {
    wiping_ = false;
    // The markers keep their state, so the next stroke goes on from the same count.
    remover_->runAction(engine::MoveTo::create(kRemoverBackSeconds, removerReady()));
  }
}
