// A small toolkit for painting pictures out of shapes: placeholder painters (see placeholder.h)
// are written with it.
//
// A shape is a signed distance function: a callable taking the centre of a pixel (image pixels,
// origin top-left, y down) and returning its distance to the shape's outline in pixels, negative
// inside. fillShape composites a colour wherever the distance is negative, with one pixel of
// anti-aliasing along the outline. Distances combine: std::min of two is their union, std::max
// their intersection, std::max(a, -b) is a minus b, std::abs(d) - t an outline of half-width t.
//
// A painter is then a few lines per part, back to front (in art/, with `using namespace
// engine; using namespace engine::paint;`):
//
//   void paintBalloon(Image& image, const std::string& name) {
//     const Color3B skin = colorFromName(name, {0, 360, 0.7f, 0, 0.8f, 0});
//     const float w = image.width, h = image.height;
//     const Vec2 centre{w / 2, 0.4f * h}, radius{0.45f * w, 0.38f * h};
//     fillShape(image, wholeImage(image), opaque(skin, 0.6f),
//               [&](Vec2 p) { return segmentDistance(p, {w / 2, 0.78f * h}, {w / 2, h - 1}) - 0.6f; });
//     fillShape(image, around(image, {centre}, std::max(radius.x, radius.y)), opaque(skin),
//               [&](Vec2 p) { return ellipseDistance(p, centre, radius); });
//     drawLabel(image, name, centre.y);
//   }
//
// Cost: fillShape visits its extent in 8 x 8 tiles and reads the distance at a tile's centre
// (and corners); a tile wholly outside the shape is skipped and one wholly inside is filled
// without further distance reads, so a fill costs about its outline's length, not its area.
// This holds for distances that change no faster than twice the true distance (all those below,
// and their min, max and abs); scale a steeper one down, and paint one that jumps with
// fillPattern. A
// smaller extent (around, boxExtent) still helps where the shape is small in a large picture.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/render/image.h"

namespace engine::paint {

// --- Distances (pixels, negative inside) ----------------------------------------------------

inline float circleDistance(Vec2 p, Vec2 centre, float radius) {
  const float dx = p.x - centre.x, dy = p.y - centre.y;
  return std::sqrt(dx * dx + dy * dy) - radius;
}

// A box of half-size `half` around `centre` whose corners are rounded with `radius`.
inline float roundedBoxDistance(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  const float qx = std::abs(p.x - centre.x) - half.x + radius;
  const float qy = std::abs(p.y - centre.y) - half.y + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The box from (x0, y0) to (x1, y1), corners rounded with `radius` (clamped to fit).
inline float boxDistance(Vec2 p, float x0, float y0, float x1, float y1, float radius = 0) {
  const Vec2 half{std::max((x1 - x0) / 2, 0.0f), std::max((y1 - y0) / 2, 0.0f)};
  return roundedBoxDistance(p, {(x0 + x1) / 2, (y0 + y1) / 2}, half, std::min({radius, half.x, half.y}));
}

// An axis-aligned ellipse of radii `r`: exact on the curve, good to a pixel near it.
inline float ellipseDistance(Vec2 p, Vec2 c, Vec2 r) {
  r = {std::max(r.x, 0.01f), std::max(r.y, 0.01f)};
  const Vec2 d = p - c;
  const float k0 = Vec2{d.x / r.x, d.y / r.y}.length();
  const float k1 = Vec2{d.x / (r.x * r.x), d.y / (r.y * r.y)}.length();
  if (k1 <= 0.0f) return -std::min(r.x, r.y);
  return k0 * (k0 - 1) / k1;
}

// Unsigned distance to the segment a-b; subtract a half-width for a stroke with round ends.
inline float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = ba.dot(ba);
  const float t = len2 > 0 ? std::clamp(pa.dot(ba) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * t).length();
}

// A simple polygon, corners in order (either way round).
float polygonDistance(Vec2 p, std::span<const Vec2> corners);
template <size_t N>
float polygonDistance(Vec2 p, const std::array<Vec2, N>& corners) {
  return polygonDistance(p, std::span<const Vec2>(corners));
}

float smoothstep(float edge0, float edge1, float x);

// --- Where a fill may touch -----------------------------------------------------------------

// A rectangle of pixels [x0, x1) x [y0, y1), clipped to the image.
struct Extent {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Extent wholeImage(const Image& image);
// The box of half-size `half` around `centre`, plus a pixel for the soft edge.
Extent boxExtent(const Image& image, Vec2 centre, Vec2 half);
// The box around `points`, grown by `pad` (plus a pixel).
Extent around(const Image& image, std::initializer_list<Vec2> points, float pad);

// --- Filling --------------------------------------------------------------------------------

// Composites straight colour `c` over the premultiplied pixel `p` with weight `coverage` (0..1].
inline void blendPixel(uint8_t* p, Color4B c, float coverage) {
  if (coverage >= 1.0f && c.a == 255) {
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    return;
  }
  const float a = coverage * c.a / 255.0f;
  auto to8 = [](float v) { return static_cast<uint8_t>(v + 0.5f); };
  p[0] = to8(c.r * a + p[0] * (1 - a));
  p[1] = to8(c.g * a + p[1] * (1 - a));
  p[2] = to8(c.b * a + p[2] * (1 - a));
  p[3] = to8(255 * a + p[3] * (1 - a));
}

// Composites `c` wherever `distance(Vec2 pixelCentre)` is negative, inside `extent` only.
template <class Distance>
void fillShape(Image& image, const Extent& extent, Color4B c, Distance&& distance) {
  constexpr int kTile = 8;
  for (int ty = extent.y0; ty < extent.y1; ty += kTile) {
    const int ty1 = std::min(ty + kTile, extent.y1);
    for (int tx = extent.x0; tx < extent.x1; tx += kTile) {
      const int tx1 = std::min(tx + kTile, extent.x1);
      // Every pixel centre of the tile lies within `radius` of the tile's centre, so its
      // distance differs from the centre's by at most twice that (see the cost note above).
      const float hw = (tx1 - tx - 1) * 0.5f, hh = (ty1 - ty - 1) * 0.5f;
      const float reach = 2 * std::sqrt(hw * hw + hh * hh) + 0.01f;
      const float d = distance(Vec2{tx + hw + 0.5f, ty + hh + 0.5f});
      if (d - reach >= 0.5f) continue;  // clear of the shape
      // Inside: deep enough at the centre, and the corner pixels covered too (which keeps an
      // estimate that runs deep in the middle of a long thin ellipse from filling its ends).
      const bool inside = d + reach <= -0.5f && distance(Vec2{tx + 0.5f, ty + 0.5f}) <= -0.5f &&
                          distance(Vec2{tx1 - 0.5f, ty + 0.5f}) <= -0.5f &&
                          distance(Vec2{tx + 0.5f, ty1 - 0.5f}) <= -0.5f &&
                          distance(Vec2{tx1 - 0.5f, ty1 - 0.5f}) <= -0.5f;
      if (inside && c.a == 255) {
        const uint8_t bytes[4] = {c.r, c.g, c.b, 255};
        uint32_t packed;
        std::memcpy(&packed, bytes, 4);
        for (int y = ty; y < ty1; ++y) {
          uint8_t* p = image.at(tx, y);
          for (int x = tx; x < tx1; ++x, p += 4) std::memcpy(p, &packed, 4);
        }
        continue;
      }
      for (int y = ty; y < ty1; ++y) {
        uint8_t* p = image.at(tx, y);
        for (int x = tx; x < tx1; ++x, p += 4) {
          const float coverage =
              inside ? 1.0f : std::clamp(0.5f - distance(Vec2{x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
          if (coverage > 0.0f) blendPixel(p, c, coverage);
        }
      }
    }
  }
}

// fillShape for a distance that may jump (a pattern that switches between shapes from place to
// place): reads it at every pixel of `extent`.
template <class Distance>
void fillPattern(Image& image, const Extent& extent, Color4B c, Distance&& distance) {
  for (int y = extent.y0; y < extent.y1; ++y) {
    uint8_t* p = image.at(extent.x0, y);
    for (int x = extent.x0; x < extent.x1; ++x, p += 4) {
      const float coverage = std::clamp(0.5f - distance(Vec2{x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
      if (coverage > 0.0f) blendPixel(p, c, coverage);
    }
  }
}

// The box from (x0, y0) to (x1, y1) with corners rounded by `radius`, as fillShape with
// boxDistance would paint it, at the cost of its area's writes: the straight parts are filled
// row by row (their edges covered by the fraction of each pixel inside), only the corners read
// distances. For large boxes (walls, cards, panels).
void fillBox(Image& image, float x0, float y0, float x1, float y1, float radius, Color4B c);

// The ellipse of radii `r` about `c`, as fillShape with ellipseDistance would paint it, row by
// row: the pixels wholly inside are written straight, only those along the outline read the
// distance. For the many round parts of a picture (discs, faces, plates).
void fillEllipse(Image& image, Vec2 c, Vec2 r, Color4B colour);

// --- Colours --------------------------------------------------------------------------------

// Hue in degrees [0, 360), saturation and value in [0, 1].
Color3B hsv(float hueDegrees, float s, float v);
// a + (b - a) * t per channel.
Color3B mix(Color3B a, Color3B b, float t);
// Opaque `c`, each channel times `shade` (clamped): below 1 darker, above 1 lighter.
Color4B opaque(Color3B c, float shade = 1.0f);
// Dark text on light colours, white on dark ones.
Color4B textColorOn(Color3B c);

// A stable hash of a name (FNV-1a), the same on every run and machine.
uint32_t hashName(std::string_view name);
// A colour picked from the name's hash within a range: hue from `hueFrom` over `hueSpan` whole
// degrees, saturation and value from their `From` over their `Span`.
struct ColorRange {
  float hueFrom = 0;
  int hueSpan = 360;
  float satFrom = 0.5f, satSpan = 0;
  float valFrom = 0.7f, valSpan = 0;
};
Color3B colorFromName(std::string_view name, ColorRange range);

// The name without the frame number before its extension: "ABB_Character2.png" gives
// "ABB_Character.png". Colours picked from the stem are shared by every frame of an animation.
std::string frameStem(const std::string& name);

// --- Text -----------------------------------------------------------------------------------

// The name in small white letters on a dark rounded label centred at height `centreY`, while
// name labels are switched on; left out on pictures too small to carry it (under 24 pixels tall,
// or too narrow for the name). Labels are off by default: players see the shapes alone, and an
// artist matching pictures to files switches them on (the program's --art-names).
void drawLabel(Image& image, const std::string& name, float centreY);
void setNameLabels(bool shown);  // any thread; affects pictures painted afterwards
bool nameLabelsShown();

}  // namespace engine::paint
