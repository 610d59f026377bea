#include "engine/render/cpu/cpu_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/render/cpu/kernels.h"
#include "render_test_util.h"

namespace engine::test {
namespace {

using cpu::CpuRenderer;

// `background` with `q` drawn over it by `renderer`.
Image drawnOver(CpuRenderer& renderer, const Image& background, const DrawQuad& q) {
  Image drawn = background;
  renderer.pushTarget(&drawn);
  renderer.drawQuad(q);
  renderer.popTarget();
  return drawn;
}

// Two pictures of one size, pixel for pixel; a failure names the first pixel that differs.
::testing::AssertionResult samePixels(const Image& got, const Image& expected) {
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      const Px a = pixel(got, x, y), b = pixel(expected, x, y);
      if (a != b) {
        return ::testing::AssertionFailure()
               << "at " << x << "," << y << ": (" << a.r << "," << a.g << "," << a.b << "," << a.a
               << ") against (" << b.r << "," << b.g << "," << b.b << "," << b.a << ")";
      }
    }
  return ::testing::AssertionSuccess();
}

// Every case runs on the fastest kernel set, the portable one and the plain loops.
class CpuRendererTest : public ::testing::TestWithParam<CpuRenderer::Kernels> {
 protected:
  CpuRenderer renderer{GetParam()};
  Image target{40, 24};

  void SetUp() override { renderer.pushTarget(&target); }

  void draw(const TexturePtr& tex, const AffineTransform& t, BlendFunc blend = {}, Color4B tint = {}) {
    DrawQuad q;
    q.texture = tex.get();
    q.sourceRect = Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    q.transform = t;
    q.blend = blend;
    q.tint = tint;
    renderer.drawQuad(q);
  }
};

INSTANTIATE_TEST_SUITE_P(Kernels, CpuRendererTest,
                         ::testing::Values(CpuRenderer::Kernels::Best, CpuRenderer::Kernels::Portable,
                                           CpuRenderer::Kernels::Plain));

// An opaque picture at a whole-pixel position is copied texel for texel, and nothing outside
// its rectangle changes (no half pixels at the edges). 19 columns run both the 8-wide body and
// the tail of the kernels.
TEST_P(CpuRendererTest, OpaqueCopyLandsExactlyOnItsPixels) {
  auto tex = makeTexture(19, 5, [](int x, int y) { return Px{x * 10, y * 40, 255 - x, 255}; });
  Px background{1, 2, 3, 4};
  fillImage(target, background);
  draw(tex, placeAt(7, 9, 5));
  for (int y = 0; y < target.height; ++y) {
    for (int x = 0; x < target.width; ++x) {
      bool inside = x >= 7 && x < 26 && y >= 9 && y < 14;
      Px expected = inside ? Px{(x - 7) * 10, (y - 9) * 40, 255 - (x - 7), 255} : background;
      ASSERT_EQ(pixel(target, x, y), expected) << "at " << x << "," << y;
    }
  }
}

// An opaque picture is copied; once something is drawn into it and leaves a hole, it blends
// again (the renderer must not keep treating it as opaque).
TEST_P(CpuRendererTest, PictureMadeTranslucentAfterDrawingBlendsAgain) {
  auto tex = makeTexture(8, 4, [](int, int) { return Px{200, 0, 0, 255}; });
  Px background{0, 0, 100, 255};
  fillImage(target, background);
  draw(tex, placeAt(0, 0, 4));
  EXPECT_EQ(pixel(target, 3, 1), (Px{200, 0, 0, 255}));

  uint8_t* hole = tex->mutableImage().at(3, 1);
  std::memset(hole, 0, 4);  // premultiplied transparent
  fillImage(target, background);
  draw(tex, placeAt(0, 0, 4));
  EXPECT_EQ(pixel(target, 3, 1), background);
  EXPECT_EQ(pixel(target, 4, 1), (Px{200, 0, 0, 255}));
}

struct BlendCase {
  const char* name;
  BlendFunc blend;
  Px texel;  // premultiplied
  uint8_t opacity;
  Px dst;
  Px expected;
};

// Uniform picture over a uniform destination, for each factor pair the game uses and two that
// take the generic path. Expected values worked out by hand from result = src*Fs + dst*Fd.
TEST_P(CpuRendererTest, BlendPairsGiveTheirFormula) {
  const BlendCase cases[] = {
      {"normal at opacity 128",
       BlendFunc::alphaPremultiplied(),
       {255, 0, 0, 255},
       128,
       {0, 0, 255, 255},
       {128, 0, 127, 255}},
      {"straight-alpha pair on premultiplied",
       BlendFunc::alphaNonPremultiplied(),
       {255, 0, 0, 255},
       128,
       {0, 0, 255, 255},
       {128, 0, 127, 255}},
      {"normal, translucent texel",
       BlendFunc::alphaPremultiplied(),
       {100, 50, 0, 128},
       255,
       {0, 0, 0, 0},
       {100, 50, 0, 128}},
      {"additive saturates",
       BlendFunc::additive(),
       {200, 100, 0, 200},
       255,
       {100, 100, 100, 255},
       {255, 200, 100, 255}},
      {"one-one additive",
       {gl::ONE, gl::ONE},
       {200, 100, 0, 200},
       255,
       {100, 100, 100, 255},
       {255, 200, 100, 255}},
      {"additive at opacity 128",
       BlendFunc::additive(),
       {200, 100, 0, 200},
       128,
       {10, 10, 10, 255},
       {110, 60, 10, 255}},
      {"copy", BlendFunc::disable(), {60, 30, 0, 128}, 255, {9, 9, 9, 255}, {60, 30, 0, 128}},
      {"multiply (generic)",
       {gl::DST_COLOR, gl::ZERO},
       {255, 128, 0, 255},
       255,
       {200, 200, 200, 255},
       {200, 100, 0, 255}},
      {"one, one-minus-src-colour (generic)",
       {gl::ONE, gl::ONE_MINUS_SRC_COLOR},
       {255, 0, 0, 255},
       128,
       {0, 0, 255, 255},
       {128, 0, 255, 255}},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto tex = makeTexture(21, 3, [&](int, int) { return c.texel; });
    fillImage(target, c.dst);
    draw(tex, placeAt(2, 4, 3), c.blend, Color4B{255, 255, 255, c.opacity});
    for (int x : {2, 9, 17, 22})  // body and tail of the spans
      EXPECT_TRUE(near(pixel(target, x, 5), c.expected, 1))
          << "x=" << x << " got " << ::testing::PrintToString(pixel(target, x, 5));
    EXPECT_EQ(pixel(target, 1, 5), c.dst);
    EXPECT_EQ(pixel(target, 23, 5), c.dst);
  }
}

// The brush erases under both erasing pairs: where the white disc is opaque the destination
// becomes fully transparent, under its soft rim partly, and outside it nothing changes.
TEST_P(CpuRendererTest, EraseUnderSoftWhiteBrush) {
  auto brush = makeSoftDisc(16);
  const Px cover{200, 50, 50, 255};
  for (BlendFunc erase : {BlendFunc::eraseByColor(), BlendFunc::eraseByAlpha()}) {
    SCOPED_TRACE(erase.dst);
    fillImage(target, cover);
    draw(brush, placeAt(10, 4, 16), erase);
    EXPECT_EQ(pixel(target, 18, 12), (Px{0, 0, 0, 0})) << "centre";
    EXPECT_EQ(pixel(target, 10, 4), cover) << "the brush's transparent corner";
    EXPECT_EQ(pixel(target, 9, 12), cover) << "left of the stamp";
    EXPECT_EQ(pixel(target, 26, 12), cover) << "right of the stamp";
    // A rim texel with partial alpha scales the cover by (1 - alpha).
    int rimX = -1;
    for (int x = 0; x < 16 && rimX < 0; ++x) {
      int a = brush->image().at(x, 8)[3];
      if (a > 30 && a < 225) rimX = x;
    }
    ASSERT_GE(rimX, 0);
    int a = brush->image().at(rimX, 8)[3];
    Px expected{200 * (255 - a) / 255, 50 * (255 - a) / 255, 50 * (255 - a) / 255, 255 - a};
    EXPECT_TRUE(near(pixel(target, 10 + rimX, 12), expected, 1))
        << ::testing::PrintToString(pixel(target, 10 + rimX, 12)) << " alpha " << a;
  }
}

// A square rotated 30 degrees and scaled 1.3 covers as many pixels as its area, within one row
// of pixels; its inside keeps the picture's colour exactly (bilinear of a uniform picture).
TEST_P(CpuRendererTest, RotatedQuadCoversItsArea) {
  Image big(128, 128);
  renderer.pushTarget(&big);
  auto tex = makeTexture(40, 40, [](int, int) { return Px{10, 200, 30, 255}; });
  float rad = degToRad(30), s = 1.3f;
  // Rotate about the picture's centre, then centre it on the target (y down).
  AffineTransform t =
      AffineTransform::translation(64, 64) *
      AffineTransform{s * std::cos(rad), -s * std::sin(rad), -s * std::sin(rad), -s * std::cos(rad), 0, 0} *
      AffineTransform::translation(-20, -20);
  draw(tex, t);
  int covered = 0;
  for (int y = 0; y < big.height; ++y) {
    for (int x = 0; x < big.width; ++x) {
      Px p = pixel(big, x, y);
      if (p.a == 0) continue;
      ++covered;
      ASSERT_EQ(p, (Px{10, 200, 30, 255})) << x << "," << y;
    }
  }
  double side = 40 * 1.3;
  EXPECT_NEAR(covered, side * side, side);
  EXPECT_EQ(pixel(big, 64, 64).a, 255);
  EXPECT_EQ(pixel(big, 64 - 35, 64 - 35).a, 0) << "a corner of the bounding box";
  renderer.popTarget();
}

// A 2x2 checker stretched to 7x7: the centre pixel samples all four texels equally; the corner
// pixels clamp to their own texel (nothing from outside the picture bleeds in).
TEST_P(CpuRendererTest, BilinearCheckerCentreAndClampedCorners) {
  auto tex = makeTexture(2, 2, [](int x, int y) {
    int v = (x + y) % 2 ? 255 : 0;
    return Px{v, v, v, 255};
  });
  fillImage(target, Px{0, 0, 0, 0});
  draw(tex, AffineTransform{3.5f, 0, 0, -3.5f, 0, 7});
  Px centre = pixel(target, 3, 3);
  EXPECT_TRUE(near(centre, Px{128, 128, 128, 255}, 1)) << ::testing::PrintToString(centre);
  EXPECT_EQ(pixel(target, 0, 0), (Px{0, 0, 0, 255}));
  EXPECT_EQ(pixel(target, 6, 0), (Px{255, 255, 255, 255}));
  EXPECT_EQ(pixel(target, 6, 6), (Px{0, 0, 0, 255}));
  EXPECT_EQ(pixel(target, 7, 3), (Px{0, 0, 0, 0}));
  // The top middle pixel mixes the top row's black and white texels half and half.
  EXPECT_TRUE(near(pixel(target, 3, 0), Px{128, 128, 128, 255}, 1));
}

// Flips mirror the picture inside its quad; a source rectangle picks a part of the picture.
TEST_P(CpuRendererTest, FlipsAndSourceRectangle) {
  auto tex = makeTexture(4, 4, [](int x, int y) { return Px{x * 60, y * 60, 0, 255}; });
  struct Case {
    bool flipX, flipY;
    float scale;
  } cases[] = {{false, false, 1}, {true, false, 1}, {false, true, 1}, {true, true, 1}, {true, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.flipX << c.flipY << " scale " << c.scale);
    fillImage(target, Px{0, 0, 0, 0});
    DrawQuad q;
    q.texture = tex.get();
    q.sourceRect = Rect{1, 1, 2, 2};  // texels (1..2, 1..2)
    q.transform = AffineTransform{c.scale, 0, 0, -c.scale, 5, 5 + 2 * c.scale};
    q.flipX = c.flipX;
    q.flipY = c.flipY;
    renderer.drawQuad(q);
    int k = static_cast<int>(c.scale);
    for (int ty = 0; ty < 2; ++ty) {
      for (int tx = 0; tx < 2; ++tx) {
        int sx = 1 + (c.flipX ? 1 - tx : tx), sy = 1 + (c.flipY ? 1 - ty : ty);
        // The pixel nearest the texel's outer corner: clamped, so exactly the texel.
        int px = 5 + tx * (2 * k - 1), py = 5 + ty * (2 * k - 1);
        EXPECT_EQ(pixel(target, px, py), (Px{sx * 60, sy * 60, 0, 255})) << px << "," << py;
      }
    }
    EXPECT_EQ(pixel(target, 5 + 2 * k, 5).a, 0);
    EXPECT_EQ(pixel(target, 5, 5 + 2 * k).a, 0);
  }
}

// fillRect: a straight colour at half alpha under the straight-alpha pair (the fade's black),
// exact edges, and a zero-alpha fill changes nothing.
TEST_P(CpuRendererTest, FillRectBlendsStraightColour) {
  fillImage(target, Px{255, 255, 255, 255});
  renderer.fillRect(Size{10, 4}, placeAt(3, 2, 4), Color4B{0, 0, 0, 128}, BlendFunc::alphaNonPremultiplied());
  EXPECT_EQ(pixel(target, 3, 2), (Px{127, 127, 127, 255}));
  EXPECT_EQ(pixel(target, 12, 5), (Px{127, 127, 127, 255}));
  EXPECT_EQ(pixel(target, 13, 5), (Px{255, 255, 255, 255}));
  EXPECT_EQ(pixel(target, 3, 6), (Px{255, 255, 255, 255}));
  renderer.fillRect(Size{40, 24}, placeAt(0, 0, 24), Color4B{0, 0, 0, 0}, BlendFunc::alphaNonPremultiplied());
  EXPECT_EQ(pixel(target, 0, 0), (Px{255, 255, 255, 255}));
  renderer.clear(Color4B{255, 0, 0, 128});
  EXPECT_EQ(pixel(target, 39, 23), (Px{128, 0, 0, 128}));
}

// A quad scaled without rotation takes the separable path; it must give exactly the bytes of the
// general bilinear path, for squeezes and stretches, flips, opacities, blend pairs, sub-pixel
// offsets, quads hanging over the target's edges, source rectangles and a one-column source.
TEST_P(CpuRendererTest, SeparableScalingMatchesGeneralBilinear) {
  seedRandom(11);
  auto rnd = [](int n) { return static_cast<int>(random32() % static_cast<uint32_t>(n)); };
  auto tex = makeTexture(23, 17, [&](int, int) {
    int a = rnd(4) == 0 ? 0 : rnd(3) == 0 ? 255 : rnd(256);
    return Px{rnd(a + 1), rnd(a + 1), rnd(a + 1), a};
  });
  Image background(64, 48);
  for (int y = 0; y < background.height; ++y)
    for (int x = 0; x < background.width; ++x)
      setPixel(background, x, y, Px{rnd(256), rnd(256), rnd(256), rnd(3) == 0 ? rnd(256) : 255});
  CpuRenderer general{GetParam()};
  general.setSeparableScaling(false);

  struct Case {
    const char* name;
    float sx, sy;  // scale of the quad along x and y
    float x, y;    // target position of its top-left corner
    bool flipX, flipY;
    uint8_t opacity;
    BlendFunc blend;
    Rect source;  // empty: the whole picture
  };
  const Rect whole{};
  const Case cases[] = {
      {"squeeze 0.8 vertically", 1, 0.8f, 3, 4, false, false, 255, {}, whole},
      {"squeeze 0.8, sub-pixel row offset", 1, 0.8f, 3, 4.4f, false, false, 255, {}, whole},
      {"stretch 1.27 both ways", 1.27f, 1.27f, 5.3f, 2.6f, false, false, 255, {}, whole},
      {"background in the squeezed layer", 1, 0.8f * 1.27f, 0, 1.7f, false, false, 255, {}, whole},
      {"squeeze 0.8 horizontally", 0.8f, 1, 2.5f, 3, false, false, 255, {}, whole},
      {"unit scale, sub-pixel offset", 1, 1, 4.25f, 6.5f, false, false, 255, {}, whole},
      {"flipped x, stretched", 1.27f, 0.8f, 6, 3.2f, true, false, 255, {}, whole},
      {"flipped y, squeezed", 1, 0.8f, 6, 3, false, true, 255, {}, whole},
      {"flipped both, uneven", 2.3f, 0.45f, 1.1f, 9.9f, true, true, 255, {}, whole},
      {"mirrored by the transform", -1.5f, 1.1f, 40, 3, false, false, 255, {}, whole},
      {"opacity 128", 1.27f, 0.8f, 3, 4, false, false, 128, {}, whole},
      {"additive", 1.27f, 0.8f, 3, 4, false, false, 200, BlendFunc::additive(), whole},
      {"copy", 0.8f, 1.27f, 3, 4, false, false, 255, BlendFunc::disable(), whole},
      {"erase by alpha", 1.6f, 0.8f, 3, 4, false, false, 255, BlendFunc::eraseByAlpha(), whole},
      {"erase by colour", 0.8f, 1.6f, 3, 4, false, false, 90, BlendFunc::eraseByColor(), whole},
      {"generic pair", 1.27f, 0.8f, 3, 4, false, false, 255, {gl::DST_COLOR, gl::ZERO}, whole},
      {"over the left and top edges", 2.2f, 1.9f, -11.3f, -7.6f, false, false, 255, {}, whole},
      {"over the right and bottom edges", 1.9f, 2.2f, 49.2f, 33.5f, true, false, 255, {}, whole},
      {"source rectangle", 2.7f, 0.8f, 2, 5, false, false, 255, {}, Rect{3, 2, 11, 9}},
      {"one-column source stretched", 9, 1.3f, 10, 2, false, false, 255, {}, Rect{4, 0, 1, 17}},
      {"one-row source stretched", 1.3f, 9, 2, 1, false, true, 255, {}, Rect{0, 6, 23, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawQuad q;
    q.texture = tex.get();
    q.sourceRect = c.source.size.width > 0 ? c.source : Rect{0, 0, 23, 17};
    const float h = q.sourceRect.size.height * c.sy;
    q.transform = AffineTransform{c.sx, 0, 0, -c.sy, c.x, c.y + h};
    q.flipX = c.flipX;
    q.flipY = c.flipY;
    q.tint = Color4B{255, 255, 255, c.opacity};
    q.blend = c.blend;
    const Image separable = drawnOver(renderer, background, q);
    const Image reference = drawnOver(general, background, q);
    ASSERT_NE(reference.pixels, background.pixels) << "the quad drew nothing";
    ASSERT_TRUE(samePixels(separable, reference));
  }
}

// The horizontal pass fetches blocks of eight pixels through windows of the source row: one
// register for a stretch, two for a squeeze down to one half, three to about a third, four to
// about a quarter, a gather below that, and a window that slides left where it would run past
// the row's end. Wide odd-sized rows against the
// general path, for scales on both sides of each of those limits, mirrored or not, for source
// rectangles that end inside the picture (the window then reads texels past them, which must
// not bleed in) and at its last column, at opacities, and clipped at the target's edges.
TEST_P(CpuRendererTest, SeparableHorizontalScalingMatchesGeneralBilinear) {
  seedRandom(23);
  auto rnd = [](int n) { return static_cast<int>(random32() % static_cast<uint32_t>(n)); };
  constexpr int kW = 61, kH = 7;
  auto tex = makeTexture(kW, kH, [&](int x, int) {
    if (x < 4 || x > 52) return Px{255, 0, 255, 255};  // loud texels outside the inner rectangles
    int a = rnd(5) == 0 ? 0 : rnd(3) == 0 ? 255 : rnd(256);
    return Px{rnd(a + 1), rnd(a + 1), rnd(a + 1), a};
  });
  Image background(160, 12);
  for (int y = 0; y < background.height; ++y)
    for (int x = 0; x < background.width; ++x)
      setPixel(background, x, y, Px{rnd(256), rnd(256), rnd(256), 255});
  CpuRenderer general{GetParam()};
  general.setSeparableScaling(false);

  const float scales[] = {0.2f,  0.22f, 0.24f,  0.3f,   0.31f, 0.33f, 0.456f, 0.49f, 0.5f,
                          0.51f, 0.8f,  0.999f, 1.001f, 1.2f,  1.27f, 2.5f,   7.0f};
  const Rect sources[] = {Rect{0, 0, kW, kH}, Rect{4, 1, 49, 5}, Rect{37, 0, 24, kH}, Rect{5, 0, 2, kH}};
  const struct {
    float x;  // the quad's left edge in the target; the last ones hang over its edges
    uint8_t opacity;
  } placements[] = {{2.0f, 255}, {3.37f, 128}, {-17.6f, 255}, {101.3f, 77}};
  int drawn = 0;
  for (float sx : scales)
    for (const Rect& source : sources)
      for (bool mirrored : {false, true})
        for (const auto& at : placements) {
          SCOPED_TRACE(::testing::Message() << "scale " << sx << ", source x " << source.origin.x << " w "
                                            << source.size.width << (mirrored ? ", mirrored" : "") << ", at "
                                            << at.x << ", opacity " << int{at.opacity});
          DrawQuad q;
          q.texture = tex.get();
          q.sourceRect = source;
          const float sy = 1.3f, h = source.size.height * sy;
          q.transform = AffineTransform{sx, 0, 0, -sy, at.x, 0.4f + h};
          q.flipX = mirrored;
          q.tint = Color4B{255, 255, 255, at.opacity};
          const Image separable = drawnOver(renderer, background, q);
          const Image reference = drawnOver(general, background, q);
          drawn += reference.pixels != background.pixels;
          ASSERT_TRUE(samePixels(separable, reference));
        }
  EXPECT_GT(drawn, 450) << "most quads must land on the target";
}

// A scaled picture is resampled only where its rows are not clear, from what was found of its
// rows at that version. A sprite-shaped picture (clear rows above and below, a clear margin that
// changes from row to row, a row clear but for its last texel, one clear but for its first) drawn
// three times with the same renderer gives the general path's bytes every time, for stretches and
// squeezes, flips, tints, the blends a clear pixel leaves alone, source rectangles and edges;
// then, changed through mutableImage, it is drawn from its new pixels, not from what was found in
// the old ones.
TEST_P(CpuRendererTest, AScaledPictureIsResampledOnlyWhereItIsNotClear) {
  seedRandom(31);
  auto rnd = [](int n) { return static_cast<int>(random32() % static_cast<uint32_t>(n)); };
  constexpr int kW = 45, kH = 30;
  auto shaped = [&](int shift) {
    return [&, shift](int x, int y) {
      const int margin = std::abs(y - kH / 2) + shift;  // a diamond, narrowest at the top and bottom
      const int rim = shift < 0 ? 1 : 3, loneRow = shift < 0 ? 2 : 4;
      const bool inside = y >= rim && y < kH - rim && x >= margin && x < kW - margin;
      const bool lone = (y == loneRow && x == kW - 1) || (y == kH - 1 - loneRow && x == 0);
      if (!inside && !lone) return Px{0, 0, 0, 0};
      int a = rnd(6) == 0 ? 0 : rnd(3) == 0 ? 255 : 1 + rnd(255);
      return Px{rnd(a + 1), rnd(a + 1), rnd(a + 1), a};
    };
  };
  auto tex = makeTexture(kW, kH, shaped(0));
  Image background(96, 72);
  for (int y = 0; y < background.height; ++y)
    for (int x = 0; x < background.width; ++x)
      setPixel(background, x, y, Px{rnd(256), rnd(256), rnd(256), rnd(3) == 0 ? rnd(256) : 255});
  CpuRenderer general{GetParam()};
  general.setSeparableScaling(false);

  struct Case {
    const char* name;
    float sx, sy, x, y;
    bool flipX, flipY;
    Color4B tint;
    BlendFunc blend;
    Rect source;  // empty: the whole picture
  };
  const Color4B white{255, 255, 255, 255};
  const BlendFunc over{};
  const Rect whole{};
  const Case cases[] = {
      {"squeezed 0.8 vertically", 1, 0.8f, 3, 4, false, false, white, over, whole},
      {"stretched 1.2 x 0.96", 1.2f, 0.96f, 7.3f, 2.6f, false, false, white, over, whole},
      {"squeezed 0.456", 0.456f, 0.456f, 20.5f, 11.2f, false, false, white, over, whole},
      {"squeezed 0.88 both ways", 0.88f, 0.88f, 1.4f, 3.7f, false, false, white, over, whole},
      {"squeezed hard, 0.2", 0.2f, 0.7f, 30, 5, false, false, white, over, whole},
      {"stretched 2.3, flipped x", 2.3f, 1.1f, 2, 3, true, false, white, over, whole},
      {"flipped y", 1.27f, 0.8f, 6, 3, false, true, white, over, whole},
      {"mirrored by the transform", -1.5f, 1.3f, 80, 3, false, false, white, over, whole},
      {"tinted", 1.27f, 0.8f, 3, 4, false, false, Color4B{200, 90, 255, 180}, over, whole},
      {"additive", 1.3f, 1.6f, 3, 4, false, false, Color4B{255, 255, 255, 200}, BlendFunc::additive(), whole},
      {"erase by alpha", 1.6f, 0.8f, 3, 4, false, false, white, BlendFunc::eraseByAlpha(), whole},
      {"erase by colour", 0.8f, 1.6f, 3, 4, false, false, Color4B{255, 255, 255, 90},
       BlendFunc::eraseByColor(), whole},
      {"source rectangle inside the margins", 1.7f, 1.2f, 2, 5, false, false, white, over, Rect{9, 5, 20, 18}},
      {"source rectangle at the right edge", 0.9f, 1.4f, 2, 5, true, false, white, over, Rect{30, 2, 15, 26}},
      {"source rows, every column", 1.3f, 0.9f, 4, 6, false, false, white, over, Rect{0, 4, kW, 19}},
      {"over the target's edges", 2.6f, 2.9f, -21.3f, -7.6f, false, false, white, over, whole},
  };
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {  // new pixels beyond the old ones: a wider diamond, the lone texels moved
      Image& img = tex->mutableImage();
      auto next = shaped(-3);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) setPixel(img, x, y, next(x, y));
    }
    for (const Case& c : cases) {
      DrawQuad q;
      q.texture = tex.get();
      q.sourceRect = c.source.size.width > 0 ? c.source : Rect{0, 0, kW, kH};
      const float h = q.sourceRect.size.height * c.sy;
      q.transform = AffineTransform{c.sx, 0, 0, -c.sy, c.x, c.y + h};
      q.flipX = c.flipX;
      q.flipY = c.flipY;
      q.tint = c.tint;
      q.blend = c.blend;
      const Image reference = drawnOver(general, background, q);
      ASSERT_NE(reference.pixels, background.pixels) << c.name << ": the quad drew nothing";
      for (int draw = 0; draw < 3; ++draw) {
        SCOPED_TRACE(::testing::Message() << c.name << ", round " << round << ", draw " << draw);
        ASSERT_TRUE(samePixels(drawnOver(renderer, background, q), reference));
      }
    }
  }
}

// A hidden box leaves its pixels as they were and gives every other pixel the bytes of the full
// draw, on every path a draw can take: the one-to-one copy (whole rectangle and row by row,
// flipped), the separable resampling (copy, over, tinted), the general bilinear path and the
// fills, with boxes inside the draw, across its edges, over all of it, and empty.
TEST_P(CpuRendererTest, AHiddenBoxLeavesItsPixelsAndChangesNoOther) {
  seedRandom(5);
  auto rnd = [](int n) { return static_cast<int>(random32() % static_cast<uint32_t>(n)); };
  auto translucent = makeTexture(23, 17, [&](int, int) {
    int a = rnd(4) == 0 ? 0 : rnd(256);
    return Px{rnd(a + 1), rnd(a + 1), rnd(a + 1), a};
  });
  auto opaque = makeTexture(23, 17, [&](int, int) { return Px{rnd(256), rnd(256), rnd(256), 255}; });
  Image background(64, 48);
  for (int y = 0; y < background.height; ++y)
    for (int x = 0; x < background.width; ++x)
      setPixel(background, x, y, Px{rnd(256), rnd(256), rnd(256), 255});

  struct Draw {
    const char* path;
    std::function<void(CpuRenderer&)> run;
  };
  auto quad = [](const TexturePtr& tex, AffineTransform t, bool flipX, Color4B tint, BlendFunc blend) {
    DrawQuad q;
    q.texture = tex.get();
    q.sourceRect = Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    q.transform = t;
    q.flipX = flipX;
    q.tint = tint;
    q.blend = blend;
    return q;
  };
  const Color4B white{255, 255, 255, 255};
  const BlendFunc over = BlendFunc::alphaPremultiplied();
  const Draw draws[] = {
      {"one to one",
       [&](CpuRenderer& r) {
         r.drawQuad(quad(translucent, {1, 0, 0, -1, 10, 30}, false, white, over));
       }},
      {"one to one, flipped",
       [&](CpuRenderer& r) {
         r.drawQuad(quad(translucent, {1, 0, 0, -1, 10, 30}, true, white, over));
       }},
      {"one to one, opaque",
       [&](CpuRenderer& r) {
         r.drawQuad(quad(opaque, {1, 0, 0, -1, 10, 30}, false, white, over));
       }},
      {"scaled, over",
       [&](CpuRenderer& r) {
         r.drawQuad(quad(translucent, {2.3f, 0, 0, -1.7f, 3.3f, 40.6f}, false, white, over));
       }},
      {"scaled, copy",
       [&](CpuRenderer& r) {
         r.drawQuad(quad(opaque, {2.3f, 0, 0, -1.7f, 3.3f, 40.6f}, false, white, over));
       }},
      {"scaled, tinted",
       [&](CpuRenderer& r) {
         r.drawQuad(quad(translucent, {2.3f, 0, 0, -1.7f, 3.3f, 40.6f}, true, {200, 90, 255, 180}, over));
       }},
      {"scaled, added",
       [&](CpuRenderer& r) {
         r.drawQuad(quad(translucent, {1.0f, 0, 0, -0.8f, 5, 30}, false, white, BlendFunc::additive()));
       }},
      {"turned",
       [&](CpuRenderer& r) {
         r.drawQuad(quad(translucent, {1.8f, 0.6f, 0.5f, -1.6f, 12, 36}, false, white, over));
       }},
      {"a translucent fill",
       [&](CpuRenderer& r) {
         r.fillRect({30, 20}, {1, 0, 0, -1, 7.5f, 35.2f}, {30, 200, 90, 140}, over);
       }},
      {"an added fill",
       [&](CpuRenderer& r) {
         r.fillRect({30, 20}, {1, 0, 0, -1, 7.5f, 35.2f}, {30, 200, 90, 140}, BlendFunc::additive());
       }},
  };
  const PixelBox boxes[] = {{20, 12, 30, 20}, {0, 0, 14, 48}, {0, 0, 64, 48}, {40, 5, 64, 26}, {}};
  for (const Draw& d : draws) {
    for (const PixelBox& box : boxes) {
      SCOPED_TRACE(std::string(d.path) + ", box " + std::to_string(box.x0) + "," + std::to_string(box.y0) +
                   " " + std::to_string(box.x1) + "," + std::to_string(box.y1));
      Image full = background, partial = background;
      CpuRenderer r{GetParam()};
      r.pushTarget(&full);
      d.run(r);
      r.popTarget();
      r.pushTarget(&partial);
      r.setHiddenBox(box);
      d.run(r);
      r.setHiddenBox({});
      r.popTarget();
      ASSERT_NE(full.pixels, background.pixels) << "the draw must land";
      for (int y = 0; y < background.height; ++y)
        for (int x = 0; x < background.width; ++x) {
          const bool inside = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
          ASSERT_EQ(pixel(partial, x, y), pixel(inside ? background : full, x, y)) << "at " << x << "," << y;
        }
    }
  }
}

// The vector kernels (AVX2 where the processor has it, SSE2 as the portable set on x86-64) give
// the same bytes as the plain loops for random pictures, transforms, tints and blend pairs.
TEST(CpuRendererKernels, VectorAndPlainKernelsAgreeByteForByte) {
  for (CpuRenderer::Kernels kernels : {CpuRenderer::Kernels::Best, CpuRenderer::Kernels::Portable}) {
    CpuRenderer fast(kernels), plain(CpuRenderer::Kernels::Plain);
    SCOPED_TRACE(fast.kernelName());
    seedRandom(7);
    auto rnd = [](int n) { return static_cast<int>(random32() % static_cast<uint32_t>(n)); };
    auto tex = makeTexture(37, 29, [&](int, int) {
      int a = rnd(4) == 0 ? 0 : rnd(3) == 0 ? 255 : rnd(256);
      return Px{rnd(a + 1), rnd(a + 1), rnd(a + 1), a};
    });
    Image a(96, 80), b(96, 80);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) setPixel(a, x, y, Px{rnd(256), rnd(256), rnd(256), 255});
    b = a;
    fast.pushTarget(&a);
    plain.pushTarget(&b);
    const BlendFunc blends[] = {
        BlendFunc::alphaPremultiplied(), BlendFunc::additive(),     BlendFunc::disable(),
        BlendFunc::eraseByAlpha(),       BlendFunc::eraseByColor(), {gl::DST_COLOR, gl::ZERO}};
    for (int i = 0; i < 300; ++i) {
      DrawQuad q;
      q.texture = tex.get();
      q.sourceRect = Rect{static_cast<float>(rnd(5)), static_cast<float>(rnd(5)), 32, 24};
      float angle = rnd(3) == 0 ? 0.0f : degToRad(static_cast<float>(rnd(360)));
      float s = rnd(3) == 0 ? 1.0f : 0.3f + rnd(300) / 100.0f;
      float tx = rnd(2) ? static_cast<float>(rnd(110) - 20) : rnd(11000) / 100.0f - 20;
      q.transform = AffineTransform{s * std::cos(angle),
                                    -s * std::sin(angle),
                                    -s * std::sin(angle),
                                    -s * std::cos(angle),
                                    tx,
                                    static_cast<float>(rnd(100) - 10)};
      q.tint = rnd(2) ? Color4B{}
                      : Color4B{static_cast<uint8_t>(rnd(256)), static_cast<uint8_t>(rnd(256)),
                                static_cast<uint8_t>(rnd(256)), static_cast<uint8_t>(rnd(256))};
      q.blend = blends[rnd(6)];
      q.flipX = rnd(2);
      q.flipY = rnd(2);
      fast.drawQuad(q);
      plain.drawQuad(q);
      ASSERT_EQ(a.pixels, b.pixels) << "quad " << i;
    }
  }
}

// Fills (translucent ones have a kernel of their own) give the same bytes in every kernel set:
// random colours, sizes, rotations and blend pairs over a random destination.
TEST(CpuRendererKernels, FillsAgreeByteForByte) {
  for (CpuRenderer::Kernels kernels : {CpuRenderer::Kernels::Best, CpuRenderer::Kernels::Portable}) {
    CpuRenderer fast(kernels), plain(CpuRenderer::Kernels::Plain);
    SCOPED_TRACE(fast.kernelName());
    seedRandom(5);
    auto rnd = [](int n) { return static_cast<int>(random32() % static_cast<uint32_t>(n)); };
    Image a(83, 61);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) setPixel(a, x, y, Px{rnd(256), rnd(256), rnd(256), rnd(256)});
    Image b = a;
    fast.pushTarget(&a);
    plain.pushTarget(&b);
    const BlendFunc blends[] = {BlendFunc::alphaPremultiplied(), BlendFunc::alphaNonPremultiplied(),
                                BlendFunc::additive(), BlendFunc::eraseByAlpha()};
    for (int i = 0; i < 200; ++i) {
      float angle = rnd(3) == 0 ? degToRad(static_cast<float>(rnd(360))) : 0.0f;
      AffineTransform t{std::cos(angle),
                        -std::sin(angle),
                        -std::sin(angle),
                        -std::cos(angle),
                        static_cast<float>(rnd(90) - 5) + rnd(4) / 4.0f,
                        static_cast<float>(rnd(70))};
      Size size{static_cast<float>(1 + rnd(90)), static_cast<float>(1 + rnd(40))};
      Color4B color{static_cast<uint8_t>(rnd(256)), static_cast<uint8_t>(rnd(256)),
                    static_cast<uint8_t>(rnd(256)), static_cast<uint8_t>(rnd(4) == 0 ? 255 : rnd(256))};
      BlendFunc blend = blends[rnd(4)];
      fast.fillRect(size, t, color, blend);
      plain.fillRect(size, t, color, blend);
      ASSERT_EQ(a.pixels, b.pixels) << "fill " << i;
    }
  }
}

// The vertical pass of every kernel set against the formula, for every pair of bytes and every
// weight (the AVX2 one computes it in another form that must round alike); and the pass fused
// with an over blend against the two steps one after the other, over a varied destination.
TEST(CpuRendererKernels, VerticalPassIsExactForEveryByteAndWeight) {
  constexpr int kBytes = 256 * 256, kPixels = kBytes / 4;
  std::vector<uint8_t> top(kBytes), bottom(kBytes), out(kBytes), dst(kBytes), expected(kBytes);
  for (int i = 0; i < kBytes; ++i) top[i] = static_cast<uint8_t>(i >> 8), bottom[i] = static_cast<uint8_t>(i);
  std::vector<const cpu::KernelSet*> sets = {&cpu::plainKernels(), &cpu::portableKernels()};
  if (cpu::avx2Kernels()) sets.push_back(cpu::avx2Kernels());
  for (const cpu::KernelSet* set : sets) {
    SCOPED_TRACE(set->name);
    for (uint32_t w = 0; w <= 256; ++w) {
      set->lerpRows(out.data(), top.data(), bottom.data(), w, kPixels);
      for (int i = 0; i < kBytes; ++i)
        ASSERT_EQ(out[i], cpu::lerp8(top[i], bottom[i], w))
            << "top " << int{top[i]} << " bottom " << int{bottom[i]} << " weight " << w;
    }
    for (uint32_t w : {0u, 1u, 77u, 128u, 255u, 256u}) {
      for (int i = 0; i < kBytes; ++i) dst[i] = static_cast<uint8_t>(i * 7 + (i >> 9));
      expected = dst;
      for (int p = 0; p < kPixels; ++p) {
        uint8_t s[4];
        for (int c = 0; c < 4; ++c)
          s[c] = static_cast<uint8_t>(cpu::lerp8(top[p * 4 + c], bottom[p * 4 + c], w));
        cpu::overPixel(&expected[p * 4], s);
      }
      set->lerpOver(dst.data(), top.data(), bottom.data(), w, kPixels - 3);  // and a tail
      for (int i = 0; i < (kPixels - 3) * 4; ++i)
        ASSERT_EQ(dst[i], expected[i]) << "byte " << i << " weight " << w;
    }
  }
}

// The process-wide switch to the portable set reaches renderers made afterwards, including
// those the engine makes for itself (a render texture's).
TEST(CpuRendererKernels, DefaultCanBeThePortableSet) {
  const std::string best = CpuRenderer().kernelName();
  const std::string portable = CpuRenderer(CpuRenderer::Kernels::Portable).kernelName();
  CpuRenderer::setDefaultKernels(CpuRenderer::Kernels::Portable);
  EXPECT_EQ(CpuRenderer().kernelName(), portable);
  EXPECT_EQ(CpuRenderer(CpuRenderer::Kernels::Best).kernelName(), portable);
  EXPECT_STREQ(CpuRenderer(CpuRenderer::Kernels::Plain).kernelName(), "plain");
  CpuRenderer::setDefaultKernels(CpuRenderer::Kernels::Plain);
  EXPECT_STREQ(CpuRenderer().kernelName(), "plain");
  CpuRenderer::setDefaultKernels(CpuRenderer::Kernels::Best);
  EXPECT_EQ(CpuRenderer().kernelName(), best);
}

TEST(ImageAlpha, PremultiplyAndBack) {
  Image img(3, 1);
  setPixel(img, 0, 0, Px{255, 128, 0, 128});
  setPixel(img, 1, 0, Px{10, 20, 30, 0});
  setPixel(img, 2, 0, Px{10, 20, 30, 255});
  premultiplyAlpha(img);
  EXPECT_EQ(pixel(img, 0, 0), (Px{128, 64, 0, 128}));
  EXPECT_EQ(pixel(img, 1, 0), (Px{0, 0, 0, 0}));
  EXPECT_EQ(pixel(img, 2, 0), (Px{10, 20, 30, 255}));
  Image back = unpremultipliedCopy(img);
  EXPECT_EQ(pixel(back, 0, 0), (Px{255, 128, 0, 128}));
  EXPECT_EQ(pixel(back, 2, 0), (Px{10, 20, 30, 255}));
}

}  // namespace
}  // namespace engine::test
