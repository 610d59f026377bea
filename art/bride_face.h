// The bride of the makeup level, shared by the painters of bride_face.cpp (her head, body, hair
// and make-up), bride_jewels.cpp (her jewellery) and bride_panel.cpp (the tools and thumbnails
// that show them).
//
// Everything is drawn in the units of the bride's layer (origin bottom left, y up): each part
// picture knows where the scene puts its centre, so that what it shows lies on the features of
// the head under it; a thumbnail draws the same shapes through a view that enlarges one feature.
// The dress-up level shows the same pictures in a head layer shrunk to 0.38, so shapes are bold
// and each design differs in outline as well as colour.
#pragma once

#include <algorithm>

#include "art/palette.h"
#include "engine/assets/shape_paint.h"
#include "engine/base/math.h"
#include "engine/render/image.h"

namespace art::bride {

// A picture whose centre lies at `centre` of the bride's layer, `scale` pixels a layer unit.
class Canvas {
 public:
  Canvas(engine::Image& image, engine::Vec2 centre, float scale = 1.0f)
      : image_(image), centre_(centre), scale_(scale) {}

  // Later fills stay inside the rounded card `inset` pixels within the picture's edges.
  void clipToCard(float inset, float radius) {
    clipInset_ = inset;
    clipRadius_ = radius;
  }
  float scale() const { return scale_; }
  engine::Image& image() const { return image_; }

  // Composites `c` where `distance(layerPoint)` (layer units, negative inside) is negative.
  template <class Distance>
  void fill(engine::Color4B c, Distance&& distance) const {
    const float w = static_cast<float>(image_.width), h = static_cast<float>(image_.height);
    engine::paint::fillShape(image_, engine::paint::wholeImage(image_), c, [&](engine::Vec2 p) {
      const float d = distance(toLayer(p)) * scale_;
      if (clipInset_ < 0.0f) return d;
      return std::max(d, engine::paint::boxDistance(p, clipInset_, clipInset_, w - clipInset_, h - clipInset_,
                                                    clipRadius_));
    });
  }

 private:
  engine::Vec2 toLayer(engine::Vec2 pixel) const {
    return {centre_.x + (pixel.x - image_.width * 0.5f) / scale_,
            centre_.y - (pixel.y - image_.height * 0.5f) / scale_};
  }

  engine::Image& image_;
  engine::Vec2 centre_;
  float scale_;
  float clipInset_ = -1.0f;
  float clipRadius_ = 0.0f;
};

// --- Where her features lie in the layer -------------------------------------------------------
inline constexpr engine::Vec2 kFaceCentre{372, 655};
inline constexpr engine::Vec2 kFaceRadii{118, 158};  // chin at 497, brow line near 812
inline constexpr engine::Vec2 kSkullCentre{372, 700};
inline constexpr engine::Vec2 kSkullRadii{132, 176};  // the top of her head at 876
inline constexpr engine::Vec2 kEyes[2] = {{318, 679}, {426, 679}};
inline constexpr engine::Vec2 kEyeRadii{30, 13};
inline constexpr float kBrowY = 706;
inline constexpr engine::Vec2 kNoseTip{372, 614};
inline constexpr engine::Vec2 kNostril{385, 607};  // where the nose ring goes in (her left)
inline constexpr engine::Vec2 kMouth{372, 541};
inline constexpr engine::Vec2 kCheeks[2] = {{302, 598}, {442, 598}};
inline constexpr engine::Vec2 kEars[2] = {{251, 652}, {493, 652}};
inline constexpr engine::Vec2 kEarRadii{14, 30};
inline constexpr engine::Vec2 kLobes[2] = {{253, 625}, {491, 625}};
inline constexpr float kNeckHalfWidth = 44;
inline constexpr float kNeckBottom = 420;
inline constexpr float kShoulderY = 448;
inline constexpr engine::Vec2 kNeckBase{372, 470};  // where necklaces hang from
inline constexpr engine::Vec2 kParting{372, 805};   // the hairline at the parting
inline constexpr engine::Vec2 kForehead{374, 732};  // the bindi
inline constexpr engine::Vec2 kTikaDrop{372, 790};  // the tika's pendant
inline constexpr float kCrownBase = 886;            // the crown's band at the middle

// The hairline above the face: the parting's height at the middle, the temples lower.
inline float hairlineY(float x) {
  const float t = (x - kParting.x) / 112.0f;
  return kParting.y - 90.0f * t * t;
}
// The open face under the hair: inside the face oval and below the hairline.
inline float faceWindow(engine::Vec2 p) {
  return std::max(engine::paint::ellipseDistance(p, kFaceCentre, kFaceRadii), (p.y - hairlineY(p.x)) * 0.55f);
}

// --- Colours -----------------------------------------------------------------------------------
inline constexpr engine::Color4B kBrow{52, 32, 26, 255};
inline constexpr engine::Color4B kGold{226, 180, 70, 255};
inline constexpr engine::Color4B kGoldDeep{176, 124, 36, 255};
inline constexpr engine::Color4B kPearl{250, 246, 236, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kInk{28, 20, 22, 255};
// The gem of design k (1..10): ruby, emerald, sapphire, pearl, amethyst, topaz, turquoise, rose,
// citrine, onyx; 0 and others take the ruby.
engine::Color4B gemColor(int k);
// The metal of design k: gold for most, rose gold, silver and antique gold for a few.
engine::Color4B metalColor(int k);
// `c` with alpha `a`.
inline engine::Color4B withAlpha(engine::Color4B c, uint8_t a) { return {c.r, c.g, c.b, a}; }
// `c` with each colour channel times `by`, or moved `by` of the way to white.
inline engine::Color4B darker(engine::Color4B c, float by = 0.6f) {
  auto down = [by](uint8_t v) { return static_cast<uint8_t>(v * by); };
  return {down(c.r), down(c.g), down(c.b), c.a};
}
inline engine::Color4B lighter(engine::Color4B c, float by = 0.35f) {
  auto up = [by](uint8_t v) { return static_cast<uint8_t>(v + (255 - v) * by); };
  return {up(c.r), up(c.g), up(c.b), c.a};
}

// --- Shape helpers (layer units) ---------------------------------------------------------------
// A ring of half-width `t` about the circle.
inline float ringDistance(engine::Vec2 p, engine::Vec2 c, float r, float t) {
  return std::abs(engine::paint::circleDistance(p, c, r)) - t;
}
// A capsule from a to b of radius r.
inline float capsule(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float r) {
  return engine::paint::segmentDistance(p, a, b) - r;
}
// A drop hanging from its top point `top`: a circle of radius r whose point rises to `top`.
float dropDistance(engine::Vec2 p, engine::Vec2 top, float r);
// Beads of radius r along the lower half of the ellipse (centre c, radii), `count` of them from
// one end to the other, each filled with `c` (gems alternate with `other` when given).
void beadsOnArc(const Canvas& canvas, engine::Vec2 c, engine::Vec2 radii, int count, float r,
                engine::Color4B first, engine::Color4B other);

// --- The parts: each draws design k of its part where the scene shows it ------------------------
// bride_face.cpp
void drawHead(const Canvas& canvas);      // skin, ears, neck, brows and nose
void drawBody(const Canvas& canvas);      // blouse, sari and arms from the shoulders down
void drawNeckline(const Canvas& canvas);  // the blouse's gold neckline over the neck
void drawHair(const Canvas& canvas, int k);
void drawEyes(const Canvas& canvas, int k);
void drawLashes(const Canvas& canvas, int k);
void drawShadow(const Canvas& canvas, int k);
void drawLips(const Canvas& canvas, int k);
void drawBlush(const Canvas& canvas, int k);
// bride_jewels.cpp
void drawNoseRing(const Canvas& canvas, int k);
void drawEarrings(const Canvas& canvas, int k);
void drawNecklace(const Canvas& canvas, int k);
void drawBindi(const Canvas& canvas, int k);
void drawCrown(const Canvas& canvas, int k);
void drawTika(const Canvas& canvas, int k);

}  // namespace art::bride
