// The CPU renderer's time per frame at 1024 x 768, beside two peers doing the same work in the
// same run: SDL2's software renderer and pixman. Not a test: run it by hand on a quiet machine
// and compare the ratios (absolute times depend on the machine).
//
//   renderer_bench [--frames N] [--wall] [--only WORD] [--verify] [--portable | --plain]
//
// --portable runs our portable kernels (what an x86-64 processor without AVX2 gets: SSE2),
// --plain the plain C++ loops (what other processors, ARM, get).
// --verify compares each peer's picture with ours instead of timing (they should agree, bar
// rounding, the edges of rotated sprites and SDL2's own rotation).
//
// Times are this thread's CPU time per frame (--wall: the wall clock).
//
// Each workload draws one frame onto a destination that is restored before every frame (the
// restore is not timed). The pictures are the same for every renderer: premultiplied for ours
// and pixman, straight alpha for SDL2, which blends straight colour.
#include <SDL.h>
#include <pixman.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/render/cpu/cpu_renderer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"

namespace {

using engine::AffineTransform;
using engine::BlendFunc;
using engine::Color4B;
using engine::DrawQuad;
using engine::Image;
using engine::Rect;
using engine::Texture;

constexpr int kWidth = 1024, kHeight = 768;
// The game's portrait frame and its tall-screen squeeze: every layer is scaled 0.8 vertically,
// backgrounds stretched 1.27 inside it.
constexpr int kTallWidth = 768, kTallHeight = 1024;
// Together the two factors decide whether the background covers the tall frame: 0.8 * 1.27 =
// 1.016, so a 1024-row picture comes out about 1040 rows high. Were the product to fall below 1,
// rows at the top and bottom would keep the previous frame, because reset skips the tall works.
constexpr float kSqueeze = 0.8f, kBackgroundStretch = 1.27f;
// The labels in workName spell these counts out as text, so change both together.
constexpr int kSprites = 100, kParticles = 500, kStamps = 2000;
constexpr float kAngle = 30.0f, kScale = 1.3f;
// A dress of the dress-up level: a tall picture stretched horizontally and squeezed a little
// vertically (no rotation, so it takes the separable path).
constexpr int kDressWidth = 500, kDressHeight = 810;
// The dress comes out 600 pixels wide and 777.6 high, a little more than the 768 rows of the
// frame, so its lowest rows are clipped.
constexpr float kDressScaleX = 1.20f, kDressScaleY = 0.96f;
// Straight alpha. Our renderer and SDL2 take it as it is with a straight-colour blend, while the
// pixman backend premultiplies it first.
constexpr Color4B kShade{20, 10, 40, 100};

// --- Pictures ------------------------------------------------------------------------------------

// Straight-alpha RGBA; converted per renderer.
struct Picture {
  int w = 0, h = 0;
  // Holds w * h * 4 bytes, row after row from the top; the converters below copy by that size
  // without checking it.
  std::vector<uint8_t> rgba;
};

// The callback receives the pixel's column, row and a pointer to its four zeroed bytes, which it
// fills in place. The index is widened to size_t before it is multiplied.
Picture makePicture(int w, int h, const std::function<void(int, int, uint8_t*)>& f) {
  Picture p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) f(x, y, &p.rgba[(static_cast<size_t>(y) * w + x) * 4]);
  return p;
}

// Clamps before converting, because casting an out-of-range double to a byte is undefined. The
// fraction is cut off, not rounded: 127.5 gives 127.
uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }

// A round card: opaque inside, a soft rim, transparent corners (the usual sprite).
Picture softDisc(int size, double solidRadius, uint8_t r, uint8_t g, uint8_t b) {
  return makePicture(size, size, [=](int x, int y, uint8_t* p) {
    double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
    // Alpha falls linearly from 1 at solidRadius to 0 at the picture's edge. With size 128 and
    // solidRadius 56, a pixel 60 from the centre gets (64 - 60) / (64 - 56) = 0.5. solidRadius
    // must stay below size / 2, or the divisor is zero or negative.
    double a = std::clamp((size / 2.0 - d) / (size / 2.0 - solidRadius), 0.0, 1.0);
    p[0] = clampByte(r - x), p[1] = clampByte(g + y / 2), p[2] = b, p[3] = clampByte(a * 255.0);
  });
}

// The default member initialisers paint the whole set once, when Scene is built; the backends then
// convert their own copies from it.
struct Pictures {
  Picture opaque = makePicture(kWidth, kHeight, [](int x, int y, uint8_t* p) {
    p[0] = static_cast<uint8_t>(x ^ y), p[1] = static_cast<uint8_t>(x / 4),
    p[2] = static_cast<uint8_t>(y / 3);
    // Full alpha makes the straight and premultiplied bytes equal, which OurRenderer relies on
    // when it copies this picture raw into its background.
    p[3] = 255;
  });
  Picture blended = makePicture(kWidth, kHeight, [](int x, int y, uint8_t* p) {
    p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 200;
    // The values run from 40 to 219, so a renderer meets no clear pixel to skip and no opaque one
    // to copy.
    p[3] = static_cast<uint8_t>(40 + (x * 7 + y * 3) % 180);  // partial everywhere
  });
  Picture sprite = softDisc(128, 56, 250, 120, 40);
  Picture particle = makePicture(16, 16, [](int x, int y, uint8_t* p) {
    double d = std::hypot(x + 0.5 - 8, y + 0.5 - 8) / 8.0;
    // The factor (d < 1) clears the corners: the square would rise again beyond the rim, and a
    // corner pixel with d = 1.33 would otherwise get an alpha of about 27.
    p[0] = 255, p[1] = 180, p[2] = 60, p[3] = clampByte((1.0 - d) * (1.0 - d) * 255.0 * (d < 1));
  });
  Picture tallBackground = makePicture(kTallWidth, kTallHeight, [](int x, int y, uint8_t* p) {
    p[0] = static_cast<uint8_t>(x ^ y), p[1] = static_cast<uint8_t>(x / 3),
    p[2] = static_cast<uint8_t>(y / 4);
    p[3] = 255;
  });
  // A level layer's pictures: opaque bands, soft edges and clear gaps.
  Picture tallLayer = makePicture(kTallWidth, kTallHeight, [](int x, int y, uint8_t* p) {
    // Cells 96 wide and 64 high cycle through the three cases: the cell at the top left is clear,
    // the next to its right opaque, and the one after that has varying alpha.
    int band = (y / 64 + x / 96) % 3;
    p[0] = static_cast<uint8_t>(x / 3), p[1] = static_cast<uint8_t>(y / 4), p[2] = 90;
    p[3] = band == 0 ? 0 : band == 1 ? 255 : static_cast<uint8_t>((x * 5 + y) % 256);
  });
  // Opaque in the middle, a soft outline, clear around it.
  Picture dress = makePicture(kDressWidth, kDressHeight, [](int x, int y, uint8_t* p) {
    // d is the horizontal distance outside the outline, negative inside. The half-width grows from
    // 120 at the top to about 217 at the bottom, so the soft edge still ends within the half
    // picture width of 250.
    double half = 120.0 + y * 0.12, d = std::abs(x + 0.5 - kDressWidth / 2.0) - half;
    p[0] = static_cast<uint8_t>(180 + x / 8), p[1] = static_cast<uint8_t>(y / 4), p[2] = 60;
    // The edge is 16 pixels wide: d = -8 gives 255, d = 0 gives 127 and d = 8 gives 0.
    p[3] = clampByte((8.0 - d) / 16.0 * 255.0);
  });
  Picture brush = makePicture(40, 40, [](int x, int y, uint8_t* p) {
    double d = std::hypot(x + 0.5 - 20, y + 0.5 - 20);
    // Opaque up to 14 pixels from the centre, then fading to nothing at 20.
    p[0] = p[1] = p[2] = 255, p[3] = clampByte((20.0 - d) / 6.0 * 255.0);
  });
};

// --- Workloads -----------------------------------------------------------------------------------

enum class Work {
  // A new workload also needs a label in workName, a place in the works list in main, and a case
  // in the frame method of each backend or a refusal in its supports.
  Opaque,
  Blended,
  Sprites,
  SpritesHalf,
  SpritesRotated,
  Particles,
  Erase,
  Dim,
  Dress,
  Squeezed,
  SqueezedCover,
};

// Tall works draw into the 768 x 1024 frame, which our renderer alone has; the peers refuse them
// through supports.
bool isTall(Work w) { return w == Work::Squeezed || w == Work::SqueezedCover; }

struct Placement {
  float x, y;  // top-left corner (axis-aligned work) or centre (rotated work), pixels, y down
};

// The backends keep a reference to this object and read the positions from it on each frame, so it
// must outlive them.
struct Scene {
  Pictures pics;
  std::vector<Placement> sprites, rotated, particles, stamps;

  Scene() {
    // The fixed seed gives the same positions on each run. The loops below share one generator, so
    // changing a count or the order of the loops moves the later placements too.
    engine::seedRandom(2024);
    // Returns a whole number from 0 to range - 1. Subtracting the picture's size from the range
    // keeps it inside the frame: a 128-pixel sprite starts at 895 at most and ends at 1023.
    auto pick = [](int range) {
      return static_cast<float>(engine::random32() % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < kSprites; ++i) sprites.push_back({pick(kWidth - 128), pick(kHeight - 128)});
    // Centres keep about 100 pixels from the edges and get a fraction, so they fall between
    // pixels. The turned card's box reaches about 114 pixels from its centre and can cross the
    // edge, but the disc in it, of radius 83.2, does not.
    for (int i = 0; i < kSprites; ++i)
      rotated.push_back(
          {pick(kWidth - 200) + 100 + engine::random01(), pick(kHeight - 200) + 100 + engine::random01()});
    for (int i = 0; i < kParticles; ++i) particles.push_back({pick(kWidth - 16), pick(kHeight - 16)});
    for (int i = 0; i < kStamps; ++i) stamps.push_back({pick(kWidth - 40), pick(kHeight - 40)});
  }
};

// The label is also what --only searches, so rewording one changes what a word selects: "sprites"
// finds the plain sprites but not their variants, which are labelled "the same".
const char* workName(Work w) {
  switch (w) {
    case Work::Opaque:
      return "full-screen opaque picture";
    case Work::Blended:
      return "full-screen blended picture";
    case Work::Sprites:
      return "100 blended 128x128 sprites";
    case Work::SpritesHalf:
      return "  the same at opacity 128";
    case Work::SpritesRotated:
      return "  the same rotated 30, x1.3";
    case Work::Particles:
      return "500 additive 16x16 particles";
    case Work::Erase:
      return "2000 erase stamps 40x40";
    case Work::Dim:
      return "full-screen fill at alpha 100";
    case Work::Dress:
      return "500x810 dress at 1.20x0.96";
    case Work::Squeezed:
      return "768x1024 layer squeezed 0.8";
    case Work::SqueezedCover:
      return "  + render texture over it";
  }
  return "";
}

// --- Backends ------------------------------------------------------------------------------------

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;
  // A refused workload is neither reset nor drawn; measure leaves its list of times empty, and the
  // table shows n/a.
  virtual bool supports(Work) const { return true; }
  // Restores the destination (not timed).
  virtual void reset(Work w) = 0;
  // The pixels must be finished when this returns, since the clock is read straight afterwards; a
  // backend that queues its drawing has to flush it here.
  virtual void frame(Work w) = 0;
  // The destination after a frame, as premultiplied RGBA bytes (for --verify).
  virtual std::vector<uint8_t> pixels(Work w) const = 0;
};

// Draws with one CpuRenderer into a target picked by workload: the cover for Erase, the tall frame
// for the tall works, and the ordinary frame for the rest. The textures are premultiplied once in
// the constructor, outside the timing.
class OurRenderer final : public Backend {
 public:
  OurRenderer(const Scene& scene, engine::cpu::CpuRenderer::Kernels kernels)
      : scene_(scene), renderer_(kernels) {
    opaque_ = texture(scene.pics.opaque);
    blended_ = texture(scene.pics.blended);
    sprite_ = texture(scene.pics.sprite);
    particle_ = texture(scene.pics.particle);
    brush_ = texture(scene.pics.brush);
    dress_ = texture(scene.pics.dress);
    background_ = Image(kWidth, kHeight);
    // The bytes need no premultiplying because the picture is opaque.
    std::memcpy(background_.pixels.data(), scene.pics.opaque.rgba.data(), background_.pixels.size());
    frame_ = background_;
    cover_ = background_;
    tallBackground_ = texture(scene.pics.tallBackground);
    tallLayer_ = texture(scene.pics.tallLayer);
    tallFrame_ = Image(kTallWidth, kTallHeight);
    // A scratch cover as the painting levels have: opaque, with strokes erased through it.
    paint_ = engine::RenderTexture::create(kTallWidth, kTallHeight);
    paint_->setPosition(kTallWidth / 2.0f, kTallHeight / 2.0f);
    paint_->clear(0.9f, 0.85f, 0.7f, 1.0f);
    auto stamp = engine::Sprite::createWithTexture(texture(scene.pics.brush));
    stamp->setBlendFunc(BlendFunc::eraseByAlpha());
    paint_->begin();
    // Ten rows of 40 stamps. The stamps are 40 wide but 14 apart, so each row merges into one
    // stroke, and the rows are 60 apart, which leaves bands of cover between them.
    for (int i = 0; i < 400; ++i) {
      stamp->setPosition(100.0f + static_cast<float>(i % 40) * 14.0f,
                         200.0f + static_cast<float>(i / 40) * 60.0f);
      paint_->visitInto(*stamp);
    }
    paint_->end();
  }
  const char* name() const override { return "ours"; }
  const char* kernels() const { return renderer_.kernelName(); }

  bool supports(Work) const override { return true; }

  void reset(Work w) override {
    if (isTall(w)) return;  // the squeezed background covers the whole frame
    Image& dst = w == Work::Erase ? cover_ : frame_;
    std::memcpy(dst.pixels.data(), background_.pixels.data(), dst.pixels.size());
  }

  std::vector<uint8_t> pixels(Work w) const override {
    // The choice of target must match the one in frame, or --verify would compare a picture that
    // was not drawn.
    return (isTall(w) ? tallFrame_ : w == Work::Erase ? cover_ : frame_).pixels;
  }

  void frame(Work w) override {
    // Paired with popTarget at the end; leaving early without it would leave the target pushed for
    // the next frame.
    renderer_.pushTarget(isTall(w) ? &tallFrame_ : w == Work::Erase ? &cover_ : &frame_);
    switch (w) {
      case Work::Opaque:
        draw(*opaque_, 0, 0);
        break;
      case Work::Blended:
        draw(*blended_, 0, 0);
        break;
      case Work::Sprites:
      case Work::SpritesHalf: {
        // Opacity goes in as the tint's alpha. The peers get the same 128 through a mask or an
        // alpha modulation.
        Color4B tint{255, 255, 255, static_cast<uint8_t>(w == Work::SpritesHalf ? 128 : 255)};
        for (const Placement& p : scene_.sprites) draw(*sprite_, p.x, p.y, {}, tint);
        break;
      }
      case Work::SpritesRotated: {
        // c and s already include the scale, about 1.126 and 0.65, so a single matrix below turns,
        // enlarges and flips y.
        float rad = engine::degToRad(kAngle), c = std::cos(rad) * kScale, s = std::sin(rad) * kScale;
        for (const Placement& p : scene_.rotated) {
          // Local (y up) about the picture's centre, turned clockwise on screen (y down).
          AffineTransform t = AffineTransform::translation(p.x, p.y) * AffineTransform{c, s, s, -c, 0, 0} *
                              AffineTransform::translation(-64, -64);
          drawWith(*sprite_, t, {}, {});
        }
        break;
      }
      case Work::Particles:
        for (const Placement& p : scene_.particles) draw(*particle_, p.x, p.y, BlendFunc::additive(), {});
        break;
      case Work::Erase:
        for (const Placement& p : scene_.stamps) draw(*brush_, p.x, p.y, BlendFunc::eraseByAlpha(), {});
        break;
      case Work::Dim:  // a popup's shade over the scene, straight colour
        renderer_.fillRect(engine::Size{kWidth, kHeight}, AffineTransform{1, 0, 0, -1, 0, kHeight}, kShade,
                           BlendFunc::alphaNonPremultiplied());
        break;
      case Work::Dress:
        // The offset 810 * 0.96 = 777.6 puts the picture's top at pixel row 0 and its bottom at
        // 777.6, past the frame's end. The pixman case uses the same left edge, 100.
        drawWith(*dress_,
                 AffineTransform{kDressScaleX, 0, 0, -kDressScaleY, 100, kDressHeight * kDressScaleY}, {},
                 {});
        break;
      case Work::Squeezed:
      case Work::SqueezedCover: {
        // Design space y up, squeezed about the frame's centre: pixel y = c - 0.8 (y - c).
        const float c = kTallHeight / 2.0f;
        // The vertical offset is 512 + 0.8 * 512 = 921.6, so design y 0 lands on pixel 921.6 and y
        // 1024 on 102.4. The strips above and below are covered by the background alone.
        const AffineTransform layer{1, 0, 0, -kSqueeze, 0, c + kSqueeze * c};
        const float stretch = kBackgroundStretch, bgH = static_cast<float>(kTallHeight);
        // Stretched about the centre, the background spans design y -138.24 to 1162.24, which the
        // squeeze turns into pixels 1032.2 up to -8.2. It therefore covers the frame and must be
        // drawn first.
        drawWith(*tallBackground_, layer * AffineTransform{1, 0, 0, stretch, 0, c - stretch * bgH / 2}, {},
                 {});
        drawWith(*tallLayer_, layer, {}, {});
        if (w == Work::SqueezedCover) paint_->visit(renderer_, layer);
        break;
      }
    }
    renderer_.popTarget();
  }

 private:
  // Copies the straight bytes and premultiplies the copy, leaving the shared picture unchanged for
  // the other backends.
  static std::unique_ptr<Texture> texture(const Picture& p) {
    Image img(p.w, p.h);
    std::memcpy(img.pixels.data(), p.rgba.data(), img.pixels.size());
    engine::premultiplyAlpha(img);
    return std::make_unique<Texture>("bench", std::move(img));
  }
  void draw(const Texture& tex, float x, float y, BlendFunc blend = {}, Color4B tint = {}) {
    // Local y runs up and pixel y down, so the offset adds the height: a 128-pixel sprite placed
    // at y = 10 has its top on 10 and its bottom on 138.
    drawWith(tex, AffineTransform{1, 0, 0, -1, x, y + static_cast<float>(tex.height())}, blend, tint);
  }
  void drawWith(const Texture& tex, const AffineTransform& t, BlendFunc blend, Color4B tint) {
    DrawQuad q;
    q.texture = &tex;
    q.sourceRect = Rect{0, 0, static_cast<float>(tex.width()), static_cast<float>(tex.height())};
    q.transform = t;
    q.blend = blend;
    q.tint = tint;
    renderer_.drawQuad(q);
  }

  const Scene& scene_;
  engine::cpu::CpuRenderer renderer_;
  std::unique_ptr<Texture> opaque_, blended_, sprite_, particle_, brush_, dress_, tallBackground_, tallLayer_;
  Image background_, frame_, cover_, tallFrame_;
  std::unique_ptr<engine::RenderTexture> paint_;
};

// Premultiplied a8r8g8b8 words, pixman's native format.
std::vector<uint32_t> toPixmanWords(const Picture& p) {
  std::vector<uint32_t> out(static_cast<size_t>(p.w) * p.h);
  for (size_t i = 0; i < out.size(); ++i) {
    const uint8_t* s = &p.rgba[i * 4];
    uint32_t a = s[3];
    // Adding 127 rounds to the nearest value: 200 at alpha 100 gives 20127 / 255 = 78.
    auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
    out[i] = a << 24 | pm(s[0]) << 16 | pm(s[1]) << 8 | pm(s[2]);
  }
  return out;
}

// The images are views of the word vectors in this class, and drawing goes straight into
// frameBits_, which reset refills and pixels reads back.
class Pixman final : public Backend {
 public:
  explicit Pixman(const Scene& scene) : scene_(scene) {
    background_ = toPixmanWords(scene.pics.opaque);
    frameBits_ = background_;
    frame_ = wrap(frameBits_, kWidth, kHeight);
    opaqueBits_ = background_;
    opaque_ = wrap(opaqueBits_, kWidth, kHeight);
    blendedBits_ = toPixmanWords(scene.pics.blended);
    blended_ = wrap(blendedBits_, kWidth, kHeight);
    spriteBits_ = toPixmanWords(scene.pics.sprite);
    sprite_ = wrap(spriteBits_, 128, 128);
    // A second image over the same words, because the filter and transform belong to the image;
    // set on sprite_, they would also affect the unrotated workloads.
    rotatedSprite_ = wrap(spriteBits_, 128, 128);
    pixman_image_set_filter(rotatedSprite_, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Samples outside the picture read as transparent, so the corners of the rotated box leave the
    // frame as it was.
    pixman_image_set_repeat(rotatedSprite_, PIXMAN_REPEAT_NONE);
    particleBits_ = toPixmanWords(scene.pics.particle);
    particle_ = wrap(particleBits_, 16, 16);
    brushBits_ = toPixmanWords(scene.pics.brush);
    brush_ = wrap(brushBits_, 40, 40);
    dressBits_ = toPixmanWords(scene.pics.dress);
    dress_ = wrap(dressBits_, kDressWidth, kDressHeight);
    pixman_image_set_filter(dress_, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_transform_t scale;
    // A pixman transform maps target pixels back to the source, hence the inverse factors: 1 /
    // 1.20 = 0.833 across and 1 / 0.96 = 1.042 down.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(1.0 / kDressScaleX),
                                pixman_double_to_fixed(1.0 / kDressScaleY));
    pixman_image_set_transform(dress_, &scale);
    pixman_color_t half{0, 0, 0, 0x8080};
    halfMask_ = pixman_image_create_solid_fill(&half);
    auto premultiplied16 = [](uint8_t c) {  // pixman's 16-bit channels, premultiplied as ours are
      // The colour is rounded at 8 bits before it is widened, as in toPixmanWords; 257 maps 255 to
      // 65535. For red, (20 * 100 + 127) / 255 = 8, which becomes 2056.
      return static_cast<uint16_t>((c * kShade.a + 127) / 255 * 257);
    };
    pixman_color_t shade{premultiplied16(kShade.r), premultiplied16(kShade.g), premultiplied16(kShade.b),
                         static_cast<uint16_t>(kShade.a * 257)};
    shade_ = pixman_image_create_solid_fill(&shade);
  }
  // Releases the images while their words still exist, since the vectors are destroyed after this
  // body has run.
  ~Pixman() override {
    for (pixman_image_t* i :
         {frame_, opaque_, blended_, sprite_, rotatedSprite_, particle_, brush_, dress_, halfMask_, shade_})
      pixman_image_unref(i);
  }
  const char* name() const override { return "pixman"; }
  bool supports(Work w) const override { return !isTall(w); }

  void reset(Work) override { std::memcpy(frameBits_.data(), background_.data(), background_.size() * 4); }

  std::vector<uint8_t> pixels(Work) const override {
    std::vector<uint8_t> out(frameBits_.size() * 4);
    for (size_t i = 0; i < frameBits_.size(); ++i) {
      uint32_t v = frameBits_[i];
      // Splits the word by shifts, so the result is R, G, B, A whatever the machine's byte order.
      // The words are already premultiplied.
      out[i * 4] = static_cast<uint8_t>(v >> 16), out[i * 4 + 1] = static_cast<uint8_t>(v >> 8);
      out[i * 4 + 2] = static_cast<uint8_t>(v), out[i * 4 + 3] = static_cast<uint8_t>(v >> 24);
    }
    return out;
  }

  void frame(Work w) override {
    switch (w) {
      case Work::Opaque:
        composite(PIXMAN_OP_SRC, opaque_, nullptr, 0, 0, kWidth, kHeight);
        break;
      case Work::Blended:
        composite(PIXMAN_OP_OVER, blended_, nullptr, 0, 0, kWidth, kHeight);
        break;
      case Work::Sprites:
      case Work::SpritesHalf:
        for (const Placement& p : scene_.sprites)
          composite(PIXMAN_OP_OVER, sprite_, w == Work::SpritesHalf ? halfMask_ : nullptr,
                    static_cast<int>(p.x), static_cast<int>(p.y), 128, 128);
        break;
      case Work::SpritesRotated: {
        double rad = kAngle * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
        // Unlike in our renderer, c and s do not include the scale here, so it is multiplied in:
        // 64 * 1.3 * 1.366 = 113.7.
        double half = 64.0 * kScale * (c + s);  // half the rotated card's bounding box
        for (const Placement& p : scene_.rotated) {
          // Destination -> source: undo the centre, the clockwise rotation and the scale.
          double m[2][3] = {{c / kScale, s / kScale, 0}, {-s / kScale, c / kScale, 0}};
          // These offsets make the card's centre map to (64, 64) in the picture. For a centre at
          // (100, 100) the first is 64 - 105.08 = -41.08.
          m[0][2] = 64.0 - (m[0][0] * p.x + m[0][1] * p.y);
          m[1][2] = 64.0 - (m[1][0] * p.x + m[1][1] * p.y);
          pixman_transform_t t;
          for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 3; ++k) t.matrix[r][k] = pixman_double_to_fixed(m[r][k]);
          // The bottom row of an affine matrix; t starts uninitialised, so it has to be written
          // too.
          t.matrix[2][0] = t.matrix[2][1] = 0;
          t.matrix[2][2] = pixman_fixed_1;
          pixman_image_set_transform(rotatedSprite_, &t);
          // The box is rounded outwards. A centre at 100 gives x0 = floor(-13.7) = -14 and a size
          // of 228 + 1 = 229; the extra pixel makes up for what floor shifts to the left.
          int x0 = static_cast<int>(std::floor(p.x - half)), y0 = static_cast<int>(std::floor(p.y - half));
          int size = static_cast<int>(std::ceil(2 * half)) + 1;
          // The source origin is x0, y0 as well as the target's, so the transform receives frame
          // coordinates, which the matrix above expects. The composite helper passes 0, 0 and
          // would shift the card.
          pixman_image_composite32(PIXMAN_OP_OVER, rotatedSprite_, nullptr, frame_, x0, y0, 0, 0, x0, y0,
                                   size, size);
        }
        break;
      }
      case Work::Particles:
        for (const Placement& p : scene_.particles)
          composite(PIXMAN_OP_ADD, particle_, nullptr, static_cast<int>(p.x), static_cast<int>(p.y), 16, 16);
        break;
      case Work::Erase:
        // OUT_REVERSE multiplies the target by one minus the stamp's alpha, which is how pixman
        // erases.
        for (const Placement& p : scene_.stamps)
          composite(PIXMAN_OP_OUT_REVERSE, brush_, nullptr, static_cast<int>(p.x), static_cast<int>(p.y), 40,
                    40);
        break;
      case Work::Dim:
        composite(PIXMAN_OP_OVER, shade_, nullptr, 0, 0, kWidth, kHeight);
        break;
      case Work::Dress:  // the source transform maps the target's pixels back into the picture
        // With a source origin of 0, 0 the scale starts at the dress's corner, while the target
        // starts at x = 100. The height is the frame's, as the scaled dress is taller.
        pixman_image_composite32(PIXMAN_OP_OVER, dress_, nullptr, frame_, 0, 0, 0, 0, 100, 0,
                                 static_cast<int>(kDressWidth * kDressScaleX), kHeight);
        break;
      case Work::Squeezed:
      case Work::SqueezedCover:
        break;
    }
  }

 private:
  // Makes a view, not a copy: the vector must keep its storage and outlive the image. The stride
  // is in bytes, four to a pixel.
  static pixman_image_t* wrap(std::vector<uint32_t>& bits, int w, int h) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits.data(), w * 4);
  }
  void composite(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, int x, int y, int w, int h) {
    pixman_image_composite32(op, src, mask, frame_, 0, 0, 0, 0, x, y, w, h);
  }

  const Scene& scene_;
  std::vector<uint32_t> background_, frameBits_, opaqueBits_, blendedBits_, spriteBits_, particleBits_,
      brushBits_, dressBits_;
  pixman_image_t *frame_, *opaque_, *blended_, *sprite_, *rotatedSprite_, *particle_, *brush_, *dress_,
      *halfMask_, *shade_;
};

// Draws into a surface it owns, with straight-alpha textures. Creation can fail, so main asks ok()
// before adding it to the backends.
class SdlSoftware final : public Backend {
 public:
  explicit SdlSoftware(const Scene& scene) : scene_(scene) {
    // SDL2 reads this hint when a texture is created, so it has to come before the textures below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
      std::fprintf(stderr, "SDL2 software renderer unavailable: %s\n", SDL_GetError());
      return;
    }
    background_ = straightWords(scene.pics.opaque);
    opaque_ = texture(scene.pics.opaque, SDL_BLENDMODE_NONE);
    blended_ = texture(scene.pics.blended, SDL_BLENDMODE_BLEND);
    sprite_ = texture(scene.pics.sprite, SDL_BLENDMODE_BLEND);
    particle_ = texture(scene.pics.particle, SDL_BLENDMODE_ADD);
  }
  ~SdlSoftware() override {
    for (SDL_Texture* t : {opaque_, blended_, sprite_, particle_})
      if (t) SDL_DestroyTexture(t);
    // The renderer goes after its textures and before the surface it draws into.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return renderer_ != nullptr; }
  const char* name() const override { return "SDL2 software"; }
  // No erasing blend mode; the dress is left out (SDL2 scales it with its own sampling).
  bool supports(Work w) const override { return w != Work::Erase && w != Work::Dress && !isTall(w); }

  void reset(Work) override {
    // Copies row by row because the surface's pitch may be larger than the 4096 bytes of a row.
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch, &background_[y * kWidth],
                  kWidth * 4);
  }

  std::vector<uint8_t> pixels(Work) const override {
    std::vector<uint8_t> out(static_cast<size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                          y * surface_->pitch);
      for (int x = 0; x < kWidth; ++x) {
        // The surface holds straight colour, so it is premultiplied here, with the rounding used
        // elsewhere, to be comparable with our picture.
        uint32_t v = row[x], a = v >> 24;
        uint8_t* o = &out[(static_cast<size_t>(y) * kWidth + x) * 4];
        o[0] = static_cast<uint8_t>(((v >> 16 & 255) * a + 127) / 255);
        o[1] = static_cast<uint8_t>(((v >> 8 & 255) * a + 127) / 255);
        o[2] = static_cast<uint8_t>(((v & 255) * a + 127) / 255), o[3] = static_cast<uint8_t>(a);
      }
    }
    return out;
  }

  void frame(Work w) override {
    switch (w) {
      case Work::Opaque:
        copy(opaque_, 0, 0, kWidth, kHeight);
        break;
      case Work::Blended:
        copy(blended_, 0, 0, kWidth, kHeight);
        break;
      case Work::Sprites:
      case Work::SpritesHalf:
        SDL_SetTextureAlphaMod(sprite_, w == Work::SpritesHalf ? 128 : 255);
        for (const Placement& p : scene_.sprites) copy(sprite_, p.x, p.y, 128, 128);
        // The modulation stays on the texture, and SpritesRotated uses the same one without
        // setting it, so it has to be put back.
        SDL_SetTextureAlphaMod(sprite_, 255);
        break;
      case Work::SpritesRotated:
        for (const Placement& p : scene_.rotated) {
          // SDL_Rect takes whole pixels, so 166.4 becomes 166 and the centre's fraction is lost;
          // this adds to the differences --verify shows for this workload.
          int size = static_cast<int>(std::lround(128 * kScale));
          SDL_Rect dst{static_cast<int>(std::lround(p.x - size / 2.0)),
                       static_cast<int>(std::lround(p.y - size / 2.0)), size, size};
          SDL_RenderCopyEx(renderer_, sprite_, nullptr, &dst, kAngle, nullptr, SDL_FLIP_NONE);
        }
        break;
      case Work::Particles:
        for (const Placement& p : scene_.particles) copy(particle_, p.x, p.y, 16, 16);
        break;
      case Work::Dim:
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, kShade.r, kShade.g, kShade.b, kShade.a);
        SDL_RenderFillRect(renderer_, nullptr);
        break;
      case Work::Erase:
      case Work::Dress:
      case Work::Squeezed:
      case Work::SqueezedCover:
        break;
    }
    // SDL2 may queue draw calls. Flushing makes the work happen inside the timed part and before
    // pixels reads the surface.
    SDL_RenderFlush(renderer_);
  }

 private:
  static std::vector<uint32_t> straightWords(const Picture& p) {
    std::vector<uint32_t> out(static_cast<size_t>(p.w) * p.h);
    for (size_t i = 0; i < out.size(); ++i) {
      const uint8_t* s = &p.rgba[i * 4];
      // Alpha is widened before the shift, since 255 << 24 does not fit an int.
      out[i] = uint32_t{s[3]} << 24 | uint32_t{s[0]} << 16 | uint32_t{s[1]} << 8 | s[2];
    }
    return out;
  }
  SDL_Texture* texture(const Picture& p, SDL_BlendMode mode) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
    std::vector<uint32_t> words = straightWords(p);
    // The pixels are copied into the texture, so the local words can go when this returns.
    SDL_UpdateTexture(t, nullptr, words.data(), p.w * 4);
    SDL_SetTextureBlendMode(t, mode);
    return t;
  }
  void copy(SDL_Texture* t, float x, float y, int w, int h) {
    SDL_Rect dst{static_cast<int>(x), static_cast<int>(y), w, h};
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
  }

  const Scene& scene_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture *opaque_ = nullptr, *blended_ = nullptr, *sprite_ = nullptr, *particle_ = nullptr;
  std::vector<uint32_t> background_;
};

// --- Timing --------------------------------------------------------------------------------------

struct Stats {
  bool valid = false;
  double min = 0, median = 0, max = 0;  // milliseconds per frame
};

Stats summarise(std::vector<double> times) {
  Stats st;
  if (times.empty()) return st;
  std::sort(times.begin(), times.end());
  st.valid = true;
  st.min = times.front();
  // With an even number of times this takes the upper of the two middle ones: the third of four.
  st.median = times[times.size() / 2];
  st.max = times.back();
  return st;
}

// Milliseconds on this thread's CPU clock (default) or the wall clock. The CPU clock leaves out
// the time the thread waits while other processes run, which keeps the numbers steady on a
// shared machine; it still counts cache misses that neighbours cause.
bool gWallClock = false;

double nowMs() {
  if (gWallClock)
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

// Times `frames` frames of each backend, taking turns frame by frame so that a change in the
// machine's load hits every renderer alike. Three warm-up rounds are not counted.
std::vector<Stats> measure(const std::vector<Backend*>& backends, Work w, int frames) {
  // Lists stay in the order of backends, including empty ones for unsupported work, because main
  // picks the results by position.
  std::vector<std::vector<double>> times(backends.size());
  for (int i = 0; i < frames + 3; ++i) {
    for (size_t b = 0; b < backends.size(); ++b) {
      if (!backends[b]->supports(w)) continue;
      // Needed before each frame, warm-up included: blending and erasing change the target, so
      // without it each frame would start from the last one's result. It stays outside the two
      // clock readings.
      backends[b]->reset(w);
      double t0 = nowMs();
      backends[b]->frame(w);
      double t1 = nowMs();
      if (i >= 3) times[b].push_back(t1 - t0);
    }
  }
  std::vector<Stats> out;
  for (auto& t : times) out.push_back(summarise(std::move(t)));
  return out;
}

std::string format(const Stats& s) {
  if (!s.valid) return "n/a";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f / %.3f / %.3f", s.min, s.median, s.max);
  return buf;
}

std::string ratio(const Stats& ours, const Stats& peer) {
  if (!ours.valid || !peer.valid || peer.median <= 0) return "n/a";
  char buf[32];
  // Below 1 means ours is faster: 2 ms against the peer's 4 ms prints 0.50.
  std::snprintf(buf, sizeof buf, "%.2f", ours.median / peer.median);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  auto kernels = engine::cpu::CpuRenderer::Kernels::Best;
  bool verify = false;         // compare the peers' pictures with ours instead of timing
  const char* only = nullptr;  // a word of the workloads to run, all when null
  int frames = 0;              // 0: enough frames for about half a second per workload and renderer
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      // Text that atoi cannot read counts as 0 and so becomes 1 frame, not the automatic number.
      frames = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--wall") == 0) {
      gWallClock = true;
    } else if (std::strcmp(argv[i], "--portable") == 0) {
      kernels = engine::cpu::CpuRenderer::Kernels::Portable;
    } else if (std::strcmp(argv[i], "--plain") == 0) {
      kernels = engine::cpu::CpuRenderer::Kernels::Plain;
    } else if (std::strcmp(argv[i], "--verify") == 0) {
      verify = true;
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: renderer_bench [--frames N] [--wall] [--only WORD] [--verify] [--portable | "
                   "--plain]\n");
      return 2;
    }
  }
  // One core: the peers and ours all run single-threaded; pinning keeps migrations out.
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(sched_getcpu(), &set);
  sched_setaffinity(0, sizeof set, &set);

  // Declared before the backends so that it is destroyed after them.
  Scene scene;
  OurRenderer ours(scene, kernels);
  SdlSoftware sdl(scene);
  Pixman pixman(scene);

  if (!verify) {
    std::printf(
        "CPU renderer benchmark, %dx%d, our kernels: %s; %s ms per frame as min / median / max; "
        "ratios of medians\n\n",
        kWidth, kHeight, ours.kernels(), gWallClock ? "wall-clock" : "thread CPU");
    std::printf("%-30s %-26s %-26s %-26s %-9s %-9s\n", "workload", "ours", "SDL2 software", "pixman", "/SDL2",
                "/pixman");
  }
  const Work works[] = {Work::Opaque,         Work::Blended,   Work::Sprites,      Work::SpritesHalf,
                        Work::SpritesRotated, Work::Particles, Work::Erase,        Work::Dim,
                        Work::Dress,          Work::Squeezed,  Work::SqueezedCover};
  std::vector<Backend*> backends = {&ours, &pixman};
  // SDL2 goes in the middle, so ours stays first and pixman last; the table below relies on this
  // when it reads st[0], st[1] and st.back().
  if (sdl.ok()) backends.insert(backends.begin() + 1, &sdl);
  for (Work w : works) {
    if (only && !std::strstr(workName(w), only)) continue;
    if (verify) {
      // Mean difference per channel and the share of pixels off by more than 8 in a channel.
      ours.reset(w);
      ours.frame(w);
      std::vector<uint8_t> mine = ours.pixels(w);
      std::printf("%-30s", workName(w));
      for (Backend* b : backends) {
        if (b == &ours || !b->supports(w)) continue;
        b->reset(w);
        b->frame(w);
        std::vector<uint8_t> theirs = b->pixels(w);
        double sum = 0;
        size_t off = 0;
        for (size_t i = 0; i < mine.size(); i += 4) {
          int worst = 0;
          for (int c = 0; c < 4; ++c) {
            int d = std::abs(mine[i + c] - theirs[i + c]);
            sum += d;
            worst = std::max(worst, d);
          }
          // Adds one for a pixel whose worst channel differs by 9 or more; a difference of exactly
          // 8 does not count.
          off += worst > 8;
        }
        // mine.size() counts channels, so the mean is per channel, and a quarter of it is the
        // number of pixels for the percentage.
        std::printf("  vs %s: mean %.3f, %.2f%% pixels off by > 8", b->name(), sum / mine.size(),
                    100.0 * off / (mine.size() / 4));
      }
      std::printf("\n");
      continue;
    }
    int n = frames;
    if (n == 0) {  // enough rounds for about two seconds per workload, 15 at least
      // One trial frame of each supporting backend, added up, estimates the cost of a round.
      double round = 0;
      for (Backend* b : backends) {
        if (!b->supports(w)) continue;
        b->reset(w);
        double t0 = nowMs();
        b->frame(w);
        round += nowMs() - t0;
      }
      // A round of 20 ms gives 100 rounds, one of 200 ms gives 10, raised to 15, and one of 1 ms
      // gives 2000, cut to 1000. The lower bound on round avoids dividing by zero.
      n = std::clamp(static_cast<int>(2000.0 / std::max(round, 1e-3)), 15, 1000);
    }
    std::vector<Stats> st = measure(backends, w, n);
    // Without SDL2 a default Stats stands in for it, so its columns print n/a and st[1], which is
    // then pixman, is not mistaken for it.
    Stats o = st[0], s = sdl.ok() ? st[1] : Stats{}, p = st.back();
    std::printf("%-30s %-26s %-26s %-26s %-9s %-9s\n", workName(w), format(o).c_str(), format(s).c_str(),
                format(p).c_str(), ratio(o, s).c_str(), ratio(o, p).c_str());
  }
  return 0;
}
