// bengali-wedding-demo: the engine demonstration; the same options as the game (see --help).
#include "demo/demo_app.h"
#include "engine/platform/run.h"

int main(int argc, char** argv) {
  // The game's asset and data overrides apply here too.
  const engine::AppIdentity identity{"bengali-wedding-demo", "Bengali Wedding engine demo",
                                     "BENGALI_WEDDING"};
  demo::DemoApp app;
  return engine::runMain(app, argc, argv, identity);
}
