/*
 * Fills the engine's table of replay commands with callbacks that forward to the native ones.
 */
#include "bridge/replay_host_commands.h"

#include "bridge/native_callbacks.h"
#include "engine/replay/replay_host.h"

namespace bridge {

void installReplayHostCommands() {
  // Static, so the callbacks can still reach it after this function returns; installing again
  // starts from false.
  static bool completed = false;
  completed = false;
  engine::setReplayHostCommands({
      {"rewarded completed", false, 0.0f, 0.0f,
       [](float) {
         completed = true;
         callSetRewardedVideoCompleted(true);
       }},
      {"rewarded closed", false, 0.0f, 0.0f,
       [](float) {
         callSetRewardedVideoClosed(completed);
         completed = false;
       }},
      {"banner", true, 0.01f, 1.0f, [](float ratio) { callScaleMyView(ratio); }},
  });
}

}  // namespace bridge
