// Plays an input script against the director, frame by frame, and checks its expectations.
//
// Time: frame k of the run (k = 0 for the first frame the runner sees) has the simulated time
// k * interval (the director's animation interval, 1/60 s), counted whether or not the director
// is paused. A command at time T runs in the first frame k with k * interval >= T - 1e-9.
//
// Order within a frame k:
//   1. beforeFrame: the commands due at frame k run in script order: touches are converted from
//      design to view pixels (Director::convertToUI) and dispatched through the event dispatcher;
//      a key is dispatched as pressed then released; background and foreground call the running
//      Application's applicationDidEnterBackground / applicationWillEnterForeground (a touch
//      still down is cancelled first); host lines call the installed callback (replay_host.h);
//      checks are evaluated against the state the earlier frames and these inputs left.
//   2. the platform runs director.mainLoop(interval): update, then draw.
//   3. afterFrame: the shots due at frame k write the frame just drawn.
// So input reaches the game between frames, as a window delivers it. The run ends one frame
// after the frame of the last command, at the first failing check, when the director ends
// (remaining checks then fail: they never ran), or with an error as soon as the next command lies
// beyond the limit of simulated time (Settings::maxTime), instead of stepping towards it.
//
// A soak (Settings::soak) goes on after the script's last command: one random event at a time,
// made when the previous one has run, aimed at the scene running then (replay_soak.h). After the
// last event, when the program installed a way back (setSoakWayBack) and has not ended, its
// commands follow until it arrives, logging "NAME: soak: back at DESTINATION after S s", or is
// lost, which fails the run with "NAME: soak: no way back to DESTINATION: WHY". The run ends one
// frame after that (or after the last event, without a way back), or when the director ends.
// run() then logs "NAME: soak: N of M events, F frames, S s simulated in W s of wall time,
// slowest frame X s (frame K)".
//
// `expect log "TEXT"` looks at the log lines captured since the runner was made, after the line
// that matched the previous `expect log`; the first line containing TEXT matches. `expect key`
// reads the director's store: true compares exactly (a missing key fails), false also holds for a
// key never written (a boolean's default), a number within 1e-4 (relative for large values), and
// `absent` holds when the key has neither a boolean nor a float value. `expect sound "FILE"` reads
// the audio engine's record of what it started (AudioEngine::startedSounds) after the sound that
// matched the previous `expect sound`; the first start of FILE matches, whether the file or its
// placeholder was heard. `expect no sound "FILE"` reads the same record from the moment the
// previous sound check of either kind ran (the start of the run for the first): it fails when FILE
// started since then. (A match of `expect sound` may lie far back; the time a check ran does not,
// so a script can say that a touch after a check made no such sound.)
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/replay/replay_script.h"

namespace engine {

class Director;
class FrameSkipRenderer;
class ReplayRecorder;
class SoakInput;
class SoakWayBack;

struct ReplayResult {
  bool passed = true;
  std::string message;  // the first failure ("demo.txt:12: expected scene A, found B")
  uint64_t frames = 0;  // frames run
  uint64_t framesDrawn = 0;  // with a frame gate: frames in which something reached the frame
  int shotsWritten = 0;
  uint64_t soakEvents = 0;  // random events played
  double slowestFrameSeconds = 0.0;  // wall time of the slowest frame (run() only)...
  uint64_t slowestFrame = 0;         // ...and its number
  int exitStatus() const { return passed ? 0 : 1; }
};

// A soak: random input (replay_soak.h) played once the script's own commands have run.
struct ReplaySoak {
  uint64_t events = 0;     // 0: no soak
  uint64_t seed = 1;       // the same seed, script and game give the same run
  std::string recordFile;  // "" or where every command played is written, as a script that replays the run
  // A frame that has not finished after this many seconds of wall time is a hang: the run logs it
  // and the process ends with status 3.
  double hangSeconds = 60.0;
};

struct ReplaySettings {
  std::string shotsDir;    // "" ignores shot lines; else NAME.png files go here (made if missing)
  std::string dataDir;     // the folder `expect file` looks in ("" = such checks fail)
  uint64_t maxFrames = 0;  // run(): a safety stop (0: none); reaching it is a failure
  // A command later than this many seconds of simulated time ends the run with an error.
  double maxTime = kMaxReplayTime;
  // run(): with a gate, the director's frame is drawn only when a shot is due and on every
  // drawEvery-th frame (0: only for shots; 1: every frame); nobody else looks at it. Render
  // textures still draw.
  FrameSkipRenderer* frameGate = nullptr;
  unsigned drawEvery = 0;
  ReplaySoak soak;
};

class ReplayRunner {
 public:
  using Settings = ReplaySettings;

  explicit ReplayRunner(ReplayScript script, Settings settings = {});
  // Parses `text` (named `name` in messages). On a parse error the runner holds no commands and
  // loadError() says why; running it fails at once with that message.
  static std::unique_ptr<ReplayRunner> fromString(std::string_view text, const std::string& name,
                                                  Settings settings = {});
  static std::unique_ptr<ReplayRunner> fromFile(const std::string& path, Settings settings = {});
  ~ReplayRunner();
  ReplayRunner(const ReplayRunner&) = delete;
  ReplayRunner& operator=(const ReplayRunner&) = delete;

  const std::string& loadError() const { return loadError_; }
  // Before the run starts (a platform fills in what it made after reading the script).
  void setSettings(Settings settings) { settings_ = std::move(settings); }

  // --- Driving frame by frame (a platform's loop) ----------------------------------------------
  void beforeFrame(Director& director);
  void afterFrame(Director& director);
  // Called when the platform stops for its own reason (the director ended, the window closed):
  // checks that never ran fail.
  void stop();
  bool done() const { return done_; }
  const ReplayResult& result() const { return result_; }

  // One frame of run() (the frame gate's cadence, the stops at the director's end and at
  // maxFrames), for a loop that cannot block, such as a browser's: false once the run is done.
  bool runFrame(Director& director);

  // --- The whole run in-process (headless, tests) --------------------------------------------------
  // Steps director.mainLoop(interval) until done; returns the result.
  ReplayResult run(Director& director);

 private:
  void execute(const ReplayCommand& command, Director& director);
  void takeShot(const ReplayCommand& command, Director& director);
  void expectSound(const ReplayCommand& command, Director& director);
  void expectFile(const ReplayCommand& command);
  void failAt(const ReplayCommand& command, const std::string& reason);
  void touch(TouchPhase phase, Vec2 designPoint, Director& director);
  void checkKey(const ReplayCommand& command, Director& director);
  double frameTime(const Director& director) const;
  void addSoakEvent(Director& director, double now);
  // The way back's step before a frame at `now`; false when it has nothing more to do.
  bool stepWayBack(Director& director, double now);
  bool soakLeft() const;
  void stepFrame(Director& director);
  // afterFrame, then the stops of a run (the director ended, maxFrames reached).
  void finishFrame(Director& director);

  ReplayScript script_;
  Settings settings_;
  std::string loadError_;
  size_t next_ = 0;
  std::vector<size_t> pendingShots_;
  bool started_ = false;
  uint64_t startFrame_ = 0;
  bool tailFrame_ = false;  // the last command ran; one more frame, then done
  bool done_ = false;
  std::unique_ptr<SoakInput> soak_;
  std::unique_ptr<SoakWayBack> wayBack_;  // null: none installed, or it has arrived or is lost
  double wayBackStart_ = -1.0;
  std::unique_ptr<ReplayRecorder> recorder_;
  bool fingerDown_ = false;
  Vec2 fingerAt_;
  ReplayResult result_;

  // Log capture.
  struct LogCapture {
    std::mutex mutex;
    std::vector<std::string> lines;
  };
  std::shared_ptr<LogCapture> log_;
  int sinkId_ = 0;
  size_t logMark_ = 0;
  uint64_t soundMark_ = 0;  // serial of the sound the last `expect sound` matched
  uint64_t soundCheck_ = 0;  // sounds started when the last sound check ran (either kind)
};

}  // namespace engine
