// The window backend: an SDL2 window showing the CPU renderer's frame (or, with --renderer gles2,
// the GLES2 renderer drawing into the window's back buffer through SDL's GL context with the ES
// profile; when that context cannot be had, one line says why and the CPU renderer draws), the
// mouse and keyboard as input, SDL2_mixer as sound.
//
// Clock: the director always gets the fixed step of its animation interval (1/60 s). Real time,
// read with SDL_GetPerformanceCounter (the only wall-clock use of the engine), only decides how
// many fixed steps to run: as many as have come due, at most kMaxStepsPerFrame (the rest is
// dropped, so a slow machine slows the game instead of spiralling), then the frame is presented
// once. Catch-up steps update without drawing the frame (render textures still draw).
//
// Rest (unless --restless): the frame gate (render/frame_skip_renderer.h) drops a frame that
// would repeat the one shown, and such a frame is not presented. When the director has nothing to
// do by itself (Director::secondsUntilWork), the loop sleeps until an event (input, the window, a
// task posted from another thread, which pushes an event of its own) or until the frame before
// the next timer's; the frames it slept through then run at once without drawing, before input,
// so the timers keep their simulated times. With nothing waiting at all the clock stops while it
// sleeps (no frame in between would have done anything). Presenting: see Screen (sdl_present.h).
//
// Input is polled and dispatched between frames. --record writes it as an input script with the
// simulated time of the frame it reaches and points in design coordinates; --replay plays a
// script in real time on top of the mouse, then the program keeps running until the window
// closes (the exit status is 1 if one of its checks failed).
//
// A resize sets the director's frame size (the design size stays: exact fit). Minimising calls
// applicationDidEnterBackground and restoring applicationWillEnterForeground; the loop keeps
// stepping meanwhile but does not present. Closing the window (or the director ending) ends the
// program.
//
// This header needs no SDL headers, so the chooser in run.cpp stays SDL-free.
#pragma once

#include <string>

#include "engine/application/application.h"
#include "engine/application/launch_options.h"

namespace engine::sdl {

inline constexpr int kMaxStepsPerFrame = 4;

struct WindowRun {
  bool opened = false;       // false: no window could be made; nothing was launched
  int exitStatus = 0;        // with opened
  std::string whyNotOpened;  // without opened: a sentence for the user
};

// Why no window can open here, or "" when a display looks available: SDL_VIDEODRIVER names a
// real driver, or DISPLAY or WAYLAND_DISPLAY is set. The dummy and offscreen drivers count as no
// display (they would make a window nobody sees, and a window run never ends by itself).
std::string displayProblem();

WindowRun runWindow(Application& app, const LaunchOptions& options);

}  // namespace engine::sdl
