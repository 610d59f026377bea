// Pouring into a vessel and stirring in it: a carried item whose box meets the vessel's mouth (a
// fixed square over it) tips, pours, rights itself and goes away, once; a spoon stirs while its
// box meets a square. A level describes each way of pouring with a PourMove row and calls the
// vessel from its touch steps:
//
//   constexpr PourMove kBottle{.at = {350, 400}, .tilt = -45, .tiltSeconds = 0.5, .reachDelay = 0.5,
//                              .leaveBy = {1500, 0}};
//   Vessel bowl_{{203, 397 - T, 50, 50}, kTagUsed};
//   // touch moved:  if (bowl_.takes(carried)) bowl_.pour(*this, carried, kBottle, T_, home,
//   //                                                     [this] { ...content fills... },
//   //                                                     [this] { ...next step... });
//
// The pour's timeline on the item, from the drop: the tilt (or the timeline runs beside it), the
// reach callback after `reachDelay`, `pourSeconds` of pouring, an optional fade, the item righted,
// the end callback, and the way out (a move by, or home). Main thread only; the item must be a
// child of the layer passed in, which outlives its actions.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/math.h"
#include "engine/scheduler/action.h"

namespace engine {
class Sprite;
}  // namespace engine
class TouchLayer;

struct PourMove {
  engine::Vec2 at;    // where the item is held while it pours; layer space, y without T
  float tilt = 0.0f;  // the angle it tips to (none when tiltSeconds is 0)
  double tiltSeconds = 0.0;
  bool tiltFirst = false;   // the timeline waits for the tilt; false: the tilt runs beside it
  double reachDelay = 0.0;  // then this long to the reach callback (the pour meets the vessel)
  double pourSeconds = 0.5;
  int fadeTo = -1;  // then the item fades to this opacity (-1: no fade)
  double fadeSeconds = 0.0;
  double rightSeconds = 0.2;  // rotated back to 0, then the end callback
  engine::Vec2 leaveBy;       // the way out: a move by this,
  bool leavesHome = false;    // or back to the item's home
  double leaveSeconds = 0.2;
  float holdTouchSeconds = 2.0f;  // touches held from the drop
};

class Vessel {
 public:
  // `mouth` in the layer's space (T already applied); a poured item gets `usedTag`.
  Vessel(engine::Rect mouth, int usedTag) : mouth_(mouth), usedTag_(usedTag) {}

  const engine::Rect& mouth() const { return mouth_; }
  // The item's box meets the mouth (a spoon stirring).
  bool meets(const engine::Sprite* item) const;
  // It meets the mouth and has not been poured yet.
  bool takes(const engine::Sprite* item) const;
  // Pours `item`: its tag becomes the used tag, touches are held on `layer`'s gate, it is put at
  // the row's place and runs the row's timeline. `beside` (a piece that jumps in rather than
  // tipping) runs next to the timeline in place of the row's tilt. `home` is where the item goes
  // back to when the row says so.
  void pour(TouchLayer& layer, engine::Sprite* item, const PourMove& move, float tallOffset,
            engine::Vec2 home, std::function<void()> onReach, std::function<void()> onEnd,
            std::unique_ptr<engine::FiniteTimeAction> beside = nullptr) const;

 private:
  engine::Rect mouth_;
  int usedTag_;
};

// A vessel's content coming in: after `delaySeconds`, a fade in over `seconds`, then `then` (if any).
void fillIn(engine::Sprite* content, double delaySeconds, double seconds, std::function<void()> then = {});
