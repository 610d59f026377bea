// The stand that offers one item at a time. Each item has three sprites, alike by index: its
// picture on the stand (a child of the stand; scale 0 until offered, so its box is empty), the
// copy that follows the finger while it is carried (parked between carries) and the item at its
// place in the scene (opacity 0 and tag -1 until set down, then opacity 255 and tag 2).
//
// A level describes its stand with a StandLook and a table of StandItem rows and drives it from
// its touch steps:
//
//   constexpr StandLook kLook{.start = {-915, 120}, .entry = {.by = {1000, 0}}};
//   constexpr StandItem kItems[] = {{.picture = "ABB_PanelItem1.png", .place = {461, 184}}, ...};
//   stand_.build(*this, kLook, kItems, T_);     // in createLevel
//   stand_.slideIn();
//   // touch began:  for each i: if (stand_.isOffered(i, p)) stand_.startCarry(i, p);
//   // touch moved:  if (int s = stand_.carry(p); s >= 0) { ...; stand_.offer(s + 1); }
//   // touch ended:  stand_.letGo();
//
// While an item is carried, its place shows a blinking ghost; a carry that ends short of the
// place sends the copy back (kit/carry.h). Pointers are non-owning; the scene graph owns every
// sprite. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "levels/kit/carry.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine
class TouchLayer;

// One item of a stand.
struct StandItem {
  const char* picture = nullptr;        // on the stand, and the copy and the placed item unless set
  engine::Vec2 place;                   // where it is set down, layer space
  engine::Vec2 standPlace{100, 80};     // on the stand, the stand's space
  engine::Vec2 standScale{1.0f, 1.0f};  // on the stand once offered
  const char* copyPicture = nullptr;    // the carried copy's picture (nullptr: `picture`)
  const char* placedPicture = nullptr;  // the placed item's picture (nullptr: `picture`)
  int placedZ = 3;
  float placedScale = 1.0f;
  bool offeredAtStart = false;  // shown on the stand from the start
  bool placedAtStart = false;   // already set down when the scene starts (never offered)
  // The placed item is a child of item `placedOn`'s placed item (an earlier row), `place` in its
  // space, and its tool burst plays at that item's place (offerings laid on a plate); -1: the
  // layer's.
  int placedOn = -1;
};

// A move of the stand: after `delay`, by `by` (or to `to` when `absolute`) in `seconds`; `tFactor`
// times the tall-screen offset T is added to the y of the move.
struct StandMove {
  double delay = 0.5;
  double seconds = 1.0;
  engine::Vec2 by;
  bool absolute = false;
  float tFactor = -1.0f;
};

// The stand itself and the looks and timings of the carry.
struct StandLook {
  const char* picture = "BB_Stand.png";
  engine::Vec2 start;         // before it comes in, layer space
  float startTFactor = 0.0f;  // times T added to the start's y
  engine::Vec2 anchor{0.5f, 0.5f};
  int z = 8;
  // The rows' standPlace is in the layer's space (where the item shows while the stand is at its
  // start) instead of the stand's.
  bool standPlacesInLayer = false;
  StandMove entry;
  int itemZ = 8;      // pictures on the stand
  int copyZ = 8;      // copies while parked
  int carriedZ = 10;  // the copy being carried
  // The ghost blinks between this opacity and 0 at the place while its item is carried, with a
  // pause after each fade.
  uint8_t ghostOpacity = 150;
  double ghostFadeSeconds = 0.5;
  double ghostPauseSeconds = 0.0;
  // The pick hides the picture on the stand and brings the copy to the finger; false: the first
  // move of the carry does.
  bool hideOnPick = true;
  // Where a carried copy sets its item down: a box that covers the item's place, or (when not
  // empty) a box that meets this area (layer space).
  engine::Rect dropArea;
  // A copy that has set its item down is parked; true: it stays and shrinks to scale 0.
  bool shrinkCopyOnSetDown = false;
  // A copy let go flies back to where the carry began; true: to its picture on the stand.
  bool letGoToStand = false;
  LetGoTiming letGo = kBackToDragStart;
};

class ItemStand {
 public:
  static constexpr int kSetDown = 2;

  // Makes the stand on `layer` and, for each row in order, its picture on the stand, its copy
  // and its placed item (then `afterItem(i)`, for a level's own sprites made alongside).
  // `tallOffset` is the layer's T; `items` must outlive the stand.
  void build(TouchLayer& layer, const StandLook& look, std::span<const StandItem> items, float tallOffset,
             const std::function<void(int)>& afterItem = {});
  // Runs the look's entry move.
  void slideIn();
  // Runs `move` on the stand (off screen, or back).
  void run(const StandMove& move);

  // Item i is shown on the stand (its row's scale).
  void offer(int i);
  // Every picture on the stand stops its actions and hides (scale 0), then item i is offered
  // (none for i outside the stand).
  void offerOnly(int i);
  // Item i lies under `point` (layer space, taken into the stand's) and was never set down (an
  // item set down is not taken again, whatever its tag says later). Items not offered (scale 0)
  // have an empty box.
  bool isOffered(int i, engine::Vec2 point) const;
  // The carry of item i starts at `point`: the ghosts of the items not yet set down go, the
  // ghost of item i blinks, its picture on the stand hides and its copy comes to the finger.
  void startCarry(int i, engine::Vec2 point);
  // Moves the carried copy to `point` + kCarryLift. When its box covers the item's place, the
  // item is set down (opacity 255, tag 2, tool burst at the place, copy parked, no selection)
  // and its index is returned; otherwise -1.
  int carry(engine::Vec2 point);
  // Item i is set down at its place without a carry (a stand whose items are only touched, or
  // the end of a carry): opacity 255, its row's scale, tag 2, the tool burst at the place.
  void setDown(int i);
  // The carry ended short of the place: the ghost goes, touches are held 0.5 s, the copy flies
  // back (to where the carry began, or to the stand) and the picture shows again on the stand.
  void letGo();

  int count() const { return static_cast<int>(items_.size()); }
  int selection() const { return selection_; }
  engine::Vec2 dragStart() const { return dragStart_; }
  bool isSetDown(int i) const;
  engine::Sprite* stand() const { return stand_; }
  engine::Sprite* onStand(int i) const { return onStand_[static_cast<size_t>(i)]; }
  engine::Sprite* copy(int i) const { return copies_[static_cast<size_t>(i)]; }
  engine::Sprite* placed(int i) const { return placed_[static_cast<size_t>(i)]; }

 private:
  std::unique_ptr<engine::FiniteTimeAction> ghostBlink() const;
  // Where item i is set down and where its burst plays, in the layer's space.
  engine::Vec2 placeInLayer(int i) const;
  engine::Vec2 burstPlace(int i) const;

  TouchLayer* layer_ = nullptr;
  StandLook look_;
  std::span<const StandItem> items_;
  float T_ = 0.0f;
  engine::Sprite* stand_ = nullptr;
  std::vector<engine::Sprite*> onStand_;
  std::vector<engine::Sprite*> copies_;
  std::vector<engine::Sprite*> placed_;
  std::vector<bool> laid_;
  int selection_ = -1;
  engine::Vec2 dragStart_;
};
