// The GLES2 renderer on Mesa's llvmpipe through a headless EGL context: every drawing case drawn
// by the CPU renderer and by GLES2 and compared (picture_diff.h: within rounding, nothing
// missing), then what only the GPU renderer has: batches, uploads, read-backs, releases and a
// context lost and made again.
#include "engine/render/gles2/gles2_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/egl/egl_context.h"
#include "engine/render/cpu/cpu_renderer.h"
#include "engine/render/frame_skip_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "render_test_util.h"
#include "tests/engine/render/picture_diff.h"

namespace engine::test {
namespace {

using gles2::Gles2Renderer;

// One context for the whole program, as a game has.
egl::HeadlessContext* context() {
  static std::unique_ptr<egl::HeadlessContext> c = [] {
    std::string why;
    auto made = egl::HeadlessContext::create(why);
    if (!made) ADD_FAILURE() << "no headless GLES2 context: " << why;
    return made;
  }();
  return c.get();
}

class Gles2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(context(), nullptr);
    gl = std::make_unique<Gles2Renderer>();
    ASSERT_TRUE(gl->ok()) << gl->error();
  }
  std::unique_ptr<Gles2Renderer> gl;
};

void drawPicture(Renderer& r, const TexturePtr& tex, const AffineTransform& t, BlendFunc blend = {},
                 Color4B tint = {}, Rect source = {}, bool flipX = false, bool flipY = false) {
  DrawQuad q;
  q.texture = tex.get();
  q.sourceRect = source.size.width > 0 ? source
                                       : Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
  q.transform = t;
  q.blend = blend;
  q.tint = tint;
  q.flipX = flipX;
  q.flipY = flipY;
  r.drawQuad(q);
}

AffineTransform rotatedAbout(float cx, float cy, float degrees, float scale, float w, float h) {
  const float rad = degToRad(degrees);
  return AffineTransform::translation(cx, cy) *
         AffineTransform{scale * std::cos(rad), -scale * std::sin(rad), -scale * std::sin(rad),
                         -scale * std::cos(rad), 0, 0} *
         AffineTransform::translation(-w / 2, -h / 2);
}

// Pictures the cases share; made once so both renderers see the same Texture objects.
struct Pictures {
  TexturePtr gradient = makeTexture(19, 5, [](int x, int y) { return Px{x * 10, y * 40, 255 - x, 255}; });
  TexturePtr translucent = makeTexture(21, 3, [](int x, int) { return Px{100, 50 + x, 0, 128}; });
  TexturePtr glow = makeTexture(12, 12, [](int x, int y) {
    int a = std::max(0, 200 - 30 * (std::abs(x - 6) + std::abs(y - 6)));
    return Px{a, a * 3 / 4, a / 3, a};
  });
  TexturePtr checker = makeTexture(2, 2, [](int x, int y) {
    int v = (x + y) % 2 ? 255 : 0;
    return Px{v, v, v, 255};
  });
  TexturePtr atlas = makeTexture(4, 4, [](int x, int y) { return Px{x * 60, y * 60, 0, 255}; });
  TexturePtr npot = makeTexture(37, 19, [](int x, int y) {
    int a = (x * 7 + y * 13) % 256;
    return Px{a * (x % 3) / 2, a / 2, a * (y % 2), a};
  });
  TexturePtr brush = makeSoftDisc(16);
  // Over the atlas's limit (half a page, 1024 a side): textures of their own.
  TexturePtr tallA = makeTexture(12, 1100, [](int x, int y) { return Px{200, y % 256, x * 20, 255}; });
  TexturePtr tallB = makeTexture(12, 1090, [](int x, int y) {
    int a = 100 + (x * 13 + y) % 156;
    return Px{a / 2, a, 0, a};
  });
};
Pictures& pictures() {
  static Pictures p;
  return p;
}

struct DrawCase {
  const char* name;
  std::function<void(Renderer&)> draw;  // into a 64x48 target already cleared to (30, 60, 90, 255)
};

// Draws into a render texture through the renderer's texture target, then shows it. The texture
// goes at the end, before a GPU renderer's batch showing it was drawn (it draws it first).
void throughRenderTexture(Renderer& r, const std::function<void(Renderer&)>& inside, Color4B tint) {
  auto rt = std::make_shared<Texture>("rt", Image(40, 30));
  r.pushTarget(*rt);
  r.clear(Color4B{200, 50, 50, 255});
  inside(r);
  r.popTarget();
  drawPicture(r, rt, placeAt(12, 9, 30), BlendFunc::alphaPremultiplied(), tint);
}

const DrawCase kCases[] = {
    {"opaque copy on whole pixels", [](Renderer& r) { drawPicture(r, pictures().gradient, placeAt(7, 9, 5)); }},
    {"normal at opacity 128",
     [](Renderer& r) { drawPicture(r, pictures().gradient, placeAt(3, 3, 5), {}, {255, 255, 255, 128}); }},
    {"straight-alpha pair on a premultiplied picture",
     [](Renderer& r) {
       drawPicture(r, pictures().translucent, placeAt(2, 4, 3), BlendFunc::alphaNonPremultiplied(),
                   {255, 255, 255, 200});
     }},
    {"additive glow, overlapping, at opacities",
     [](Renderer& r) {
       for (int i = 0; i < 5; ++i)
         drawPicture(r, pictures().glow, placeAt(10.0f + 4 * i, 10.0f + i, 12), BlendFunc::additive(),
                     {255, 255, 255, static_cast<uint8_t>(255 - 40 * i)});
     }},
    {"one-one additive saturates",
     [](Renderer& r) {
       for (int i = 0; i < 3; ++i) drawPicture(r, pictures().glow, placeAt(20, 20, 12), {gl::ONE, gl::ONE});
     }},
    {"copy of a translucent picture",
     [](Renderer& r) { drawPicture(r, pictures().translucent, placeAt(5, 30, 3), BlendFunc::disable()); }},
    {"multiply and one-minus-source-colour (generic pairs)",
     [](Renderer& r) {
       drawPicture(r, pictures().gradient, placeAt(1, 1, 5), {gl::DST_COLOR, gl::ZERO});
       drawPicture(r, pictures().glow, placeAt(30, 20, 12), {gl::ONE, gl::ONE_MINUS_SRC_COLOR},
                   {255, 255, 255, 128});
     }},
    {"tinted sprite (colour and opacity)",
     [](Renderer& r) {
       drawPicture(r, pictures().npot, placeAt(4, 4, 19), {}, {255, 128, 0, 200});
       drawPicture(r, pictures().gradient, placeAt(30, 30, 5), {}, {10, 200, 255, 255});
     }},
    {"rotated and scaled",
     [](Renderer& r) { drawPicture(r, pictures().npot, rotatedAbout(32, 24, 30, 1.3f, 37, 19)); }},
    {"bilinear checker stretched, corners clamped",
     [](Renderer& r) { drawPicture(r, pictures().checker, AffineTransform{3.5f, 0, 0, -3.5f, 5, 12}); }},
    {"non-power-of-two picture squeezed and stretched",
     [](Renderer& r) {
       drawPicture(r, pictures().npot, AffineTransform{1.7f, 0, 0, -1.3f, 0.25f, 30.5f});
       drawPicture(r, pictures().npot, AffineTransform{0.6f, 0, 0, -0.6f, 40, 47});
     }},
    {"flips and a source rectangle (no bleeding from the rest of the picture)",
     [](Renderer& r) {
       const Rect part{1, 1, 2, 2};
       drawPicture(r, pictures().atlas, AffineTransform{1, 0, 0, -1, 5, 7}, {}, {}, part);
       drawPicture(r, pictures().atlas, AffineTransform{1, 0, 0, -1, 10, 7}, {}, {}, part, true, false);
       drawPicture(r, pictures().atlas, AffineTransform{1, 0, 0, -1, 15, 7}, {}, {}, part, false, true);
       drawPicture(r, pictures().atlas, AffineTransform{5, 0, 0, -5, 20, 20}, {}, {}, part, true, true);
       drawPicture(r, pictures().atlas, AffineTransform{2.5f, 0, 0, -2.5f, 40, 40}, {}, {}, {0, 2, 4, 2});
     }},
    {"filled rectangles: the fade's straight black, a translucent fill, an empty one",
     [](Renderer& r) {
       r.fillRect(Size{10, 4}, placeAt(3, 2, 4), {0, 0, 0, 128}, BlendFunc::alphaNonPremultiplied());
       r.fillRect(Size{20, 30}, rotatedAbout(40, 24, 15, 1, 20, 30), {250, 200, 10, 90}, {});
       r.fillRect(Size{64, 48}, placeAt(0, 0, 48), {0, 0, 0, 0}, BlendFunc::alphaNonPremultiplied());
     }},
    {"render texture erased by the colour pair and shown at opacity",
     [](Renderer& r) {
       throughRenderTexture(
           r,
           [](Renderer& rt) {
             drawPicture(rt, pictures().brush, placeAt(5, 5, 16), BlendFunc::eraseByColor());
             drawPicture(rt, pictures().brush, placeAt(14, 8, 16), BlendFunc::eraseByColor(), {255, 255, 255, 160});
           },
           {255, 255, 255, 220});
     }},
    {"render texture erased by the alpha pair, with a black brush",
     [](Renderer& r) {
       throughRenderTexture(
           r,
           [](Renderer& rt) {
             drawPicture(rt, pictures().brush, placeAt(5, 5, 16), BlendFunc::eraseByAlpha(), {0, 0, 0, 255});
             drawPicture(rt, pictures().brush, placeAt(20, 10, 16), BlendFunc::eraseByColor(), {0, 0, 0, 255});
           },
           {255, 255, 255, 255});
     }},
    {"a render texture drawn into a render texture",
     [](Renderer& r) {
       throughRenderTexture(
           r,
           [](Renderer& outer) {
             throughRenderTexture(
                 outer, [](Renderer& inner) { drawPicture(inner, pictures().glow, placeAt(3, 3, 12), BlendFunc::additive()); },
                 {255, 255, 255, 255});
           },
           {200, 255, 255, 255});
     }},
};

Image drawWith(Renderer& r, const DrawCase& c) {
  Image target(64, 48);
  r.pushTarget(&target);
  r.clear(Color4B{30, 60, 90, 255});
  c.draw(r);
  r.flush();
  r.popTarget();
  r.readBack(target);
  return target;
}

TEST_F(Gles2Test, EveryDrawingCaseMatchesTheCpuRenderer) {
  cpu::CpuRenderer cpu;
  for (const DrawCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const Image expected = drawWith(cpu, c);
    const Image got = drawWith(*gl, c);
    const picture_diff::Result r = picture_diff::compare(expected, got);
    EXPECT_TRUE(r.passed()) << r.describe();
    // These pictures are small and drawn on exact positions: no edge may differ by more than
    // rounding either, except where a sample lands between texels of a hard edge.
    EXPECT_LE(r.outliers, 4) << r.describe();
  }
}

// The comparison itself: rounding passes, a missing small sprite or a thick band of errors fails.
TEST(PictureDiff, PassesRoundingAndCatchesWhatIsMissing) {
  Image base(64, 64);
  fillImage(base, Px{40, 80, 120, 255});
  for (int y = 20; y < 28; ++y)
    for (int x = 30; x < 38; ++x) setPixel(base, x, y, Px{250, 10, 10, 255});

  Image rounded = base;
  for (size_t i = 0; i < rounded.pixels.size(); i += 7) rounded.pixels[i] = static_cast<uint8_t>(std::min(255, rounded.pixels[i] + 3));
  EXPECT_TRUE(picture_diff::compare(base, rounded).passed());

  Image missing = base;  // the 8x8 sprite left out
  for (int y = 20; y < 28; ++y)
    for (int x = 30; x < 38; ++x) setPixel(missing, x, y, Px{40, 80, 120, 255});
  const picture_diff::Result r = picture_diff::compare(base, missing);
  EXPECT_FALSE(r.passed()) << r.describe();
  EXPECT_GT(r.maskMismatches, 0);

  Image dot = base;  // a 2x2 dot more: few pixels, but a flat block gains content
  for (int y = 50; y < 52; ++y)
    for (int x = 5; x < 7; ++x) setPixel(dot, x, y, Px{255, 255, 255, 255});
  EXPECT_FALSE(picture_diff::compare(base, dot).passed());

  Image edge = base;  // the sprite's edge one pixel over: a thin line of outliers passes
  for (int y = 20; y < 28; ++y) setPixel(edge, 38, y, Px{250, 10, 10, 255});
  EXPECT_TRUE(picture_diff::compare(base, edge).passed()) << picture_diff::compare(base, edge).describe();

  EXPECT_FALSE(picture_diff::compare(base, Image(64, 63)).passed());
}

// Sprites of one picture, with fills between them, go in one draw call; a new blend pair, or a
// picture on another texture, starts a batch; small pictures share an atlas page and batch
// together; a picture is uploaded once however often it is drawn.
TEST_F(Gles2Test, BatchesByPictureAndBlendPairAndUploadsOnce) {
  Image frame(64, 48);
  auto& p = pictures();
  for (int round = 0; round < 3; ++round) {
    gl->resetStats();
    gl->pushTarget(&frame);
    gl->clear({0, 0, 0, 255});
    for (int i = 0; i < 40; ++i) {
      drawPicture(*gl, p.glow, placeAt(static_cast<float>(i % 50), static_cast<float>(i % 30), 12));
      if (i % 10 == 0) gl->fillRect({4, 4}, placeAt(1, 1, 4), {255, 0, 0, 128}, {});
    }
    drawPicture(*gl, p.glow, placeAt(3, 3, 12), BlendFunc::additive());     // new pair
    drawPicture(*gl, p.gradient, placeAt(3, 3, 5), BlendFunc::additive());  // the same page
    drawPicture(*gl, p.tallA, placeAt(3, 3, 1100), BlendFunc::additive());   // its own texture
    gl->flush();
    gl->popTarget();
    EXPECT_EQ(gl->stats().drawCalls, 3u) << "round " << round;
    EXPECT_EQ(gl->stats().quads, 47u);
    EXPECT_EQ(gl->stats().uploads, round == 0 ? 3u : 0u) << "round " << round;
  }
  EXPECT_EQ(gl->stats().readBacks, 0u) << "nothing was asked for";
}

// Two pictures on textures of their own drawn in turn: side by side, each picture's quads join
// one batch (nothing drawn between them touches their pixels); stacked, the order stays, and
// either way the picture is the CPU renderer's.
TEST_F(Gles2Test, QuadsThatOverlapNothingBetweenJoinTheirPicturesBatch) {
  auto& p = pictures();
  struct Case {
    const char* name;
    float step;  // how far each pair moves right
    uint64_t drawCalls;
  } cases[] = {{"side by side", 14, 2}, {"stacked", 0, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DrawCase drawing{c.name, [&](Renderer& r) {
                             for (int i = 0; i < 4; ++i) {
                               drawPicture(r, p.tallA, placeAt(c.step * i, -1080, 1100));
                               drawPicture(r, p.tallB, placeAt(c.step * i, 24, 1090), {}, {255, 255, 255, 180});
                               if (c.step == 0) drawPicture(r, p.tallB, placeAt(0, -1040, 1090));
                             }
                           }};
    cpu::CpuRenderer cpu;
    const Image expected = drawWith(cpu, drawing);
    gl->resetStats();
    const Image got = drawWith(*gl, drawing);
    // Stacked: each round is two batches, the glow and the two tints of the other picture.
    EXPECT_EQ(gl->stats().drawCalls, c.drawCalls);
    const picture_diff::Result r = picture_diff::compare(expected, got);
    EXPECT_TRUE(r.passed()) << r.describe();
  }
}

// What cannot show takes no place in a batch: between two overlapping sprites of one picture, a
// sprite of another picture off the target, or shrunk to nothing (a popup at scale 0 before it
// opens), leaves them one draw call; the picture stays the CPU renderer's.
TEST_F(Gles2Test, QuadsThatCoverNoPixelBreakNoBatch) {
  auto& p = pictures();
  struct Case {
    const char* name;
    AffineTransform between;
  } cases[] = {
      {"off the target's right", placeAt(64.2f, 3, 1090)},
      {"above the target", AffineTransform{1, 0, 0, -1, 3, -1090.6f}},
      {"far off (a node moved away)", placeAt(100000, -80000, 1090)},
      {"scaled to nothing", AffineTransform{0, 0, 0, 0, 32, 24}},
      {"shrunk between pixel centres", AffineTransform{0.0001f, 0, 0, -0.0001f, 20.1f, 20.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DrawCase drawing{c.name, [&](Renderer& r) {
                             drawPicture(r, p.tallA, placeAt(2, -1080, 1100));
                             drawPicture(r, p.tallB, c.between);
                             drawPicture(r, p.tallA, placeAt(6, -1075, 1100), {}, {255, 255, 255, 128});
                           }};
    cpu::CpuRenderer cpu;
    const Image expected = drawWith(cpu, drawing);
    gl->resetStats();
    const Image got = drawWith(*gl, drawing);
    EXPECT_EQ(gl->stats().drawCalls, 1u);
    EXPECT_EQ(gl->stats().quads, 2u);
    const picture_diff::Result r = picture_diff::compare(expected, got);
    EXPECT_TRUE(r.passed()) << r.describe();
  }
  // A sliver that does touch a row of pixel centres still draws, and keeps its place between.
  const DrawCase sliver{"sliver", [&](Renderer& r) {
                          drawPicture(r, p.tallA, placeAt(2, -1080, 1100));
                          drawPicture(r, p.tallB, AffineTransform{0.01f, 0, 0, -0.5f, 4.4f, 20.3f});
                          drawPicture(r, p.tallA, placeAt(4, -1075, 1100));
                        }};
  gl->resetStats();
  (void)drawWith(*gl, sliver);
  EXPECT_EQ(gl->stats().quads, 3u);
  EXPECT_EQ(gl->stats().drawCalls, 3u);
}

// Pictures of up to half a page a side share pages (full-screen backgrounds too), and the place
// of a picture that goes takes a new one on the same page: a scene's pictures loaded after others
// went still batch with the ones that stayed.
TEST_F(Gles2Test, LargePicturesSharePagesAndFreedPlacesAreTakenAgain) {
  auto solid = [](int w, int h, int shade) {
    return makeTexture(w, h, [shade](int x, int y) { return Px{shade, (x + y) % 256, 100, 255}; });
  };
  Image frame(64, 48);
  auto drawAll = [&](const std::vector<TexturePtr>& textures) {
    gl->resetStats();
    gl->pushTarget(&frame);
    gl->clear({0, 0, 0, 255});
    for (size_t i = 0; i < textures.size(); ++i)
      drawPicture(*gl, textures[i], placeAt(static_cast<float>(i), 0, static_cast<float>(textures[i]->height())),
                  {}, {255, 255, 255, 200});
    gl->popTarget();
    return gl->stats().drawCalls;
  };
  // A fresh renderer: nothing else on its pages.
  gl = std::make_unique<Gles2Renderer>();
  std::vector<TexturePtr> backgrounds = {solid(768, 1024, 10), solid(768, 1024, 60), solid(1024, 1000, 110),
                                         solid(500, 1024, 160)};
  EXPECT_EQ(drawAll(backgrounds), 1u) << "four on one page, stacked: one draw call";
  // Two go; the pictures of the next scene take their places, in whatever order the space fits.
  backgrounds[1].reset();
  backgrounds[2].reset();
  std::vector<TexturePtr> next = {backgrounds[0], backgrounds[3], solid(600, 1000, 200), solid(400, 300, 220),
                                  solid(700, 900, 240)};
  EXPECT_EQ(drawAll(next), 1u) << "the new pictures took the places of those gone";
}

// A picture changed by hand is uploaded again and shows its new pixels; a texture that goes
// takes its GL texture with it.
TEST_F(Gles2Test, AChangedPictureIsUploadedAgainAndAReleasedOneGoes) {
  auto tex = makeTexture(8, 8, [](int, int) { return Px{255, 0, 0, 255}; });
  Image frame(16, 16);
  auto drawOnce = [&] {
    gl->pushTarget(&frame);
    gl->clear({0, 0, 0, 255});
    drawPicture(*gl, tex, placeAt(4, 4, 8));
    gl->popTarget();
    gl->readBack(frame);
    return pixel(frame, 6, 6);
  };
  const size_t before = gl->textureCount();
  EXPECT_EQ(drawOnce(), (Px{255, 0, 0, 255}));
  EXPECT_EQ(gl->textureCount(), before + 1);
  fillImage(tex->mutableImage(), Px{0, 0, 255, 255});
  EXPECT_EQ(drawOnce(), (Px{0, 0, 255, 255}));
  EXPECT_EQ(gl->stats().uploads, 2u);
  tex.reset();
  EXPECT_EQ(gl->textureCount(), before);
}

// A render texture drawn on the GPU is read back only when its picture is asked for, once per
// change; drawing it again after the read-back changes it again.
TEST_F(Gles2Test, RenderTexturePixelsComeBackOnlyWhenAskedFor) {
  auto rt = std::make_shared<Texture>("rt", Image(32, 32));
  for (int i = 0; i < 10; ++i) {
    gl->pushTarget(*rt);
    if (i == 0) gl->clear({255, 255, 255, 255});
    drawPicture(*gl, pictures().brush, placeAt(static_cast<float>(i), 8, 16), BlendFunc::eraseByColor());
    gl->popTarget();
  }
  EXPECT_EQ(gl->stats().readBacks, 0u);
  EXPECT_EQ(pixel(rt->image(), 12, 16), (Px{0, 0, 0, 0}));
  EXPECT_EQ(pixel(rt->image(), 30, 2), (Px{255, 255, 255, 255}));
  EXPECT_EQ(gl->stats().readBacks, 1u);
  gl->pushTarget(*rt);
  gl->clear({0, 255, 0, 255});
  gl->popTarget();
  EXPECT_EQ(pixel(rt->image(), 12, 16), (Px{0, 255, 0, 255}));
  EXPECT_EQ(gl->stats().readBacks, 2u);
}

// The context goes and comes back (Android sends the app to the background): pictures from
// files are uploaded again from their source, a render texture's drawing from the copy read back
// before the loss, and the frame is the same as before, byte for byte.
TEST_F(Gles2Test, AContextLostAndMadeAgainDrawsTheSameFrame) {
  auto rt = std::make_shared<Texture>("rt", Image(40, 30));
  gl->pushTarget(*rt);
  gl->clear({200, 50, 50, 255});
  drawPicture(*gl, pictures().brush, placeAt(5, 5, 16), BlendFunc::eraseByColor());
  gl->popTarget();
  auto frameNow = [&] {
    Image frame(64, 48);
    gl->pushTarget(&frame);
    gl->clear({30, 60, 90, 255});
    drawPicture(*gl, pictures().npot, rotatedAbout(32, 24, 30, 1.3f, 37, 19));
    drawPicture(*gl, rt, placeAt(12, 9, 30));
    gl->popTarget();
    gl->readBack(frame);
    return frame;
  };
  const Image before = frameNow();
  const uint64_t readBacks = gl->stats().readBacks;

  gl->saveForContextLoss();
  EXPECT_EQ(gl->stats().readBacks, readBacks + 1) << "the render texture, once";
  gl->contextLost();
  std::string why;
  ASSERT_TRUE(context()->recreate(why)) << why;
  ASSERT_TRUE(gl->contextRestored()) << gl->error();
  gl->resetStats();
  const Image after = frameNow();
  EXPECT_EQ(gl->stats().uploads, 2u) << "the picture and the render texture, from their sources";
  EXPECT_EQ(before.pixels, after.pixels);
  // And the render texture can be drawn into again.
  gl->pushTarget(*rt);
  gl->clear({1, 2, 3, 255});
  gl->popTarget();
  EXPECT_EQ(pixel(rt->image(), 0, 0), (Px{1, 2, 3, 255}));
}

// Behind the frame gate of a resting window: a render texture the GPU draws into between frames
// changes the frame (its version is renewed, and the GPU's copy counts as current, so nothing is
// uploaded over it), and a still frame asked for after the renderer's frame lost its pixels (a
// swap leaves the back buffer undefined) is drawn again before it is handed over.
TEST_F(Gles2Test, BehindTheFrameGateGpuDrawnRenderTexturesAndStillFramesShowWhatIsDrawn) {
  const Px red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  auto rt = std::make_shared<Texture>("rt", Image(16, 16));
  Gles2Renderer* inner = gl.get();
  Image frame(32, 32);
  FrameSkipRenderer gate(std::move(gl), &frame);
  gate.setResting(true);
  auto drawInto = [&](Color4B color) {
    gate.pushTarget(*rt);
    gate.clear(color);
    gate.popTarget();
  };
  auto drawFrame = [&] {
    gate.pushTarget(&frame);
    gate.clear({0, 0, 0, 255});
    drawPicture(gate, rt, placeAt(8, 8, 16));
    gate.popTarget();
  };
  auto shown = [&] {
    gate.readBack(frame);
    return pixel(frame, 16, 16);
  };

  drawInto({255, 0, 0, 255});
  drawFrame();
  EXPECT_EQ(shown(), red);
  const uint64_t changes = gate.frameChanges();
  drawFrame();
  EXPECT_EQ(gate.frameChanges(), changes) << "nothing changed: still";

  const uint64_t uploads = inner->stats().uploads;
  drawInto({0, 0, 255, 255});
  drawFrame();
  EXPECT_EQ(gate.frameChanges(), changes + 1) << "the render texture changed on the GPU";
  EXPECT_EQ(shown(), blue);
  EXPECT_EQ(inner->stats().uploads, uploads) << "the GPU's copy is the new picture";

  drawFrame();
  EXPECT_EQ(gate.frameChanges(), changes + 1);
  inner->pushTarget(&frame);  // what a swap may leave in the frame's buffer
  inner->clear({0, 255, 0, 255});
  inner->popTarget();
  EXPECT_EQ(shown(), blue);
}

// A renderer that goes (the platform switches renderers) hands what it drew into a render
// texture back to the picture first, and the picture stays drawable by the CPU renderer.
TEST_F(Gles2Test, WhatARendererDrewSurvivesIt) {
  auto rt = std::make_shared<Texture>("rt", Image(8, 8));
  gl->pushTarget(*rt);
  gl->clear({10, 20, 30, 255});
  gl->popTarget();
  gl.reset();
  EXPECT_EQ(pixel(rt->image(), 3, 3), (Px{10, 20, 30, 255}));
  cpu::CpuRenderer cpu;
  cpu.pushTarget(*rt);
  cpu.fillRect({4, 8}, placeAt(0, 0, 8), {255, 255, 255, 255}, {});
  cpu.popTarget();
  EXPECT_EQ(pixel(rt->image(), 1, 1), (Px{255, 255, 255, 255}));
  EXPECT_EQ(pixel(rt->image(), 6, 1), (Px{10, 20, 30, 255}));
}

// A hand-over with a fade whose next scene the director makes: the scene left behind shows as
// the picture drawn at the start of the fade. Under GLES2 that picture is drawn on the GPU, so it
// must be what the scene looked like then, not what the frame's pixels held when last read back
// (a screenshot some frames earlier). Every frame of the fade agrees with the CPU renderer's.
TEST_F(Gles2Test, AFadeFromTheSceneLeftShowsItAsItWasAtTheHandOver) {
  auto play = [](std::unique_ptr<Renderer> renderer) {
    Director::resetInstance();
    Director& director = *Director::getInstance();
    director.setFrameSize({96, 128});
    director.setRenderer(std::move(renderer));
    auto layer = LayerColor::create({255, 255, 255, 255});
    LayerColor* wall = layer.get();
    wall->setColor({40, 90, 200});
    director.runWithScene(Scene::createWith(std::move(layer)));
    director.mainLoop(1.0 / 60.0);
    (void)director.getFrame();  // a screenshot of the blue wall
    wall->setColor({220, 120, 30});
    for (int i = 0; i < 3; ++i) director.mainLoop(1.0 / 60.0);
    director.replaceSceneWithFade([] { return Scene::createWith(LayerColor::create({20, 160, 60, 255})); }, 0.5f);
    std::vector<Image> shown;
    for (int i = 0; i < 32; ++i) {
      director.mainLoop(1.0 / 60.0);
      shown.push_back(director.getFrame());
    }
    Director::resetInstance();
    return shown;
  };
  const std::vector<Image> cpu = play(std::make_unique<cpu::CpuRenderer>());
  const std::vector<Image> gpu = play(std::make_unique<Gles2Renderer>());
  ASSERT_EQ(cpu.size(), gpu.size());
  EXPECT_GT(pixel(cpu[0], 48, 64).r, pixel(cpu[0], 48, 64).b) << "the orange wall, darkening";
  for (size_t i = 0; i < cpu.size(); ++i) {
    const picture_diff::Result r = picture_diff::compare(cpu[i], gpu[i]);
    EXPECT_TRUE(r.passed()) << "frame " << i << " of the fade: " << r.describe();
    EXPECT_LE(r.maxDifference, 3) << "frame " << i << " of the fade";
  }
}

// Plain pictures as targets (the frame, a scene drawn into a picture for the album): a picture's
// framebuffer lives while it is drawn into and goes once a few frames pass without it, and a new
// picture at the address of one gone starts from its own pixels, as with the CPU renderer.
TEST_F(Gles2Test, APictureTargetsFramebufferGoesWithItsUseAndNeverOutlivesThePicture) {
  const auto draws = [](Renderer& r, Image& target, bool clearFirst, Color4B colour) {
    r.pushTarget(&target);
    if (clearFirst) r.clear(colour);
    r.fillRect(Size{4, 4}, placeAt(2, 2, 4), {0, 200, 0, 255}, {});
    r.popTarget();
  };
  struct Case {
    const char* name;
    bool readFirst;  // the first picture's drawing is read back before it goes
  } cases[] = {{"read back, then gone", true}, {"never read back, gone, frames later", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image frame(8, 8);
    std::vector<Image> got;
    for (Renderer* r : std::initializer_list<Renderer*>{nullptr, gl.get()}) {
      cpu::CpuRenderer cpu;
      Renderer& renderer = r ? *r : cpu;
      std::optional<Image> slot(std::in_place, 16, 16);
      draws(renderer, *slot, true, {200, 0, 0, 255});
      if (c.readFirst) renderer.readBack(*slot);
      slot.reset();
      for (int i = 0; i < 5; ++i) draws(renderer, frame, true, {0, 0, 0, 255});  // the next frames
      slot.emplace(16, 16);                                                     // the same address
      fillImage(*slot, Px{0, 0, 200, 255});
      draws(renderer, *slot, false, {});
      renderer.readBack(*slot);
      got.push_back(*slot);
    }
    EXPECT_EQ(pixel(got[1], 12, 12), (Px{0, 0, 200, 255})) << "the new picture's own pixels";
    const picture_diff::Result diff = picture_diff::compare(got[0], got[1]);
    EXPECT_TRUE(diff.passed()) << diff.describe();
  }

  // Many pictures drawn once each, frame after frame, and many render textures made and dropped:
  // the framebuffers alive stay few.
  gl = std::make_unique<Gles2Renderer>();
  Image frame(8, 8);
  std::vector<Image> pictures(40, Image(12, 12));
  const size_t before = gl->framebufferCount();
  size_t most = 0;
  for (Image& picture : pictures) {
    draws(*gl, frame, true, {0, 0, 0, 255});
    draws(*gl, picture, true, {90, 90, 90, 255});
    gl->readBack(picture);
    auto rt = std::make_shared<Texture>("rt", Image(10, 10));
    gl->pushTarget(*rt);
    gl->clear({1, 2, 3, 255});
    gl->popTarget();
    most = std::max(most, gl->framebufferCount() - before);
  }
  EXPECT_LE(most, 8u) << "the frame, the last few frames' pictures, a render texture";
  for (int i = 0; i < 5; ++i) draws(*gl, frame, true, {0, 0, 0, 255});
  EXPECT_EQ(gl->framebufferCount() - before, 1u) << "only the frame's";
}

}  // namespace
}  // namespace engine::test
