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
  auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double maxOf(const std::vector<float>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

}  // namespace

FrameStats::FrameStats(Clock clock) : clock_(clock), markMs_(nowMs()) {}

double FrameStats::nowMs() const {
  timespec t{};
  clock_gettime(clock_ == Clock::ThreadCpu ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double FrameStats::sinceMark() {
  const double now = nowMs();
  const double ms = now - markMs_;
  markMs_ = now;
  return ms;
}

void FrameStats::beginStep() {
  markMs_ = nowMs();
  frameSoFarMs_ = 0;
}

void FrameStats::creationBegins() { frameSoFarMs_ += sinceMark(); }

void FrameStats::sceneCreated(const std::string& sceneClass) {
  samplesFor(sceneClass).creations.push_back(static_cast<float>(sinceMark()));
}

void FrameStats::frameEnded(const std::string& sceneClass, bool firstFrame) {
  lastFrameMs_ = frameSoFarMs_ + sinceMark();
  frameSoFarMs_ = 0;
  Samples& s = samplesFor(sceneClass);
  (firstFrame ? s.firsts : s.frames).push_back(static_cast<float>(lastFrameMs_));
}

FrameStats::Samples& FrameStats::samplesFor(const std::string& sceneClass) {
  for (Samples& s : samples_)
    if (s.sceneClass == sceneClass) return s;
  samples_.push_back(Samples{sceneClass, {}, {}, {}});
  return samples_.back();
}

std::vector<FrameStats::SceneFigures> FrameStats::figures() const {
  std::vector<SceneFigures> out;
  for (const Samples& s : samples_) {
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
    out.push_back(f);
  }
  return out;
}

std::string FrameStats::report() const {
  std::string out =
      "scene                     frames  median ms  p99 ms  max ms  first ms (n)  create ms (n)\n";
  char line[160];
  for (const SceneFigures& f : figures()) {
    std::snprintf(line, sizeof line, "%-24s %7zu %10.2f %7.2f %7.2f %9.2f (%zu) %10.2f (%zu)\n",
                  f.sceneClass.c_str(), f.frames, f.medianMs, f.p99Ms, f.maxMs, f.firstMaxMs, f.visits,
                  f.createMaxMs, f.creations);
    out += line;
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
    if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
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
