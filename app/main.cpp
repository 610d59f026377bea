// bengali-wedding: the game. Opens the window and runs; see --help for the headless, replay and
// recording modes.
#include "app/app_delegate.h"
#include "engine/platform/run.h"

int main(int argc, char** argv) {
  // The game is laid out for a tall screen, so its window opens portrait.
  const engine::AppIdentity identity{"bengali-wedding", "Bengali Wedding", "BENGALI_WEDDING", true};
  AppDelegate app;
  return engine::runMain(app, argc, argv, identity);
}
