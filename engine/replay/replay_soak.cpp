/*
 * Turns a seeded random generator into finger, key and background commands aimed at what a scene
 * shows. Each call to nextEvent gathers the targets afresh from the node tree, rolls one kind of
 * event and appends its commands while a running time moves forward. The tree is only read, so the
 * sole state carried between events is the generator. Separately, one process-wide maker is kept
 * here, from which a way back is built on request.
 */
#include "engine/replay/replay_soak.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kMargin = 40.0f;  // how far beyond the screen's edges a random point may fall

// An invisible node hides its whole subtree, while a transparent or off-screen one is merely left
// out itself: its children are still visited. The root is never a target.
void collect(const Node& node, Size design, std::vector<Vec2>& out) {
  if (!node.isVisible()) return;
  for (const auto& child : node.getChildren()) {
    const Node& c = *child;
    if (!c.isVisible()) continue;
    // A child's box is in its parent's space, hence the parent's transform.
    const Rect box = node.getNodeToWorldTransform().applyRect(c.getBoundingBox());
    const bool onScreen = !box.isEmpty() && box.maxX() > 0 && box.maxY() > 0 &&
                          box.minX() < design.width && box.minY() < design.height;
    if (onScreen && c.getOpacity() > 0) out.push_back({box.midX(), box.midY()});
    collect(c, design, out);
  }
}

}  // namespace

namespace {

SoakWayBackMaker& wayBackMaker() {
  static SoakWayBackMaker maker;
  return maker;
}

}  // namespace

void setSoakWayBack(SoakWayBackMaker maker) { wayBackMaker() = std::move(maker); }

// Calling an empty std::function throws, so the maker is tested first.
std::unique_ptr<SoakWayBack> makeSoakWayBack() { return wayBackMaker() ? wayBackMaker()() : nullptr; }

std::vector<Vec2> soakTargets(const Node* root, Size design) {
  std::vector<Vec2> out;
  if (root) collect(*root, design, out);
  return out;
}

// A fresh distribution per call keeps no state, but adding or reordering draws changes what a seed
// produces from there on.
double SoakInput::uniform(double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random_);
}

int SoakInput::between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

Vec2 SoakInput::pickPoint(const std::vector<Vec2>& targets, Size design) {
  // The empty test must come first: without targets the index range would be 0 to -1, which is
  // invalid.
  if (!targets.empty() && between(0, 99) < 65) {
    const Vec2 centre = targets[static_cast<size_t>(between(0, static_cast<int>(targets.size()) - 1))];
    return {centre.x + static_cast<float>(uniform(-8, 8)), centre.y + static_cast<float>(uniform(-8, 8))};
  }
  return {static_cast<float>(uniform(-kMargin, design.width + kMargin)),
          static_cast<float>(uniform(-kMargin, design.height + kMargin))};
}

void SoakInput::nextEvent(double now, const Node* root, Size design, std::vector<ReplayCommand>& out) {
  using K = ReplayCommand::Kind;
  const std::vector<Vec2> targets = soakTargets(root, design);
  double t = now + kFrame * between(0, 6);
  // Captures `t` by reference, so each command gets the time reached so far.
  auto add = [&](K kind, Vec2 point = {}) {
    ReplayCommand c;
    c.kind = kind;
    c.time = t;
    c.point = point;
    c.key = KeyCode::Back;
    out.push_back(c);
  };
  // With 4 moves over 0.4 s, a move comes every 0.1 s at 1/4, 2/4, 3/4 and 4/4 of the way. With 0
  // moves the loop, and its division, is skipped.
  auto stroke = [&](Vec2 from, Vec2 to, int moves, double seconds, K end) {
    add(K::Down, from);
    for (int i = 1; i <= moves; ++i) {
      t += seconds / moves;
      const float f = static_cast<float>(i) / static_cast<float>(moves);
      add(K::Move, from + (to - from) * f);
    }
    t += kFrame * between(0, 2);
    add(end, to);
  };

  const int roll = between(0, 99);
  if (roll < 30) {  // tap
    const Vec2 p = pickPoint(targets, design);
    add(K::Down, p);
    t += kFrame * between(0, 8);
    add(K::Up, p);
  } else if (roll < 55) {  // drag, often from one thing to another
    stroke(pickPoint(targets, design), pickPoint(targets, design), between(2, 14), uniform(0.05, 1.0), K::Up);
  } else if (roll < 63) {  // long hold, trembling a little
    const Vec2 p = pickPoint(targets, design);
    stroke(p, p + Vec2{static_cast<float>(uniform(-4, 4)), static_cast<float>(uniform(-4, 4))}, between(0, 3),
           uniform(0.8, 2.5), K::Up);
  } else if (roll < 73) {  // burst of taps around one point
    const Vec2 p = pickPoint(targets, design);
    for (int i = between(3, 10); i > 0; --i) {
      const Vec2 q = p + Vec2{static_cast<float>(uniform(-20, 20)), static_cast<float>(uniform(-20, 20))};
      add(K::Down, q);
      t += kFrame * between(0, 2);
      add(K::Up, q);
      t += kFrame * between(0, 2);
    }
  } else if (roll < 78) {  // the platform cancels a touch
    stroke(pickPoint(targets, design), pickPoint(targets, design), between(0, 5), uniform(0.0, 0.5), K::Cancel);
  } else if (roll < 82) {
    add(K::Key);
  } else if (roll < 86) {  // background and back, sometimes with the finger down
    if (between(0, 1) == 0) {
      add(K::Down, pickPoint(targets, design));
      t += kFrame * between(1, 10);
    }
    // No Up follows the Down, since going to the background cancels the touch.
    add(K::Background);
    t += uniform(kFrame, 1.0);
    add(K::Foreground);
  } else {  // a pause: timers and actions run
    t += uniform(0.1, 1.5);
    // Without a command here the added time would be lost.
    add(K::Shot);  // a marker the runner skips without a shots folder
    out.back().text = "soak-pause";
  }
}

}  // namespace engine
