// The painting frame of the mehandi level: the hand scene, headless in its portrait frame, with
// the cover armed; each frame paints a fast stroke of 40 design units (40 stamps) over the hand
// and then draws the whole scene, the full-screen paint layer over it. Not a test: run it by
// hand on a quiet machine.
//
//   paint_bench [--frames N] [--assets DIR]
//
// Prints the 50th and 99th percentiles and the worst of the frame (stroke + drawing) and of its
// two parts, for the first and the last tenth of the run, so that a cost growing with the length
// already painted shows as a later tenth slower than the first. Times are this thread's CPU time
// on one pinned core.
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "art/placeholder_art.h"
#include "bridge/host.h"
#include "bridge/recording_host.h"
#include "engine/application/launch_options.h"
#include "engine/assets/asset_paths.h"
#include "engine/audio/null/null_audio.h"
#include "engine/base/log.h"
#include "engine/platform/services.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/game_state.h"
#include "levels/care/hand_mehandi.h"

namespace {

using engine::Vec2;

double threadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Stats {
  double p50, p99, worst;
};
Stats statsOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  auto at = [&](double q) {
    return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))];
  };
  return {at(0.5), at(0.99), v.back()};
}

// The stroke's path: a zigzag over the hand, 40 units a frame, turning at the hand's sides.
Vec2 strokePoint(int frame) {
  constexpr float kLeft = 120, kRight = 610, kBottom = 290, kTop = 890, kStep = 40, kRow = 50;
  const float width = kRight - kLeft;
  const float travelled = frame * kStep;
  const int row = static_cast<int>(travelled / width);
  const float along = std::fmod(travelled, width);
  const int rows = static_cast<int>((kTop - kBottom) / kRow);
  const int r = row % (2 * rows);
  const float y = kBottom + kRow * (r < rows ? r : 2 * rows - r);
  return {row % 2 == 0 ? kLeft + along : kRight - along, y};
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 3000;
  engine::LaunchOptions launch;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      frames = std::max(100, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--assets") && i + 1 < argc) {
      launch.assetsDir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: paint_bench [--frames N] [--assets DIR]\n");
      return 2;
    }
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(sched_getcpu(), &set);
  sched_setaffinity(0, sizeof set, &set);
  engine::setLogToStderr(false);  // the scene's debug lines

  launch.headless = true;
  launch.width = 768;
  launch.height = 1024;
  art::registerPlaceholderArt();
  engine::Director& director = *engine::Director::getInstance();
  engine::installServices(director, launch, engine::makeAssetPaths(launch),
                          std::make_unique<engine::NullAudioEngine>());
  director.setDesignResolutionSize({768, 1024});
  director.setAnimationInterval(1.0 / 60);
  isIphone5 = true;
  bridge::setHost(std::make_unique<bridge::RecordingHost>());
  director.runWithScene(HandMehandi::createScene());
  for (int i = 0; i < 30; ++i) director.mainLoop(1.0 / 60);
  auto* scene = dynamic_cast<MehandiScene*>(director.getRunningScene()->getChildren().front().get());
  if (!scene) return 1;
  scene->revealedDesign()->setOpacity(255);
  scene->reSetDraw();

  std::vector<double> frame, stroke, draw;
  for (int i = 0; i < frames; ++i) {
    const double t0 = threadMs();
    scene->drawTexture(strokePoint(i + 1), strokePoint(i), {-90, 40});
    const double t1 = threadMs();
    director.mainLoop(1.0 / 60);
    const double t2 = threadMs();
    stroke.push_back(t1 - t0);
    draw.push_back(t2 - t1);
    frame.push_back(t2 - t0);
    // The cover is armed again now and then, as a new design would; its cost is not a frame's.
    if (i % 600 == 599) scene->reSetDraw();
  }

  const size_t tenth = frame.size() / 10;
  auto part = [&](const std::vector<double>& v, bool last) {
    return statsOf(last ? std::vector<double>(v.end() - tenth, v.end())
                        : std::vector<double>(v.begin(), v.begin() + tenth));
  };
  std::printf("painting frame, 768 x 1024, 40 stamps a frame, %d frames, thread CPU ms:\n", frames);
  std::printf("%-26s %8s %8s %8s   %8s %8s %8s\n", "", "p50", "p99", "worst", "p50", "p99", "worst");
  std::printf("%-26s %26s   %26s\n", "", "first tenth", "last tenth");
  const std::pair<const char*, const std::vector<double>*> rows[] = {{"frame (stroke + draw)", &frame},
                                                                     {"stroke of 40 stamps", &stroke},
                                                                     {"draw (scene + paint layer)", &draw}};
  for (const auto& [name, values] : rows) {
    const Stats a = part(*values, false), b = part(*values, true);
    std::printf("%-26s %8.3f %8.3f %8.3f   %8.3f %8.3f %8.3f\n", name, a.p50, a.p99, a.worst, b.p50, b.p99,
                b.worst);
  }
  const Stats all = statsOf(frame);
  std::printf("whole run: frame p99 %.3f ms (goal: 2 ms or less)\n", all.p99);
  engine::Director::resetInstance();
  return 0;
}
