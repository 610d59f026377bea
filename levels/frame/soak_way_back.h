// The game's way back at the end of a soak (engine/replay/replay_soak.h): from wherever the random
// input left the game, the level selection must be reachable as a player reaches it.
//
//   in a level       the menu button is touched (the back key when a touch does not start the
//                    leave); once the level is leaving, the level selection must run within the
//                    leave's time (8 s and its fade), or the leave is stuck;
//   a level handing over to the next scene: the next scene is treated the same way;
//   the main screen  the play button is touched, then the same time limit;
//   the splash       waits for the main screen.
//
// Touches are only tried while the scene's listeners are on and its gate is open; a scene that
// takes neither a touch nor the back key for kGiveUpSeconds is lost too.
#pragma once

#include <memory>
#include <string>

#include "engine/replay/replay_soak.h"

class GameSoakWayBack : public engine::SoakWayBack {
 public:
  // Longest wait for a leave from its start to the level selection: 8 s of overlay, then the
  // replace (the fade runs on the new scene), with a margin of a few frames.
  static constexpr double kLeaveSeconds = 8.5;
  // Longest wait for a scene to start a leave at all (a level's held touches, the splash's 7 s).
  static constexpr double kGiveUpSeconds = 30.0;

  Step next(double now, const engine::Scene* scene, std::vector<engine::ReplayCommand>& out,
            std::string& why) override;
  std::string destination() const override { return "the level selection"; }

 private:
  const engine::Node* layer_ = nullptr;  // the scene's layer the times below are about
  double layerSince_ = 0.0;              // when it was first seen
  double leavingSince_ = -1.0;           // when it was first seen leaving, or -1
  double lastTry_ = -1.0e9;              // the last touch or key sent to it
  int tries_ = 0;
};

// Installs the way back above for every soak of this process.
void installGameSoakWayBack();
