// The brush painting surface on a small fixture: a portrait layer squeezed like a level's, a
// plain backdrop and one "hand" card as the cover. Holes are read back from the paint layer's
// pixels; markers, the blend switch and the rub throttle from the nodes and the audio calls.
#include "levels/kit/paint_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/actions/actions.h"
#include "engine/events/touch.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/game/support/game_harness.h"
#include "ui/layout.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

std::unique_ptr<engine::Sprite> solidSprite(const std::string& name, int w, int h, engine::Color4B c) {
  engine::Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) std::copy_n(&c.r, 4, image.at(x, y));
  return engine::Sprite::createWithTexture(std::make_shared<engine::Texture>(name, std::move(image)));
}

constexpr PaintSurfaceRow kRow{.layerZ = 7, .brushScale = 0.5f, .markerZ = 100};

class PaintSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto layer = engine::Layer::create();
    layer_ = layer.get();
    game.run(engine::Scene::createWith(std::move(layer)));
    applyTallScreenFit(*layer_);  // the level's 0.8 squeeze about y 512
    backdrop_ = layer_->addChild(solidSprite("backdrop", 768, 1024, {40, 90, 40, 255}), 0);
    backdrop_->setPosition(designCentre());
    backdrop_->setScaleY(1.27f);
    hand_ = layer_->addChild(solidSprite("hand", 200, 300, {200, 150, 110, 255}), 1);
    hand_->setPosition({378, 547});
    surface.create(layer_, kRow);
    surface.setCover({backdrop_, hand_});
    surface.reSetDraw();
  }

  // Alpha of the paint layer at a point of the layer (its pixels: x, 1024 - y).
  int alphaAt(Vec2 p) const {
    const engine::Image& image = surface.paintLayer()->image();
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(1024.0f - p.y));
    return image.at(x, y)[3];
  }
  size_t clearPixels() const {
    const engine::Image& image = surface.paintLayer()->image();
    size_t n = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i] == 0;
    return n;
  }

  GameHarness game{{.frame = {768, 1024}}};
  engine::Layer* layer_ = nullptr;
  engine::Sprite* backdrop_ = nullptr;
  engine::Sprite* hand_ = nullptr;
  PaintSurface surface;
};

TEST_F(PaintSurfaceTest, ThePaintLayerFillsThePortraitDesignSpaceAndTheBrushWaitsOutOfSight) {
  EXPECT_EQ(surface.paintLayer()->getContentSize(), (engine::Size{768, 1024}));
  EXPECT_EQ(surface.paintLayer()->getPosition(), (Vec2{384, 512}));
  EXPECT_EQ(surface.paintLayer()->getLocalZOrder(), 7);
  EXPECT_EQ(surface.brush()->getLocalZOrder(), -100);
  EXPECT_EQ(surface.brush()->getPosition(), (Vec2{100000, 100000}));
  EXPECT_EQ(surface.brush()->getScale(), 0.5f);
  EXPECT_EQ(surface.brushBlend(), (engine::BlendFunc{0x0000, 0x0301}));
  EXPECT_EQ(clearPixels(), 0u) << "the backdrop covers the whole layer";
}

TEST_F(PaintSurfaceTest, AMoveOfOneUnitOrLessDrawsNothing) {
  const std::vector<uint8_t> before = surface.paintLayer()->image().pixels;
  for (const Vec2 previous : {Vec2{300, 500}, Vec2{300.5f, 500}, Vec2{301, 500}, Vec2{300.6f, 500.8f}}) {
    SCOPED_TRACE(previous.x);
    EXPECT_EQ(surface.drawTexture({300, 500}, previous, {0, 0}), 0);
    EXPECT_EQ(surface.brush()->getPosition(), (Vec2{100000, 100000}));
  }
  EXPECT_EQ(surface.paintLayer()->image().pixels, before);
}

TEST_F(PaintSurfaceTest, AFortyUnitMoveStampsFortyTimesOnTheLineFromTheCurrentPointBack) {
  const Vec2 current{200, 400}, previous{240, 400}, tip{-90, 40};
  EXPECT_EQ(surface.drawTexture(current, previous, tip), 40);
  // The brush ends at the last stamp, one unit short of the previous point.
  EXPECT_EQ(surface.brush()->getPosition(), (current + Vec2{39, 0} + tip));
  // Along the line, tip applied: cleared; well off it (the brush is 32 across): untouched.
  for (float x = 110; x <= 149; x += 1.0f) EXPECT_EQ(alphaAt({x + 0.5f, 440.5f}), 0) << x;
  EXPECT_EQ(alphaAt({130, 480}), 255);
  EXPECT_EQ(alphaAt({130, 400}), 255);
  EXPECT_EQ(alphaAt({200, 400}), 255) << "the finger's own point is not stamped";
  EXPECT_EQ(alphaAt({200, 440}), 255) << "nothing beyond the previous point";
}

TEST_F(PaintSurfaceTest, TheStrokeTakesTheTouchsOwnPointsThroughTheSqueezedLayer) {
  engine::Touch touch(0, {0, 0});
  // View y runs down, design y up; the layer is squeezed 0.8 about y 512.
  touch = engine::Touch(0, {300, 1024 - (512 + 0.8f * (600 - 512))});
  touch.moveTo({320, 1024 - (512 + 0.8f * (600 - 512))});
  EXPECT_EQ(surface.drawTexture(touch, {0, 0}), 20);
  EXPECT_EQ(alphaAt({320.5f, 600.5f}), 0);
  EXPECT_EQ(alphaAt({301.5f, 600.5f}), 0);
}

TEST_F(PaintSurfaceTest, ReSetDrawHidesEveryHole) {
  const std::vector<uint8_t> fresh = surface.paintLayer()->image().pixels;
  surface.drawTexture({300, 500}, {400, 620}, {0, 0});
  surface.drawTexture({100, 100}, {600, 900}, {0, 0});
  ASSERT_GT(clearPixels(), 5000u);
  surface.reSetDraw();
  EXPECT_EQ(surface.paintLayer()->image().pixels, fresh);
  surface.clear();
  EXPECT_EQ(clearPixels(), size_t{768} * 1024);
}

TEST_F(PaintSurfaceTest, TheCoverLinesUpWithTheSpritesUnderIt) {
  // The frame with the cover over the scene is the frame without it, pixel for pixel but for
  // rounding, everywhere the cover reaches; a hole shows the scene under it unchanged.
  surface.paintLayer()->setVisible(false);
  game.director().drawScene();
  const engine::Image bare = game.director().getFrame();
  hand_->setColor({0, 0, 255});  // changed after the snapshot: the cover keeps the old look
  surface.paintLayer()->setVisible(true);
  game.director().drawScene();
  const engine::Image covered = game.director().getFrame();
  int worst = 0;
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 768; ++x)
      for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(bare.at(x, y)[c] - covered.at(x, y)[c]));
  EXPECT_LE(worst, 2);
}

TEST_F(PaintSurfaceTest, TheAlphaPairErasesTheColourThatTheColourPairLeaves) {
  // A black brush: the colour pair scales each channel by one minus the stamp's own (the alpha
  // by its alpha, the colour by nothing), the alpha pair every channel by the stamp's alpha.
  surface.brush()->setColor({0, 0, 0});
  const engine::Image& image = surface.paintLayer()->image();
  const Vec2 middle{320.5f, 500.5f};
  auto pixel = [&] { return image.at(320, static_cast<int>(1024 - middle.y)); };
  EXPECT_EQ(surface.brushBlend(), engine::BlendFunc::eraseByColor());
  EXPECT_EQ(surface.drawTexture({300, 500}, {340, 500}, {0, 0}), 40);
  EXPECT_EQ(pixel()[3], 0);
  EXPECT_EQ(pixel()[1], 150) << "the hand's colour stays";

  surface.reSetDraw();
  surface.eraseByAlpha();
  EXPECT_EQ(surface.brushBlend(), (engine::BlendFunc{0x0000, 0x0303}));
  EXPECT_EQ(surface.brush()->getBlendFunc(), surface.brushBlend());
  surface.drawTexture({300, 500}, {340, 500}, {0, 0});
  EXPECT_EQ(pixel()[3], 0);
  EXPECT_EQ(pixel()[1], 0);
}

// --- Markers ---------------------------------------------------------------------------------------

TEST_F(PaintSurfaceTest, PaintingAMarkerTwiceInAPassCountsItOnce) {
  const Vec2 points[] = {{300, 500}, {300, 700}, {600, 300}};
  surface.createMarkers(points);
  ASSERT_EQ(surface.markers().size(), 3u);
  EXPECT_EQ(surface.markers()[0]->getOpacity(), 0);
  EXPECT_EQ(surface.markers()[0]->getLocalZOrder(), 100);
  const MarkerPass pass{.field = MarkerField::Opacity, .from = 0, .to = 1, .threshold = 2};

  surface.drawTexture({260, 500}, {300, 500}, {0, 0});
  MarkerVisit v = surface.visitMarkers(pass);
  EXPECT_EQ(v.newlyVisited, 1);
  EXPECT_FALSE(v.completed);
  surface.drawTexture({300, 500}, {260, 500}, {0, 0});
  v = surface.visitMarkers(pass);
  EXPECT_EQ(v.newlyVisited, 0);
  EXPECT_EQ(surface.count(), 1);
  EXPECT_EQ(surface.markers()[0]->getOpacity(), 1);
  EXPECT_EQ(surface.markers()[1]->getOpacity(), 0);

  // The brush box (32) and the marker box (64) meet: 48 apart at most.
  surface.drawTexture({300, 747}, {320, 747}, {0, 0});
  EXPECT_EQ(surface.visitMarkers(pass).newlyVisited, 1);
  surface.drawTexture({300, 700}, {320, 700}, {0, 0});
  v = surface.visitMarkers(pass);
  EXPECT_EQ(v.newlyVisited, 0) << "already counted";
  EXPECT_EQ(surface.count(), 2);
  // Completion was reported by the walk that reached the threshold, and only by it.
  surface.drawTexture({600, 300}, {620, 300}, {0, 0});
  v = surface.visitMarkers(pass);
  EXPECT_EQ(v.newlyVisited, 1);
  EXPECT_FALSE(v.completed);
}

TEST_F(PaintSurfaceTest, MarkerPassesOfTheOtherScenes) {
  const Vec2 points[] = {{300, 500}, {400, 500}};
  surface.createMarkers(points);
  // Two moves, one over each marker (a walk tests the brush at its last stamp only).
  auto sweep = [&](const MarkerPass& pass) {
    surface.drawTexture({300, 500}, {302, 500}, {0, 0});
    const MarkerVisit first = surface.visitMarkers(pass);
    surface.drawTexture({400, 500}, {402, 500}, {0, 0});
    const MarkerVisit second = surface.visitMarkers(pass);
    return MarkerVisit{first.newlyVisited + second.newlyVisited, first.completed || second.completed};
  };
  // A first pass 0 -> 1 and a second pass 1 -> 2 that counts on from where the first ended.
  MarkerVisit v = sweep({MarkerField::Opacity, 0, 1, 2});
  EXPECT_EQ(v.newlyVisited, 2);
  EXPECT_TRUE(v.completed);
  v = sweep({MarkerField::Opacity, 0, 1, 2});
  EXPECT_EQ(v.newlyVisited, 0);
  EXPECT_FALSE(v.completed) << "a pass completes once";
  v = sweep({MarkerField::Opacity, 1, 2, 4});
  EXPECT_EQ(v.newlyVisited, 2);
  EXPECT_TRUE(v.completed);
  EXPECT_EQ(surface.count(), 4);
  EXPECT_EQ(surface.markers()[1]->getOpacity(), 2);
  // A pass on the tags, as the spa scenes keep it: untouched -1, visited 5.
  surface.resetMarkers(MarkerField::Tag, -1);
  v = sweep({MarkerField::Tag, -1, 5, 2});
  EXPECT_EQ(v.newlyVisited, 2);
  EXPECT_TRUE(v.completed);
  EXPECT_EQ(surface.markers()[0]->getTag(), 5);
  EXPECT_EQ(surface.markers()[0]->getOpacity(), 2) << "the tag pass leaves the opacity alone";
}

// --- The rub throttle --------------------------------------------------------------------------------

TEST_F(PaintSurfaceTest, TheThrottleLetsOneRubThroughPerDelayAndTheTouchEndDiffersByScene) {
  struct Case {
    RubTouchEnd onEnd;
    bool throttleStillBusy;
    bool soundStillPlaying;
  };
  const Case cases[] = {{RubTouchEnd::StopThrottleAndSound, false, false},
                        {RubTouchEnd::StopSound, true, false},
                        {RubTouchEnd::Nothing, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.onEnd));
    game.director().setRenderer(nullptr);  // time passes; nothing needs drawing
    backdrop_->stopAllActions();
    RubThrottle throttle(backdrop_, c.onEnd);
    EXPECT_TRUE(throttle.rub("wax liquid rub.mp3", 0.73));
    EXPECT_FALSE(throttle.rub("wax liquid rub.mp3", 0.73)) << "busy";
    game.step(0.5);
    EXPECT_FALSE(throttle.rub("wax liquid rub.mp3", 0.73)) << "still busy";
    throttle.touchEnded();
    EXPECT_EQ(throttle.busy(), c.throttleStillBusy);
    EXPECT_EQ(game.audio().effectState(throttle.lastSound()) == engine::EffectState::Playing,
              c.soundStillPlaying);
    game.step(0.3);
    EXPECT_TRUE(throttle.rub("wax liquid rub.mp3", 0.73)) << "the delay is over";
  }
}

}  // namespace
