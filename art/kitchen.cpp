#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/painters.h"
#include "engine/assets/placeholder.h"
#include "engine/assets/shape_paint.h"

namespace art {

using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Vec2;
using namespace engine::paint;

Color3B foodColor(const std::string& name) {
  // Reds, oranges and yellows, now and then a green.
  const uint32_t h = hashName(name);
  return hsv(h % 4 == 0 ? 80.0f + h % 50 : static_cast<float>(h % 58),
             0.55f + 0.3f * ((h >> 9) % 100) / 100.0f, 0.72f + 0.22f * ((h >> 17) % 100) / 100.0f);
}

Color3B metalColor(const std::string& name) {  // brass, copper, iron
  return colorFromName(name, {20, 26, 0.25f, 0.35f, 0.5f, 0.3f});
}

// A dish seen from above at a slant: rim, well and food-coloured filling.
void paintDish(Image& image, const std::string& name) {
  const Color3B food = foodColor(name);
  const uint32_t h32 = hashName(name);
  const Color3B metal = (h32 >> 5) % 3 == 0 ? Color3B{196, 200, 210} : Color3B{214, 170, 76};
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height, cx = w / 2;
  const float total = std::max(h - 2, 0.5f);
  const float topHeight = std::min(total / 1.12f, w * 0.5f);  // the slanted top, an ellipse
  const float depth = total - topHeight;                      // the side wall below it
  const Vec2 r{std::max(w / 2 - 1, 0.5f), topHeight / 2};
  const float topY = 1 + r.y, footY = topY + depth;
  const float foot = 0.8f;
  // The side wall and foot, then the rim, the well inside it and the food.
  fillShape(image, all, opaque(metal, 0.62f), [&](Vec2 p) {
    const std::array<Vec2, 4> wall{Vec2{cx - r.x, topY}, Vec2{cx + r.x, topY}, Vec2{cx + foot * r.x, footY},
                                   Vec2{cx - foot * r.x, footY}};
    return std::min(depth > 0.5f ? polygonDistance(p, wall) : 1e9f,
                    ellipseDistance(p, {cx, footY}, {foot * r.x, foot * r.y}));
  });
  fillShape(image, all, opaque(metal), [&](Vec2 p) { return ellipseDistance(p, {cx, topY}, r); });
  fillShape(image, all, opaque(metal, 0.78f), [&](Vec2 p) {
    return ellipseDistance(p, {cx, topY}, {0.86f * r.x, 0.84f * r.y});
  });
  const Vec2 foodCentre{cx, topY + 0.06f * r.y}, foodR{0.74f * r.x, 0.68f * r.y};
  fillShape(image, all, opaque(food), [&](Vec2 p) { return ellipseDistance(p, foodCentre, foodR); });
  // A few lighter lumps on the food, placed from the name.
  for (int i = 0; i < 5; ++i) {
    const float angle = ((h32 >> (i * 3)) % 64) / 64.0f * 6.2832f;
    const float reach = 0.25f + 0.35f * ((h32 >> (i * 5 + 1)) % 16) / 16.0f;
    const Vec2 at{foodCentre.x + std::cos(angle) * reach * foodR.x,
                  foodCentre.y + std::sin(angle) * reach * foodR.y};
    fillShape(image, around(image, {at}, 0.17f * std::max(foodR.x, foodR.y)),
              opaque(food, i % 2 ? 1.22f : 0.8f), [&](Vec2 p) {
                return ellipseDistance(p, at, {0.16f * foodR.x, 0.16f * foodR.y});
              });
  }
  fillShape(image, all, Color4B{255, 255, 255, 110}, [&](Vec2 p) {
    return ellipseDistance(p, {cx - 0.55f * r.x, topY - 0.62f * r.y}, {0.18f * r.x, 0.06f * r.y});
  });
  drawLabel(image, name, foodCentre.y);
}

// A cooking bowl or pot seen from the side: open top, rim, half-ellipse body.
void paintBowl(Image& image, const std::string& name) {
  const Color3B metal = metalColor(name);
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height, cx = w / 2;
  if (h < 14) {
    // Only the front lip, seen edge on across the bowl's middle, where the body is narrower
    // than the mouth: it spans the middle 0.72 of the picture.
    const float radius = std::max(h / 2 - 0.5f, 0.3f);
    const Vec2 a{std::min(std::max(0.14f * w, 1.0f) + radius, cx), h / 2};
    const Vec2 b{std::max(w - std::max(0.14f * w, 1.0f) - radius, cx), h / 2};
    fillShape(image, all, opaque(metal, 0.85f), [&](Vec2 p) { return segmentDistance(p, a, b) - radius; });
    fillShape(image, all, opaque(metal, 1.2f),
              [&](Vec2 p) { return std::max(segmentDistance(p, a, b) - radius, p.y - h * 0.4f); });
    return;
  }
  const float openRy = std::min(0.15f * h, 0.1f * w), openRx = 0.43f * w;
  const float rimY = 1 + openRy;
  const float rim = std::max(1.0f, 0.035f * h);
  const Vec2 bodyR{0.4f * w, h - 1.5f - rimY};
  // Ring handles on both sides, under the rim.
  for (float side : {-1.0f, 1.0f})
    fillShape(image, all, opaque(metal, 0.6f), [&](Vec2 p) {
      return std::abs(circleDistance(p, {cx + side * 0.425f * w, rimY + 0.12f * h}, 0.04f * w)) - 0.012f * w;
    });
  fillShape(image, all, opaque(metal, 0.82f), [&](Vec2 p) {
    return std::max(ellipseDistance(p, {cx, rimY}, bodyR), rimY - p.y);
  });
  // A band of light across the belly gives it roundness.
  fillShape(image, all, opaque(metal, 1.05f), [&](Vec2 p) {
    return std::max(
        {ellipseDistance(p, {cx, rimY}, bodyR), rimY + 0.12f * bodyR.y - p.y, p.y - (rimY + 0.3f * bodyR.y)});
  });
  fillShape(image, all, opaque(metal, 1.2f), [&](Vec2 p) {
    return ellipseDistance(p, {cx, rimY}, {openRx, openRy});
  });
  fillShape(image, all, opaque(metal, 0.35f), [&](Vec2 p) {
    return ellipseDistance(p, {cx, rimY}, {openRx - rim, std::max(openRy - rim, 0.5f)});
  });
  drawLabel(image, name, rimY + 0.55f * bodyR.y);
}

// A kitchen stove: a box with burner rings on top and knobs on the front.
void paintStove(Image& image, const std::string& name) {
  const Color3B steel = mix(engine::placeholderColor(name, "card"), {96, 100, 110}, 0.7f);
  const Color4B flame = opaque(engine::placeholderColor(name, "button"));
  const Color4B dark{28, 28, 34, 255};
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const float topBottom = 0.4f * h, frontBottom = h - std::max(1.0f, 0.08f * h);
  // Feet, the front face, the top seen from above.
  for (float x : {0.07f * w, 0.87f * w})
    fillShape(image, all, dark,
              [&](Vec2 p) { return boxDistance(p, x, frontBottom - 1, x + 0.06f * w, h - 1); });
  fillShape(image, all, opaque(steel, 0.75f), [&](Vec2 p) {
    return boxDistance(p, 0.03f * w, topBottom - 1, 0.97f * w, frontBottom, 0.02f * h);
  });
  const std::array<Vec2, 4> top{Vec2{0.1f * w, 1}, Vec2{0.9f * w, 1}, Vec2{0.97f * w, topBottom},
                                Vec2{0.03f * w, topBottom}};
  fillShape(image, all, opaque(steel, 1.2f), [&](Vec2 p) { return polygonDistance(p, top); });
  // Burners: one on a narrow stove, two on a wide one.
  const bool two = w >= 1.6f * h;
  const Vec2 burnerR{std::min(two ? 0.15f * w : 0.28f * w, 0.5f * h), 0.14f * h};
  for (float x : two ? std::vector<float>{0.3f * w, 0.7f * w} : std::vector<float>{0.5f * w}) {
    const Vec2 c{x, (1 + topBottom) / 2};
    fillShape(image, all, dark, [&](Vec2 p) { return ellipseDistance(p, c, burnerR); });
    fillShape(image, all, flame, [&](Vec2 p) {
      return std::abs(ellipseDistance(p, c, burnerR * 0.62f)) - std::max(0.6f, 0.1f * burnerR.y);
    });
    fillShape(image, all, opaque(steel, 0.5f),
              [&](Vec2 p) { return ellipseDistance(p, c, burnerR * 0.25f); });
  }
  // Knobs on the front, each with a pointer.
  const float knobR = std::min(0.13f * h, 0.05f * w);
  for (float x : {0.12f * w, 0.88f * w}) {
    const Vec2 c{x, (topBottom + frontBottom) / 2};
    fillShape(image, all, dark, [&](Vec2 p) { return circleDistance(p, c, knobR); });
    fillShape(image, all, Color4B{235, 235, 240, 255}, [&](Vec2 p) {
      return boxDistance(p, c.x - 0.12f * knobR, c.y - 0.85f * knobR, c.x + 0.12f * knobR, c.y);
    });
  }
  drawLabel(image, name, (topBottom + frontBottom) / 2);
}

// A long tool (spoon, ladle): a handle and a scoop along the longer side.
void paintTool(Image& image, const std::string& name) {
  const Color3B grip = woodColor(name);
  const Color3B steel{200, 204, 214};
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const float margin = std::max(1.0f, 0.02f * std::min(w, h));
  // The scoop sits at one end of the longer side (its left, or its bottom); a nearly square
  // picture holds the tool across its diagonal, the scoop at the lower left.
  float across, along;
  Vec2 scoop, tip;
  if (w >= 1.5f * h) {
    across = std::min((h - 2 * margin) / 2, 0.2f * w), along = 1.15f * across;
    scoop = {margin + along, h / 2}, tip = {w - margin, h / 2};
  } else if (h >= 1.5f * w) {
    across = std::min((w - 2 * margin) / 2, 0.2f * h), along = 1.15f * across;
    scoop = {w / 2, h - margin - along}, tip = {w / 2, margin};
  } else {
    across = 0.2f * std::min(w, h), along = 1.15f * across;
    scoop = {margin + along, h - margin - along}, tip = {w - margin, margin};
  }
  const float handleR = std::max(0.5f, 0.2f * across);
  const Vec2 dir = (tip - scoop).normalized();
  tip = tip - dir * (1.6f * handleR * 1.4142f);  // room for the knob at the end
  const Vec2 perp{-dir.y, dir.x};
  auto local = [&](Vec2 p) { return Vec2{(p - scoop).dot(dir), (p - scoop).dot(perp)}; };
  const Vec2 neckEnd = scoop + dir * std::min(1.8f * along, (tip - scoop).length());
  fillShape(image, all, opaque(grip), [&](Vec2 p) {
    return std::min(segmentDistance(p, neckEnd, tip) - 1.2f * handleR,
                    circleDistance(p, tip, 1.6f * handleR));
  });
  fillShape(image, all, opaque(grip, 0.6f), [&](Vec2 p) { return circleDistance(p, tip, 0.6f * handleR); });
  fillShape(image, all, opaque(steel, 0.85f),
            [&](Vec2 p) { return segmentDistance(p, scoop, neckEnd) - 0.8f * handleR; });
  fillShape(image, all, opaque(steel, 0.8f), [&](Vec2 p) {
    return ellipseDistance(local(p), {}, {along, across});
  });
  fillShape(image, all, opaque(steel, 0.5f), [&](Vec2 p) {
    return ellipseDistance(local(p), {0.05f * along, 0}, {0.78f * along, 0.75f * across});
  });
  fillShape(image, all, Color4B{255, 255, 255, 120}, [&](Vec2 p) {
    return ellipseDistance(local(p), {-0.3f * along, -0.4f * across}, {0.25f * along, 0.1f * across});
  });
  drawLabel(image, name, h / 2);
}

}  // namespace art
