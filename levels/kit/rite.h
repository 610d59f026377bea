// The pieces the worship ceremonies share, each configured by a small look of the scene's:
//
// - a step marked on an item's tag: it waits for its touch (tag 1, pulsing) and answers it once
//   (tag 2), so the items of a rite answer only in their order;
// - the paste bowl and the tilak hand: the bowl opens, the hand shows, the player takes it and
//   carries it (100 above the finger) until it covers the forehead, where the mark appears;
// - the plate waved in loops along a Bezier path;
// - the flower fall from the top of the screen.
//
//   constexpr TilakLook kTilak{.handRest = {531, 165}, .mark = {477, 828}, .handZ = 20};
//   tilak_.build(*this, kTilak, T_);
//   // touch began: if (tilak_.openBowl(bowl, p)) ...; tilak_.arm(p);
//   // touch moved: if (tilak_.drag(p)) { the next step waits }
//   // touch ended: tilak_.release();
//
// Pointers are non-owning; the scene graph owns every sprite. Main thread only.
#pragma once

#include <functional>

#include "engine/actions/interval_actions.h"
#include "engine/base/math.h"
#include "ui/layout.h"  // touches, which the rites' steps use

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

// --- Steps on tags -------------------------------------------------------------------------------

inline constexpr int kAwaitingTouch = 1;
inline constexpr int kRiteDone = 2;

// `node` waits for its touch: tag 1 (or the scene's own `waitingTag`) and a pulse forever (scale
// 1.1 and back, 0.2 s each).
void awaitTouch(engine::Node* node, int waitingTag = kAwaitingTouch);
// When `node` waits for a touch (its tag is `waitingTag`) and `point` hits it, it takes the
// touch: tag 2, its actions stopped. Returns whether it did.
bool takeAwaitedTouch(const engine::Node& layer, engine::Node* node, engine::Vec2 point,
                      int waitingTag = kAwaitingTouch);
// takeAwaitedTouch, then the answer the player sees: the scale back to `restScale` (unless 0),
// the button click and one scale pulse.
bool answerAwaitedTouch(const engine::Node& layer, engine::Node* node, engine::Vec2 point,
                        float restScale = 0.0f);

// A figure blinks for ever: `closed` then `open`, `frameSeconds` each, with `pauseSeconds` before
// (when `pauseFirst`) or after each blink.
void blinkForever(engine::Sprite* figure, const char* closed, const char* open, double frameSeconds,
                  double pauseSeconds, bool pauseFirst);
// The pause between a figure's blinks, drawn once per figure in [2, 4) s (one random number).
double blinkPause();

// --- The paste bowl and the tilak hand -----------------------------------------------------------

struct TilakLook {
  const char* handPicture = "BB_hand.png";
  const char* markPicture = "Character_Tilak.png";
  const char* openBowlPicture = "BB_useItem5_1.png";
  engine::Vec2 handRest;  // layer space; plus handRestTFactor times T in y
  float handRestTFactor = 0.0f;
  int handZ = 3;
  engine::Vec2 mark;  // the forehead; plus markTFactor times T in y
  float markTFactor = 0.0f;
  int markZ = 0;
  // The opened bowl's scale goes back to 1 before its pulse (0: it pulses from where it is).
  float bowlRestScale = 0.0f;
  // The hand is taken only once it shows (opacity 255); without it, at its rest place at once.
  bool handTakenOnlyShown = false;
  // The hand is taken only while it runs no action (not while its pulse or its way back runs).
  bool handTakenOnlyIdle = false;
  // Taking the hand pulses it once.
  bool pulseOnTake = false;
  // A hand let go goes back to its rest in this time (0: at once).
  double handBackSeconds = 0.0;
};

class TilakHand {
 public:
  // Makes the mark (opacity 0) and the hand at its rest (opacity 0) on `layer`.
  void build(engine::Node& layer, const TilakLook& look, float tallOffset);
  // The bowl waits for its touch and `point` hits it: it opens (answerAwaitedTouch, the open
  // picture) and the hand shows. Returns whether it did.
  bool openBowl(engine::Sprite* bowl, engine::Vec2 point);
  // Touch began: the hand under `point` is taken (with the look's conditions), with the click.
  bool take(engine::Vec2 point);
  // Touch moved: the taken hand follows 100 above the finger. When its box covers the forehead
  // and the mark is not shown yet, the mark shows with a tool burst there and the hand is parked;
  // returns true then (once).
  bool drag(engine::Vec2 point);
  // Touch ended: a taken hand goes back to its rest.
  void release();

  bool isTaken() const { return taken_; }
  bool isMarked() const;
  engine::Vec2 handRest() const { return rest_; }
  engine::Vec2 markPlace() const { return markPlace_; }
  engine::Sprite* hand() const { return hand_; }
  engine::Sprite* mark() const { return mark_; }

 private:
  engine::Node* layer_ = nullptr;
  TilakLook look_;
  engine::Vec2 rest_;
  engine::Vec2 markPlace_;
  engine::Sprite* hand_ = nullptr;
  engine::Sprite* mark_ = nullptr;
  bool taken_ = false;
};

// --- The plate waved in loops --------------------------------------------------------------------

struct WaveLook {
  // From where the plate is (or from the first control point, when `startAtFirstControl`) along
  // the curve to its end; each later loop runs from the end back round to it.
  engine::BezierConfig path;
  bool startAtFirstControl = false;  // placed there at scale 1 first
  double loopSeconds = 3.0;
  unsigned loops = 3;
  double pauseAfter = 0.5;
};

// The plate's actions stop, it is waved as the look says and, after the pause, `done` runs.
void wavePlate(engine::Node* plate, const WaveLook& look, std::function<void()> done);

// --- The flower fall -----------------------------------------------------------------------------

struct FlowerFallLook {
  const char* file = "flowerFall_Main.plist";
  // At the top of the screen, centred: (512 / 384, T + 768 / 1024); turned upside down, so the
  // file's rising flowers fall.
  int z = 11;
  int totalParticles = 0;  // 0 keeps the file's
};

class FlowerFall {
 public:
  // Makes the system on `layer`, not emitting.
  void build(engine::Node& layer, const FlowerFallLook& look, float tallOffset);
  // Flowers fall for `seconds` (from the start again); those in the air finish their way.
  void fall(float seconds);
  engine::ParticleSystem* system() const { return system_; }

 private:
  engine::ParticleSystem* system_ = nullptr;
};
