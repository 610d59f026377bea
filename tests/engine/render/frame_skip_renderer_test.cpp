#include "engine/render/frame_skip_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/cpu/cpu_renderer.h"
#include "tests/engine/render/render_test_util.h"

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

// A frame's calls that a later one hides are not drawn, and the frame gets the same bytes as
// drawing every call: each case draws a scene of pictures and fills and, last, a candidate cover
// (then one small picture over it), through the gate and straight into a CPU renderer.
TEST(FrameSkipRenderer, CallsALaterOpaqueDrawHidesAreDroppedAndTheFrameIsTheSame) {
  using test::makeTexture;
  using test::Px;
  auto opaque = makeTexture(16, 16, [](int x, int y) {
    return Px{static_cast<uint8_t>(x * 15), 90, static_cast<uint8_t>(y * 15), 255};
  });
  auto holed = makeTexture(16, 16, [](int x, int y) {
    return x == 3 && y == 3 ? Px{0, 0, 0, 0} : Px{40, 200, 40, 255};
  });
  auto soft = makeTexture(8, 8, [](int x, int y) {
    return Px{static_cast<uint8_t>(x * 20), 0, 0, static_cast<uint8_t>(x * 20 + y * 10)};
  });
  auto at = [](float sx, float sy, float x, float y) { return AffineTransform{sx, 0, 0, -sy, x, y}; };
  auto quad = [](const TexturePtr& t, AffineTransform m, Color4B tint = {255, 255, 255, 255},
                 BlendFunc blend = BlendFunc::alphaPremultiplied()) {
    DrawQuad q;
    q.texture = t.get();
    q.sourceRect = {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())};
    q.transform = m;
    q.tint = tint;
    q.blend = blend;
    return q;
  };
  // Under the cover: inside it, overhanging it by a fraction of a pixel, and outside it.
  auto scene = [&](Renderer& r) {
    r.clear({10, 20, 30, 255});
    r.drawQuad(quad(soft, at(1.3f, 0.8f, 12.2f, 30.7f)));  // inside the cover's pixels
    r.drawQuad(quad(soft, at(2.0f, 2.0f, 9.4f, 26.0f)));   // its left edge sticks out
    r.fillRect({5, 5}, at(1, 1, 40, 40), {200, 0, 0, 100}, BlendFunc::alphaNonPremultiplied());  // inside
    r.drawQuad(quad(opaque, at(0.5f, 0.5f, 50, 10)));                                            // outside
  };
  struct Case {
    const char* cover;
    std::function<void(Renderer&)> draw;
    bool hidesInside;  // the calls inside it (and not the clear) are dropped
    bool hidesAll;     // the clear and every call before it are dropped (2 draws left)
  } cases[] = {
      {"an opaque picture, fractional edges",
       [&](Renderer& r) { r.drawQuad(quad(opaque, at(2.6f, 2.6f, 10.3f, 50.2f))); }, true, false},
      {"the same flipped",
       [&](Renderer& r) {
         r.drawQuad(quad(opaque, AffineTransform{-2.6f, 0, 0, -2.6f, 51.9f, 50.2f}));
       },
       true, false},
      {"an opaque fill",
       [&](Renderer& r) {
         r.fillRect({42, 42}, at(1, 1, 10.3f, 50.2f), {0, 0, 255, 255}, BlendFunc::alphaPremultiplied());
       },
       true, false},
      {"the whole frame", [&](Renderer& r) { r.drawQuad(quad(opaque, at(4, 4, 0, 64))); }, true, true},
      {"turned",
       [&](Renderer& r) {
         r.drawQuad(quad(opaque, AffineTransform{2.5f, 0.2f, 0.2f, -2.5f, 10, 50}));
       },
       false, false},
      {"faded",
       [&](Renderer& r) {
         r.drawQuad(quad(opaque, at(2.6f, 2.6f, 10.3f, 50.2f), {255, 255, 255, 254}));
       },
       false, false},
      {"with a hole", [&](Renderer& r) { r.drawQuad(quad(holed, at(2.6f, 2.6f, 10.3f, 50.2f))); }, false,
       false},
      {"added",
       [&](Renderer& r) {
         r.drawQuad(quad(opaque, at(2.6f, 2.6f, 10.3f, 50.2f), {255, 255, 255, 255}, BlendFunc::additive()));
       },
       false, false},
      {"a translucent fill",
       [&](Renderer& r) {
         r.fillRect({42, 42}, at(1, 1, 10.3f, 50.2f), {0, 0, 255, 200}, BlendFunc::alphaPremultiplied());
       },
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cover);
    Image frame(64, 64), expected(64, 64);
    FrameSkipRenderer gate(std::make_unique<cpu::CpuRenderer>(), &frame);
    cpu::CpuRenderer direct;
    for (Renderer* r : {static_cast<Renderer*>(&gate), static_cast<Renderer*>(&direct)}) {
      r->pushTarget(r == &gate ? &frame : &expected);
      scene(*r);
      c.draw(*r);
      r->drawQuad(quad(soft, at(1, 1, 20, 30)));  // over the cover
      r->popTarget();
    }
    EXPECT_EQ(frame.pixels, expected.pixels);
    const uint64_t all = 7;
    EXPECT_EQ(gate.frameDraws(), c.hidesAll ? 2u : c.hidesInside ? all - 2 : all);
  }
}

}  // namespace
}  // namespace engine
