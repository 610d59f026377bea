/*
 * Runs a drag-and-place puzzle on a popup layer whose scale is also its open or closed state.
 * Touches drive it in the order pick, carry, letGo, and selection_ is the thread between them:
 * pick sets it, a snap in carry or a release in letGo clears it. A piece's tag records that it is
 * placed, while placedCount_ counts the placed ones and names the next piece when they are offered
 * in order. Touch points arrive in the owner layer's space, but pieces, ghosts and targets live in
 * the popup's space.
 */
#include "levels/kit/placement_popup.h"

#include <algorithm>
#include <numeric>

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "ui/layout.h"
#include "ui/touch_layer.h"

namespace {

// Every order of `list` equally likely.
void shuffle(std::vector<int>& list) {
  // Swaps the last unsettled entry with one from 0 to i - 1, itself included, then shortens the
  // range. Lists of 0 or 1 entries skip the loop.
  for (size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[engine::random32() % i]);
}

}  // namespace

// Call this once per object, before any other method: the sprite lists are appended to, not
// cleared, and the other methods use popup_ unchecked.
void PlacementPopup::build(TouchLayer& layer, const PopupLook& look, std::span<const PopupPiece> pieces) {
  owner_ = &layer;
  look_ = look;
  pieces_ = pieces;
  selection_ = -1;
  placedCount_ = 0;
  auto popup = engine::Layer::create();
  popup->setScale(0.0f);
  popup_ = popup.get();
  layer.addChild(std::move(popup), look.z);
  if (look.background) {
    background_ = createSprite(popup_, look.background, designCentre(), 0, 1.0f, 1.0f);
    if (isIphone5) background_->setScaleY(kTallScaleY);
  }
  for (const PopupDecoration& decoration : look.decorations) {
    engine::Sprite* sprite = createSprite(popup_, decoration.picture, designCentre(), 0, 1.0f, 1.0f);
    sprite->setPosition(decoration.place);
    decorations_.push_back(sprite);
  }
  // order_ starts as 0, 1, 2 and so on, so without a shuffle piece k lies on slot k.
  order_.resize(pieces.size());
  std::iota(order_.begin(), order_.end(), 0);
  homes_.resize(pieces.size());
  for (int k = 0; k < count(); ++k) {
    sprites_.push_back(
        createSprite(popup_, pieces[static_cast<size_t>(k)].picture, kParkingPlace, look.pieceZ, 1.0f, 1.0f));
    // ghosts_ ends up either empty or with one entry per piece, which is why ghost(k) need only
    // test for empty.
    if (look.ghostOpacity == 0) continue;
    ghosts_.push_back(createSprite(popup_, placedPicture(k), target(k), look.pieceZ, 1.0f, 1.0f));
    ghosts_.back()->setOpacity(0);
  }
  if (look.shuffled)
    GenerateRandomNumber();
  else
    layOnSlots();
  if (look.inOrder) offerNext();
}

void PlacementPopup::GenerateRandomNumber() {
  std::vector<int> list(pieces_.size());
  std::iota(list.begin(), list.end(), 0);
  // At least one shuffle; another after each pass while a fresh draw below N is not smaller
  // than the passes so far (so at most N).
  const uint32_t n = static_cast<uint32_t>(std::max<size_t>(list.size(), 1));
  // The draw is repeated before each pass. With N = 3, pass 0 always runs, pass 1 needs a draw of
  // 1 or 2, pass 2 needs a 2, and pass 3 can't happen.
  for (uint32_t pass = 0; pass <= engine::random32() % n; ++pass) shuffle(list);
  order_ = list;
  for (size_t j = 0; j < order_.size(); ++j)
    engine::log("Random NO %d=>%d", static_cast<int>(j), order_[j] + 1);
  layOnSlots();
}

void PlacementPopup::layOnSlots() {
  // Without home slots the pieces stay at kParkingPlace, where build made them.
  if (look_.homes.empty()) return;
  for (size_t j = 0; j < order_.size(); ++j) {
    // Pieces beyond the last slot share it: with two slots, j = 0, 1, 2 gives slots 0, 1, 1.
    const engine::Vec2 slot = look_.homes[std::min(j, look_.homes.size() - 1)];
    const int k = order_[j];
    // homes_ is indexed by piece and order_ by slot. With order_ = {2, 0, 1}, piece 2 gets slot 0,
    // piece 0 slot 1 and piece 1 slot 2.
    homes_[static_cast<size_t>(k)] = slot;
    if (!isPlaced(k)) piece(k)->setPosition(slot);
  }
}

// The next piece is the one whose index equals placedCount_. That holds because only this piece
// has a box to hit, so pieces are placed as 0, 1, 2 whatever slots they lie on.
void PlacementPopup::offerNext() {
  for (int k = 0; k < count(); ++k)
    if (!isPlaced(k)) piece(k)->setScale(k == placedCount_ ? 1.0f : 0.0f);
}

void PlacementPopup::open() { popup_->runAction(engine::ScaleTo::create(look_.openSeconds, 1.0f)); }

void PlacementPopup::close() {
  auto shrink = engine::ScaleTo::create(look_.closeSeconds, 0.0f);
  // During the wait the scale doesn't change, so an open popup still reports isOpen until the
  // shrink begins.
  if (look_.closeAfterSeconds > 0.0)
    popup_->runAction(engine::Sequence::create(engine::DelayTime::create(look_.closeAfterSeconds), std::move(shrink)));
  else
    popup_->runAction(std::move(shrink));
}

bool PlacementPopup::isOpen() const { return popup_->getScaleX() == 1.0f; }
bool PlacementPopup::isClosed() const { return popup_->getScaleX() == 0.0f; }

bool PlacementPopup::isPlaced(int k) const { return piece(k)->getTag() == kPlaced; }

const char* PlacementPopup::placedPicture(int k) const {
  const PopupPiece& row = pieces_[static_cast<size_t>(k)];
  return row.placedPicture ? row.placedPicture : row.picture;
}

void PlacementPopup::hideGhosts() {
  for (int k = 0; k < static_cast<int>(ghosts_.size()); ++k) {
    if (isPlaced(k)) continue;
    // The blink is stopped before the opacity is cleared, or it would go on to make the ghost
    // visible again.
    ghost(k)->stopAllActions();
    ghost(k)->setOpacity(0);
  }
}

engine::Vec2 PlacementPopup::toPopup(engine::Vec2 point) const {
  return popup_->convertToNodeSpace(owner_->convertToWorldSpace(point));
}

int PlacementPopup::pick(engine::Vec2 point) {
  for (int k = 0; k < count(); ++k) {
    engine::Sprite* sprite = piece(k);
    if (isPlaced(k) || !touches(*owner_, *sprite, point)) continue;
    TapButtonSound();
    if (look_.pulseOnPick) ScaleInOutEffectOnce(sprite);
    selection_ = k;
  }
  // A miss doesn't clear an earlier selection; -1 means that nothing was selected before this
  // touch either.
  if (selection_ < 0) return -1;
  engine::Sprite* picked = piece(selection_);
  picked->setLocalZOrder(look_.carriedZ);
  if (pieces_[static_cast<size_t>(selection_)].placedPicture) picked->setTexture(placedPicture(selection_));
  // Ends any blink left from an earlier pick, so two never run on one ghost.
  hideGhosts();
  if (engine::Sprite* shadow = ghost(selection_))
    shadow->runAction(engine::RepeatForever::create(ghostBlink(look_.ghostOpacity, look_.ghostFadeSeconds)));
  return selection_;
}

int PlacementPopup::carry(engine::Vec2 point) {
  if (selection_ < 0) return -1;
  const int k = selection_;
  engine::Sprite* sprite = piece(k);
  sprite->setPosition(toPopup(carriedPoint(point)));
  // The target point itself must lie in the piece's box; touching the outline isn't enough. For a
  // target of {402, 588}, a box spanning x 350 to 450 and y 540 to 620 snaps.
  if (isPlaced(k) || !sprite->getBoundingBox().containsPoint(target(k))) return -1;
  sprite->stopAllActions();
  sprite->setScale(1.0f);  // the pick's pulse may have been halfway
  sprite->setTag(kPlaced);
  sprite->setPosition(target(k));
  sprite->setLocalZOrder(look_.pieceZ);
  if (engine::Sprite* shadow = ghost(k)) {
    shadow->stopAllActions();
    shadow->setOpacity(0);
  }
  setParticle(popup_, target(k), false);
  // Must come before offerNext, which reads the count as the index of the next piece. The caller
  // can also test allPlaced as soon as carry returns.
  ++placedCount_;
  selection_ = -1;
  if (look_.inOrder) offerNext();
  return k;
}

void PlacementPopup::letGo() {
  // After a snap the selection is already -1, so the touch end leaves the placed piece on its
  // target.
  if (selection_ < 0) return;
  engine::Sprite* sprite = piece(selection_);
  sprite->stopAllActions();
  sprite->setScale(1.0f);
  owner_->HoldTouchOFF(kLetGoHoldSeconds);
  hideGhosts();
  // Fetched now because selection_ is cleared below, long before the callback runs at the end of
  // the flight.
  const char* homePicture = pieces_[static_cast<size_t>(selection_)].picture;
  sprite->runAction(engine::Sequence::create(
      engine::MoveTo::create(look_.homeSeconds, home(selection_)),
      engine::CallFunc::create([sprite, homePicture] { sprite->setTexture(homePicture); })));
  sprite->setLocalZOrder(look_.pieceZ);
  selection_ = -1;
}
