#include "engine/scene/frame_stats.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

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
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      stats_.beginStep();
      director().mainLoop(kFrame);
    }
  }
  std::optional<FrameStats::SceneFigures> figuresOf(const std::string& sceneClass) {
    for (const auto& f : stats_.figures())
      if (f.sceneClass == sceneClass) return f;
    return std::nullopt;
  }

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
  EXPECT_EQ(stand->frames, 2u + 4u);
  const auto feast = figuresOf("FeastLayer");
  ASSERT_TRUE(feast);
  EXPECT_EQ(feast->creations, 1u);
  EXPECT_EQ(feast->visits, 1u);
  EXPECT_EQ(feast->frames, 39u);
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

TEST_F(FrameStatsTest, NothingIsMeasuredWithoutStatsOrBeforeTheFirstFrame) {
  EXPECT_TRUE(stats_.figures().empty());
  EXPECT_EQ(stats_.lastFrameMs(), 0.0);
  director().setFrameStats(nullptr);
  director().runWithScene(Scene::createWith(std::make_unique<StandLayer>()));
  frames(2);
  EXPECT_TRUE(stats_.figures().empty());
  EXPECT_GT(peakResidentBytes(), 0u);
}

}  // namespace
}  // namespace engine
