// The program's command line: what the user asked for at launch, and its parser.
//
// The parser never exits and never prints: it returns what to do (run, or exit with a status and
// a message), so main() and the tests share it. Exit statuses: 0 after --help, 2 for a bad
// option (the message names it).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Who the program is: its file and folder name, its window title and the prefix of its
// environment overrides. Supplied by main(); the engine knows no game.
struct AppIdentity {
  std::string name = "engine-app";   // the data folder's name and the usage line's program
  std::string title = "Engine";      // the window title
  std::string envPrefix = "ENGINE";  // <prefix>_ASSETS and <prefix>_DATA override the folders
  bool portraitByDefault = false;    // the window is 768 x 1024 unless --landscape or --size
};

// Which renderer draws the frames: the CPU renderer (the default), or OpenGL ES 2.0 (through
// EGL headless, SDL's GL context in a window), which falls back to the CPU renderer with one line
// saying why when no GLES2 context is to be had.
enum class RendererChoice { Cpu, Gles2 };

struct LaunchOptions {
  static constexpr int kDefaultLongSide = 1024;
  static constexpr int kDefaultShortSide = 768;

  AppIdentity app;

  bool headless = false;   // no window, no sound device, fixed-step virtual clock
  std::string replayFile;  // input script to play ("" = none)
  std::string recordFile;  // where a window session's input is written as a script ("" = none)
  std::string shotsDir;    // where the script's shot lines write PNG frames ("" = shots ignored)
  bool portrait = false;   // the default window is 768 x 1024 instead of 1024 x 768
  int width = 0;           // --size in pixels; 0 = the default for the orientation
  int height = 0;
  bool fullscreen = false;       // the window covers the desktop
  bool mute = false;             // no sound device; the silent audio engine
  std::string assetsDir;         // override folder for real art (flag, else <prefix>_ASSETS; "" = none)
  std::string dataDir;           // store folder (flag, else <prefix>_DATA; "" = the user's data folder)
  std::string picturesDir;       // where a shared picture's copy goes ("" = the user's pictures folder;
                                 // headless runs save none without it)
  std::optional<uint64_t> seed;  // seeds the random source before launch
  bool noAds = false;            // the game runs without its advertising hooks
  bool stats = false;            // per-scene frame and creation times printed at exit
  bool artNames = false;         // placeholder pictures carry their file names
  bool restless = false;         // the window draws every frame even when nothing changed
  bool restCheck = false;        // headless: every frame drawn; frames found still are checked
  uint64_t soakEvents = 0;       // random input events played after the script (0 = none)
  RendererChoice renderer = RendererChoice::Cpu;  // --renderer cpu|gles2

  // The window's (or the headless frame's) size in pixels.
  int frameWidth() const { return width > 0 ? width : portrait ? kDefaultShortSide : kDefaultLongSide; }
  int frameHeight() const { return height > 0 ? height : portrait ? kDefaultLongSide : kDefaultShortSide; }
};

struct LaunchParse {
  enum class Action { Run, Exit };
  Action action = Action::Run;
  int exitStatus = 0;   // with Action::Exit
  std::string message;  // the usage text after --help; the reason after a bad option
  LaunchOptions options;
};

// Reads an environment variable; nothing when it is unset or empty.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
std::optional<std::string> processEnvironment(const std::string& name);

// `args` are the arguments after the program name. Both `--opt VALUE` and `--opt=VALUE` work; an
// option given twice takes the last value.
LaunchParse parseLaunchOptions(const std::vector<std::string>& args, const AppIdentity& app,
                               const EnvLookup& env = processEnvironment);
LaunchParse parseLaunchOptions(int argc, const char* const* argv, const AppIdentity& app,
                               const EnvLookup& env = processEnvironment);

std::string launchUsage(const AppIdentity& app);

}  // namespace engine
