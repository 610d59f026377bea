// The browser backend (an emscripten build): the page's canvas shows the frame, the canvas's
// touches and mouse and the window's keys are the input, SDL2_mixer on Web Audio the sound, and
// the browser's animation frames drive the loop (emscripten_set_main_loop).
//
// The canvas fills the page at the device's pixel ratio; the frame keeps the design's shape and
// sits in the middle, letterboxed by black bars. While playing, the frame is the largest such
// rectangle in device pixels; while a script plays (--replay) it is the options' frame size, as
// in a headless run, drawn scaled into that rectangle, so that its shots are a headless run's.
//
// Renderer: with --renderer gles2 (the page's default) the GLES2 renderer draws straight into a
// WebGL 1 context of the canvas, whose pixels are then the frame's (the browser fits them into
// the canvas's box, object-fit: contain); shots and album pictures are read back from the drawing
// buffer in the frame that drew them. Without a WebGL context (or with --renderer cpu) the CPU
// renderer draws into memory and each shown frame is put into a 2D canvas, letterboxed there;
// one log line says which renderer draws, and why not WebGL when it was asked for. A lost WebGL
// context (the browser gives no warning) stops the game, a script too, at the frame it went; the
// renderer starts again on the context the browser gives back. Render textures are read back
// into their pictures when the page goes to the background, so only what was drawn into them
// since then is lost with the context.
//
// A shared picture becomes a download (engine/platform/user_download.h): a Blob of the file and
// a click on an <a download> link.
//
// Clock: as the window's. Each animation frame runs the fixed steps that have come due (at most
// kMaxStepsPerFrame), drawing only the last, and shows it. A script runs as fast as the page
// allows: frames for about kReplayBudgetMs of each animation frame, with the headless run's frame
// gate (one frame in twenty and the shots drawn). When it ends, the result line a headless run
// prints ("NAME: replay passed (N frames, K shots)" or the failure) goes to the log, the console
// and the document's title; its shots are PNG files in the in-memory file system.
//
// Input: the first finger on the canvas is touch 0 (other fingers are ignored), the left mouse
// button too; Escape and Backspace are the back key (their browser defaults are prevented),
// Enter and Space pass on, F3 shows the frame-time readout. A page that is hidden sends the game
// to the background and back when shown again.
//
// The saved keys: --data names a folder the page has mounted on IndexedDB (IDBFS) and filled
// before main(); after every flush of the store the folder is copied back (one copy at a time;
// a flush during a copy makes one more copy after it). A failed copy is logged once until a copy
// succeeds again; IndexedDB keeps what the last good copy wrote and the store keeps every value.
#pragma once

#include "engine/application/application.h"
#include "engine/application/launch_options.h"

namespace engine::web {

inline constexpr int kMaxStepsPerFrame = 4;
inline constexpr double kReplayBudgetMs = 12.0;

// Starts the application and hands the loop to the browser. Returns only when it could not
// start (status 1, or 2 for a script that does not parse); the page lives on after main().
int runPage(Application& app, const LaunchOptions& options);

}  // namespace engine::web
