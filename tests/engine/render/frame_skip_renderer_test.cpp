#include "engine/render/frame_skip_renderer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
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

// Writes down every call that reaches it, with the picture it reached.
class LoggingRenderer final : public Renderer {
 public:
  std::vector<std::string>* log;
  std::map<const Image*, std::string> names;
  explicit LoggingRenderer(std::vector<std::string>* l) : log(l) {}
  void pushTarget(Image* target) override { stack_.push_back(target); }
  void popTarget() override { stack_.pop_back(); }
  Image* currentTarget() override { return stack_.empty() ? nullptr : stack_.back(); }
  void clear(Color4B c) override { note("clear", c.r); }
  void drawQuad(const DrawQuad& q) override { note("quad", q.tint.r); }
  void fillRect(Size, const AffineTransform&, Color4B c, BlendFunc) override { note("fill", c.r); }

 private:
  void note(const char* what, int value) {
    log->push_back(names[currentTarget()] + " " + what + " " + std::to_string(value));
  }
  std::vector<Image*> stack_;
};

// A resting gate draws the frame's calls when the frame is popped; a picture drawn in the middle
// of the frame (through the same renderer) must still see the frame's earlier calls before its
// own and the later ones after, exactly as without resting, and such a frame is a change.
TEST(FrameSkipRenderer, RestingKeepsTheOrderOfDrawsAroundAPictureDrawnMidFrame) {
  std::vector<std::string> log;
  Image frame(4, 4), side(2, 2);
  auto logging = std::make_unique<LoggingRenderer>(&log);
  logging->names = {{&frame, "frame"}, {&side, "side"}};
  FrameSkipRenderer gate(std::move(logging), &frame);
  auto drawFrame = [&](bool withSide) {
    gate.pushTarget(&frame);
    gate.clear({1, 0, 0, 255});
    DrawQuad quad;
    quad.tint = {2, 0, 0, 255};
    gate.drawQuad(quad);
    if (withSide) {
      gate.pushTarget(&side);
      gate.fillRect({1, 1}, {}, {3, 0, 0, 255}, {});
      gate.popTarget();
    }
    gate.fillRect({1, 1}, {}, {4, 0, 0, 255}, {});
    gate.popTarget();
  };
  const std::vector<std::string> plain = {"frame clear 1", "frame quad 2", "frame fill 4"};
  const std::vector<std::string> withSide = {"frame clear 1", "frame quad 2", "side fill 3", "frame fill 4"};

  gate.setResting(true);
  drawFrame(false);
  EXPECT_EQ(log, plain);
  log.clear();
  drawFrame(false);
  EXPECT_TRUE(log.empty()) << "the same calls again: still";
  drawFrame(true);
  EXPECT_EQ(log, withSide);
  log.clear();
  drawFrame(true);
  EXPECT_EQ(log, withSide) << "a frame that drew another picture is never taken as still";
  log.clear();
  drawFrame(false);
  EXPECT_EQ(log, plain);
  EXPECT_EQ(gate.frameChanges(), 4u);
  EXPECT_EQ(gate.stillFrames(), 1u);

  log.clear();
  gate.setResting(false);
  drawFrame(false);
  drawFrame(false);
  EXPECT_EQ(log.size(), 2 * plain.size()) << "without resting every frame is drawn";
}

}  // namespace
}  // namespace engine
