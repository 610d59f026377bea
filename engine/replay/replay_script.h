// Input scripts: a recorded or hand-written session, one command a line.
//
//   # a comment; blank lines are ignored; a '#' after a command starts a comment too
//   at T down X Y            the finger touches the screen at (X, Y)
//   at T move X Y            the finger, still down, moves to (X, Y)
//   at T up X Y              the finger leaves the screen at (X, Y)
//   at T key back            the back key is pressed and released (also: enter, space)
//   at T shot NAME           the frame is written to SHOTS/NAME.png (with --shots)
//   at T expect scene CLASS  the running scene's layer is of class CLASS
//   at T expect log "TEXT"   a log line containing TEXT appeared since the line that matched the
//                            previous `expect log` (or since the start)
//   at T expect key K V      the saved key K holds V: true / false for a boolean, else a number
//   at T expect sound "FILE" the audio engine started FILE (an effect or the music) since the
//                            sound that matched the previous `expect sound` (or since the start)
//
// T is seconds of simulated time from the start of the run and never goes backwards; X and Y are
// design coordinates (origin bottom left, y up). In TEXT, \" is a quote and \\ a backslash. A
// NAME is letters, digits, '_', '-' and '.', not starting with '.'. One finger: `down` needs the
// finger up, `move` and `up` need it down.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/events/touch.h"

namespace engine {

struct ReplayCommand {
  enum class Kind { Down, Move, Up, Key, Shot, ExpectScene, ExpectLog, ExpectKey, ExpectSound };

  Kind kind = Kind::Down;
  double time = 0.0;            // seconds of simulated time
  int line = 0;                 // 1-based line in the script
  Vec2 point;                   // Down / Move / Up, design coordinates
  KeyCode key = KeyCode::None;  // Key
  // Shot: the picture's name; ExpectScene: the class; ExpectLog: the text; ExpectKey: the key;
  // ExpectSound: the file.
  std::string text;
  // ExpectKey: a boolean when set, else `number`.
  std::optional<bool> boolValue;
  float number = 0.0f;
};

struct ReplayScript {
  std::string name;  // the file name as given (messages say "name:line: ...")
  std::vector<ReplayCommand> commands;
};

struct ReplayParse {
  std::optional<ReplayScript> script;
  std::string error;  // "name:line: reason" when script is empty
};

ReplayParse parseReplayScript(std::string_view text, const std::string& name);
// Reads and parses a file; a file that cannot be read gives an error naming it.
ReplayParse loadReplayScript(const std::string& path);

// One command as a script line (without a newline); parsing it gives the command back. Times are
// written rounded down to 0.1 ms, which selects the same frame (see ReplayRunner).
std::string formatReplayCommand(const ReplayCommand& command);

// The script names of keys ("back"), or nullptr for a key scripts cannot name.
const char* replayKeyName(KeyCode key);

}  // namespace engine
