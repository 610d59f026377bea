/*
 * Plays an input script against a Director in simulated time and checks what the program does.
 * Each frame goes through beforeFrame, which plays the commands that are due, then stepFrame, then
 * finishFrame, which takes the shots and decides whether the run is over. A soak appends generated
 * commands to the same script once its own are used up, and then steps that lead back to a known
 * place. The first failure fixes the result's message, and done_ ends the run. Either run() drives
 * the whole loop, or a caller with a loop of its own calls runFrame() once per frame.
 */
#include "engine/replay/replay_runner.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

#include "engine/application/application.h"
#include "engine/assets/image_codec.h"
#include "engine/assets/picture_writer.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/render/frame_skip_renderer.h"
#include "engine/replay/replay_host.h"
#include "engine/replay/replay_recorder.h"
#include "engine/replay/replay_soak.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_stats.h"
#include "engine/scene/scene.h"
#include "engine/store/key_value_store.h"

namespace engine {
namespace {

// Slack for rounding in frame times. At an interval of 1/60 s a command at 0.1 s still runs in
// frame 6, even if 6 * interval comes out a hair below 0.1.
constexpr double kTimeEpsilon = 1e-9;

std::string describeNumber(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

// Log capture starts here, not at the first frame, so lines logged while the program starts up can
// also meet an ExpectLog.
ReplayRunner::ReplayRunner(ReplayScript script, Settings settings)
    : script_(std::move(script)), settings_(std::move(settings)), log_(std::make_shared<LogCapture>()) {
  // The sink runs with the log's lock held: it only copies the line.
  std::weak_ptr<LogCapture> weak = log_;
  // The sink holds the capture weakly: a call that finds the runner's capture gone drops its line.
  sinkId_ = addLogSink([weak](LogLevel, std::string_view line) {
    if (auto capture = weak.lock()) {
      std::lock_guard lock(capture->mutex);
      capture->lines.emplace_back(line);
    }
  });
}

// A script that does not parse still gives a runner, with no commands and loadError_ set; the
// first beforeFrame turns that into a failed result, so callers have one place to look for errors.
std::unique_ptr<ReplayRunner> ReplayRunner::fromString(std::string_view text, const std::string& name,
                                                       Settings settings) {
  ReplayParse parsed = parseReplayScript(text, name);
  auto runner = std::make_unique<ReplayRunner>(
      parsed.script ? std::move(*parsed.script) : ReplayScript{name, {}}, std::move(settings));
  runner->loadError_ = parsed.error;
  return runner;
}

std::unique_ptr<ReplayRunner> ReplayRunner::fromFile(const std::string& path, Settings settings) {
  ReplayParse parsed = loadReplayScript(path);
  auto runner = std::make_unique<ReplayRunner>(
      parsed.script ? std::move(*parsed.script) : ReplayScript{path, {}}, std::move(settings));
  runner->loadError_ = parsed.error;
  return runner;
}

ReplayRunner::~ReplayRunner() { removeLogSink(sinkId_); }

// Appends the next soak event to the script's commands, so it is timed, recorded and played by the
// same loop in beforeFrame as a written one.
void ReplayRunner::addSoakEvent(Director& director, double now) {
  if (fingerDown_) {  // a script that ended with the finger down: lift it first
    ReplayCommand up;
    up.kind = ReplayCommand::Kind::Up;
    up.time = now;
    up.point = fingerAt_;
    script_.commands.push_back(up);
  }
  Scene* scene = director.getRunningScene();
  const size_t first = script_.commands.size();
  soak_->nextEvent(now, scene, director.getWinSize(), script_.commands);
  for (size_t i = first; i < script_.commands.size(); ++i) script_.commands[i].line = 0;
  ++result_.soakEvents;
}

// Asks wayBack_ for its next step once every soak event has been played. True means the way back
// goes on; false means it has ended, reached or not, and wayBack_ is reset so that soakLeft() no
// longer holds the run open.
bool ReplayRunner::stepWayBack(Director& director, double now) {
  if (fingerDown_) {  // the last event ended with the finger down: lift it first
    ReplayCommand up;
    up.kind = ReplayCommand::Kind::Up;
    up.time = now;
    up.point = fingerAt_;
    up.line = 0;
    script_.commands.push_back(up);
    return true;
  }
  // A negative value means not begun. The clock starts only after the finger has been lifted, and
  // later calls leave it alone.
  if (wayBackStart_ < 0.0) wayBackStart_ = now;
  const size_t first = script_.commands.size();
  std::string why;
  const SoakWayBack::Step step = wayBack_->next(now, director.getRunningScene(), script_.commands, why);
  for (size_t i = first; i < script_.commands.size(); ++i) script_.commands[i].line = 0;
  if (step == SoakWayBack::Step::More) return true;
  const std::string destination = wayBack_->destination();
  if (step == SoakWayBack::Step::Back) {
    log("%s: soak: back at %s after %.1f s", script_.name.c_str(), destination.c_str(), now - wayBackStart_);
  } else if (result_.passed) {
    result_.passed = false;
    result_.message = script_.name + ": soak: no way back to " + destination + ": " + why;
  }
  wayBack_.reset();
  return false;
}

// Keeps afterFrame from ending the run while no command is queued but the soak still has events or
// a way back to add.
bool ReplayRunner::soakLeft() const {
  return soak_ && (result_.soakEvents < settings_.soak.events || wayBack_);
}

// Simulated time counted from the runner's first frame, not the Director's. It is a product rather
// than a running sum, so rounding errors do not pile up over a long run.
double ReplayRunner::frameTime(const Director& director) const {
  return static_cast<double>(director.getTotalFrames() - startFrame_) * director.getAnimationInterval();
}

void ReplayRunner::failAt(const ReplayCommand& command, const std::string& reason) {
  // The first failure wins: a later one in the same frame, such as a second shot that cannot be
  // written, leaves the message as it is.
  if (!result_.passed) return;
  result_.passed = false;
  result_.message = script_.name + ":" + std::to_string(command.line) + ": " + reason;
  done_ = true;
}

// Plays every command due by this frame's time, in script order; several may run before one frame.
// Must be called before the Director steps, since checks here see the state the previous frame
// left.
void ReplayRunner::beforeFrame(Director& director) {
  if (done_) return;
  if (!started_) {
    started_ = true;
    // The frame count at the first call becomes time 0, so frames the Director ran earlier do not
    // shift the script.
    startFrame_ = director.getTotalFrames();
    if (!loadError_.empty()) {
      result_.passed = false;
      result_.message = loadError_;
      done_ = true;
      return;
    }
    if (settings_.soak.events > 0) {
      soak_ = std::make_unique<SoakInput>(settings_.soak.seed);
      wayBack_ = makeSoakWayBack();
      if (!settings_.soak.recordFile.empty()) {
        // Made before any command plays, so the file gets the script's own commands as well as the
        // soak's.
        recorder_ = std::make_unique<ReplayRecorder>();
        recorder_->open(settings_.soak.recordFile, script_.name + " then a soak of " +
                                                       std::to_string(settings_.soak.events) + " events, seed " +
                                                       std::to_string(settings_.soak.seed));
      }
    }
  }
  double now = frameTime(director);
  while (!done_) {
    // New events are made only when everything queued has been played, so each is chosen from the
    // scene as it stands after the one before. The way back starts after the last event, and not
    // once the program has ended.
    if (next_ == script_.commands.size() && soak_ && result_.soakEvents < settings_.soak.events)
      addSoakEvent(director, now);
    else if (next_ == script_.commands.size() && wayBack_ && !director.hasEnded() && !stepWayBack(director, now))
      break;
    if (!result_.passed) {
      done_ = true;
      break;
    }
    // Also reached when the way back wants to go on but added no command: it is asked again next
    // frame.
    if (next_ == script_.commands.size()) break;
    const ReplayCommand& command = script_.commands[next_];
    // Tested before the due time, so a command beyond the limit fails as soon as it is next in
    // line, without simulating the time up to it.
    if (command.time > settings_.maxTime) {
      failAt(command, "at " + describeNumber(command.time) + " s, beyond the run's limit of " +
                          describeNumber(settings_.maxTime) + " s of simulated time");
      break;
    }
    if (command.time > now + kTimeEpsilon) break;
    // Advanced before the command runs, so stop() counts only commands that never ran as left
    // over.
    ++next_;
    if (recorder_) {  // at the time of the frame it runs in, which reads back to that frame
      ReplayCommand played = command;
      played.time = now;
      recorder_->record(played);
    }
    // A shot needs the frame that is about to be drawn, so it waits for afterFrame. It is kept by
    // index because appending soak commands can move the vector's elements.
    if (command.kind == ReplayCommand::Kind::Shot)
      pendingShots_.push_back(next_ - 1);
    else
      execute(command, director);
  }
}

// Counts the frame, takes its shots, and ends the run when nothing is left to play.
void ReplayRunner::afterFrame(Director& director) {
  if (done_) return;
  ++result_.frames;
  for (size_t index : pendingShots_) takeShot(script_.commands[index], director);
  pendingShots_.clear();
  if (done_) return;
  if (next_ >= script_.commands.size() && !soakLeft()) {
    // One more frame runs after the one that used up the commands: the first pass sets tailFrame_,
    // the second ends the run. If the last command plays before frame 10, the run ends after frame
    // 11.
    if (tailFrame_) done_ = true;
    tailFrame_ = true;
  }
}

// Ends the run early because the program has ended. Unplayed input is let go, but an unplayed
// check fails the run, named by the first one, since a check that never ran must not count as
// passed.
void ReplayRunner::stop() {
  if (done_) return;
  for (size_t i = next_; i < script_.commands.size(); ++i) {
    const ReplayCommand& c = script_.commands[i];
    if (c.isCheck()) {
      failAt(c, "the program ended before this check ran");
      break;
    }
  }
  done_ = true;
}

// Steps the Director by its fixed interval, whatever the wall clock says, so a script gives the
// same frame times on a slow machine.
void ReplayRunner::stepFrame(Director& director) {
  if (settings_.frameGate) {
    const bool shot = !pendingShots_.empty() && !settings_.shotsDir.empty();
    // result_.frames is still the number of frames finished before this one: drawEvery = 10 draws
    // frames 0, 10, 20, and 0 draws only frames with a shot. Without a shots folder a shot forces
    // no drawing.
    const bool draw = shot || (settings_.drawEvery > 0 && result_.frames % settings_.drawEvery == 0);
    settings_.frameGate->setSkipping(!draw);
  }
  // Drawn frames are counted by whether the gate's counter moved, because a frame that was allowed
  // to draw need not have drawn.
  const uint64_t drawsBefore = settings_.frameGate ? settings_.frameGate->frameDraws() : 0;
  director.mainLoop(director.getAnimationInterval());
  if (settings_.frameGate) {
    settings_.frameGate->setSkipping(false);
    if (settings_.frameGate->frameDraws() != drawsBefore) ++result_.framesDrawn;
  }
}

// The order matters: afterFrame takes this frame's shots before the program's end or the frame
// limit is looked at, and a script that finishes exactly on its last allowed frame still passes. A
// maxFrames of 0 sets no limit.
void ReplayRunner::finishFrame(Director& director) {
  afterFrame(director);
  if (!done_ && director.hasEnded()) stop();
  if (!done_ && settings_.maxFrames > 0 && result_.frames >= settings_.maxFrames) {
    result_.passed = false;
    result_.message = script_.name + ": stopped after " + std::to_string(result_.frames) + " frames";
    done_ = true;
  }
}

// One frame for a caller that owns the loop; false means the run is over. It has neither the
// watchdog nor the slowest-frame timing of run().
bool ReplayRunner::runFrame(Director& director) {
  if (done_) return false;
  if (FrameStats* stats = director.getFrameStats()) stats->beginStep();
  beforeFrame(director);
  if (done_) return false;
  stepFrame(director);
  finishFrame(director);
  return !done_;
}

// Runs frames until done_ is set, timing each step. The timing and the watchdog use wall time and
// only report or abort; simulated time does not depend on them.
ReplayResult ReplayRunner::run(Director& director) {
  using Clock = std::chrono::steady_clock;
  // The watchdog of a soak: a frame that does not finish within hangSeconds of wall time.
  std::atomic<int64_t> frameStart{Clock::now().time_since_epoch().count()};
  std::atomic<uint64_t> frameNumber{0};
  std::atomic<bool> running{true};
  std::thread watchdog;
  if (settings_.soak.events > 0) {
    watchdog = std::thread([&, limit = settings_.soak.hangSeconds, interval = director.getAnimationInterval()] {
      while (running.load()) {
        // The poll interval, so a hang is noticed up to about 200 ms after the limit, and the join
        // below can wait as long.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto started = Clock::time_point(Clock::duration(frameStart.load()));
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        // running is read again so that a run which ended during the sleep is not reported as a
        // hang.
        if (seconds > limit && running.load()) {
          const uint64_t frame = frameNumber.load();
          std::fprintf(stderr, "%s: soak: hang: frame %llu (%.2f s simulated) has run for %.0f s of wall time\n",
                       script_.name.c_str(), static_cast<unsigned long long>(frame),
                       static_cast<double>(frame) * interval, seconds);
          std::fflush(stderr);
          // The main thread is stuck, so an orderly exit could wait on it for ever. _Exit runs no
          // destructors or atexit handlers, which is why stderr is flushed by hand first.
          std::_Exit(3);
        }
      }
    });
  }
  const Clock::time_point wallStart = Clock::now();
  while (!done_) {
    if (FrameStats* stats = director.getFrameStats()) stats->beginStep();
    beforeFrame(director);
    if (done_) break;
    const Clock::time_point start = Clock::now();
    frameNumber.store(result_.frames);
    // Not reset when the step returns, so time spent in finishFrame and in the next beforeFrame
    // also counts towards the limit, under this frame's number.
    frameStart.store(start.time_since_epoch().count());
    stepFrame(director);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    if (took > result_.slowestFrameSeconds) {
      result_.slowestFrameSeconds = took;
      result_.slowestFrame = result_.frames;
    }
    finishFrame(director);
  }
  // The watchdog uses this function's locals by reference, so it must be joined before they go out
  // of scope.
  running.store(false);
  if (watchdog.joinable()) watchdog.join();
  if (soak_) {
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const double simulated = static_cast<double>(result_.frames) * director.getAnimationInterval();
    log("%s: soak: %llu of %llu events%s, %llu frames, %.1f s simulated in %.1f s of wall time, slowest frame %.3f s (frame %llu)",
        script_.name.c_str(), static_cast<unsigned long long>(result_.soakEvents),
        static_cast<unsigned long long>(settings_.soak.events), director.hasEnded() ? " (the program ended)" : "",
        static_cast<unsigned long long>(result_.frames), simulated, wall, result_.slowestFrameSeconds,
        static_cast<unsigned long long>(result_.slowestFrame));
  }
  return result_;
}

// Sends one touch as the window would, with the design point converted to view coordinates. Every
// touch has id 0, so a script has a single finger.
void ReplayRunner::touch(TouchPhase phase, Vec2 designPoint, Director& director) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touch;
  e.phase = phase;
  e.touchId = 0;
  e.viewLocation = director.convertToUI(designPoint);
  // Remembered so that a finger still down can be lifted before a soak event or cancelled before
  // going to the background. A move counts as down even without a down before it.
  fingerDown_ = phase == TouchPhase::Began || phase == TouchPhase::Moved;
  fingerAt_ = designPoint;
  director.getEventDispatcher().dispatch(e);
}

void ReplayRunner::execute(const ReplayCommand& c, Director& director) {
  using K = ReplayCommand::Kind;
  switch (c.kind) {
    case K::Down:
      touch(TouchPhase::Began, c.point, director);
      break;
    case K::Move:
      touch(TouchPhase::Moved, c.point, director);
      break;
    case K::Up:
      touch(TouchPhase::Ended, c.point, director);
      break;
    case K::Cancel:
      touch(TouchPhase::Cancelled, c.point, director);
      break;
    // A key command is a whole press: both events go out before the same frame.
    case K::Key: {
      InputEvent e;
      e.kind = InputEvent::Kind::KeyPressed;
      e.key = c.key;
      director.getEventDispatcher().dispatch(e);
      e.kind = InputEvent::Kind::KeyReleased;
      director.getEventDispatcher().dispatch(e);
      break;
    }
    case K::Background:
    case K::Foreground: {
      Application* app = Application::getInstance();
      if (!app) {
        failAt(c, "no application to send to the " + std::string(c.kind == K::Background ? "background" : "foreground"));
        break;
      }
      if (c.kind == K::Background) {
        // The held touch is cancelled while the program is still in the foreground, so no touch
        // stays open across the pause.
        if (fingerDown_) touch(TouchPhase::Cancelled, fingerAt_, director);
        app->applicationDidEnterBackground();
      } else {
        app->applicationWillEnterForeground();
      }
      break;
    }
    case K::Host: {
      const ReplayHostCommand* host = findReplayHostCommand(c.text);
      if (!host || !host->call)
        failAt(c, "the host callback '" + c.text + "' is not installed");
      else
        host->call(c.number);
      break;
    }
    case K::Shot:
      break;  // after the frame is drawn (afterFrame)
    case K::ExpectScene: {
      Scene* scene = director.getRunningScene();
      std::string found = scene ? scene->className() : std::string("no scene");
      if (found != c.text) failAt(c, "expected scene " + c.text + ", found " + found);
      break;
    }
    case K::ExpectLog: {
      std::lock_guard lock(log_->mutex);
      const auto& lines = log_->lines;
      // The search starts after the last line matched, so log checks must be met in order and one
      // line cannot satisfy two: a match at index 4 moves the mark to 5. Nothing in this block may
      // log, as the sink takes the same mutex.
      size_t i = logMark_;
      while (i < lines.size() && lines[i].find(c.text) == std::string::npos) ++i;
      if (i < lines.size()) {
        logMark_ = i + 1;
      } else {
        std::string last =
            lines.size() > logMark_ ? " (last line: \"" + lines.back() + "\")" : " (no new lines)";
        failAt(c, "expected a log line containing \"" + c.text + "\"" + last);
      }
      break;
    }
    case K::ExpectKey:
      checkKey(c, director);
      break;
    case K::ExpectSound:
    case K::ExpectNoSound:
      expectSound(c, director);
      break;
    case K::ExpectFile:
      expectFile(c);
      break;
  }
}

// Walks the path part by part. For "a/b.png" the data folder's "a" must be a real folder and
// "a/b.png" a plain file; lstat reports a link as a link, so it is neither.
void ReplayRunner::expectFile(const ReplayCommand& c) {
  if (settings_.dataDir.empty()) {
    failAt(c, "cannot check file " + c.text + ": no data folder");
    return;
  }
  // Pictures handed to the writer count as written: the check waits for them.
  pictureWriter().waitIdle();
  // Every part is looked at without following links, so a link in the data folder cannot lead
  // the check outside it.
  std::string path = settings_.dataDir;
  size_t start = 0;
  while (start < c.text.size()) {
    size_t end = c.text.find('/', start);
    if (end == std::string::npos) end = c.text.size();
    path += "/" + c.text.substr(start, end - start);
    struct stat st{};
    const bool last = end == c.text.size();
    if (::lstat(path.c_str(), &st) != 0 || (last ? !S_ISREG(st.st_mode) : !S_ISDIR(st.st_mode))) {
      failAt(c, "expected the file " + c.text + " in the data folder" +
                    (::lstat(path.c_str(), &st) != 0 ? "" : ", found something that is not a plain file or folder"));
      return;
    }
    start = end + 1;
  }
}

// Finds out what the store holds under a key through its getters alone, by passing defaults that
// give away a missing value.
void ReplayRunner::checkKey(const ReplayCommand& c, Director& director) {
  const KeyValueStore& store = director.getStore();
  const bool asFalse = store.getBoolForKey(c.text, false);
  // A stored boolean answers the same whatever the default, while a missing one echoes each
  // default and the two differ. When hasBool is true, asFalse is the stored value.
  const bool hasBool = asFalse == store.getBoolForKey(c.text, true);
  const float value = store.getFloatForKey(c.text, std::numeric_limits<float>::quiet_NaN());
  const bool hasFloat = !std::isnan(value);
  const std::string found = hasBool    ? (asFalse ? "true" : "false")
                            : hasFloat ? describeNumber(value)
                                       : "no such key";
  if (c.absent) {
    if (hasBool || hasFloat) failAt(c, "expected key " + c.text + " to be absent, found " + found);
  } else if (c.boolValue) {
    // A boolean never written reads as its default, false.
    const bool holds = hasBool ? asFalse == *c.boolValue : !*c.boolValue && !hasFloat;
    if (!holds)
      failAt(c, "expected key " + c.text + " = " + (*c.boolValue ? "true" : "false") + ", found " + found);
  } else {
    // Absolute below 1 and relative above: 0.2 allows 0.0001 of difference, 5000 allows 0.5.
    const float tolerance = 1e-4f * std::max(1.0f, std::fabs(c.number));
    if (!hasFloat || std::fabs(value - c.number) > tolerance)
      failAt(c, "expected key " + c.text + " = " + describeNumber(c.number) + ", found " + found);
  }
}

// Keeps two marks. soundCheck_ is the count of starts at the last check of either kind and bounds
// ExpectNoSound; soundMark_ is the last start matched and bounds ExpectSound, which can therefore
// still match a sound that began before an ExpectNoSound in between.
void ReplayRunner::expectSound(const ReplayCommand& c, Director& director) {
  const StartedSounds& started = director.getAudio().startedSounds();
  const uint64_t previousCheck = soundCheck_;
  // Moved on every check, passed or not, after the old value is saved: with 3 starts at the
  // previous check, only serials from 4 on count.
  soundCheck_ = started.total();
  if (c.kind == ReplayCommand::Kind::ExpectNoSound) {
    int starts = 0;
    for (const StartedSound& s : started.entries()) starts += s.serial > previousCheck && s.file == c.text;
    if (starts > 0)
      failAt(c, "expected the sound \"" + c.text + "\" not to start, but it started " + std::to_string(starts) +
                    (starts == 1 ? " time" : " times") + " since the previous sound check");
    return;
  }
  if (const StartedSound* found = started.findAfter(soundMark_, c.text)) {
    // The matched start is used up, so expecting the same file twice needs two starts.
    soundMark_ = found->serial;
    return;
  }
  std::string seen;
  for (const StartedSound& s : started.entries())
    if (s.serial > soundMark_) seen += (seen.empty() ? "\"" : ", \"") + s.file + "\"";
  failAt(c, "expected the sound \"" + c.text + "\" to start" +
                (seen.empty() ? " (no sound started)" : " (started: " + seen + ")"));
}

void ReplayRunner::takeShot(const ReplayCommand& c, Director& director) {
  // Without a shots folder a shot is passed over, not failed, so the same script can run for its
  // checks alone.
  if (settings_.shotsDir.empty()) return;
  const Image& frame = director.getFrame();
  if (frame.empty()) {
    failAt(c, "cannot take shot " + c.text + ": no frame was drawn (no renderer)");
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(settings_.shotsDir, ec);
  std::string path = (std::filesystem::path(settings_.shotsDir) / (c.text + ".png")).string();
  if (!writePng(frame, path)) {
    failAt(c, "cannot write shot " + path);
    return;
  }
  ++result_.shotsWritten;
}

}  // namespace engine
