#include <algorithm>
#include <array>
#include <cmath>

#include "art/painters.h"
#include "engine/assets/shape_paint.h"

namespace art {

using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Vec2;
using namespace engine::paint;

Color3B rugColor(const std::string& name) { return colorFromName(name, {0, 360, 0.62f, 0, 0.62f, 0}); }

Color3B woodColor(const std::string& name) { return colorFromName(name, {18, 22, 0.5f, 0.2f, 0.45f, 0.25f}); }

// A carpet: a patterned border and a fringe at the short ends.
void paintRug(Image& image, const std::string& name) {
  const Color3B main = rugColor(name);
  const Color4B deep = opaque(main, 0.5f), field = opaque(main), cream{236, 218, 170, 255};
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const bool wide = w >= h;
  const float shortSide = std::min(w, h), longSide = std::max(w, h);
  const float fringe = std::max(1.0f, 0.04f * longSide);
  // The rug's body; the fringe hangs from its short ends.
  const float x0 = wide ? fringe : 1, x1 = wide ? w - fringe : w - 1;
  const float y0 = wide ? 1 : fringe, y1 = wide ? h - 1 : h - fringe;
  const float border = 0.13f * shortSide;
  const float corner = std::min(2.0f, 0.01f * shortSide);
  const Vec2 centre{(x0 + x1) / 2, (y0 + y1) / 2};

  const float period = std::max(3.0f, 0.03f * shortSide);
  fillShape(image, all, cream, [&](Vec2 p) {
    const float along = wide ? p.y : p.x;
    const float stripe = std::abs(std::fmod(along, period) - period / 2) - period * 0.27f;
    const float region = wide ? std::max(boxDistance(p, 1, y0 + border * 0.7f, w - 1, y1 - border * 0.7f),
                                         -std::abs(p.x - centre.x) + (x1 - x0) / 2 - 1)
                              : std::max(boxDistance(p, x0 + border * 0.7f, 1, x1 - border * 0.7f, h - 1),
                                         -std::abs(p.y - centre.y) + (y1 - y0) / 2 - 1);
    return std::max(region, stripe);
  });
  fillShape(image, all, deep, [&](Vec2 p) { return boxDistance(p, x0, y0, x1, y1, corner); });
  // Diamonds along the middle of the border band (the side a pixel belongs to switches along
  // the diagonals, so the distance jumps there).
  auto borderDiamond = [&](Vec2 p) {
    const float m = border / 2;
    const float toLine = std::abs(boxDistance(p, x0 + m, y0 + m, x1 - m, y1 - m));
    const bool onSide =
        std::abs(p.x - centre.x) - ((x1 - x0) / 2 - m) > std::abs(p.y - centre.y) - ((y1 - y0) / 2 - m);
    const float along = onSide ? p.y - y0 : p.x - x0;
    const float step = border * 1.2f;
    const float a = std::abs(std::fmod(along, step) - step / 2);
    return (a + toLine - 0.3f * border) * 0.7071f;
  };
  // They lie within 0.8 of the border's width from the body's edge: on a rug large enough, only
  // the four strips along the edges (which do not overlap) are painted.
  if (border >= 8) {
    const int top = static_cast<int>(y0 + border), bottom = static_cast<int>(y1 - border);
    const int left = static_cast<int>(x0 + border) + 1, right = static_cast<int>(x1 - border);
    for (Extent strip : {Extent{0, 0, image.width, top}, Extent{0, bottom, image.width, image.height},
                         Extent{0, top, left, bottom}, Extent{right, top, image.width, bottom}})
      fillPattern(image, strip, cream, borderDiamond);
  } else {
    fillPattern(image, all, cream, borderDiamond);
  }
  const float line = std::max(0.6f, 0.012f * shortSide);
  fillShape(image, all, cream, [&](Vec2 p) {
    return std::abs(boxDistance(p, x0 + border, y0 + border, x1 - border, y1 - border)) - line;
  });
  fillShape(image, all, field, [&](Vec2 p) {
    return boxDistance(p, x0 + border + line, y0 + border + line, x1 - border - line, y1 - border - line);
  });
  // A medallion in the middle of the field.
  const Vec2 half{(x1 - x0) / 2 - border, (y1 - y0) / 2 - border};
  auto diamond = [&](Vec2 p, float scale) {
    const float ax = std::max(half.x * scale, 0.5f), ay = std::max(half.y * scale, 0.5f);
    return (std::abs(p.x - centre.x) / ax + std::abs(p.y - centre.y) / ay - 1) * std::min(ax, ay) * 0.7f;
  };
  fillShape(image, all, cream, [&](Vec2 p) { return diamond(p, 0.62f); });
  fillShape(image, all, deep, [&](Vec2 p) { return diamond(p, 0.54f); });
  fillShape(image, all, opaque(main, 1.25f), [&](Vec2 p) { return diamond(p, 0.25f); });
  drawLabel(image, name, centre.y);
}

// A small table: top slab, apron and legs.
void paintStand(Image& image, const std::string& name) {
  const Color3B wood = woodColor(name);
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const float slabBottom = 1 + std::max(1.0f, 0.24f * h);
  const float apronBottom = slabBottom + 0.14f * h;
  const float leg = std::max(1.0f, 0.07f * w);
  // The back legs, darker and shorter, then the front legs, the apron and the top.
  for (float x : {0.2f * w, 0.8f * w - leg})
    fillShape(image, all, opaque(wood, 0.5f),
              [&](Vec2 p) { return boxDistance(p, x, slabBottom, x + leg, h - 0.12f * h); });
  for (float x : {0.08f * w, 0.92f * w - leg})
    fillShape(image, all, opaque(wood, 0.8f),
              [&](Vec2 p) { return boxDistance(p, x, slabBottom, x + leg, h - 1, 0.2f * leg); });
  fillShape(image, all, opaque(wood, 0.7f),
            [&](Vec2 p) { return boxDistance(p, 0.06f * w, slabBottom - 1, 0.94f * w, apronBottom); });
  fillShape(image, all, opaque(wood, 1.12f), [&](Vec2 p) {
    return std::max(std::abs(p.y - (slabBottom + apronBottom) / 2) - std::max(0.4f, 0.012f * h),
                    boxDistance(p, 0.1f * w, slabBottom, 0.9f * w, apronBottom));
  });
  fillShape(image, all, opaque(wood, 0.9f),
            [&](Vec2 p) { return boxDistance(p, 1, 1, w - 1, slabBottom, 0.05f * h); });
  fillShape(image, all, opaque(wood, 1.15f),
            [&](Vec2 p) { return boxDistance(p, 1, 1, w - 1, 1 + 0.6f * (slabBottom - 1), 0.05f * h); });
  drawLabel(image, name, (slabBottom + apronBottom) / 2);
}

}  // namespace art
