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
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/replay/replay_script.h"

namespace engine {

class Node;
class Scene;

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

// The way back a program checks at the end of a soak: wherever the random input left it, the
// program must still find its way to a place of its choosing (the game: its level selection).
// The engine knows no such place; the program installs a maker (setSoakWayBack) and the runner
// makes one way back per run. Once the soak's last event has run and the program has not ended,
// the runner calls next() before every frame, until it returns Back or Lost; the commands it
// appends (times at or after `now`) are played like the soak's own, and recorded with them.
class SoakWayBack {
 public:
  enum class Step {
    More,  // not there yet: call again before the next frame
    Back,  // arrived
    Lost,  // cannot get there: `why` says what was found (the run fails with it)
  };
  virtual ~SoakWayBack() = default;
  // `now`: seconds of simulated time of the coming frame; `scene`: the running scene (may be
  // null). Appends nothing to wait a frame.
  virtual Step next(double now, const Scene* scene, std::vector<ReplayCommand>& out, std::string& why) = 0;
  // Where the way back leads, for the log ("the level selection").
  virtual std::string destination() const = 0;
};

using SoakWayBackMaker = std::function<std::unique_ptr<SoakWayBack>()>;
// Installs the program's way back (an empty maker removes it: a soak then ends after its events).
// Install it before runs start; main thread only.
void setSoakWayBack(SoakWayBackMaker maker);
// A new way back from the installed maker, or nullptr.
std::unique_ptr<SoakWayBack> makeSoakWayBack();

}  // namespace engine
