// The small pieces of carrying things with a finger: the lift of a carried copy, the way a copy
// let go short of its place goes back, and the pulse that marks what to touch next.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/math.h"
#include "engine/scheduler/action.h"

namespace engine {
class Sprite;
}  // namespace engine
class TouchLayer;

// A carried copy floats this far above the finger, so the finger does not hide it.
inline constexpr float kCarryLift = 100.0f;
// Touches are held this long while a copy let go short of its place flies back.
inline constexpr float kLetGoHoldSeconds = 0.5f;

// Where a copy carried at `finger` is drawn.
constexpr engine::Vec2 carriedPoint(engine::Vec2 finger) { return {finger.x, finger.y + kCarryLift}; }

// How a copy that was let go goes back: it flies for `flySeconds`, and the picture it was taken
// from shows again after `showAfterSeconds` (just as the copy arrives).
struct LetGoTiming {
  double flySeconds;
  double showAfterSeconds;
};
// Back to where the carry began (stands of the ceremonies and the feast).
inline constexpr LetGoTiming kBackToDragStart{0.2, 0.23};
// Back to the item's home on a panel.
inline constexpr LetGoTiming kBackToHome{0.5, 0.49};

// The let-go path: touches held kLetGoHoldSeconds on `layer`'s gate, the copy's actions stopped,
// `source` (the picture the copy was taken from, at opacity 0; may be nullptr) back to 255
// after the timing's wait, the copy flown to `to` and then parked.
void sendCopyBack(TouchLayer& layer, engine::Sprite* copy, engine::Sprite* source, engine::Vec2 to,
                  const LetGoTiming& timing);

// The ghost at a carried thing's place, once: fade to `opacity` in `fadeSeconds`, out in
// `fadeSeconds`, with `pauseSeconds` after each fade (none when 0). Repeat it forever.
std::unique_ptr<engine::FiniteTimeAction> ghostBlink(uint8_t opacity, double fadeSeconds,
                                                     double pauseSeconds = 0.0);

// A pulse repeated forever: scale to `peak` in `halfSeconds`, back to 1 in `halfSeconds`.
std::unique_ptr<engine::Action> pulseForever(float peak = 1.1f, double halfSeconds = 0.2);
