// bengali-wedding: opens the window and runs; see --help for the headless, replay and recording
// modes.
#include "app/demo/demo_app.h"
#include "engine/platform/run.h"

int main(int argc, char** argv) {
  const engine::AppIdentity identity{"bengali-wedding", "Bengali Wedding", "BENGALI_WEDDING"};
  demo::DemoApp app;
  return engine::runMain(app, argc, argv, identity);
}
