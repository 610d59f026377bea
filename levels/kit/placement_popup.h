// The placement popup: a layer that opens over the scene with a picture of outlines and N pieces
// lying on home slots; each piece is dragged (100 above the finger) onto its own outline, where it
// snaps and stays. A level describes it with a PopupLook and a table of PopupPiece rows:
//
//   constexpr PopupPiece kPieces[] = {{.picture = "S_PopUpItems1.png", .target = {402, 588}}, ...};
//   constexpr Vec2 kHomes[] = {{87, 248}, {187, 248}, ...};
//   constexpr PopupLook kLook{.background = "SD_PopupBg.jpg", .homes = kHomes, .shuffled = true};
//   popup_.build(*this, kLook, kPieces);        // in createLevel: closed (scale 0)
//   popup_.open();                              // when its step comes
//   // touch began:  if (popup_.isOpen()) popup_.pick(p);
//   // touch moved:  if (popup_.carry(p) >= 0 && popup_.allPlaced()) popup_.close();
//   // touch ended:  popup_.letGo();
//
// A look with a ghost shows, while a piece is carried, a blinking ghost of it on its target; a
// piece with a placed picture shows that picture from its pick on (and its home picture again
// once it is back home).
//
// With `shuffled` the pieces take the home slots in a random order drawn on every build
// (GenerateRandomNumber, logged "Random NO j=>piece"); otherwise piece k lies on slot k. With
// `inOrder` only the next piece is offered: the others have scale 0 (an empty box) until their
// turn. A look without pieces makes a plain popup layer (background, decorations, open and close)
// for a scene's own sprites. The pieces are children of the popup layer; pointers are non-owning, the scene graph owns
// every node. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "levels/kit/carry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class TouchLayer;

// One piece and the outline it fits into (the popup's space, which is the layer's while open).
struct PopupPiece {
  const char* picture = nullptr;  // at home
  engine::Vec2 target;
  const char* placedPicture = nullptr;  // while carried and once placed (nullptr: `picture`)
};

// A picture of the popup's own, made at the centre and then moved to `place`.
struct PopupDecoration {
  const char* picture = nullptr;
  engine::Vec2 place;
};

struct PopupLook {
  const char* background = nullptr;  // at the design centre, 1.27 tall on tall screens
  std::span<const PopupDecoration> decorations;
  // The home slots; one per piece, or one slot that every piece shares.
  std::span<const engine::Vec2> homes;
  bool shuffled = false;  // the pieces lie on the slots in a random order
  bool inOrder = false;   // only the next piece is offered
  int z = 15;             // the popup layer over the scene
  int pieceZ = 0;
  int carriedZ = 0;         // the piece being dragged
  bool pulseOnPick = true;  // a pick pulses the piece once
  // While a piece is carried a ghost of it blinks on its target between this opacity and 0
  // (0: no ghost), fading in `ghostFadeSeconds`.
  uint8_t ghostOpacity = 0;
  double ghostFadeSeconds = 0.5;
  double openSeconds = 0.5;
  double closeSeconds = 1.0;
  double closeAfterSeconds = 0.0;  // close waits this long before it shrinks the popup
  // A piece let go short of its outline flies home in this time (touches held kLetGoHoldSeconds).
  double homeSeconds = 0.2;
};

class PlacementPopup {
 public:
  static constexpr int kPlaced = 1;  // a placed piece's tag

  // Makes the popup layer (closed) on `layer` with its background, decorations and pieces; the
  // tables must outlive the popup.
  void build(TouchLayer& layer, const PopupLook& look, std::span<const PopupPiece> pieces);
  // Draws a new random order of the pieces (a permutation of 0 to N-1, shuffled one to N times),
  // logs it and lays the pieces on their slots. build calls it for a shuffled look.
  void GenerateRandomNumber();

  // Scales the popup layer to 1 (open) or 0 (closed) in the look's time.
  void open();
  void close();
  // Exactly open or exactly closed; while it grows or shrinks it is neither.
  bool isOpen() const;
  bool isClosed() const;

  // Touch began: every piece under `point` (layer space) that is offered and not placed is tested
  // in order; each hit clicks, pulses once (pulseOnPick) and becomes the selection, so the last
  // hit stays selected; the selection's ghost starts to blink. Returns the selection (-1 for
  // none).
  int pick(engine::Vec2 point);
  // Touch moved: the selected piece follows `point` + kCarryLift. When its box then holds its own
  // target it snaps: actions stopped, set on the target, tag kPlaced, a tool burst there, the next
  // piece offered (inOrder). Returns the piece placed, else -1; the selection is cleared on a snap.
  int carry(engine::Vec2 point);
  // Touch ended: a piece still selected stops, touches are held kLetGoHoldSeconds and it flies
  // home in the look's time.
  void letGo();

  int count() const { return static_cast<int>(pieces_.size()); }
  int placedCount() const { return placedCount_; }
  bool allPlaced() const { return placedCount_ == count(); }
  int selection() const { return selection_; }
  bool isPlaced(int k) const;
  // The piece lying on home slot j.
  int order(int j) const { return order_[static_cast<size_t>(j)]; }
  engine::Vec2 home(int k) const { return homes_[static_cast<size_t>(k)]; }
  engine::Vec2 target(int k) const { return pieces_[static_cast<size_t>(k)].target; }
  engine::Node* layer() const { return popup_; }
  engine::Sprite* background() const { return background_; }
  engine::Sprite* piece(int k) const { return sprites_[static_cast<size_t>(k)]; }
  engine::Sprite* decoration(int d) const { return decorations_[static_cast<size_t>(d)]; }
  // The ghost on piece k's target (nullptr for a look without ghosts).
  engine::Sprite* ghost(int k) const { return ghosts_.empty() ? nullptr : ghosts_[static_cast<size_t>(k)]; }

 private:
  void layOnSlots();
  void offerNext();
  void hideGhosts();
  const char* placedPicture(int k) const;
  engine::Vec2 toPopup(engine::Vec2 point) const;

  TouchLayer* owner_ = nullptr;
  PopupLook look_;
  std::span<const PopupPiece> pieces_;
  engine::Node* popup_ = nullptr;
  engine::Sprite* background_ = nullptr;
  std::vector<engine::Sprite*> decorations_;
  std::vector<engine::Sprite*> sprites_;
  std::vector<engine::Sprite*> ghosts_;
  std::vector<int> order_;
  std::vector<engine::Vec2> homes_;
  int selection_ = -1;
  int placedCount_ = 0;
};
