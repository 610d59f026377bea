// The stand-in scene of a scene class not built yet (the factory of its row until the class
// arrives): the level frame of that class (its row of the frame table: deaf start, banner calls,
// touch gate, menu interstitial) around a card that names the level and the class ("Level 14 –
// BorBhran") on the level
// selection's background. Only the frame's chrome answers: the menu button and the back key leave
// by the leaving sequence (the loading overlay, 8 s, the row's interstitial, a 1 s fade) for the
// level selection, which opens on this level's card. The next button stays hidden.
#pragma once

#include <memory>

#include "levels/frame/level_frame.h"

namespace engine {
class Scene;
}  // namespace engine

class PendingLevel : public LevelFrame {
 public:
  // The stand-in for `row`'s class playing `level` (1 to 18).
  static std::unique_ptr<engine::Scene> createScene(const LevelFrameRow& row, int level);
  static std::unique_ptr<PendingLevel> create(const LevelFrameRow& row, int level);
  // The stand-in for the class that opens `level` (its row of the level table).
  static std::unique_ptr<engine::Scene> createScene(int level);
  PendingLevel(const LevelFrameRow& row, int level);

  int level() const { return level_; }

 protected:
  // The background, whichLevel = the level (so the way back shows its card), and the name card.
  bool createLevel() override;

 private:
  int level_;
};
