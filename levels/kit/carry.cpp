/*
 * Builds the action chains for things carried by a finger. sendCopyBack starts its chains at once,
 * while pulseForever and ghostBlink hand back an action that the caller has to run.
 */
#include "levels/kit/carry.h"

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "ui/layout.h"
#include "ui/touch_layer.h"

void sendCopyBack(TouchLayer& layer, engine::Sprite* copy, engine::Sprite* source, engine::Vec2 to,
                  const LetGoTiming& timing) {
  layer.HoldTouchOFF(kLetGoHoldSeconds);
  // A move still running on the copy would pull against the flight back, so it ends first.
  copy->stopAllActions();
  if (source)
    source->runAction(engine::Sequence::create(engine::DelayTime::create(timing.showAfterSeconds),
                                               engine::FadeTo::create(0.0, 255)));
  copy->runAction(engine::Sequence::create(engine::MoveTo::create(timing.flySeconds, to),
                                           engine::MoveTo::create(0.0, kParkingPlace)));
}

std::unique_ptr<engine::Action> pulseForever(float peak, double halfSeconds) {
  return engine::RepeatForever::create(engine::Sequence::create(engine::ScaleTo::create(halfSeconds, peak),
                                                                engine::ScaleTo::create(halfSeconds, 1.0f)));
}

std::unique_ptr<engine::FiniteTimeAction> ghostBlink(uint8_t opacity, double fadeSeconds,
                                                     double pauseSeconds) {
  auto show = engine::FadeTo::create(fadeSeconds, opacity);
  auto hide = engine::FadeOut::create(fadeSeconds);
  // One blink without a pause is two fades long; fades of 0.5 s with pauses of 0.2 s make 1.4 s.
  if (pauseSeconds <= 0.0) return engine::Sequence::create(std::move(show), std::move(hide));
  return engine::Sequence::create(std::move(show), engine::DelayTime::create(pauseSeconds), std::move(hide),
                                  engine::DelayTime::create(pauseSeconds));
}
