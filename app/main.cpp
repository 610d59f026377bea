// bengali-wedding: the game. Opens the window and runs; see --help for the headless, replay and
// recording modes.
#include "app/app_delegate.h"
#include "engine/platform/run.h"

int main(int argc, char** argv) {
  const engine::AppIdentity identity{"bengali-wedding", "Bengali Wedding", "BENGALI_WEDDING"};
  AppDelegate app;
  return engine::runMain(app, argc, argv, identity);
}
