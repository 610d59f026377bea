// The mehandi levels' body pictures: the bride's hand and her leg and foot, the mask and the
// dust laid on them, the ten henna designs (the fresh paste and the red stain it leaves), the
// nails with ten nail-art designs, and the hem of her saree.
//
// Every picture of a limb is painted from one outline in the layer's units, so that a design,
// the mask or the dust lines up with the limb under it wherever the level places the picture
// (the placements are the levels' own, places/mehandi.h). Thumbnails show
// the whole limb shrunk into the picture.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "art/painters.h"
#include "art/palette.h"
#include "engine/assets/shape_paint.h"
#include "places/mehandi.h"

namespace art {

using namespace engine;
using namespace engine::paint;

namespace {

constexpr float kPi = 3.14159265f;

// A limb in layer units: the palm (or the top of the foot) and its five digits, and the wrist
// (or the shin) it comes from.
struct Digit {
  Vec2 base, tip;
  float radius;
};
struct Limb {
  Vec2 centre;
  Vec2 palmRadii;
  std::array<Digit, 5> digits;
  Vec2 armFrom, armTo;  // armTo joins the palm
  float armRadius;
  Vec2 boxMin, boxMax;  // what a thumbnail shows
};

// Fingers up, the thumb to the left, the wrist running down under the panel.
const Limb kHand{{410, 450},
                 {165, 185},
                 {{{{262, 440}, {128, 712}, 40},
                   {{292, 600}, {251, 868}, 35},
                   {{372, 620}, {366, 888}, 37},
                   {{466, 610}, {489, 828}, 34},
                   {{548, 540}, {603, 690}, 29}}},
                 {405, 120},
                 {405, 330},
                 100,
                 {80, 230},
                 {680, 930}};
// The foot seen from above, toes down, the shin coming down from under the hem.
const Limb kLeg{{410, 650},
                {180, 215},
                {{{{305, 490}, {300, 432}, 42},
                  {{375, 470}, {375, 405}, 30},
                  {{435, 470}, {437, 404}, 28},
                  {{490, 478}, {493, 414}, 26},
                  {{540, 492}, {545, 436}, 23}}},
                {430, 1180},
                {415, 800},
                140,
                {200, 370},
                {620, 1060}};

// Where a picture lies on the layer: its centre, by the start of its name (the scenes' own
// placements, places/mehandi.h).
struct Placement {
  std::string prefix;
  Vec2 centre;
  const Limb* limb;
};
// The start of a picture's name, before its number's format or its extension.
std::string stemOf(const char* name) {
  const std::string s = name;
  return s.substr(0, s.find_first_of("%."));
}
std::vector<Placement> placementsOf(const places::mehandi::LimbPictures& at, const Limb* limb) {
  return {{stemOf(at.limb), at.limbAt, limb},      {stemOf(at.designFormat), at.designAt, limb},
          {stemOf(at.stainFormat), at.designAt, limb}, {stemOf(at.mask), at.maskAt, limb},
          {stemOf(at.dust), at.dustAt, limb},      {stemOf(at.nailFormat), at.nailsAt, limb}};
}
const std::vector<Placement>& placements() {
  static const std::vector<Placement> all = [] {
    std::vector<Placement> both = placementsOf(places::mehandi::kHand, &kHand);
    for (Placement& p : placementsOf(places::mehandi::kLeg, &kLeg)) both.push_back(std::move(p));
    return both;
  }();
  return all;
}

bool startsWith(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

// The number in a name ("HM_Mehandi7.png" gives 7), 0 without one.
int numberIn(const std::string& name) {
  const size_t dot = name.rfind('.');
  size_t i = dot == std::string::npos ? name.size() : dot;
  size_t start = i;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
  return start < i ? std::atoi(name.c_str() + start) : 0;
}

// Image pixels to layer units and back: a picture at its placement (scale 1), or a thumbnail
// that shows the limb's box shrunk to fit.
struct View {
  Vec2 centre;  // the layer point at the picture's centre
  float scale;  // pixels per layer unit
  Vec2 half;    // half the picture's size
  Vec2 toLayer(Vec2 p) const {
    return {centre.x + (p.x - half.x) / scale, centre.y + (half.y - p.y) / scale};
  }
  Vec2 toImage(Vec2 l) const {
    return {half.x + (l.x - centre.x) * scale, half.y - (l.y - centre.y) * scale};
  }
};

const Limb& limbOf(const std::string& name) { return startsWith(name, "LM_") ? kLeg : kHand; }

View viewOf(const Image& image, const std::string& name) {
  const Vec2 half{image.width / 2.0f, image.height / 2.0f};
  if (!has(name, "Thumb"))
    for (const Placement& p : placements())
      if (startsWith(name, p.prefix.c_str())) return {p.centre, 1.0f, half};
  const Limb& limb = limbOf(name);
  const Vec2 size = limb.boxMax - limb.boxMin;
  const float scale = std::min((image.width - 12.0f) / size.x, (image.height - 12.0f) / size.y);
  return {(limb.boxMin + limb.boxMax) * 0.5f, scale, half};
}

float smin(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1 - h);
}

float digitDistance(Vec2 p, const Digit& d) { return segmentDistance(p, d.base, d.tip) - d.radius; }

// The limb's outline, layer units, negative inside.
float limbDistance(const Limb& limb, Vec2 p) {
  float d = ellipseDistance(p, limb.centre, limb.palmRadii);
  d = smin(d, segmentDistance(p, limb.armFrom, limb.armTo) - limb.armRadius, 40);
  for (const Digit& digit : limb.digits) d = smin(d, digitDistance(p, digit), 18);
  return d;
}

// Fills `distance` (layer units) in the picture's pixels.
template <class Distance>
void fillLayer(Image& image, const View& view, Color4B c, Distance&& distance) {
  fillShape(image, wholeImage(image), c, [&](Vec2 p) { return distance(view.toLayer(p)) * view.scale; });
}

// --- Henna motifs, layer units ----------------------------------------------------------------

constexpr float kLine = 3.2f;  // half-width of a line of paste

float ring(Vec2 p, Vec2 c, float r, float t = kLine) { return std::abs(circleDistance(p, c, r)) - t; }
float dot(Vec2 p, Vec2 c, float r) { return circleDistance(p, c, r); }
float line(Vec2 p, Vec2 a, Vec2 b, float t = kLine) { return segmentDistance(p, a, b) - t; }
Vec2 along(const Digit& d, float f) { return Vec2::lerp(d.base, d.tip, f); }
Vec2 across(const Digit& d) {
  const Vec2 axis = d.tip - d.base;
  const float len = std::max(axis.length(), 1.0f);
  return {-axis.y / len, axis.x / len};
}
// A line across the digit at fraction f of its length.
float band(Vec2 p, const Digit& d, float f) {
  const Vec2 m = along(d, f), n = across(d) * d.radius;
  return line(p, m - n, m + n);
}
float flower(Vec2 p, Vec2 c, float r, int petals, float turn = 0) {
  float d = dot(p, c, 0.22f * r);
  for (int i = 0; i < petals; ++i) {
    const float a = turn + 2 * kPi * i / petals;
    d = std::min(d, ring(p, c + Vec2{std::cos(a), std::sin(a)} * (0.62f * r), 0.36f * r));
  }
  return d;
}
// The distance to a grid of lines `spacing` apart, along the coordinate `v`.
float stripes(float v, float spacing, float t = kLine) {
  const float m = std::fmod(std::fmod(v, spacing) + spacing, spacing);
  return std::min(m, spacing - m) - t;
}
float dotGrid(Vec2 p, float spacing, float r) {
  const float row = std::floor(p.y / spacing);
  const float shift = std::fmod(row, 2.0f) == 0 ? 0 : spacing / 2;
  const float mx = std::fmod(std::fmod(p.x + shift, spacing) + spacing, spacing) - spacing / 2;
  const float my = p.y - (row + 0.5f) * spacing;
  return std::sqrt(mx * mx + my * my) - r;
}
float teardrop(Vec2 p, Vec2 c, Vec2 tip, float r) {
  return std::abs(smin(circleDistance(p, c, r), segmentDistance(p, c, tip) - 0.18f * r, 0.4f * r)) - kLine;
}
float tipCaps(Vec2 p, const Limb& limb) {
  float d = 1e9f;
  for (const Digit& digit : limb.digits)
    d = std::min(d, segmentDistance(p, along(digit, 0.86f), digit.tip) - digit.radius);
  return d;
}
float allBands(Vec2 p, const Limb& limb, std::initializer_list<float> at) {
  float d = 1e9f;
  for (const Digit& digit : limb.digits)
    for (float f : at) d = std::min(d, band(p, digit, f));
  return d;
}

// Design n (1 to 10) at p: paste where negative.
float design(int n, const Limb& limb, Vec2 p) {
  const Vec2 c = limb.centre;
  const float R = std::min(limb.palmRadii.x, limb.palmRadii.y);
  const Vec2 armMid = Vec2::lerp(limb.armFrom, limb.armTo, 0.55f);
  switch (n) {
    case 1: {  // a mandala in the palm, bands on the digits, filled tips
      float d = std::min({ring(p, c, 0.22f * R), ring(p, c, 0.5f * R), ring(p, c, 0.8f * R)});
      for (int i = 0; i < 14; ++i) {
        const float a = 2 * kPi * i / 14;
        d = std::min(d, dot(p, c + Vec2{std::cos(a), std::sin(a)} * (0.65f * R), 7));
      }
      return std::min({d, allBands(p, limb, {0.35f, 0.5f}), tipCaps(p, limb)});
    }
    case 2: {  // a big flower, small flowers on the digits, dots up the arm
      float d = flower(p, c, 0.75f * R, 8);
      for (const Digit& digit : limb.digits) d = std::min(d, flower(p, along(digit, 0.55f), digit.radius, 5));
      for (int i = 0; i < 5; ++i) d = std::min(d, dot(p, Vec2::lerp(limb.armTo, limb.armFrom, 0.15f * i), 8));
      return d;
    }
    case 3: {  // a vine from the wrist to the middle digit, leaves along it
      const Digit& mid = limb.digits[2];
      const Vec2 a = armMid, b = c, e = mid.tip;
      float d = std::min(line(p, a, b), line(p, b, e));
      for (int i = 1; i < 8; ++i) {
        const Vec2 q = i < 4 ? Vec2::lerp(a, b, i / 4.0f) : Vec2::lerp(b, e, (i - 4) / 4.0f);
        const float side = i % 2 ? 1.0f : -1.0f;
        d = std::min(d, teardrop(p, q + Vec2{side * 30, 8}, q, 13));
      }
      for (const Digit& digit : limb.digits)
        d = std::min(d, dot(p, along(digit, 0.9f), 0.55f * digit.radius));
      return d;
    }
    case 4: {  // a lattice in the palm inside a border, bands every fifth of a digit
      const float lattice = std::min(stripes(p.x + p.y, 46), stripes(p.x - p.y, 46));
      const float inside = circleDistance(p, c, 0.85f * R);
      return std::min({std::max(lattice, inside), ring(p, c, 0.85f * R, 4.5f),
                       allBands(p, limb, {0.2f, 0.4f, 0.6f, 0.8f})});
    }
    case 5: {  // paisleys in the palm, a dot in each, dotted digits
      float d = 1e9f;
      const std::array<Vec2, 3> at{c + Vec2{-0.35f * R, 0.2f * R}, c + Vec2{0.35f * R, 0.25f * R},
                                   c + Vec2{0, -0.4f * R}};
      const std::array<Vec2, 3> to{c + Vec2{-0.1f * R, 0.8f * R}, c + Vec2{0.7f * R, 0.8f * R},
                                   c + Vec2{-0.6f * R, -0.7f * R}};
      for (int i = 0; i < 3; ++i) d = std::min({d, teardrop(p, at[i], to[i], 0.28f * R), dot(p, at[i], 8)});
      for (const Digit& digit : limb.digits)
        for (float f : {0.3f, 0.5f, 0.7f}) d = std::min(d, dot(p, along(digit, f), 6));
      return d;
    }
    case 6:  // stripes across the whole limb with dots between every other pair
      return std::min(stripes(p.y, 56), std::max(dotGrid(p, 28, 5), -stripes(p.y, 112, 22)));
    case 7: {  // a sun: a ring with rays, dots at their ends, filled tips
      float d = ring(p, c, 0.3f * R, 4.5f);
      for (int i = 0; i < 16; ++i) {
        const Vec2 dir{std::cos(2 * kPi * i / 16), std::sin(2 * kPi * i / 16)};
        d = std::min(
            {d, line(p, c + dir * (0.38f * R), c + dir * (0.78f * R)), dot(p, c + dir * (0.88f * R), 7)});
      }
      return std::min(d, tipCaps(p, limb));
    }
    case 8:  // polka dots of two sizes, filled tips
      return std::min({dotGrid(p, 40, 9), dotGrid(p + Vec2{20, 20}, 40, 4), tipCaps(p, limb)});
    case 9: {  // a peacock: its body in the palm, its neck and head, a fan of feathers
      float d = std::min(ring(p, c + Vec2{0, -0.2f * R}, 0.32f * R), dot(p, c + Vec2{0, -0.2f * R}, 10));
      d = std::min({d, line(p, c + Vec2{0, 0.1f * R}, c + Vec2{-0.25f * R, 0.55f * R}),
                    dot(p, c + Vec2{-0.25f * R, 0.58f * R}, 11)});
      for (int i = 0; i < 7; ++i) {
        const float a = kPi * (0.05f + 0.9f * i / 6);
        const Vec2 dir{std::cos(a), -std::sin(a)};
        const Vec2 from = c + Vec2{0, -0.2f * R} + dir * (0.35f * R), end = from + dir * (0.5f * R);
        d = std::min({d, line(p, from, end), ring(p, end, 11)});
      }
      return d;
    }
    default: {  // bangles on the wrist with a zigzag, chevrons on the digits, a small flower
      const Vec2 axis = limb.armTo - limb.armFrom;
      const float len = axis.length();
      const Vec2 u = axis * (1 / len);
      const float s = (p - limb.armFrom).dot(u);
      float d = std::max(stripes(s, 30), std::abs(s - 0.6f * len) - 0.35f * len);
      for (const Digit& digit : limb.digits)
        for (float f : {0.35f, 0.65f}) {
          const Vec2 m = along(digit, f), n = across(digit) * digit.radius;
          const Vec2 up = (digit.tip - digit.base) * 0.12f;
          d = std::min({d, line(p, m - n, m + up), line(p, m + up, m + n)});
        }
      return std::min(d, flower(p, c, 0.45f * R, 6, 0.3f));
    }
  }
}

// --- Nails -------------------------------------------------------------------------------------

// Nail i of the limb: a rounded plate near the digit's tip.
float nailDistance(const Digit& d, Vec2 p) {
  const Vec2 a = along(d, 0.93f), b = along(d, 0.74f);
  return segmentDistance(p, a, b) - 0.55f * d.radius;
}

const Color3B kNailColours[11] = {{236, 182, 170}, {200, 20, 40},  {230, 90, 150}, {120, 40, 160},
                                  {20, 120, 170},  {230, 150, 30}, {30, 140, 90},  {20, 20, 30},
                                  {240, 200, 210}, {170, 30, 90},  {60, 70, 200}};

// Decoration of nail design n over a nail whose plate runs from `tip` towards `base` with
// half-width `r` (distances in the caller's units).
template <class Plate>
void paintNailArt(Image& image, int n, Plate&& plate, Vec2 tip, Vec2 base, float r, float toPixels,
                  const View* view) {
  auto fill = [&](Color4B c, auto&& dist) {
    if (view)
      fillLayer(image, *view, c, dist);
    else
      fillShape(image, wholeImage(image), c, [&](Vec2 q) { return dist(q) * toPixels; });
  };
  const Color3B base3 = kNailColours[std::clamp(n, 0, 10)];
  fill(opaque(base3), plate);
  const Color4B white{250, 248, 240, 255}, gold{236, 190, 70, 255};
  const Vec2 axis = base - tip;
  switch (n) {
    case 0:
      return;
    case 1:  // a French tip
    case 8:
      fill(white, [&](Vec2 q) { return std::max(plate(q), segmentDistance(q, tip, tip) - 0.6f * r); });
      return;
    case 2:  // dots
    case 9:
      for (float f : {0.25f, 0.55f, 0.85f})
        fill(white, [&](Vec2 q) { return circleDistance(q, Vec2::lerp(tip, base, f), 0.22f * r); });
      return;
    case 3:  // a gold stripe down the middle
    case 10:
      fill(gold, [&](Vec2 q) { return std::max(plate(q), segmentDistance(q, tip, base) - 0.2f * r); });
      return;
    case 4:  // a flower
      for (int i = 0; i < 5; ++i) {
        const float a = 2 * kPi * i / 5;
        const Vec2 c = Vec2::lerp(tip, base, 0.5f) + Vec2{std::cos(a), std::sin(a)} * (0.38f * r);
        fill(white, [&](Vec2 q) { return circleDistance(q, c, 0.26f * r); });
      }
      fill(gold, [&](Vec2 q) { return circleDistance(q, Vec2::lerp(tip, base, 0.5f), 0.2f * r); });
      return;
    case 5:  // stripes across
      for (float f : {0.3f, 0.6f})
        fill(white, [&](Vec2 q) {
          const Vec2 m = tip + axis * f, n2{-axis.y * 0.5f, axis.x * 0.5f};
          return std::max(plate(q), segmentDistance(q, m - n2, m + n2) - 0.14f * r);
        });
      return;
    case 6:  // a half moon at the base
      fill(gold, [&](Vec2 q) { return std::max(plate(q), -(circleDistance(q, base, 0.8f * r))); });
      return;
    default:  // glitter
      for (int i = 0; i < 9; ++i) {
        const Vec2 c =
            Vec2::lerp(tip, base, (i % 3 + 0.5f) / 3) + Vec2{-axis.y, axis.x} * (((i / 3) - 1) * 0.12f);
        fill(gold, [&](Vec2 q) { return std::max(plate(q), circleDistance(q, c, 0.13f * r)); });
      }
      return;
  }
}

}  // namespace

// The limb (skin), or the mask or the dust laid on it.
void paintLimb(Image& image, const std::string& name) {
  const Limb& limb = limbOf(name);
  const View view = viewOf(image, name);
  auto outline = [&](Vec2 l) { return limbDistance(limb, l); };
  if (has(name, "ask")) {  // a clay face-pack: pale green, mottled
    fillLayer(image, view, Color4B{150, 190, 140, 255}, [&](Vec2 l) { return outline(l) + 4; });
    fillLayer(image, view, Color4B{176, 210, 164, 255},
              [&](Vec2 l) { return std::max(outline(l) + 16, dotGrid(l, 46, 13)); });
    return;
  }
  if (has(name, "ust")) {  // specks of dust and dirt
    fillLayer(image, view, Color4B{110, 92, 70, 200}, [&](Vec2 l) {
      return std::max(outline(l) + 6, std::min(dotGrid(l, 58, 3.0f), dotGrid(l + Vec2{23, 17}, 86, 4.5f)));
    });
    return;
  }
  const Color4B skin = kSkinHenna, shade = kSkinHennaShade;
  fillLayer(image, view, shade, outline);
  fillLayer(image, view, skin, [&](Vec2 l) { return outline(l) + 3; });
  // Knuckle creases and the palm's lines (the nails are a picture of their own).
  for (const Digit& digit : limb.digits)
    for (float f : {0.42f, 0.66f})
      fillLayer(image, view, shade, [&](Vec2 l) {
        const Vec2 m = along(digit, f), n = across(digit) * (0.6f * digit.radius);
        return segmentDistance(l, m - n, m + n) - 1.5f;
      });
  fillLayer(image, view, shade, [&](Vec2 l) {
    return std::abs(circleDistance(l, limb.centre + Vec2{60, -90}, 1.25f * limb.palmRadii.x)) - 1.5f +
           std::max(0.0f, circleDistance(l, limb.centre, 0.8f * limb.palmRadii.x));
  });
}

// A henna design: the fresh paste (dark olive brown), the stain it leaves ("Red", orange red),
// or a thumbnail of the design on the whole limb.
void paintHenna(Image& image, const std::string& name) {
  const Limb& limb = limbOf(name);
  const View view = viewOf(image, name);
  const int n = std::max(numberIn(name), 1);
  const bool thumbnail = has(name, "Thumb");
  if (thumbnail) {
    fillShape(image, wholeImage(image), Color4B{250, 236, 210, 255},
              [&](Vec2 p) { return boxDistance(p, 1, 1, image.width - 1.0f, image.height - 1.0f, 18); });
    fillLayer(image, view, Color4B{204, 146, 106, 255}, [&](Vec2 l) { return limbDistance(limb, l); });
  }
  const Color4B paste = has(name, "Red") ? Color4B{176, 52, 22, 255} : Color4B{72, 52, 24, 255};
  fillLayer(image, view, paste,
            [&](Vec2 l) { return std::max(design(n, limb, l), limbDistance(limb, l) + 5); });
}

// The nails: bare (0) or nail-art design n on every nail of the limb, or a thumbnail of one
// big nail with the design.
void paintNails(Image& image, const std::string& name) {
  const int n = numberIn(name);
  if (has(name, "Thumb")) {
    const float w = image.width, h = image.height;
    fillShape(image, wholeImage(image), Color4B{250, 236, 210, 255},
              [&](Vec2 p) { return boxDistance(p, 1, 1, w - 1, h - 1, 18); });
    fillShape(image, wholeImage(image), Color4B{204, 146, 106, 255}, [&](Vec2 p) {
      return segmentDistance(p, {w / 2, 0.2f * h}, {w / 2, h + 40}) - 0.3f * w;
    });
    const Vec2 tip{w / 2, 0.2f * h}, base{w / 2, 0.62f * h};
    const float r = 0.22f * w;
    paintNailArt(
        image, n, [&](Vec2 p) { return segmentDistance(p, tip, base) - r; }, tip, base, r, 1.0f, nullptr);
    return;
  }
  const Limb& limb = limbOf(name);
  const View view = viewOf(image, name);
  for (const Digit& digit : limb.digits) {
    const Vec2 tip = along(digit, 0.93f), base = along(digit, 0.74f);
    paintNailArt(
        image, n, [&](Vec2 l) { return nailDistance(digit, l); }, tip, base, 0.55f * digit.radius, 1.0f,
        &view);
  }
}

// The hem of a red saree: the cloth in folds, a gold border along the lower edge with a row of
// small motifs.
void paintHem(Image& image, const std::string& name) {
  const Color3B cloth = colorFromName(name, {345, 20, 0.8f, 0.1f, 0.72f, 0.1f});
  const float w = image.width, h = image.height;
  auto edge = [&](Vec2 p) { return p.y - (h - 10 - 6 * std::sin(p.x / 22)); };
  fillShape(image, wholeImage(image), opaque(cloth), [&](Vec2 p) { return edge(p) * 0.5f; });
  for (float x = 30; x < w; x += 64)
    fillShape(image, wholeImage(image), opaque(cloth, 0.8f),
              [&](Vec2 p) { return std::max(std::abs(p.x - x - 8 * std::sin(p.y / 30)) - 5, edge(p) + 38); });
  const Color4B gold{232, 184, 64, 255};
  fillShape(image, wholeImage(image), gold,
            [&](Vec2 p) { return std::max(edge(p), -(edge(p) + 34)) * 0.5f; });
  for (float x = 20; x < w; x += 40)
    fillShape(image, wholeImage(image), opaque(cloth, 0.7f), [&](Vec2 p) {
      return circleDistance(p, {x, h - 27 - 6 * std::sin(x / 22)}, 6);
    });
}

}  // namespace art
