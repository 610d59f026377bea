// Single shapes for the menus' and the rooms' pictures, each filled within its own small extent
// (so a picture of many small parts costs about their outlines), and the festive pieces they
// share: marigolds, strings of them, oil lamps. Pixels of the picture, y down.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/shape_paint.h"

namespace art::shapes {

using engine::Color4B;
using engine::Image;
using engine::Vec2;

inline void disc(Image& image, Vec2 c, float r, Color4B colour) { engine::paint::fillEllipse(image, c, {r, r}, colour); }

inline void oval(Image& image, Vec2 c, Vec2 radii, Color4B colour) { engine::paint::fillEllipse(image, c, radii, colour); }

// A circle's outline of half-width `half`.
inline void ring(Image& image, Vec2 c, float r, float half, Color4B colour) {
  engine::paint::fillShape(image, engine::paint::around(image, {c}, r + half), colour,
                           [&](Vec2 p) { return std::abs(engine::paint::circleDistance(p, c, r)) - half; });
}

// A stroke from `a` to `b` with round ends, `half` its half-width.
inline void stroke(Image& image, Vec2 a, Vec2 b, float half, Color4B colour) {
  engine::paint::fillShape(image, engine::paint::around(image, {a, b}, half), colour,
                           [&](Vec2 p) { return engine::paint::segmentDistance(p, a, b) - half; });
}

inline void box(Image& image, Vec2 lo, Vec2 hi, float radius, Color4B colour) {
  engine::paint::fillBox(image, lo.x, lo.y, hi.x, hi.y, radius, colour);
}

// The outline of a rounded box, `half` its half-width.
inline void boxLine(Image& image, Vec2 lo, Vec2 hi, float radius, float half, Color4B colour) {
  engine::paint::fillShape(image, engine::paint::around(image, {lo, hi}, half), colour, [&](Vec2 p) {
    return std::abs(engine::paint::boxDistance(p, lo.x, lo.y, hi.x, hi.y, radius)) - half;
  });
}

template <size_t N>
void polygon(Image& image, const std::array<Vec2, N>& corners, Color4B colour) {
  Vec2 lo = corners[0], hi = corners[0];
  for (Vec2 q : corners) lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)}, hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  engine::paint::fillShape(image, engine::paint::around(image, {lo, hi}, 0), colour,
                           [&](Vec2 p) { return engine::paint::polygonDistance(p, corners); });
}

inline constexpr Color4B kMarigold{248, 150, 22, 255}, kMarigoldYellow{252, 200, 40, 255};
inline constexpr Color4B kMarigoldHeart{200, 84, 12, 255}, kLeafGreen{56, 128, 46, 255};
inline constexpr Color4B kFlame{255, 200, 60, 255}, kFlameCore{255, 246, 200, 255};
inline constexpr Color4B kClay{168, 74, 36, 255}, kClayDark{120, 48, 24, 255};

// A marigold of radius `r`, orange or yellow.
inline void marigold(Image& image, Vec2 c, float r, bool yellow = false) {
  disc(image, c, r, yellow ? kMarigoldYellow : kMarigold);
  disc(image, c, 0.42f * r, kMarigoldHeart);
}

// A string of marigolds from `a` to `b` sagging by `sag` (a hanging string: a and b one above
// the other, no sag), orange and yellow in turn, a leaf after every fifth flower.
inline void marigoldString(Image& image, Vec2 a, Vec2 b, float sag, float r) {
  const float length = std::hypot(b.x - a.x, b.y - a.y) + 1.4f * std::abs(sag);
  const int count = std::max(2, static_cast<int>(length / (1.6f * r)));
  for (int i = 0; i <= count; ++i) {
    const float t = static_cast<float>(i) / count;
    const Vec2 q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + 4 * sag * t * (1 - t)};
    if (i % 5 == 4)
      oval(image, q, {0.55f * r, 1.1f * r}, kLeafGreen);
    else
      marigold(image, q, r, i % 2 == 1);
  }
}

// An earthen oil lamp of half-width `r` standing on `base`, its flame lit or not.
inline void diya(Image& image, Vec2 base, float r, bool lit) {
  if (lit) {
    disc(image, {base.x, base.y - 1.3f * r}, 1.3f * r, Color4B{255, 210, 90, 60});
    const std::array<Vec2, 3> tip{Vec2{base.x - 0.3f * r, base.y - 0.85f * r},
                                  Vec2{base.x + 0.3f * r, base.y - 0.85f * r}, Vec2{base.x, base.y - 1.9f * r}};
    disc(image, {base.x, base.y - 0.8f * r}, 0.3f * r, kFlame);
    polygon(image, tip, kFlame);
    disc(image, {base.x, base.y - 0.8f * r}, 0.14f * r, kFlameCore);
  }
  engine::paint::fillShape(image, engine::paint::around(image, {base}, r), kClay, [&](Vec2 p) {
    return std::max(engine::paint::ellipseDistance(p, {base.x, base.y - 0.5f * r}, {r, 0.55f * r}),
                    base.y - 0.55f * r - p.y);
  });
  oval(image, {base.x, base.y - 0.55f * r}, {r, 0.16f * r}, kClayDark);
}

}  // namespace art::shapes
