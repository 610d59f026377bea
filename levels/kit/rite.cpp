/*
 * Supplies the touch steps and animations of a ritual scene. A node's tag says whether it waits
 * for a touch: awaitTouch sets it, and takeAwaitedTouch or answerAwaitedTouch uses it up.
 * TilakHand builds on this for its bowl, then follows its hand through take, drag and release
 * until the mark is made. wavePlate and FlowerFall stand apart and are started directly by the
 * caller.
 */
#include "levels/kit/rite.h"

#include <utility>

#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "levels/kit/carry.h"
#include "ui/layout.h"

namespace {

using engine::Vec2;

constexpr float kTopLandscape = 768.0f;
constexpr float kTopPortrait = 1024.0f;

}  // namespace

// --- Steps on tags -------------------------------------------------------------------------------

void awaitTouch(engine::Node* node, int waitingTag) {
  node->setTag(waitingTag);
  node->runAction(pulseForever());
}

bool takeAwaitedTouch(const engine::Node& layer, engine::Node* node, Vec2 point, int waitingTag) {
  // The tag test makes the touch count once: after the first hit the tag is kRiteDone, so a
  // waitingTag must differ from that value.
  if (node->getTag() != waitingTag || !touches(layer, *node, point)) return false;
  node->setTag(kRiteDone);
  // Stops the pulse wherever it is, so the node can be left at an in-between scale.
  node->stopAllActions();
  return true;
}

bool answerAwaitedTouch(const engine::Node& layer, engine::Node* node, Vec2 point, float restScale) {
  if (!takeAwaitedTouch(layer, node, point)) return false;
  // Set before the new pulse, so that it starts from the resting size and not from where the
  // waiting pulse stopped. Zero or less keeps the current scale.
  if (restScale > 0.0f) node->setScale(restScale);
  TapButtonSound();
  ScaleInOutEffectOnce(node);
  return true;
}

void blinkForever(engine::Sprite* figure, const char* closed, const char* open, double frameSeconds,
                  double pauseSeconds, bool pauseFirst) {
  auto blink = engine::Animate::create(engine::Animation::create({closed, open}, frameSeconds));
  auto pause = engine::DelayTime::create(pauseSeconds);
  // pauseFirst only shifts the start. With frames of 0.1 s and a pause of 2 s, either order
  // repeats every 2.2 s.
  figure->runAction(engine::RepeatForever::create(
      pauseFirst ? engine::Sequence::create(std::move(pause), std::move(blink))
                 : engine::Sequence::create(std::move(blink), std::move(pause))));
}

// A draw of 0.5 gives 3 seconds. blinkForever keeps the value it is given for all its repeats, so
// draw once per figure to keep several from blinking together.
double blinkPause() { return 2.0 + 2.0 * engine::random01(); }

// --- The paste bowl and the tilak hand -----------------------------------------------------------

void TilakHand::build(engine::Node& layer, const TilakLook& look, float tallOffset) {
  layer_ = &layer;
  look_ = look;
  taken_ = false;
  // The factor sets how much of the tall-screen offset applies: y 300 with factor 0.5 and offset
  // 88 gives 344, and factor 0 ignores the offset.
  rest_ = {look.handRest.x, look.handRest.y + look.handRestTFactor * tallOffset};
  markPlace_ = {look.mark.x, look.mark.y + look.markTFactor * tallOffset};
  mark_ = createSprite(&layer, look.markPicture, markPlace_, look.markZ, 1.0f, 1.0f);
  mark_->setOpacity(0);
  hand_ = createSprite(&layer, look.handPicture, rest_, look.handZ, 1.0f, 1.0f);
  hand_->setOpacity(0);
}

bool TilakHand::openBowl(engine::Sprite* bowl, Vec2 point) {
  if (!answerAwaitedTouch(*layer_, bowl, point, look_.bowlRestScale)) return false;
  bowl->setTexture(look_.openBowlPicture);
  hand_->setOpacity(255);
  return true;
}

bool TilakHand::take(Vec2 point) {
  // The box test ignores opacity, so a look that must not let a hidden hand be taken needs
  // handTakenOnlyShown.
  if (!hand_->getBoundingBox().containsPoint(point)) return false;
  if (look_.handTakenOnlyShown && hand_->getOpacity() != 255) return false;
  // Refuses the hand while it is still flying back or pulsing.
  if (look_.handTakenOnlyIdle && hand_->getNumberOfRunningActions() != 0) return false;
  if (look_.pulseOnTake) ScaleInOutEffectOnce(hand_);
  taken_ = true;
  TapButtonSound();
  return true;
}

// The mark's opacity is the only record that it was made, so fading it from elsewhere would also
// undo this state.
bool TilakHand::isMarked() const { return mark_->getOpacity() == 255; }

bool TilakHand::drag(Vec2 point) {
  if (!taken_) return false;
  hand_->setPosition(carriedPoint(point));
  // Once the mark is made, the hand can still be dragged but never triggers it again.
  if (isMarked() || !hand_->getBoundingBox().containsPoint(markPlace_)) return false;
  mark_->setOpacity(255);
  setParticle(layer_, markPlace_, false);
  // Cleared so that the release ending this touch doesn't bring the hand back from kParkingPlace.
  taken_ = false;
  hand_->setPosition(kParkingPlace);
  return true;
}

void TilakHand::release() {
  if (!taken_) return;
  taken_ = false;
  if (look_.handBackSeconds > 0.0)
    hand_->runAction(engine::MoveTo::create(look_.handBackSeconds, rest_));
  else
    hand_->setPosition(rest_);
}

// --- The plate waved in loops --------------------------------------------------------------------

void wavePlate(engine::Node* plate, const WaveLook& look, std::function<void()> done) {
  // Ends earlier actions first, so that they don't move the plate at the same time as the loops.
  plate->stopAllActions();
  if (look.startAtFirstControl) {
    plate->setPosition(look.path.controlPoint1);
    plate->setScale(1.0f);
  }
  // Each BezierTo starts where the plate is, so from the second loop on it sets out from the
  // path's end position. With loopSeconds 2, three loops and a pause of 0.5, `done` runs after 6.5
  // s.
  plate->runAction(engine::Sequence::create(
      engine::Repeat::create(engine::BezierTo::create(look.loopSeconds, look.path), look.loops),
      engine::DelayTime::create(look.pauseAfter), engine::CallFunc::create(std::move(done))));
}

// --- The flower fall -----------------------------------------------------------------------------

void FlowerFall::build(engine::Node& layer, const FlowerFallLook& look, float tallOffset) {
  auto flowers = engine::ParticleSystem::create(look.file);
  // system_ is kept for later falls; automatic removal would free the node after the first one and
  // leave the pointer dangling.
  flowers->setAutoRemoveOnFinish(false);
  // Zero keeps the particle count from the file.
  if (look.totalParticles > 0) flowers->setTotalParticles(look.totalParticles);
  flowers->setPosition({designCentre().x, tallOffset + byOrientation(kTopLandscape, kTopPortrait)});
  flowers->setScaleY(-1.0f);
  // Nothing is emitted until fall restarts the system.
  flowers->stopSystem();
  system_ = flowers.get();
  layer.addChild(std::move(flowers), look.z);
}

void FlowerFall::fall(float seconds) {
  // Sets the length before the restart, so the new run uses it from its beginning.
  system_->setDuration(seconds);
  system_->resetSystem();
}
