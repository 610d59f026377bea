// The wedding card of level 1 (the card, its motif, its border and its seal, each in ten designs)
// and its tools.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "art/painters.h"
#include "engine/assets/shape_paint.h"

namespace art {

using namespace engine;
using namespace engine::paint;

namespace {

// `p` turned by -angle about `c`: a shape drawn upright at c, tested at p, shows turned by angle.
Vec2 turned(Vec2 p, Vec2 c, float angle) {
  const float s = std::sin(-angle), co = std::cos(-angle);
  const Vec2 d = p - c;
  return {c.x + d.x * co - d.y * s, c.y + d.x * s + d.y * co};
}

// One of five small repeating patterns, `cell` pixels apart: dots, stripes, diamonds, little
// flowers and waves. Where it jumps from cell to cell it is well outside every shape, so
// fillShape may skip and fill its tiles as usual.
float patternDistance(int kind, Vec2 p, float cell) {
  const float fx = std::fmod(p.x, cell), fy = std::fmod(p.y, cell);
  const Vec2 local{fx - cell / 2, fy - cell / 2};
  switch (kind) {
    case 0:
      return circleDistance(local, {}, 0.16f * cell);
    case 1:
      return std::abs(std::fmod(p.x + p.y, cell) - cell / 2) - 0.14f * cell;
    case 2:
      return (std::abs(local.x) + std::abs(local.y)) * 0.7071f - 0.2f * cell;
    case 3: {
      float d = circleDistance(local, {}, 0.08f * cell);
      for (int i = 0; i < 5; ++i) {
        const float a = i * 2 * kPiF / 5;
        d = std::min(
            d, circleDistance(local, {0.2f * cell * std::cos(a), 0.2f * cell * std::sin(a)}, 0.09f * cell));
      }
      return d;
    }
    default:
      return std::abs(fy - cell / 2 - 0.18f * cell * std::sin(p.x / cell * 2 * kPiF)) - 0.09f * cell;
  }
}

}  // namespace

std::vector<int> numbersIn(const std::string& name) {
  std::vector<int> numbers;
  for (size_t i = 0; i < name.size();) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
      ++i;
      continue;
    }
    int n = 0;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])))
      n = n * 10 + (name[i++] - '0');
    numbers.push_back(n);
  }
  return numbers;
}

Color3B designColor(int design) {
  const int d = std::max(design, 1) - 1;
  return hsv(static_cast<float>((d * 67 + 350) % 360), d % 2 ? 0.75f : 0.55f, d < 5 ? 0.82f : 0.62f);
}

int designPattern(int design) { return (std::max(design, 1) - 1) % 5; }

// "Card_Use_<part>_Item_<design>.png": part 1 the card, 2 the motif, 3 the border, 4 the seal. The
// design sets the colour (ten hues) and the pattern or the shape, so every design reads apart.
void paintWeddingCard(Image& image, const std::string& name) {
  const std::vector<int> n = numbersIn(name);
  const int part = n.size() > 0 ? n[0] : 1, design = n.size() > 1 ? n[1] : 1;
  // Each part runs through the ten colours from a different start, so parts side by side differ.
  const Color3B main = designColor(design + 3 * (part - 1));
  const Color3B accent = designColor(design + 3 * (part - 1) + 5);
  const int kind = designPattern(design);
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;

  if (part == 1) {  // the card: paper in the design's colour, its pattern, a gold edge, lines of text
    const auto body = [&](Vec2 p) { return boxDistance(p, 2, 2, w - 2, h - 2, 0.05f * w); };
    fillShape(image, all, opaque(mix(main, {255, 250, 240}, 0.6f)), body);
    const float cell = 0.07f * w + 4 * kind;
    fillShape(image, all, opaque(mix(main, {255, 255, 255}, 0.2f)),
              [&](Vec2 p) { return std::max(body(p) + 0.04f * w, patternDistance(kind, p, cell)); });
    fillShape(image, all, kTrimGold, [&](Vec2 p) { return std::abs(body(p) + 0.018f * w) - 0.008f * w; });
    for (int i = 0; i < 3; ++i) {
      const float y = h * (0.72f + 0.06f * i), half = w * (0.2f - 0.04f * i);
      fillShape(image, all, opaque(main, 0.55f), [&](Vec2 p) {
        return segmentDistance(p, {w * 0.36f - half, y}, {w * 0.36f + half, y}) - 0.008f * h;
      });
    }
  } else if (part == 2) {  // the motif: a flower of 5 to 14 petals over the card's centre
    const Vec2 c{w * (0.5f - 57.0f / 400.0f), h / 2};
    const float r = 0.3f * std::min(w, h);
    const int petals = 4 + std::max(design, 1);
    const bool round = design % 2 == 0;
    fillShape(image, all, opaque(main), [&](Vec2 p) {
      float d = 1e9f;
      for (int i = 0; i < petals; ++i) {
        const float a = i * 2 * kPiF / petals;
        const Vec2 at{c.x + 0.55f * r * std::cos(a), c.y + 0.55f * r * std::sin(a)};
        d = std::min(d, round ? circleDistance(p, at, 0.34f * r)
                              : ellipseDistance(turned(p, at, a), at, {0.48f * r, 0.18f * r}));
      }
      return d;
    });
    fillShape(image, all, opaque(accent), [&](Vec2 p) { return circleDistance(p, c, 0.36f * r); });
    fillShape(image, all, kTrimGold, [&](Vec2 p) { return circleDistance(p, c, 0.16f * r); });
  } else if (part == 3) {  // the border: a band inside the card's edge, studded by the pattern
    const Vec2 c{w * (0.5f - 14.0f / 520.0f), h / 2};
    const Vec2 half{0.44f * w, 0.45f * h};
    const float band = 0.035f * w;
    const auto edge = [&](Vec2 p) { return std::abs(roundedBoxDistance(p, c, half, 0.06f * w)); };
    fillShape(image, all, opaque(main), [&](Vec2 p) { return edge(p) - band; });
    fillShape(image, all, opaque(accent),
              [&](Vec2 p) { return std::max(edge(p) - 0.8f * band, patternDistance(kind, p, 2.2f * band)); });
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        const Vec2 corner{c.x + sx * (half.x - band), c.y + sy * (half.y - band)};
        fillShape(image, all, kTrimGold, [&](Vec2 p) { return circleDistance(p, corner, 2.2f * band); });
        fillShape(image, all, opaque(accent), [&](Vec2 p) { return circleDistance(p, corner, 1.2f * band); });
      }
  } else {  // the seal: a wax disc with a wavy rim and two rings, the wedding's sign
    const Vec2 c{w / 2, h / 2};
    const float r = 0.42f * std::min(w, h);
    const int waves = 6 + std::max(design, 1);
    fillShape(image, all, opaque(main, 0.8f), [&](Vec2 p) {
      const float a = std::atan2(p.y - c.y, p.x - c.x);
      return circleDistance(p, c, r * (1 + 0.07f * std::sin(a * waves)));
    });
    fillShape(image, all, opaque(main), [&](Vec2 p) { return circleDistance(p, c, 0.74f * r); });
    for (float side : {-1.0f, 1.0f})
      fillShape(image, all, kTrimGold, [&](Vec2 p) {
        return std::abs(circleDistance(p, {c.x + side * 0.2f * r, c.y}, 0.32f * r)) - 0.06f * r;
      });
  }
}

// "Card_PanelTool_<n>.png": a round badge with the part it changes drawn small, in colours that
// run round the wheel (a touch shows the next design).
void paintCardTool(Image& image, const std::string& name) {
  const std::vector<int> n = numbersIn(name);
  const int tool = n.empty() ? 1 : n.back();
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height, s = std::min(w, h);
  const Vec2 c{w / 2, h / 2};
  fillShape(image, all, Color4B{250, 240, 222, 255}, [&](Vec2 p) { return circleDistance(p, c, 0.47f * s); });
  for (int i = 0; i < 10; ++i) {  // the ring of ten designs
    const float a0 = i * 2 * kPiF / 10;
    const Vec2 at{c.x + 0.4f * s * std::cos(a0), c.y + 0.4f * s * std::sin(a0)};
    fillShape(image, all, opaque(designColor(i + 1)),
              [&](Vec2 p) { return circleDistance(p, at, 0.055f * s); });
  }
  const Color4B ink = opaque(designColor(tool * 2));
  switch (tool) {
    case 1:
      fillShape(image, all, ink, [&](Vec2 p) {
        return boxDistance(p, c.x - 0.17f * s, c.y - 0.23f * s, c.x + 0.17f * s, c.y + 0.23f * s, 3);
      });
      fillShape(image, all, kTrimGold, [&](Vec2 p) {
        return std::abs(
                   boxDistance(p, c.x - 0.13f * s, c.y - 0.19f * s, c.x + 0.13f * s, c.y + 0.19f * s, 2)) -
               1.2f;
      });
      break;
    case 2:
      fillShape(image, all, ink, [&](Vec2 p) {
        float d = 1e9f;
        for (int i = 0; i < 6; ++i) {
          const float a = i * kPiF / 3;
          d = std::min(d, circleDistance(p, {c.x + 0.13f * s * std::cos(a), c.y + 0.13f * s * std::sin(a)},
                                         0.09f * s));
        }
        return d;
      });
      fillShape(image, all, kTrimGold, [&](Vec2 p) { return circleDistance(p, c, 0.07f * s); });
      break;
    case 3:
      fillShape(image, all, ink, [&](Vec2 p) {
        return std::abs(boxDistance(p, c.x - 0.2f * s, c.y - 0.24f * s, c.x + 0.2f * s, c.y + 0.24f * s, 4)) -
               0.04f * s;
      });
      break;
    default:
      fillShape(image, all, ink, [&](Vec2 p) {
        const float a = std::atan2(p.y - c.y, p.x - c.x);
        return circleDistance(p, c, 0.22f * s * (1 + 0.08f * std::sin(a * 9)));
      });
      fillShape(image, all, kTrimGold,
                [&](Vec2 p) { return std::abs(circleDistance(p, c, 0.11f * s)) - 0.025f * s; });
  }
  drawLabel(image, name, 0.9f * h);
}

}  // namespace art
