#include "engine/scene/render_texture.h"

#include <gtest/gtest.h>

#include "engine/render/cpu/cpu_renderer.h"
#include "engine/render/cpu/pixel_ops.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_test_util.h"

namespace engine::test {
namespace {

class RenderTextureTest : public ::testing::Test {
 protected:
  void TearDown() override { Director::resetInstance(); }

  static std::unique_ptr<Sprite> solidSprite(int w, int h, Px colour) {
    return Sprite::createWithTexture(makeTexture(w, h, [=](int, int) { return colour; }));
  }
};

// A parentless stamp is placed as a sibling of the render texture: a 4x4 stamp at (110, 96)
// next to a 64x48 render texture centred on (100, 100) lands on the pixels under it, y flipped,
// also when the render texture is scaled.
TEST_F(RenderTextureTest, ParentlessStampLandsUnderItsPosition) {
  struct Case {
    float scale;
    int x0, x1, y0, y1;  // expected pixels [x0, x1) x [y0, y1)
  } cases[] = {{1.0f, 40, 44, 26, 30}, {2.0f, 36, 38, 25, 27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Node root;
    auto* rt = root.addChild(RenderTexture::create(64, 48));
    rt->setPosition(100, 100);
    rt->setScale(c.scale);
    rt->clear(0, 0, 0, 0);
    auto stamp = solidSprite(4, 4, Px{255, 0, 0, 255});
    stamp->setPosition(110, 96);
    rt->visitInto(*stamp);
    for (int y = c.y0 - 2; y < c.y1 + 2; ++y) {
      for (int x = c.x0 - 2; x < c.x1 + 2; ++x) {
        bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        EXPECT_EQ(pixel(rt->image(), x, y).a, inside ? 255 : 0) << x << "," << y;
      }
    }
  }
}

// What you see is what you get: a render texture and a sprite both in a layer scaled by 0.8.
// The sprite drawn into the render texture and shown through it covers the same screen pixels
// as the sprite drawn directly.
TEST_F(RenderTextureTest, SpriteInScaledLayerLinesUpWithTheScreen) {
  auto scene = Scene::create();
  auto* layer = scene->addChild(Layer::create());
  layer->setScale(0.8f);
  auto* rt = layer->addChild(RenderTexture::create(300, 200));
  rt->setPosition(400, 300);
  auto* sprite = layer->addChild(solidSprite(20, 10, Px{0, 255, 0, 255}));
  sprite->setPosition(330, 350);
  sprite->setRotation(20);
  sprite->setScale(1.5f);
  rt->clear(0, 0, 0, 0);
  rt->visitInto(*sprite);

  auto screen = [&](bool throughTexture) {
    cpu::CpuRenderer renderer;
    Image frame(1024, 768);
    renderer.pushTarget(&frame);
    renderer.clear(Color4B{0, 0, 0, 255});
    rt->setVisible(throughTexture);
    sprite->setVisible(!throughTexture);
    scene->visit(renderer, AffineTransform{1, 0, 0, -1, 0, 768});
    return frame;
  };
  Image direct = screen(false), viaTexture = screen(true);
  int green = 0, mismatched = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      bool a = pixel(direct, x, y).g > 127, b = pixel(viaTexture, x, y).g > 127;
      green += a;
      mismatched += a != b;
    }
  }
  // 30 x 15 design units at 0.8: about 288 pixels; a few at the edges may round differently.
  EXPECT_GT(green, 250);
  EXPECT_LE(mismatched, green / 10);
  Vec2 centre = sprite->convertToWorldSpace({10, 5});
  int cx = static_cast<int>(centre.x), cy = 768 - 1 - static_cast<int>(centre.y);
  EXPECT_EQ(pixel(viaTexture, cx, cy), (Px{0, 255, 0, 255}));
}

// Erasing a cover with the brush blend through the render texture: pixels read back.
TEST_F(RenderTextureTest, BrushErasesCover) {
  auto rt = RenderTexture::create(32, 32);
  rt->setPosition(16, 16);
  rt->beginWithClear(0.8f, 0.2f, 0.2f, 1.0f);
  auto brush = Sprite::createWithTexture(makeSoftDisc(16));
  brush->setBlendFunc(BlendFunc::eraseByAlpha());
  brush->setPosition(16, 16);
  rt->visitInto(*brush);  // inside begin/end: draws into the same target
  rt->end();
  EXPECT_EQ(pixel(rt->image(), 16, 16), (Px{0, 0, 0, 0}));
  EXPECT_EQ(pixel(rt->image(), 2, 2), (Px{204, 51, 51, 255}));
  EXPECT_EQ(pixel(rt->image(), 8, 8), (Px{204, 51, 51, 255})) << "the brush's transparent corner";
  Px rim = pixel(rt->image(), 9, 16);
  EXPECT_GT(rim.a, 0);
  EXPECT_LT(rim.a, 255);
}

// The render texture shows its premultiplied picture with the normal blend.
TEST_F(RenderTextureTest, DrawsItsPictureLikeASprite) {
  auto rt = RenderTexture::create(4, 4);
  rt->clear(1.0f, 0.0f, 0.0f, 0.5f);
  EXPECT_EQ(pixel(rt->image(), 3, 3), (Px{128, 0, 0, 128}));
  rt->setPosition(3, 3);
  cpu::CpuRenderer renderer;
  Image frame(8, 8);
  renderer.pushTarget(&frame);
  renderer.clear(Color4B{255, 255, 255, 255});
  rt->visit(renderer, AffineTransform{1, 0, 0, -1, 0, 8});
  // Design (1..5, 1..5) is frame columns 1..4, rows 3..6.
  EXPECT_EQ(pixel(frame, 1, 3), (Px{255, 127, 127, 255}));
  EXPECT_EQ(pixel(frame, 4, 6), (Px{255, 127, 127, 255}));
  EXPECT_EQ(pixel(frame, 0, 3), (Px{255, 255, 255, 255}));
  EXPECT_EQ(pixel(frame, 1, 2), (Px{255, 255, 255, 255}));
  EXPECT_EQ(pixel(frame, 5, 6), (Px{255, 255, 255, 255}));
}

// The picture's opacity is kept up to date as it is cleared and drawn into, so showing it never
// scans it. Each step changes the picture and then shows it over a blue background: the shown
// pixels must be the picture over the background (a picture still taken as opaque after a hole
// was made in it would be copied, hiding the background), and the tracked opacity must be what
// the step leaves (opaque only when every pixel surely is).
TEST_F(RenderTextureTest, OpacityFollowsClearsAndDraws) {
  auto rt = RenderTexture::create(24, 16);
  rt->setPosition(12, 8);
  auto stamp = [&](BlendFunc blend, Px colour, uint8_t opacity = 255) {
    auto s = solidSprite(6, 6, colour);
    s->setBlendFunc(blend);
    s->setOpacity(opacity);
    s->setPosition(9, 8);
    rt->visitInto(*s);
  };
  struct Step {
    const char* name;
    std::function<void()> change;
    bool opaque;
  };
  const Px white{255, 255, 255, 255}, halfRed{128, 0, 0, 128};
  const Step steps[] = {
      {"new", [] {}, false},
      {"cleared opaque", [&] { rt->clear(0.2f, 0.8f, 0.2f, 1); }, true},
      {"translucent drawn over it", [&] { stamp(BlendFunc::alphaPremultiplied(), halfRed); }, true},
      {"added onto it", [&] { stamp(BlendFunc::additive(), halfRed); }, true},
      {"erased by alpha", [&] { stamp(BlendFunc::eraseByAlpha(), white); }, false},
      {"cleared opaque again", [&] { rt->clear(0.2f, 0.8f, 0.2f, 1); }, true},
      {"erased by colour at half strength", [&] { stamp(BlendFunc::eraseByColor(), white, 128); }, false},
      {"cleared opaque, then an opaque copy",
       [&] {
         rt->clear(1, 1, 0, 1);
         stamp(BlendFunc::disable(), Px{0, 0, 255, 255});
       },
       true},
      {"a translucent copy", [&] { stamp(BlendFunc::disable(), halfRed); }, false},
      {"cleared opaque, then a generic pair",
       [&] {
         rt->clear(1, 1, 0, 1);
         stamp(BlendFunc{gl::ONE_MINUS_DST_ALPHA, gl::SRC_COLOR}, halfRed);
       },
       false},
      {"cleared translucent", [&] { rt->clear(1, 0, 0, 0.5f); }, false},
      {"a translucent fill copied through its renderer, inside begin/end",
       [&] {
         rt->beginWithClear(0, 0, 1, 1);
         rt->renderer().fillRect(Size{4, 4}, AffineTransform{}, Color4B{0, 0, 0, 0}, BlendFunc::disable());
         rt->end();
       },
       false},
  };
  cpu::CpuRenderer renderer;
  Image frame(24, 16);
  renderer.pushTarget(&frame);
  const Px blue{0, 0, 200, 255};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_EQ(rt->getTexture()->isOpaque(), step.opaque);
    fillImage(frame, blue);
    rt->visit(renderer, AffineTransform{1, 0, 0, -1, 0, 16});
    EXPECT_EQ(rt->getTexture()->isOpaque(), step.opaque) << "after it was shown";
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 24; ++x) {
        uint8_t expected[4] = {0, 0, 200, 255};
        cpu::overPixel(expected, rt->image().at(x, y));
        ASSERT_EQ(pixel(frame, x, y), (Px{expected[0], expected[1], expected[2], expected[3]}))
            << "at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace engine::test
