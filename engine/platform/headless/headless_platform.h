// The headless backend: the same engine with no window and no sound device, on a fixed-step
// virtual clock. Each frame is director.mainLoop(animation interval) with no sleeping, so a
// minute of play runs as fast as the CPU allows and repeats exactly (with --seed). The input
// script (--replay) drives the run and decides when it ends (see replay/replay_runner.h). The
// frame itself is drawn only when a shot line wants it (one frame in twenty during a --soak);
// render textures draw as always. With --rest-check every frame goes through the frame gate as
// in a resting window, and each frame it finds still is drawn anyway and compared with the frame
// shown; a difference fails the run.
#pragma once

#include "engine/application/application.h"
#include "engine/application/launch_options.h"

#include <memory>

#include "engine/render/renderer.h"

namespace engine::headless {

// Runs `app` against options.replayFile. Returns the exit status: 0 when every check passed,
// 1 when a check failed or the application did not launch, 2 when the script does not parse.
// With options.stats the figures of every scene (frame_stats.h, in this thread's CPU time) are printed
// to stdout at the end.
// `renderer` draws the frames (the CPU renderer when null); whatever it needs (a GL context) must
// outlive the call.
int run(Application& app, const LaunchOptions& options, std::unique_ptr<Renderer> renderer = nullptr);

}  // namespace engine::headless
