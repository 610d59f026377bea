#include "engine/actions/instant_actions.h"

#include "engine/scene/node.h"

namespace engine {

CallFunc* CallFunc::cloneRaw() const {
  auto* copy = new CallFunc(function_);
  copyCommonTo(*copy);
  return copy;
}

void CallFunc::update(float) {
  // The closure lives in this action, which the action manager keeps alive until the step has
  // returned even when the closure stops it.
  if (function_) function_();
}

Place* Place::cloneRaw() const {
  auto* copy = new Place(position_);
  copyCommonTo(*copy);
  return copy;
}

void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::cloneRaw() const {
  auto* copy = new RemoveSelf();
  copyCommonTo(*copy);
  return copy;
}

void RemoveSelf::update(float) {
  if (target_ && target_->getParent()) target_->removeFromParent(true);
}

}  // namespace engine
