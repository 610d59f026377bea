// The play-through of the whole game as the frame table describes it: from the row that opens
// level 1, each row's creation and next step applied to whichLevel and NandiMukhBoyOrGirl as the
// frame applies them, to the level selection at the end. The full-game replay's writer reads it
// (bengali-wedding --print-levels) and the frame table's tests hold it to what the frame does.
#pragma once

#include <string>
#include <vector>

struct LevelFrameRow;

struct PlayThroughScene {
  int level;                  // whichLevel while the scene runs
  int nandiMukhBoyOrGirl;     // NandiMukhBoyOrGirl while the scene runs (0 until a step writes it)
  const LevelFrameRow* row;   // the scene's row
};

struct PlayThrough {
  std::vector<PlayThroughScene> scenes;
  bool endsAtLevelSelection = false;  // false: a step leads nowhere, or the walk went round
};

PlayThrough playThrough();

// One line per scene, "LEVEL CLASS" ("4 HaldiMaking"), then "end LevelScreen", or "end nowhere"
// when the walk does not reach the level selection.
std::string playThroughText();
