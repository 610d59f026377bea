// The program's one entry into the engine: picks the backend and runs the application.
//
// The window (SDL) unless --headless. When no window can open (no display, or SDL's video
// fails), a run with --replay says so and plays the script headless; any other run ends with
// the message and status 1. Exit statuses: 0 done, 1 a failed check / launch / no window,
// 2 a script that does not parse.
#pragma once

#include "engine/application/application.h"
#include "engine/application/launch_options.h"

namespace engine {

int run(Application& app, const LaunchOptions& options);

// What main() does with the parsed command line: prints the usage (stdout) or the error
// (stderr) and returns the status for an Exit, else runs. Keeps every program's main() short.
int runMain(Application& app, int argc, const char* const* argv, const AppIdentity& identity);

}  // namespace engine
