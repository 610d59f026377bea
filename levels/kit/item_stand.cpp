/*
 * Runs a drag-and-drop stand: a picked item's copy follows the finger until it reaches its place
 * in the scene or flies back. The build step fills three sprite lists and the set-down flags, all
 * indexed by table row, and the other methods work on these. A carry is tracked by one selection
 * index, which startCarry sets and which both a successful carry and letGo clear, so later touch
 * steps do nothing. Build must come first, since the other methods use the layer, the stand and
 * the lists without checking them.
 */
#include "levels/kit/item_stand.h"

#include <cassert>

#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "ui/layout.h"
#include "ui/touch_layer.h"

namespace {

const char* orPicture(const char* picture, const StandItem& item) { return picture ? picture : item.picture; }

}  // namespace

void ItemStand::build(TouchLayer& layer, const StandLook& look, std::span<const StandItem> items,
                      float tallOffset, const std::function<void(int)>& afterItem) {
  layer_ = &layer;
  look_ = look;
  items_ = items;
  T_ = tallOffset;
  selection_ = -1;
  const engine::Vec2 start{look.start.x, look.start.y + look.startTFactor * T_};
  stand_ = createSprite(&layer, look.picture, start, look.z, 1.0f, 1.0f);
  stand_->setAnchorPoint(look.anchor);
  onStand_.clear();
  copies_.clear();
  placed_.clear();
  laid_.assign(items_.size(), false);
  for (int i = 0; i < count(); ++i) {
    // A layer-space stand place is converted while the stand is still at its start, so this must
    // happen before any move runs; afterwards the picture travels with the stand as its child.
    const StandItem& item = items_[static_cast<size_t>(i)];
    const engine::Vec2 standPlace =
        look.standPlacesInLayer ? stand_->convertToNodeSpace(layer.convertToWorldSpace(item.standPlace))
                                : item.standPlace;
    engine::Sprite* shown = createSprite(stand_, item.picture, standPlace, look.itemZ, 1.0f, 1.0f);
    if (item.offeredAtStart)
      shown->setScale(item.standScale.x, item.standScale.y);
    else
      shown->setScale(0.0f);
    onStand_.push_back(shown);
    copies_.push_back(
        createSprite(&layer, orPicture(item.copyPicture, item), kParkingPlace, look.copyZ, 1.0f, 1.0f));
    // The parent's placed sprite is looked up in the list being filled, so a row can only refer to
    // an earlier one: row 3 may name 0, 1 or 2.
    assert(item.placedOn < i);
    engine::Node* placedParent = &layer;
    if (item.placedOn >= 0) placedParent = placed_[static_cast<size_t>(item.placedOn)];
    engine::Sprite* placed = createSprite(placedParent, orPicture(item.placedPicture, item), item.place,
                                          item.placedZ, item.placedScale, item.placedScale);
    if (item.placedAtStart) {
      placed->setTag(kSetDown);
      laid_[static_cast<size_t>(i)] = true;
    } else
      placed->setOpacity(0);
    placed_.push_back(placed);
    if (afterItem) afterItem(i);
  }
}

void ItemStand::slideIn() { run(look_.entry); }

void ItemStand::run(const StandMove& move) {
  // With T = 50, by = (1000, 0) and the default factor -1, the target is (1000, -50); an absolute
  // move takes it as a position, otherwise it is an offset.
  const engine::Vec2 target{move.by.x, move.by.y + move.tFactor * T_};
  std::unique_ptr<engine::FiniteTimeAction> motion;
  if (move.absolute)
    motion = engine::MoveTo::create(move.seconds, target);
  else
    motion = engine::MoveBy::create(move.seconds, target);
  if (move.delay > 0.0)
    stand_->runAction(engine::Sequence::create(engine::DelayTime::create(move.delay), std::move(motion)));
  else
    stand_->runAction(std::move(motion));
}

void ItemStand::offer(int i) {
  // An index outside the table is ignored, so a level can offer s + 1 after the last item, and
  // offerOnly can empty the stand.
  if (i < 0 || i >= count()) return;
  const StandItem& item = items_[static_cast<size_t>(i)];
  onStand(i)->setScale(item.standScale.x, item.standScale.y);
}

void ItemStand::offerOnly(int i) {
  for (engine::Sprite* shown : onStand_) {
    // Actions stop first, because a running scale action would overwrite the 0.
    shown->stopAllActions();
    shown->setScale(0.0f);
  }
  offer(i);
}

bool ItemStand::isSetDown(int i) const { return laid_[static_cast<size_t>(i)]; }

engine::Vec2 ItemStand::placeInLayer(int i) const {
  const engine::Sprite* item = placed(i);
  return layer_->convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition()));
}

engine::Vec2 ItemStand::burstPlace(int i) const {
  const int on = items_[static_cast<size_t>(i)].placedOn;
  return on >= 0 ? placeInLayer(on) : placeInLayer(i);
}

bool ItemStand::isOffered(int i, engine::Vec2 point) const {
  return !isSetDown(i) && touches(*layer_, *onStand(i), point);
}

void ItemStand::startCarry(int i, engine::Vec2 point) {
  selection_ = i;
  for (int g = 0; g < count(); ++g) {
    // Items already set down are skipped, or they would turn invisible here.
    if (isSetDown(g)) continue;
    engine::Sprite* ghost = placed(g);
    ghost->stopAllActions();
    ghost->setOpacity(0);
  }
  dragStart_ = point;
  if (look_.hideOnPick) {
    onStand(i)->setOpacity(0);
    copy(i)->setPosition(point);
    copy(i)->setLocalZOrder(look_.carriedZ);
  }
  placed(i)->runAction(engine::RepeatForever::create(ghostBlink()));
}

std::unique_ptr<engine::FiniteTimeAction> ItemStand::ghostBlink() const {
  return ::ghostBlink(look_.ghostOpacity, look_.ghostFadeSeconds, look_.ghostPauseSeconds);
}

int ItemStand::carry(engine::Vec2 point) {
  if (selection_ < 0) return -1;
  const int s = selection_;
  engine::Sprite* carried = copy(s);
  if (!look_.hideOnPick) {
    onStand(s)->setOpacity(0);
    carried->setLocalZOrder(look_.carriedZ);
  }
  carried->setPosition(carriedPoint(point));
  // The box is read after the copy has moved, so arrival is judged at its new position.
  const engine::Rect box = carried->getBoundingBox();
  const bool arrived =
      look_.dropArea.isEmpty() ? box.containsPoint(placeInLayer(s)) : box.intersectsRect(look_.dropArea);
  if (!arrived || isSetDown(s)) return -1;
  if (look_.shrinkCopyOnSetDown)
    carried->setScale(0.0f);
  else
    carried->setPosition(kParkingPlace);
  setDown(s);
  // Clearing the selection makes the letGo at touch end return at once, leaving the item in place.
  selection_ = -1;
  return s;
}

void ItemStand::setDown(int i) {
  engine::Sprite* item = placed(i);
  // Ends the ghost's endless blink, which would otherwise keep changing the opacity set next.
  item->stopAllActions();
  item->setOpacity(255);
  item->setScale(items_[static_cast<size_t>(i)].placedScale);
  item->setTag(kSetDown);
  laid_[static_cast<size_t>(i)] = true;
  setParticle(layer_, burstPlace(i), false);
}

void ItemStand::letGo() {
  if (selection_ < 0) return;
  const int s = selection_;
  placed(s)->stopAllActions();
  placed(s)->setOpacity(0);
  // The stand's current position is used, so the copy returns correctly even after the stand has
  // moved.
  const engine::Vec2 back =
      look_.letGoToStand ? layer_->convertToNodeSpace(stand_->convertToWorldSpace(onStand(s)->getPosition()))
                         : dragStart_;
  sendCopyBack(*layer_, copy(s), onStand(s), back, look_.letGo);
  selection_ = -1;
}
