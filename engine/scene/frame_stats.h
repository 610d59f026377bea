// Frame statistics: the wall-clock cost of every frame (input, update and draw) and of every
// scene's creation, kept per scene class, for the benchmark, --stats and the frame-time overlay.
//
// The director records into the statistics set with Director::setFrameStats; the platform calls
// beginStep() where a step begins (before it hands the step's input over). Between two marks:
//   - a scene handed to the director (runWithScene, replaceScene...) closes its creation: the
//     time since the last mark is charged to that scene class's creation, and the mark moves on;
//     a scene the director makes itself at the hand-over (replaceScene with a maker) is timed
//     from creationBegins() to its making, and the time before stays the frame's;
//   - the end of the director's frame closes the frame: the rest is the frame's time, charged
//     to the class of the scene running at that moment.
// A frame in which a new scene took over (its onEnter, the old scene's exit) is that scene's
// first frame and is kept apart from the others, so one hand-over does not hide in the maximum.
//
// Beside the times, the pictures the director's thread made during frames (decoded or painted
// there, not ahead by the texture cache's workers) and the waits for a picture a worker was
// still painting, kept per scene class: what shows as a hitch at a touch. Pictures made while a
// scene is created count as its creation's, not a frame's.
//
// Times are read from the wall clock (what a player waits) or from this thread's CPU clock (what
// a benchmark on a busy machine should count). This is the one place besides the window's frame
// pacing that reads a clock; nothing the game computes depends on what it measures.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  enum class Clock {
    Wall,       // steady wall clock
    ThreadCpu,  // CPU time of the thread that runs the director
  };

  // The figures of one scene class, in milliseconds. Frames exclude the first frame of each
  // visit, which is `firstMaxMs`.
  struct SceneFigures {
    std::string sceneClass;
    size_t frames = 0;
    double medianMs = 0, p99Ms = 0, maxMs = 0;
    size_t visits = 0;  // first frames seen
    double firstMaxMs = 0;
    size_t creations = 0;
    double createMaxMs = 0;
    // Pictures the frames (not the creations) decoded or painted: never prepared, or prepared
    // but not started by a worker yet when asked for.
    size_t picturesMadeOnFrames = 0;
    size_t picturesTakenOverOnFrames = 0;
    // Waits for a picture a worker was painting: on the frames, and while the scene was made.
    size_t pictureWaits = 0;
    double pictureWaitMs = 0;
    size_t creationWaits = 0;
    double creationWaitMs = 0;
  };

  // The texture cache's running totals (TextureCache::Counts), read at every mark.
  struct PictureTotals {
    size_t madeHere = 0;
    size_t takenOver = 0;
    size_t waits = 0;
    double waitMs = 0;
  };
  // Where sceneCreated and frameEnded read the totals from; without one no picture is counted.
  void setPictureTotals(std::function<PictureTotals()> totals);

  explicit FrameStats(Clock clock = Clock::Wall);

  void beginStep();
  // A scene is about to be made within the frame (the director makes it at the hand-over): the
  // time since the last mark stays the frame's, and the creation is timed from here.
  void creationBegins();
  void sceneCreated(const std::string& sceneClass);
  void frameEnded(const std::string& sceneClass, bool firstFrame);

  // Every class seen, in the order first seen.
  std::vector<SceneFigures> figures() const;
  // The time of the last frame that ended, in milliseconds (0 before the first).
  double lastFrameMs() const { return lastFrameMs_; }
  // A table of figures(), one line a class, the pictures made on frames and the waits, and the
  // process's peak resident memory.
  std::string report() const;

 private:
  struct Samples {
    std::string sceneClass;
    std::vector<float> frames, firsts, creations;  // milliseconds
    size_t picturesMade = 0, takenOver = 0, waits = 0, creationWaits = 0;
    double waitMs = 0, creationWaitMs = 0;
  };
  Samples& samplesFor(const std::string& sceneClass);
  double sinceMark();
  // The pictures since the last mark; moves the mark.
  PictureTotals picturesSinceMark();

  double nowMs() const;

  Clock clock_;
  double markMs_ = 0;
  double frameSoFarMs_ = 0;  // the frame's time before a creation within it
  double lastFrameMs_ = 0;
  std::vector<Samples> samples_;
  std::function<PictureTotals()> pictureTotals_;
  PictureTotals pictureMark_;
  PictureTotals framePicturesSoFar_;  // the pictures of the frame's time before a creation
};

// The resident memory of the process now, in bytes (0 where unknown).
size_t residentBytes();
// The most resident memory the process has held since it started or since the last
// resetPeakResidentBytes(), in bytes (0 where unknown).
size_t peakResidentBytes();
// Starts the peak over from what is resident now (where the system allows it; returns whether it
// did), so that one process can measure several runs one after the other.
bool resetPeakResidentBytes();

}  // namespace engine
