/*
 * Time is measured in laps: closing a lap moves the mark, so a stretch of time is charged once,
 * either to a scene class's creation or to its frame. A step runs beginStep, then, for a scene
 * made within it, creationBegins and sceneCreated, and last frameEnded. Two time marks, one on the
 * chosen clock and one on the wall clock, advance together, and a third mark does the same for the
 * running picture totals. The laps collect as raw samples per class, which figures() condenses and
 * report() prints together with the process's peak memory.
 */
#include "engine/scene/frame_stats.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// The q-quantile of sorted samples, nearest rank (the 99th percentile of 100 frames is the 99th).
double quantile(const std::vector<float>& sorted, double q) {
  if (sorted.empty()) return 0.0;
  // Five samples at q = 0.5 give ceil(2.5) = 3, the middle one; four give rank 2, the lower of the
  // two middle ones. The clamp keeps a q of 0 from reaching before the first sample.
  auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double maxOf(const std::vector<float>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

}  // namespace

// nowMs() reads clock_, so clock_ has to stay declared ahead of markMs_. The marks start here, so
// a scene created before the first beginStep is timed from construction.
FrameStats::FrameStats(Clock clock) : clock_(clock), markMs_(nowMs()), wallMarkMs_(wallNowMs()) {}

namespace {

double msOn(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  // 2 s and 500000 ns become 2000.5 ms. The clock's origin is arbitrary, so only differences
  // between two readings mean anything.
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The milliseconds from `mark` to `now`, and `now` the new mark.
double lapFrom(double& mark, double now) {
  const double ms = now - mark;
  mark = now;
  return ms;
}

}  // namespace

double FrameStats::wallNowMs() { return msOn(CLOCK_MONOTONIC); }

double FrameStats::wallSinceMark() { return lapFrom(wallMarkMs_, wallNowMs()); }

double FrameStats::nowMs() const {
  // The CPU clock is that of the calling thread, so every mark has to be taken on the same thread
  // for the differences to hold.
  return msOn(clock_ == Clock::ThreadCpu ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC);
}

double FrameStats::sinceMark() { return lapFrom(markMs_, nowMs()); }

void FrameStats::setPictureTotals(std::function<PictureTotals()> totals) {
  pictureTotals_ = std::move(totals);
  // Starting from the source's current totals keeps pictures made earlier from being charged to
  // the next lap.
  pictureMark_ = pictureTotals_ ? pictureTotals_() : PictureTotals{};
}

FrameStats::PictureTotals FrameStats::picturesSinceMark() {
  if (!pictureTotals_) return {};
  const PictureTotals now = pictureTotals_();
  // The totals only grow within one source, so a smaller count means it was replaced. With a mark
  // of 40 and a new total of 3, the unsigned subtraction would wrap; from a zeroed mark the lap
  // gets 3.
  if (now.madeHere < pictureMark_.madeHere || now.takenOver < pictureMark_.takenOver ||
      now.waits < pictureMark_.waits)
    pictureMark_ = {};  // a new cache
  const PictureTotals since{now.madeHere - pictureMark_.madeHere, now.takenOver - pictureMark_.takenOver,
                            now.waits - pictureMark_.waits, now.waitMs - pictureMark_.waitMs};
  pictureMark_ = now;
  return since;
}

// Drops the time since the last mark, such as the pause between frames. The picture mark is left
// alone, so pictures made in that gap still count in the next lap.
void FrameStats::beginStep() {
  markMs_ = nowMs();
  frameSoFarMs_ = 0;
  wallMarkMs_ = wallNowMs();
  wallFrameSoFarMs_ = 0;
  framePicturesSoFar_ = {};
}

void FrameStats::creationBegins() {
  // Added rather than assigned, so a frame with several creations keeps all its parts. With 2 ms
  // before a creation, 9 ms in it and 3 ms after, the frame gets 5 ms and the creation 9 ms.
  frameSoFarMs_ += sinceMark();
  wallFrameSoFarMs_ += wallSinceMark();
  // What the frame made before the creation stays the frame's.
  const PictureTotals pictures = picturesSinceMark();
  framePicturesSoFar_.madeHere += pictures.madeHere;
  framePicturesSoFar_.takenOver += pictures.takenOver;
  framePicturesSoFar_.waits += pictures.waits;
  framePicturesSoFar_.waitMs += pictures.waitMs;
}

void FrameStats::sceneCreated(const std::string& sceneClass) {
  Samples& s = samplesFor(sceneClass);
  s.creations.push_back(static_cast<float>(sinceMark()));
  s.creationsWall.push_back(static_cast<float>(wallSinceMark()));
  // Made while the scene was created: the creation's time holds them.
  const PictureTotals pictures = picturesSinceMark();
  // Only the waits are kept. The other counts are dropped here, but the mark has already passed
  // them, so they don't fall on the frame.
  s.creationWaits += pictures.waits;
  s.creationWaitMs += pictures.waitMs;
}

void FrameStats::frameEnded(const std::string& sceneClass, bool firstFrame) {
  lastFrameMs_ = frameSoFarMs_ + sinceMark();
  // Cleared here as well as in beginStep, so a following frame can't count this part twice.
  frameSoFarMs_ = 0;
  const double wallMs = wallFrameSoFarMs_ + wallSinceMark();
  wallFrameSoFarMs_ = 0;
  Samples& s = samplesFor(sceneClass);
  (firstFrame ? s.firsts : s.frames).push_back(static_cast<float>(lastFrameMs_));
  if (firstFrame) s.firstsWall.push_back(static_cast<float>(wallMs));
  const PictureTotals pictures = picturesSinceMark();
  // Unlike the counts below, this one isn't split: a first frame's pictures go into the same total
  // as those of later frames.
  s.picturesMade += framePicturesSoFar_.madeHere + pictures.madeHere;
  (firstFrame ? s.firstTakenOver : s.takenOver) += framePicturesSoFar_.takenOver + pictures.takenOver;
  (firstFrame ? s.firstWaits : s.waits) += framePicturesSoFar_.waits + pictures.waits;
  (firstFrame ? s.firstWaitMs : s.waitMs) += framePicturesSoFar_.waitMs + pictures.waitMs;
  framePicturesSoFar_ = {};
}

FrameStats::Samples& FrameStats::samplesFor(const std::string& sceneClass) {
  for (Samples& s : samples_)
    if (s.sceneClass == sceneClass) return s;
  // Growing the vector may move its elements, so a reference returned earlier must not be used
  // after another call. Appending keeps the classes in the order first seen.
  samples_.push_back(Samples{});
  samples_.back().sceneClass = sceneClass;
  return samples_.back();
}

std::vector<FrameStats::SceneFigures> FrameStats::figures() const {
  std::vector<SceneFigures> out;
  for (const Samples& s : samples_) {
    // Sorts a copy, because the quantiles need order while the recorded samples stay as they came.
    // The other lists only give a maximum and need no sorting.
    std::vector<float> sorted = s.frames;
    std::sort(sorted.begin(), sorted.end());
    SceneFigures f;
    f.sceneClass = s.sceneClass;
    f.frames = sorted.size();
    f.medianMs = quantile(sorted, 0.5);
    f.p99Ms = quantile(sorted, 0.99);
    f.maxMs = maxOf(sorted);
    f.visits = s.firsts.size();
    f.firstMaxMs = maxOf(s.firsts);
    f.creations = s.creations.size();
    f.createMaxMs = maxOf(s.creations);
    f.firstMaxWallMs = maxOf(s.firstsWall);
    f.createMaxWallMs = maxOf(s.creationsWall);
    f.picturesTakenOverOnFirsts = s.firstTakenOver;
    f.firstWaits = s.firstWaits;
    f.firstWaitMs = s.firstWaitMs;
    f.picturesMadeOnFrames = s.picturesMade;
    f.picturesTakenOverOnFrames = s.takenOver;
    f.pictureWaits = s.waits;
    f.pictureWaitMs = s.waitMs;
    f.creationWaits = s.creationWaits;
    f.creationWaitMs = s.creationWaitMs;
    out.push_back(f);
  }
  return out;
}

std::string FrameStats::report() const {
  // On the thread's CPU clock, the first frames and creations are given on the wall clock too:
  // a wait for a worker takes no CPU time.
  const bool cpu = clock_ == Clock::ThreadCpu;
  std::string out = "scene                     frames  median ms  p99 ms  max ms  first ms (n)  create ms (n)";
  out += cpu ? "  first wall ms  create wall ms\n" : "\n";
  // Shared by all the formatted pieces; snprintf cuts off what doesn't fit, so an overlong class
  // name shortens its row instead of overrunning the buffer.
  char line[200];
  for (const SceneFigures& f : figures()) {
    std::snprintf(line, sizeof line, "%-24s %7zu %10.2f %7.2f %7.2f %9.2f (%zu) %10.2f (%zu)", f.sceneClass.c_str(),
                  f.frames, f.medianMs, f.p99Ms, f.maxMs, f.firstMaxMs, f.visits, f.createMaxMs, f.creations);
    out += line;
    if (cpu) {
      std::snprintf(line, sizeof line, " %14.2f %15.2f", f.firstMaxWallMs, f.createMaxWallMs);
      out += line;
    }
    out += "\n";
  }
  // One list per kind of picture event. Classes with nothing to tell are left out, so an empty
  // list prints as "none".
  std::string made, takenOver, waits, creationWaits, firsts;
  for (const SceneFigures& f : figures()) {
    if (f.picturesTakenOverOnFirsts != 0 || f.firstWaits != 0) {
      std::snprintf(line, sizeof line, " %s %zu made, %zu waits (%.1f ms)", f.sceneClass.c_str(),
                    f.picturesTakenOverOnFirsts, f.firstWaits, f.firstWaitMs);
      firsts += line;
    }
    if (f.picturesMadeOnFrames != 0) made += " " + f.sceneClass + " " + std::to_string(f.picturesMadeOnFrames);
    if (f.picturesTakenOverOnFrames != 0)
      takenOver += " " + f.sceneClass + " " + std::to_string(f.picturesTakenOverOnFrames);
    if (f.pictureWaits != 0) {
      std::snprintf(line, sizeof line, " %s %zu (%.1f ms)", f.sceneClass.c_str(), f.pictureWaits, f.pictureWaitMs);
      waits += line;
    }
    if (f.creationWaits != 0) {
      std::snprintf(line, sizeof line, " %s %zu (%.1f ms)", f.sceneClass.c_str(), f.creationWaits,
                    f.creationWaitMs);
      creationWaits += line;
    }
  }
  // Without a source nothing was counted, and "none" would read as a measured result, so the whole
  // block is left out.
  if (pictureTotals_) {
    auto listed = [](const std::string& list) { return list.empty() ? std::string(" none") : list; };
    out += "pictures never prepared, made on a frame after creation:" + listed(made) + "\n";
    out += "pictures prepared, made on a frame before a worker started them:" + listed(takenOver) + "\n";
    out += "waits on a frame for a picture still being painted:" + listed(waits) + "\n";
    out += "waits at creation (counted in its time):" + listed(creationWaits) + "\n";
    out += "pictures the creation left to come, on its first frame:" + listed(firsts) + "\n";
  }
  std::snprintf(line, sizeof line, "peak resident memory: %.1f MiB\n",
                static_cast<double>(peakResidentBytes()) / (1024.0 * 1024.0));
  out += line;
  return out;
}

namespace {

// A "Name:   N kB" line of /proc/self/status, in bytes, or 0.
size_t procStatusBytes(const char* name) {
  FILE* file = std::fopen("/proc/self/status", "r");
  if (!file) return 0;
  const size_t length = std::strlen(name);
  char line[256];
  size_t bytes = 0;
  while (std::fgets(line, sizeof line, file)) {
    // The colon check rejects longer field names that merely begin with `name`. The index is in
    // range because the comparison has just matched that many characters.
    if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
      // strtoull skips the blanks before the number and stops at the unit: 2048 kB gives 2097152
      // bytes.
      bytes = static_cast<size_t>(std::strtoull(line + length + 1, nullptr, 10)) * 1024;
      break;
    }
  }
  std::fclose(file);
  return bytes;
}

}  // namespace

size_t residentBytes() { return procStatusBytes("VmRSS"); }

bool resetPeakResidentBytes() {
  // Linux: writing 5 to clear_refs sets the high-water mark to the resident size.
  FILE* file = std::fopen("/proc/self/clear_refs", "w");
  if (!file) return false;
  const bool written = std::fputs("5", file) >= 0;
  // The text is buffered and may reach the kernel only on closing, so a refusal can show up there.
  // fclose stands first in the condition so that the file is closed even when fputs failed.
  return std::fclose(file) == 0 && written;
}

size_t peakResidentBytes() {
  // The high-water mark that resetPeakResidentBytes() moves; getrusage's never comes down.
  if (size_t bytes = procStatusBytes("VmHWM")) return bytes;
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<size_t>(usage.ru_maxrss) * 1024;  // Linux reports kilobytes
}

}  // namespace engine
