#include <algorithm>
#include <array>
#include <cmath>

#include "art/painters.h"
#include "art/palette.h"
#include "engine/assets/shape_paint.h"

namespace art {

using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Vec2;
using namespace engine::paint;

Color3B sariColor(const std::string& name) { return colorFromName(name, {0, 360, 0.7f, 0, 0.78f, 0}); }

// A woman in a sari, seen from the front, filling the picture's height.
void paintFigure(Image& image, const std::string& name) {
  const Color3B sari = sariColor(frameStem(name));
  const Color4B skin = kSkinBronze, skinShade = kSkinBrownShade, hair{34, 22, 18, 255};
  const Color4B gold{232, 184, 64, 255}, red{196, 24, 36, 255};
  const Color4B blouse = opaque(mix(sari, {0, 0, 0}, 0.45f));
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height, cx = w / 2;
  const float u = std::min(w, h * 0.62f);  // the width the figure is laid out in
  const float headR = std::min(0.085f * h, 0.2f * u);
  const float headY = std::max(1.0f, 0.015f * h) + 1.55f * headR;
  const float shoulderY = headY + 1.3f * headR;
  const float hem = h - std::max(1.5f, 0.012f * h);

  const Extent head = around(image, {{cx, headY - 1.6f * headR}, {cx, shoulderY}}, 1.3f * headR);
  // Hair behind the head, with a bun on top.
  fillShape(image, head, hair, [&](Vec2 p) {
    return std::min(ellipseDistance(p, {cx, headY + 0.2f * headR}, {1.12f * headR, 1.22f * headR}),
                    circleDistance(p, {cx, headY - 1.0f * headR}, 0.52f * headR));
  });
  fillShape(image, head, skinShade, [&](Vec2 p) {
    return boxDistance(p, cx - 0.32f * headR, headY, cx + 0.32f * headR, shoulderY + 1);
  });
  // The sari: a body widening to the hem, a gold border along it and the end draped over the
  // left shoulder.
  const std::array<Vec2, 6> body{Vec2{cx - 0.27f * u, shoulderY + 0.045f * h},
                                 Vec2{cx - 0.17f * u, shoulderY},
                                 Vec2{cx + 0.17f * u, shoulderY},
                                 Vec2{cx + 0.27f * u, shoulderY + 0.045f * h},
                                 Vec2{cx + 0.46f * u, hem},
                                 Vec2{cx - 0.46f * u, hem}};
  auto bodyDistance = [&](Vec2 p) { return polygonDistance(p, body); };
  fillShape(image, all, opaque(sari), bodyDistance);
  const Extent hemBand = around(image, {{cx, hem - 0.06f * h}, {cx, hem}}, 0.5f * u);
  fillShape(image, hemBand, gold, [&](Vec2 p) { return std::max(bodyDistance(p), hem - 0.055f * h - p.y); });
  fillShape(image, hemBand, opaque(sari, 0.8f),
            [&](Vec2 p) { return std::max(bodyDistance(p), hem - 0.035f * h - p.y); });
  const Vec2 drapeTop{cx - 0.16f * u, shoulderY}, drapeEnd{cx + 0.4f * u, 0.78f * h};
  const Extent drape = around(image, {drapeTop, drapeEnd}, 0.1f * u);
  fillShape(image, drape, gold, [&](Vec2 p) {
    return std::max(bodyDistance(p), segmentDistance(p, drapeTop, drapeEnd) - 0.095f * u);
  });
  fillShape(image, drape, opaque(sari, 0.72f), [&](Vec2 p) {
    return std::max(bodyDistance(p), segmentDistance(p, drapeTop, drapeEnd) - 0.07f * u);
  });
  // Arms: blouse sleeves to the elbows, then the forearms to the hands folded in the lap, a red
  // bangle at each wrist.
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 shoulder{cx + side * 0.23f * u, shoulderY + 0.03f * h};
    const Vec2 elbow{cx + side * 0.33f * u, shoulderY + 0.19f * h};
    const Vec2 hand{cx + side * 0.07f * u, shoulderY + 0.3f * h};
    const Extent arm = around(image, {shoulder, elbow, hand}, 0.07f * u);
    fillShape(image, arm, skin, [&](Vec2 p) { return segmentDistance(p, elbow, hand) - 0.045f * u; });
    fillShape(image, arm, blouse, [&](Vec2 p) {
      return segmentDistance(p, shoulder, Vec2::lerp(shoulder, elbow, 0.7f)) - 0.06f * u;
    });
    fillShape(image, arm, red,
              [&](Vec2 p) { return circleDistance(p, Vec2::lerp(elbow, hand, 0.78f), 0.055f * u); });
    fillShape(image, arm, skin, [&](Vec2 p) { return circleDistance(p, hand, 0.06f * u); });
  }
  // The head: face, hair over the forehead parted by a line of red, eyes, a bindi and lips.
  fillShape(image, head, skin, [&](Vec2 p) { return circleDistance(p, {cx, headY}, headR); });
  fillShape(image, head, hair, [&](Vec2 p) {
    return std::max(circleDistance(p, {cx, headY}, headR), p.y - (headY - 0.35f * headR));
  });
  fillShape(image, head, red, [&](Vec2 p) {
    return boxDistance(p, cx - 0.06f * headR, headY - headR, cx + 0.06f * headR, headY - 0.35f * headR);
  });
  for (float side : {-1.0f, 1.0f})
    fillShape(image, head, hair, [&](Vec2 p) {
      return circleDistance(p, {cx + side * 0.38f * headR, headY + 0.08f * headR}, 0.11f * headR);
    });
  fillShape(image, head, red, [&](Vec2 p) {
    return circleDistance(p, {cx, headY - 0.16f * headR}, 0.1f * headR);
  });
  fillShape(image, head, Color4B{150, 40, 50, 255}, [&](Vec2 p) {
    return ellipseDistance(p, {cx, headY + 0.55f * headR}, {0.22f * headR, 0.08f * headR});
  });
  drawLabel(image, name, 0.86f * h);
}

}  // namespace art
