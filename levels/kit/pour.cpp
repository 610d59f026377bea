/*
 * Tips a carried item over a rectangular mouth on a timed sequence, and fades a content sprite in.
 * The item's tag joins the two halves of a pour: takes refuses an item with the used tag, and pour
 * sets that tag before anything else, so further touch moves can't start it twice. Optional stages
 * are simply left out of the sequence.
 */
#include "levels/kit/pour.h"

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "ui/touch_layer.h"

bool Vessel::meets(const engine::Sprite* item) const { return item->getBoundingBox().intersectsRect(mouth_); }

bool Vessel::takes(const engine::Sprite* item) const { return item->getTag() != usedTag_ && meets(item); }

void Vessel::pour(TouchLayer& layer, engine::Sprite* item, const PourMove& move, float tallOffset,
                  engine::Vec2 home, std::function<void()> onReach, std::function<void()> onEnd,
                  std::unique_ptr<engine::FiniteTimeAction> beside) const {
  item->setTag(usedTag_);
  layer.HoldTouchOFF(move.holdTouchSeconds);
  item->setPosition(move.at.x, move.at.y - tallOffset);

  engine::FiniteTimeActions timeline;
  std::unique_ptr<engine::FiniteTimeAction> tilt;
  if (move.tiltSeconds > 0.0) tilt = engine::RotateTo::create(move.tiltSeconds, move.tilt);
  // `beside` replaces the row's tilt altogether, tiltFirst included.
  if (beside) {
    item->runAction(std::move(beside));
  } else if (tilt && !move.tiltFirst) {
    item->runAction(std::move(tilt));
  } else if (tilt) {
    // Inside the sequence the tilt delays everything after it, so reachDelay then counts from the
    // end of the tilt.
    timeline.push_back(std::move(tilt));
  }
  if (move.reachDelay > 0.0) timeline.push_back(engine::DelayTime::create(move.reachDelay));
  if (onReach) timeline.push_back(engine::CallFunc::create(std::move(onReach)));
  timeline.push_back(engine::DelayTime::create(move.pourSeconds));
  // Zero is a real target, a full fade-out, so only a negative value means no fade.
  if (move.fadeTo >= 0)
    timeline.push_back(engine::FadeTo::create(move.fadeSeconds, static_cast<uint8_t>(move.fadeTo)));
  timeline.push_back(engine::RotateTo::create(move.rightSeconds, 0.0f));
  if (onEnd) timeline.push_back(engine::CallFunc::create(std::move(onEnd)));
  if (move.leavesHome)
    timeline.push_back(engine::MoveTo::create(move.leaveSeconds, home));
  else
    timeline.push_back(engine::MoveBy::create(move.leaveSeconds, move.leaveBy));
  // With tiltSeconds 0.5 beside the sequence, reachDelay 0.5 and the other defaults, onReach runs
  // at 0.5 s, righting starts at 1.0 s, onEnd runs at 1.2 s and the item has left at 1.4 s.
  item->runAction(engine::Sequence::create(std::move(timeline)));
}

void fillIn(engine::Sprite* content, double delaySeconds, double seconds, std::function<void()> then) {
  // A plain fade needs no sequence; a negative delay counts as none.
  if (delaySeconds <= 0.0 && !then) {
    content->runAction(engine::FadeIn::create(seconds));
    return;
  }
  engine::FiniteTimeActions steps;
  if (delaySeconds > 0.0) steps.push_back(engine::DelayTime::create(delaySeconds));
  steps.push_back(engine::FadeIn::create(seconds));
  if (then) steps.push_back(engine::CallFunc::create(std::move(then)));
  content->runAction(engine::Sequence::create(std::move(steps)));
}
