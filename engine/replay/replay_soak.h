// Random input for a soak: after a script has brought the game to a scene, the runner keeps
// playing events made here until their number is reached (ReplaySettings::soak).
//
// One event is a short run of commands that starts and ends with the finger up: a tap, a drag, a
// long hold, a burst of taps, a touch the platform cancels, a back key, a trip to the background
// and back, or a pause. Points are aimed at what the running scene shows: most at the centre of
// one of its visible nodes (a button, an item), the rest anywhere on the screen and a little
// beyond its edges. The same seed and the same scene graph give the same events.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/math.h"
#include "engine/replay/replay_script.h"

namespace engine {

class Node;

class SoakInput {
 public:
  explicit SoakInput(uint64_t seed) : random_(seed) {}

  // Appends one event's commands, the first at or after `now` (seconds), aimed at the nodes under
  // `root` (may be null) in a design space of `design`. Times stay in order.
  void nextEvent(double now, const Node* root, Size design, std::vector<ReplayCommand>& out);

 private:
  Vec2 pickPoint(const std::vector<Vec2>& targets, Size design);
  double uniform(double low, double high);
  int between(int low, int high);  // inclusive

  std::mt19937_64 random_;
};

// The centres, in design coordinates, of the visible nodes under `root` that have a non-empty
// bounding box lying at least partly on the screen.
std::vector<Vec2> soakTargets(const Node* root, Size design);

}  // namespace engine
