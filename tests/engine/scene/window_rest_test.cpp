// The window rests on frames that would repeat the one shown: the director draws through a
// resting, checking frame gate, and every kind of visible change must bring a drawn frame,
// while a frame found still must be what drawing it gives.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/actions/interval_actions.h"
#include "engine/render/cpu/cpu_renderer.h"
#include "engine/render/frame_skip_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_time_overlay.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_test_util.h"

namespace engine::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class StillLayer : public Layer {};

// A small scene: a background, a patterned sprite, a render texture with a stroke in it.
class WindowRestTest : public ::testing::Test {
 public:
  void SetUp() override {
    Director::resetInstance();
    director().setDesignResolutionSize({64, 48});
    director().setFrameSize({64, 48});
    auto gate =
        std::make_unique<FrameSkipRenderer>(std::make_unique<cpu::CpuRenderer>(), &director().getFrame());
    gate_ = gate.get();
    gate_->setResting(true);
    gate_->setRestChecking(true);
    director().setRenderer(std::move(gate));

    auto layer = std::make_unique<StillLayer>();
    layer_ = layer.get();
    back_ = layer_->addChild(Sprite::createWithTexture(makeTexture(64, 48, [](int x, int y) {
      return Px{static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 5), 90, 255};
    })));
    back_->setPosition(32, 24);
    picture_ = makeTexture(8, 8, [](int x, int y) {
      return (x + y) % 2 ? Px{200, 40, 40, 255} : Px{0, 0, 0, 0};
    });
    sprite_ = layer_->addChild(Sprite::createWithTexture(picture_));
    sprite_->setPosition(20, 20);
    canvas_ = layer_->addChild(RenderTexture::create(16, 16));
    canvas_->setPosition(44, 24);
    canvas_->clear(0, 0, 0, 0);
    stroke(2, 2);
    director().runWithScene(Scene::createWith(std::move(layer)));
    frames(3);
  }
  void TearDown() override { Director::resetInstance(); }

  Director& director() { return *Director::getInstance(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director().mainLoop(kFrame);
  }
  // Runs one frame; true when it was drawn (the window would present it).
  bool nextFrameDrawn() {
    const uint64_t before = gate_->frameChanges();
    director().mainLoop(kFrame);
    return gate_->frameChanges() != before;
  }
  // A 3x3 dab into the render texture at its pixel (x, y), y up.
  void stroke(float x, float y) {
    auto dab = Sprite::createWithTexture(makeTexture(3, 3, [](int, int) { return Px{255, 255, 255, 255}; }));
    dab->setPosition(canvas_->getPosition() + Vec2{x - 8, y - 8});
    canvas_->visitInto(*dab);
  }

  FrameSkipRenderer* gate_ = nullptr;
  Layer* layer_ = nullptr;
  Sprite* back_ = nullptr;
  Sprite* sprite_ = nullptr;
  RenderTexture* canvas_ = nullptr;
  TexturePtr picture_;
};

TEST_F(WindowRestTest, NothingChangedRestsAndTheFrameStaysWhatDrawingGives) {
  const Image shown = director().getFrame();
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(nextFrameDrawn()) << "frame " << i;
  EXPECT_GE(gate_->stillFrames(), 30u);
  EXPECT_EQ(gate_->restCheckFailures(), 0u);
  EXPECT_EQ(director().getFrame().pixels, shown.pixels);
}

// Every kind of change that shows brings one drawn frame, then the window rests again; the
// check compares each still frame after it with a fresh drawing.
TEST_F(WindowRestTest, EveryVisibleChangeIsDrawnOnceThenTheWindowRestsAgain) {
  struct Case {
    const char* change;
    std::function<void(WindowRestTest&)> apply;
  };
  const Case cases[] = {
      {"moved a pixel", [](WindowRestTest& t) { t.sprite_->setPositionX(21); }},
      {"scaled", [](WindowRestTest& t) { t.sprite_->setScale(1.5f); }},
      {"turned", [](WindowRestTest& t) { t.sprite_->setRotation(30); }},
      {"anchored elsewhere",
       [](WindowRestTest& t) {
         t.sprite_->setAnchorPoint({0, 0});
       }},
      {"fainter", [](WindowRestTest& t) { t.sprite_->setOpacity(128); }},
      {"tinted",
       [](WindowRestTest& t) {
         t.sprite_->setColor({255, 0, 0});
       }},
      {"hidden", [](WindowRestTest& t) { t.sprite_->setVisible(false); }},
      {"flipped", [](WindowRestTest& t) { t.sprite_->setFlippedX(true); }},
      {"blended otherwise", [](WindowRestTest& t) { t.sprite_->setBlendFunc(BlendFunc::additive()); }},
      {"drawn below the background", [](WindowRestTest& t) { t.sprite_->setLocalZOrder(-1); }},
      {"its parent moved", [](WindowRestTest& t) { t.layer_->setPosition(1, 0); }},
      {"its picture changed by hand",
       [](WindowRestTest& t) {
         setPixel(t.picture_->mutableImage(), 0, 0, Px{0, 255, 0, 255});
       }},
      {"another picture",
       [](WindowRestTest& t) {
         t.sprite_->setTexture(makeTexture(8, 8, [](int, int) { return Px{0, 0, 255, 255}; }));
       }},
      {"a stroke into the render texture", [](WindowRestTest& t) { t.stroke(10, 10); }},
      {"the render texture cleared", [](WindowRestTest& t) { t.canvas_->clear(0, 0, 0, 0); }},
      {"a node added",
       [](WindowRestTest& t) {
         t.layer_->addChild(Sprite::createWithTexture(t.picture_))->setPosition(5, 5);
       }},
      {"a node removed", [](WindowRestTest& t) { t.sprite_->removeFromParent(); }},
      {"the window resized",
       [](WindowRestTest& t) {
         t.director().setFrameSize({96, 72});
       }},
      {"the frame-time readout shown", [](WindowRestTest& t) { t.director().setFrameTimeShown(true); }},
      {"another scene",
       [](WindowRestTest& t) {
         t.director().replaceScene(Scene::createWith(std::make_unique<StillLayer>()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    SetUp();
    ASSERT_FALSE(nextFrameDrawn()) << "still before the change";
    c.apply(*this);
    EXPECT_TRUE(nextFrameDrawn());
    frames(FrameTimeOverlay::kRefreshFrames + 2);  // the readout repaints itself on its own
    if (!director().isFrameTimeShown()) {
      EXPECT_FALSE(nextFrameDrawn()) << "rests again";
    }
    EXPECT_EQ(gate_->restCheckFailures(), 0u);
    TearDown();
  }
}

TEST_F(WindowRestTest, SettingWhatIsAlreadySetKeepsTheRest) {
  sprite_->setPosition(sprite_->getPosition());
  sprite_->setOpacity(sprite_->getOpacity());
  sprite_->setTexture(sprite_->getTexture());
  EXPECT_FALSE(nextFrameDrawn());
}

// A render texture left open across frames (begin in one, end in a later one) is drawn into
// between them: each stroke shows in the next frame.
TEST_F(WindowRestTest, StrokesIntoAnOpenRenderTextureShowFrameByFrame) {
  canvas_->begin();
  auto dab = Sprite::createWithTexture(makeTexture(2, 2, [](int, int) { return Px{0, 255, 0, 255}; }));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    dab->setPosition(static_cast<float>(3 + 3 * i), 8);
    dab->visit(canvas_->renderer(), canvas_->parentToTextureFor(*dab));
    EXPECT_TRUE(nextFrameDrawn());
    EXPECT_FALSE(nextFrameDrawn());
  }
  canvas_->end();
  EXPECT_EQ(gate_->restCheckFailures(), 0u);
}

// Moving things are drawn every frame, and the frame shown is the one a restless window shows.
TEST_F(WindowRestTest, AnActionIsDrawnEveryFrameAndEndsAsARestlessWindowEnds) {
  sprite_->runAction(MoveBy::create(0.25, {12, 0}));
  int drawn = 0;
  for (int i = 0; i < 15; ++i) drawn += nextFrameDrawn();
  EXPECT_EQ(drawn, 15);
  EXPECT_FALSE(nextFrameDrawn());

  const Image rested = director().getFrame();
  gate_->setResting(false);
  frames(1);
  EXPECT_EQ(director().getFrame().pixels, rested.pixels);
}

// What the loop sleeps by: how long the director has nothing to do by itself.
TEST_F(WindowRestTest, SecondsUntilWorkSaysWhenTheNextFrameHasSomethingToDo) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  EXPECT_EQ(director().secondsUntilWork(), kNever) << "a still scene waits for input";

  sprite_->scheduleOnce([](float) {}, 2.0f, "later");
  frames(1);
  EXPECT_NEAR(director().secondsUntilWork(), 2.0 - kFrame, 1e-5);
  frames(60);
  EXPECT_NEAR(director().secondsUntilWork(), 1.0 - kFrame, 1e-5);
  director().pause();
  EXPECT_EQ(director().secondsUntilWork(), kNever) << "a paused director runs no timer";
  director().resume();
  sprite_->unschedule("later");
  EXPECT_EQ(director().secondsUntilWork(), kNever);

  sprite_->schedule([](float) {}, 0.0f, "every frame");
  EXPECT_EQ(director().secondsUntilWork(), 0.0);
  sprite_->unschedule("every frame");

  sprite_->runAction(MoveBy::create(1.0, {1, 0}));
  EXPECT_EQ(director().secondsUntilWork(), 0.0);
  sprite_->stopAllActions();
  EXPECT_EQ(director().secondsUntilWork(), kNever);

  int woken = 0;
  director().setWakeUp([&] { ++woken; });
  director().runOnMainThread([] {});
  EXPECT_EQ(woken, 1) << "a task posted wakes the loop";
  EXPECT_EQ(director().secondsUntilWork(), 0.0);
  frames(1);
  EXPECT_EQ(director().secondsUntilWork(), kNever);

  director().replaceSceneWithFade(Scene::createWith(std::make_unique<StillLayer>()), 0.5f);
  EXPECT_EQ(director().secondsUntilWork(), 0.0) << "a hand-over is due";
  frames(1);
  EXPECT_EQ(director().secondsUntilWork(), 0.0) << "a fade is on";
  frames(40);
  EXPECT_EQ(director().secondsUntilWork(), kNever);

  // The frame-time readout repaints when frames are drawn; it schedules nothing, shown or
  // hidden, and once hidden (F3) it is gone at the end of that frame.
  director().setFrameTimeShown(true);
  frames(FrameTimeOverlay::kRefreshFrames + 2);
  EXPECT_EQ(director().secondsUntilWork(), kNever);
  director().setFrameTimeShown(false);
  EXPECT_EQ(director().secondsUntilWork(), 0.0) << "the readout is destroyed in the next frame";
  frames(1);
  EXPECT_EQ(director().secondsUntilWork(), kNever);
}

}  // namespace
}  // namespace engine::test
