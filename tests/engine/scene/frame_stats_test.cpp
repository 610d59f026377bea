/*
 * Checks how frame times and scene creations are booked under the class of the layer a scene
 * holds, and how the on-screen readout shows the latest time. In the fixture's tests a real
 * director feeds one shared collector: each step is opened on the collector first, then the
 * director's main loop runs and the figures are read back by class name. The clock test leaves the
 * director out and plays its part by hand, with sleeps standing in for waits. Counts are compared
 * exactly, times only by bounds or order.
 */
#include "engine/scene/frame_stats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/render/cpu/cpu_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_time_overlay.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// At this step a 0.5 s fade lasts 30 frames, so the runs of 40 frames below go past its end.
constexpr double kFrame = 1.0 / 60.0;

// Empty classes of their own, because the figures are looked up by class name: a scene made with a
// StandLayer is found as "StandLayer".
class StandLayer : public Layer {};
class FeastLayer : public Layer {};
class DroppedLayer : public Layer {};

class FrameStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::resetInstance();
    director().setFrameStats(&stats_);
  }
  void TearDown() override { Director::resetInstance(); }
  Director& director() { return *Director::getInstance(); }
  // The step has to be opened before the main loop runs, since the collector belongs to the test
  // and the director is only lent it.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      stats_.beginStep();
      director().mainLoop(kFrame);
    }
  }
  // Gives a copy, or nothing when the class has no entry; an entry with zero frames is a different
  // outcome, and the tests tell the two apart.
  std::optional<FrameStats::SceneFigures> figuresOf(const std::string& sceneClass) {
    for (const auto& f : stats_.figures())
      if (f.sceneClass == sceneClass) return f;
    return std::nullopt;
  }

  // Outlives the director's pointer to it: TearDown resets the director before the fixture's
  // members are destroyed.
  FrameStats stats_;
};

TEST_F(FrameStatsTest, FramesAndCreationsGoToTheSceneRunningAndFirstFramesStandApart) {
  director().runWithScene(Scene::createWith(std::make_unique<StandLayer>()));
  frames(3);
  // Handed over through a fade: the frames of the fade belong to the new scene, which runs.
  director().replaceSceneWithFade(Scene::createWith(std::make_unique<FeastLayer>()), 0.5f);
  frames(40);
  // Two hand-overs asked for in one step: both were created, only the last one runs.
  director().replaceScene(Scene::createWith(std::make_unique<DroppedLayer>()));
  director().replaceScene(Scene::createWith(std::make_unique<StandLayer>()));
  frames(5);

  const auto stand = figuresOf("StandLayer");
  ASSERT_TRUE(stand);
  EXPECT_EQ(stand->creations, 2u);
  EXPECT_EQ(stand->visits, 2u);
  // Three frames and later five, each run less its first frame: 2 + 4 = 6.
  EXPECT_EQ(stand->frames, 2u + 4u);
  const auto feast = figuresOf("FeastLayer");
  ASSERT_TRUE(feast);
  EXPECT_EQ(feast->creations, 1u);
  EXPECT_EQ(feast->visits, 1u);
  EXPECT_EQ(feast->frames, 39u);
  // Being created is enough for an entry, even though this scene never ran a frame.
  const auto dropped = figuresOf("DroppedLayer");
  ASSERT_TRUE(dropped);
  EXPECT_EQ(dropped->creations, 1u);
  EXPECT_EQ(dropped->visits, 0u);
  EXPECT_EQ(dropped->frames, 0u);
  EXPECT_GE(feast->maxMs, feast->p99Ms);
  EXPECT_GE(feast->p99Ms, feast->medianMs);
  EXPECT_GT(stats_.lastFrameMs(), 0.0);

  std::string report = stats_.report();
  for (const char* name : {"StandLayer", "FeastLayer", "DroppedLayer", "peak resident memory"})
    EXPECT_NE(report.find(name), std::string::npos) << name << " missing from\n" << report;
}

TEST_F(FrameStatsTest, ASceneMadeAtTheHandOverCountsItsCreationOnceAndOnlyIfMade) {
  director().runWithScene(Scene::createWith(std::make_unique<StandLayer>()));
  frames(2);
  // The maker captures this by reference, so it would show a late call during the 40 frames too.
  int dropsMade = 0;
  director().replaceScene([&] {
    ++dropsMade;
    return Scene::createWith(std::make_unique<DroppedLayer>());
  });
  director().replaceSceneWithFade([] { return Scene::createWith(std::make_unique<FeastLayer>()); }, 0.5f);
  frames(40);
  EXPECT_EQ(dropsMade, 0) << "a request replaced before the hand-over is never made";
  EXPECT_FALSE(figuresOf("DroppedLayer"));
  const auto feast = figuresOf("FeastLayer");
  ASSERT_TRUE(feast);
  EXPECT_EQ(feast->creations, 1u);
  EXPECT_EQ(feast->visits, 1u);
  EXPECT_EQ(feast->frames, 39u);
  EXPECT_EQ(figuresOf("StandLayer")->frames, 1u);
}

TEST_F(FrameStatsTest, NothingIsMeasuredWithoutStatsOrBeforeTheFirstFrame) {
  EXPECT_TRUE(stats_.figures().empty());
  EXPECT_EQ(stats_.lastFrameMs(), 0.0);
  // frames() still opens steps on the collector, so this shows that steps alone add no figures.
  director().setFrameStats(nullptr);
  director().runWithScene(Scene::createWith(std::make_unique<StandLayer>()));
  frames(2);
  EXPECT_TRUE(stats_.figures().empty());
  EXPECT_GT(peakResidentBytes(), 0u);
}

TEST_F(FrameStatsTest, TheFrameTimeReadoutIsDrawnAboveEverythingUntilHidden) {
  director().setRenderer(std::make_unique<cpu::CpuRenderer>());
  director().runWithScene(Scene::createWith(LayerColor::create(Color4B{255, 255, 255, 255})));
  director().setOverlay(LayerColor::create(Color4B{0, 0, 255, 255}, 400, 768));  // the left part
  // Reads the last frame drawn, so a change shows only after another frames() call; row 0 is the
  // top.
  auto pixel = [&](int x, int y) {
    const uint8_t* p = director().getFrame().at(x, y);
    return Color4B{p[0], p[1], p[2], p[3]};
  };
  frames(1);
  // Blue is 255 on the white layer and on the blue overlay alike, so a low value can only come
  // from the readout's dark ground.
  EXPECT_EQ(pixel(20, 20).b, 255);
  EXPECT_FALSE(director().isFrameTimeShown());

  director().setFrameTimeShown(true);
  frames(FrameTimeOverlay::kRefreshFrames + 1);
  auto* readout = dynamic_cast<FrameTimeOverlay*>(director().getFrameTimeOverlay());
  ASSERT_NE(readout, nullptr);
  EXPECT_TRUE(readout->text().ends_with(" ms")) << readout->text();
  // The label's dark ground sits in the top-left corner, over the overlay; the rest is untouched.
  EXPECT_LT(pixel(10, 30).b, 128);
  EXPECT_EQ(pixel(300, 300).b, 255);
  EXPECT_EQ(pixel(600, 20).r, 255);

  // The text is renewed only at intervals, so a full interval must pass before the loss of the
  // collector shows.
  director().setFrameStats(nullptr);
  frames(FrameTimeOverlay::kRefreshFrames);
  EXPECT_EQ(readout->text(), "no stats");
  director().setFrameTimeShown(false);
  frames(1);
  EXPECT_FALSE(director().isFrameTimeShown());
  EXPECT_EQ(pixel(10, 30).b, 255);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// On the CPU clock a creation that waits (for a worker painting its picture) costs no time; the
// wall-clock figures hold the wait. Pictures its first frame brings are counted apart from the
// frames after it.
TEST(FrameStatsClocks, OnTheCpuClockWaitsShowOnTheWallClockAndTheFirstFramesPicturesApart) {
  FrameStats stats(FrameStats::Clock::ThreadCpu);
  // Running totals, read through the reference the callback holds; the test only ever adds to
  // them, and the collector works out what each frame brought.
  FrameStats::PictureTotals totals;
  stats.setPictureTotals([&] { return totals; });
  const auto wait = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };

  stats.beginStep();
  stats.creationBegins();
  // Falls between the start and end of the creation, so it counts as creation time; the second
  // sleep falls in the first frame.
  wait(40);
  stats.sceneCreated("WaitingLayer");
  totals.takenOver += 3;
  totals.waits += 1;
  totals.waitMs += 40;
  wait(40);
  stats.frameEnded("WaitingLayer", true);
  stats.beginStep();
  // The total goes from 3 to 4, and only the difference of 1 belongs to this later frame.
  totals.takenOver += 1;
  stats.frameEnded("WaitingLayer", false);

  const FrameStats::SceneFigures f = stats.figures().at(0);
  EXPECT_GE(f.createMaxWallMs, 40.0);
  EXPECT_GE(f.firstMaxWallMs, 40.0);
  // Half the length of the sleep, which leaves room for real work while still ruling out that the
  // wait was counted.
  EXPECT_LT(f.createMaxMs, 20.0) << "a sleeping thread takes no CPU time";
  EXPECT_LT(f.firstMaxMs, 20.0);
  EXPECT_EQ(f.picturesTakenOverOnFirsts, 3u);
  EXPECT_EQ(f.firstWaits, 1u);
  EXPECT_EQ(f.picturesTakenOverOnFrames, 1u) << "only the frame after the first";
  EXPECT_EQ(f.pictureWaits, 0u);
  const std::string report = stats.report();
  EXPECT_NE(report.find("create wall ms"), std::string::npos) << report;
  EXPECT_NE(report.find("WaitingLayer 3 made, 1 waits"), std::string::npos) << report;
}

}  // namespace
}  // namespace engine
