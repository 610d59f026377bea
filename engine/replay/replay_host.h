// The host's callbacks a script can make (`at T host NAME [N]`). The engine knows no host: the
// program installs its table before a script is read, and a script naming a callback the table
// does not hold does not parse. Each runs on the main thread between frames, before the frame
// of its time, as the host activity would call it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ReplayHostCommand {
  std::string name;          // the words after `host`: "rewarded completed", "banner"
  bool takesNumber = false;  // one number follows the name...
  float min = 0.0f;          // ...within min to max (inclusive)
  float max = 0.0f;
  std::function<void(float)> call;  // the number, or 0 for a callback without one
};

// Replaces the table (an empty one removes every host command). Install it before scripts are
// read and run: the parser and the runner hold on to its entries.
void setReplayHostCommands(std::vector<ReplayHostCommand> commands);
// The callback named `name`, or nullptr.
const ReplayHostCommand* findReplayHostCommand(std::string_view name);
// "rewarded completed, banner RATIO", or "none" (for messages).
std::string describeReplayHostCommands();

}  // namespace engine
