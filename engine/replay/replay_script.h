// Input scripts: a recorded or hand-written session, one command a line.
//
//   # a comment; blank lines are ignored; a '#' after a command starts a comment too
//   at T down X Y            the finger touches the screen at (X, Y)
//   at T move X Y            the finger, still down, moves to (X, Y)
//   at T up X Y              the finger leaves the screen at (X, Y)
//   at T cancel X Y          the platform cancels the finger's touch at (X, Y)
//   at T key back            the back key is pressed and released (also: enter, space)
//   at T background          the application goes to the background (as the platform tells it)
//   at T foreground          the application comes back to the foreground
//   at T host WORDS [N]      a callback of the host, one the program installed (replay_host.h)
//   at T shot NAME           the frame is written to SHOTS/NAME.png (with --shots)
//   at T expect scene CLASS  the running scene's layer is of class CLASS
//   at T expect log "TEXT"   a log line containing TEXT appeared since the line that matched the
//                            previous `expect log` (or since the start)
//   at T expect key K V      the saved key K holds V: true / false for a boolean (false also
//                            holds for a key never written), a number for a float, or `absent`
//   at T expect sound "FILE" the audio engine started FILE (an effect or the music) since the
//                            sound that matched the previous `expect sound` (or since the start)
//   at T expect no sound "FILE"  the audio engine started no FILE since the previous sound check
//                            (`expect sound` or `expect no sound`) ran (or since the start)
//   at T expect file PATH    a regular file PATH exists in the data folder, once the pictures
//                            being written have been written; PATH is relative to the folder:
//                            no absolute path, no "..", no empty part
//
// T is seconds of simulated time from the start of the run, 0 to kMaxReplayTime, and never goes
// backwards; X and Y are design coordinates (origin bottom left, y up) within
// kMaxReplayCoordinate of the origin; a number is a finite float. In TEXT, \" is a quote and \\ a
// backslash. A NAME is letters, digits, '_', '-' and '.', not starting with '.'. One finger:
// `down` needs the finger up, `move`, `up` and `cancel` need it down. Background and foreground
// alternate, starting in the foreground; in the background no touch or key arrives, and going to
// the background with the finger down cancels its touch first, as a device does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/events/touch.h"

namespace engine {

// The ranges of a script's numbers: a day of simulated time, and coordinates as far out as the
// parking place of unused sprites (100000, 100000).
inline constexpr double kMaxReplayTime = 86400.0;
inline constexpr float kMaxReplayCoordinate = 100000.0f;

struct ReplayCommand {
  enum class Kind {
    Down,
    Move,
    Up,
    Cancel,
    Key,
    Background,
    Foreground,
    Host,
    Shot,
    ExpectScene,
    ExpectLog,
    ExpectKey,
    ExpectSound,
    ExpectNoSound,
    ExpectFile,
  };

  Kind kind = Kind::Down;
  double time = 0.0;            // seconds of simulated time
  int line = 0;                 // 1-based line in the script
  Vec2 point;                   // Down / Move / Up / Cancel, design coordinates
  KeyCode key = KeyCode::None;  // Key
  // Shot: the picture's name; ExpectScene: the class; ExpectLog: the text; ExpectKey: the key;
  // Host: the callback's name ("rewarded completed"); ExpectSound, ExpectNoSound: the file;
  // ExpectFile: the path in the data folder.
  std::string text;
  // ExpectKey: a boolean when set, else `number` (unless `absent`).
  std::optional<bool> boolValue;
  bool absent = false;  // ExpectKey: the key holds no value of either kind
  float number = 0.0f;  // ExpectKey; Host: the callback's argument, when it takes one

  bool isCheck() const {
    return kind == Kind::ExpectScene || kind == Kind::ExpectLog || kind == Kind::ExpectKey ||
           kind == Kind::ExpectSound || kind == Kind::ExpectNoSound || kind == Kind::ExpectFile;
  }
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
// The largest input script read, in bytes (64 MiB: a whole play-through is well under 1 MiB).
inline constexpr size_t kMaxReplayScriptBytes = size_t{64} << 20;
// Reads and parses a file. One that cannot be read, is not a regular file (a folder, a device, a
// pipe) or is larger than kMaxReplayScriptBytes gives an error naming it, and nothing is read
// from it beyond the cap.
ReplayParse loadReplayScript(const std::string& path);

// One command as a script line (without a newline); parsing it gives the very same command back
// (every number is written with the digits that read back to it).
std::string formatReplayCommand(const ReplayCommand& command);

// Whether `path` is a path an `expect file` may name: relative, without "." or ".." parts or
// empty parts, of letters, digits and "_-./" only, at most 255 bytes.
bool validDataFilePath(std::string_view path);

// The script names of keys ("back"), or nullptr for a key scripts cannot name.
const char* replayKeyName(KeyCode key);

}  // namespace engine
