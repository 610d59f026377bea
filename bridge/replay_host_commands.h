// The host activity's callbacks as an input script makes them (`at T host ...`), for every
// program that plays the game's scripts (the game itself and its scene benchmark), so that a
// script plays the same in each.
#pragma once

namespace bridge {

// Installs the engine's table of script host commands: "rewarded completed", "rewarded closed"
// and "banner RATIO" (0.01 to 1), each through the same function the exported callback forwards
// to (native_callbacks.h). Closing a rewarded video reports the reward when it was completed
// since the last close, as a device does. Call it before a script is read.
void installReplayHostCommands();

}  // namespace bridge
