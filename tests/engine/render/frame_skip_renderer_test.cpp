#include "engine/render/frame_skip_renderer.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace engine {
namespace {

// Counts the drawing calls that reach each target.
class CountingRenderer final : public Renderer {
 public:
  std::map<const Image*, int>* draws;
  explicit CountingRenderer(std::map<const Image*, int>* d) : draws(d) {}
  void pushTarget(Image* target) override { stack_.push_back(target); }
  void popTarget() override { stack_.pop_back(); }
  Image* currentTarget() override { return stack_.empty() ? nullptr : stack_.back(); }
  void clear(Color4B) override { ++(*draws)[currentTarget()]; }
  void drawQuad(const DrawQuad&) override { ++(*draws)[currentTarget()]; }
  void fillRect(Size, const AffineTransform&, Color4B, BlendFunc) override { ++(*draws)[currentTarget()]; }

 private:
  std::vector<Image*> stack_;
};

void drawEverything(Renderer& r) {
  r.clear({});
  r.drawQuad({});
  r.fillRect({1, 1}, {}, {}, {});
}

TEST(FrameSkipRenderer, SkippingDropsOnlyTheFrameAndKeepsOtherTargets) {
  std::map<const Image*, int> draws;
  Image frame(4, 4), renderTexture(2, 2);
  FrameSkipRenderer gate(std::make_unique<CountingRenderer>(&draws), &frame);

  gate.setSkipping(true);
  gate.pushTarget(&frame);
  drawEverything(gate);
  gate.pushTarget(&renderTexture);  // a render texture drawn in the middle of a frame
  drawEverything(gate);
  gate.popTarget();
  drawEverything(gate);
  gate.popTarget();
  EXPECT_EQ(draws[&frame], 0);
  EXPECT_EQ(draws[&renderTexture], 3);
  EXPECT_EQ(gate.frameDraws(), 0u) << "nothing reached the frame";

  gate.setSkipping(false);
  gate.pushTarget(&frame);
  drawEverything(gate);
  gate.popTarget();
  EXPECT_EQ(draws[&frame], 3);
  EXPECT_EQ(gate.frameDraws(), 3u) << "only what reached the frame counts";
}

}  // namespace
}  // namespace engine
