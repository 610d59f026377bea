// The album picture's cost: for a few level scenes, headless in the portrait frame, the main
// thread's part (the scene drawn once more without chrome and particles, LevelFrame::
// drawAlbumPicture, which is all the main thread does for it) beside a whole frame's draw of the
// same scene (Director::drawScene), and the worker's part (the PNG encoded and written through a
// temporary file with its fsyncs) for comparison. Not a test: run it by hand on a quiet machine.
//
//   album_bench [--rounds N] [--dir FOLDER]
//
// Each round draws the frame, then the picture, then encodes and writes it (into FOLDER, default
// a new folder under /tmp). Prints the 50th and 99th percentiles per scene; times are this
// thread's CPU time on one pinned core, except the write, which is wall time (it waits for the
// disk).
#include <sched.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "art/placeholder_art.h"
#include "bridge/host.h"
#include "bridge/recording_host.h"
#include "engine/application/launch_options.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/image_codec.h"
#include "engine/audio/null/null_audio.h"
#include "engine/base/log.h"
#include "engine/platform/services.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/store/atomic_file.h"
#include "game/game_state.h"
#include "levels/frame/level_frame.h"
#include "levels/frame/level_frame_table.h"

namespace {

double threadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double wallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 60;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) {
      rounds = std::max(10, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--dir") && i + 1 < argc) {
      dir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: album_bench [--rounds N] [--dir FOLDER]\n");
      return 2;
    }
  }
  if (dir.empty()) {
    char pattern[] = "/tmp/album-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    dir = pattern;
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(sched_getcpu(), &set);
  sched_setaffinity(0, sizeof set, &set);
  engine::setLogToStderr(false);

  engine::LaunchOptions launch;
  launch.headless = true;
  launch.width = 768;
  launch.height = 1024;
  art::registerPlaceholderArt();
  std::printf("album picture, 768 x 1024, %d rounds a scene; ms (draw, picture, encode: thread CPU; write: wall)\n",
              rounds);
  std::printf("%-18s %14s %14s %14s %14s\n", "", "frame draw", "picture", "PNG encode", "atomic write");
  std::printf("%-18s %14s %14s %14s %14s\n", "scene", "p50 / p99", "p50 / p99", "p50 / p99", "p50 / p99");
  for (const char* name : {"CardView", "MakeupView", "BorBhran", "Wedding"}) {
    engine::Director& director = *engine::Director::getInstance();
    engine::installServices(director, launch, engine::makeAssetPaths(launch),
                            std::make_unique<engine::NullAudioEngine>());
    director.setDesignResolutionSize({768, 1024});
    director.setAnimationInterval(1.0 / 60);
    resetGameState();
    isIphone5 = true;
    bridge::setHost(std::make_unique<bridge::RecordingHost>());
    const LevelFrameRow* row = findFrameRow(name);
    whichLevel = row->firstLevel;
    director.runWithScene(row->makeScene());
    for (int i = 0; i < 120; ++i) director.mainLoop(1.0 / 60);
    auto* level = dynamic_cast<LevelFrame*>(director.getRunningScene()->getChildren().front().get());
    if (!level) return 1;

    std::vector<double> draw, picture, encode, write;
    const std::string path = dir + "/level.png";
    for (int i = 0; i < rounds; ++i) {
      const double t0 = threadMs();
      director.drawScene();
      const double t1 = threadMs();
      engine::Image image = level->drawAlbumPicture();
      const double t2 = threadMs();
      const std::vector<uint8_t> png = engine::encodePng(image);
      const double t3 = threadMs();
      // Both were really drawn: a frame and a picture of the frame's size, not black.
      if (image.width != 768 || image.height != 1024 || director.getFrame().width != 768 || png.empty() ||
          image.pixels[(512 * 768 + 384) * 4 + 3] != 255 || director.getFrame().pixels == engine::Image(768, 1024).pixels) {
        std::fprintf(stderr, "album_bench: %s: nothing drawn\n", name);
        return 1;
      }
      const double w0 = wallMs();
      engine::writeFileAtomically(engine::systemFileSystem(), path, png);
      const double w1 = wallMs();
      draw.push_back(t1 - t0);
      picture.push_back(t2 - t1);
      encode.push_back(t3 - t2);
      write.push_back(w1 - w0);
      director.mainLoop(1.0 / 60);
    }
    auto cell = [](const std::vector<double>& v) {
      char text[32];
      std::snprintf(text, sizeof text, "%.2f / %.2f", percentile(v, 0.5), percentile(v, 0.99));
      return std::string(text);
    };
    std::printf("%-18s %14s %14s %14s %14s\n", name, cell(draw).c_str(), cell(picture).c_str(),
                cell(encode).c_str(), cell(write).c_str());
    engine::Director::resetInstance();
  }
  std::filesystem::remove_all(dir);
  return 0;
}
