// bengali-wedding: the game. Opens the window and runs; see --help for the headless, replay and
// recording modes.
#include "shell/app_delegate.h"
#include "bridge/replay_host_commands.h"
#include "engine/platform/run.h"
#include "levels/frame/soak_way_back.h"
#include "registry/play_through.h"

#include <cstdio>
#include <string_view>

namespace {

int runGame(int argc, char** argv) {
  // --print-levels: the play-through the frame table makes, one scene a line (the full-game
  // replay's writer reads it); nothing is opened.
  if (argc == 2 && std::string_view(argv[1]) == "--print-levels") {
    std::fputs(playThroughText().c_str(), stdout);
    return 0;
  }
  // The game is laid out for a tall screen, so its window opens portrait.
  const engine::AppIdentity identity{"bengali-wedding", "Bengali Wedding", "BENGALI_WEDDING", true};
  bridge::installReplayHostCommands();
  // A --soak ends by finding the way back to the level selection.
  installGameSoakWayBack();
  AppDelegate app;
  return engine::runMain(app, argc, argv, identity);
}

}  // namespace

#if defined(__ANDROID__)
// SDL's Android activity starts the game by calling SDL_main in the library it loads last, on the
// thread that becomes the game's main thread.
extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv) {
  return runGame(argc, argv);
}
#else
int main(int argc, char** argv) { return runGame(argc, argv); }
#endif
