// The groom's welcome of level 15: the gate, its decorations (flower strings, plantain pots, lights
// and the ribbon, each in its designs, the ribbon also cut), the scissors and the other tools.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/painters.h"
#include "engine/assets/shape_paint.h"

namespace art {

using namespace engine;
using namespace engine::paint;

namespace {

// Builds each picture from filled shapes laid back to front, so the order of the fillShape calls
// decides what covers what. A shape is a signed distance, negative inside: std::max intersects two
// shapes, std::min joins them, a minus sign cuts one out, and std::abs(d) less a half width leaves
// an outline. The decoration and tool painters pick their variant from the numbers in the file
// name, while the string helpers turn a line into evenly spaced beads. Nothing is kept between
// calls, so a picture depends only on the image's size and the name.
const Color4B kLeaf{60, 140, 50, 255};
const Color4B kLeafDark{36, 96, 32, 255};
const Color4B kSteel{200, 206, 216, 255};
const Color4B kSteelDark{120, 126, 140, 255};

// A string of round flowers from a to b, `r` in radius, alternating two colours.
void flowerString(Image& image, Vec2 a, Vec2 b, float r, Color4B one, Color4B two) {
  const float length = (b - a).length();
  // The quotient is cut down to a whole number, so flowers sit at least 1.7 radii apart unless a
  // and b are closer than that. With length 100 and r 10, 100 / 17 gives 5, hence six flowers 20
  // pixels apart, both ends included. The minimum of 1 keeps the division by count below valid
  // when a equals b.
  const int count = std::max(1, static_cast<int>(length / (1.7f * r)));
  for (int i = 0; i <= count; ++i) {
    const Vec2 at = Vec2::lerp(a, b, static_cast<float>(i) / count);
    fillShape(image, around(image, {at}, r + 1), i % 2 ? two : one,
              [&](Vec2 p) { return circleDistance(p, at, r); });
  }
}

// A sagging line from a to b (lowest `sag` below their middle), as points `step` apart.
std::vector<Vec2> swag(Vec2 a, Vec2 b, float sag, float step) {
  std::vector<Vec2> points;
  // The step is measured along the straight line from a to b, so a deep sag spreads the points
  // further apart than `step`. At least three points come back, which keeps the lowest one even on
  // a short line.
  const int count = std::max(2, static_cast<int>((b - a).length() / step));
  for (int i = 0; i <= count; ++i) {
    const float t = static_cast<float>(i) / count;
    const Vec2 at = Vec2::lerp(a, b, t);
    // 4t(1 - t) is 0 at both ends and 1 in the middle, so the ends stay fixed and the middle drops
    // by exactly `sag`, y growing downwards. With sag 40, the point at t = 0.25 drops 30. A sag of
    // 0 gives a straight line.
    points.push_back({at.x, at.y + sag * 4 * t * (1 - t)});
  }
  return points;
}

}  // namespace

// The wedding gate: two cloth-wrapped pillars and an arch over the opening, gold trim.
void paintGate(Image& image, const std::string& name) {
  const Color3B cloth = colorFromName(name, {340, 30, 0.6f, 0.1f, 0.78f, 0.1f});
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height, pillar = 0.13f * w, archTop = 0.02f * h, archY = 0.24f * h;
  for (float x0 : {1.0f, w - 1 - pillar}) {
    fillShape(image, all, opaque(cloth),
              [&](Vec2 p) { return boxDistance(p, x0, archY, x0 + pillar, h - 1, 4); });
    fillShape(image, all, Color4B{255, 250, 240, 255}, [&](Vec2 p) {
      // Slanted stripes, 12 pixels tall in every 46, kept inside the pillar by the box. Adding
      // 1000 keeps the argument of fmod positive for x up to 2500; below zero fmod returns
      // negative remainders and the stripes would break.
      return std::max(boxDistance(p, x0 + 4, archY, x0 + pillar - 4, h - 30, 3),
                      std::abs(std::fmod(p.y - p.x * 0.4f + 1000, 46.0f) - 23) - 6);
    });
    fillShape(image, all, kTrimGold,
              [&](Vec2 p) { return boxDistance(p, x0 - 6, h - 34, x0 + pillar + 6, h - 1, 4); });
  }
  const Vec2 c{w / 2, archY + 0.02f * h};
  // The outer ellipse tops out at archTop. The inner one is a pillar's width narrower on each
  // side, so at the height of c its edge meets the inner edges of the pillars.
  const Vec2 outer{w / 2 - 1, c.y - archTop}, inner{w / 2 - 1 - pillar, c.y - archTop - pillar * 0.8f};
  const auto arch = [&](Vec2 p) {
    // Inside the outer ellipse, outside the inner one, and no lower than 20 pixels below the
    // centre, which laps the arch over the pillar tops.
    return std::max({ellipseDistance(p, c, outer), -ellipseDistance(p, c, inner), p.y - c.y - 20});
  };
  fillShape(image, all, opaque(cloth), arch);
  fillShape(image, all, kTrimGold, [&](Vec2 p) {
    return std::abs(ellipseDistance(p, c, {outer.x - 8, outer.y - 8})) - 3;
  });
  fillShape(image, all, kTrimGold,
            [&](Vec2 p) { return std::max(std::abs(ellipseDistance(p, c, inner)) - 3, p.y - c.y - 20); });
  drawLabel(image, name, h - 60);
}

// "Ribbon_Use_<part>_Item_<design>.png": 1 strings of marigolds hanging from the top, 2 a pot with
// a plantain at each side, 3 strings of lights down each side, 4 the ribbon across the gate (with
// "_Cut1" snipped, "_Cut2" fallen apart). The design sets the colours and the pattern.
void paintGateDecoration(Image& image, const std::string& name) {
  const std::vector<int> n = numbersIn(name);
  const int part = n.size() > 0 ? n[0] : 1, design = n.size() > 1 ? n[1] : 1;
  // The third number exists only in the names of the cut ribbon: "Ribbon_Use_4_Item_3_Cut2.png"
  // reads as 4, 3, 2. Without it the ribbon is whole.
  const int cut = n.size() > 2 ? n[2] : 0;
  const Color4B main = opaque(designColor(design)), accent = opaque(designColor(design + 4));
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;

  if (part == 1) {
    const int strings = 5 + design % 4;
    const float r = 0.012f * w + design % 3;
    const auto top = swag({0, 0.03f * h}, {w, 0.03f * h}, 0.06f * h, 2 * r);
    for (size_t i = 0; i + 1 < top.size(); ++i)
      flowerString(image, top[i], top[i + 1], r * 1.2f, main, accent);
    for (int i = 0; i <= strings; ++i) {
      const float x = w * (0.04f + 0.92f * i / strings);
      // The same curve as the swag above, with x / w as t, so each string starts on the top
      // garland. A change to the height or sag there must be made here too.
      const float y = 0.03f * h + 0.06f * h * 4 * (x / w) * (1 - x / w);
      flowerString(image, {x, y}, {x, y + h * (0.12f + 0.05f * (i % 2))}, r, accent, main);
      // The leaf is 2r tall on each side of its centre, so placing it 2r below the string's end
      // makes it grow out of the last flower.
      const Vec2 tip{x, y + h * (0.12f + 0.05f * (i % 2)) + 2 * r};
      fillShape(image, around(image, {tip}, 2.5f * r), kLeaf, [&](Vec2 p) {
        return ellipseDistance(p, tip, {0.8f * r, 2 * r});
      });
    }
  } else if (part == 2) {
    for (float cx : {0.05f * w, 0.95f * w}) {
      const float potTop = 0.62f * h, potR = 0.06f * w;
      fillShape(image, all, kLeafDark,
                [&](Vec2 p) { return boxDistance(p, cx - 8, 0.1f * h, cx + 8, potTop, 4); });
      for (int i = 0; i < 4; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f, y = h * (0.12f + 0.11f * i);
        const Vec2 at{cx + side * 0.05f * w, y};
        fillShape(image, all, i % 2 ? kLeaf : kLeafDark, [&](Vec2 p) {
          return ellipseDistance(p, at, {0.065f * w, 0.03f * h});
        });
      }
      const Vec2 belly{cx, h - potR - 4};
      fillShape(image, all, main, [&](Vec2 p) {
        return std::min(circleDistance(p, belly, potR),
                        boxDistance(p, cx - 0.6f * potR, potTop, cx + 0.6f * potR, belly.y, 4));
      });
      fillShape(image, all, kTrimGold, [&](Vec2 p) {
        return boxDistance(p, cx - 0.75f * potR, potTop - 6, cx + 0.75f * potR, potTop + 6, 4);
      });
      fillShape(image, all, accent, [&](Vec2 p) {
        // The band's half height is 3, 5, 7 or 9 pixels, as % and * run left to right: design 3
        // gives 3 + 3 * 2 = 9. The circle, 2 pixels smaller than the belly, leaves a rim of the
        // main colour.
        return std::max(circleDistance(p, belly, potR - 2),
                        std::abs(p.y - belly.y) - (3.0f + design % 4 * 2));
      });
    }
  } else if (part == 3) {
    const float bulb = 0.009f * w + design % 3;
    const Color4B glow = opaque(mix(designColor(design), {255, 255, 255}, 0.5f));
    for (int s = 0; s < 3; ++s)
      for (float side : {-1.0f, 1.0f}) {
        const float x = side < 0 ? w * (0.04f + 0.055f * s) : w * (0.96f - 0.055f * s);
        const auto line = swag({x, 0.05f * h}, {x, 0.95f * h}, 0, 3.2f * bulb);
        for (size_t i = 0; i < line.size(); ++i) {
          // The sine sways the straight line sideways, one full wave in about 12.6 bulbs;
          // multiplying by side makes the two edges mirror each other.
          const Vec2 at{line[i].x + side * 0.012f * w * std::sin(i * 0.5f), line[i].y};
          const Color4B c = i % 2 ? main : (design % 2 ? accent : glow);
          fillShape(image, around(image, {at}, 2 * bulb), c,
                    [&](Vec2 p) { return circleDistance(p, at, bulb); });
        }
      }
  } else if (part == 4) {
    const float cy = h / 2, band = 0.2f * h, cutX = 0.41f * w;
    // The gap is taken off both halves, so the opening is twice as wide: at w = 500, "_Cut2" opens
    // from 175 to 235 and "_Cut1" from 199 to 211.
    const float gap = cut == 2 ? 0.06f * w : (cut == 1 ? 0.012f * w : 0.0f);
    const float droop = cut == 2 ? 0.25f * h : 0.0f;
    const auto ribbon = [&](Vec2 p) {
      // Left and right of the cut; after the cut each half hangs down towards its loose end.
      const float leftY = cy + droop * std::clamp(p.x / cutX, 0.0f, 1.0f);
      const float rightY = cy + droop * std::clamp((w - p.x) / (w - cutX), 0.0f, 1.0f);
      const float left = std::max(std::abs(p.y - leftY) - band, p.x - (cutX - gap));
      const float right = std::max(std::abs(p.y - rightY) - band, cutX + gap - p.x);
      // The whole ribbon has its own formula because, with no gap, both halves have distance 0 at
      // cutX and their union would keep an edge there.
      return cut ? std::min(left, right) : std::abs(p.y - cy) - band;
    };
    fillShape(image, all, main, ribbon);
    fillShape(image, all, accent, [&](Vec2 p) {
      // Stripes 6 pixels wide, repeating every 26 pixels for design 1 and every 62 for design 10.
      // Adding 0.3 of the band to the ribbon's distance holds them back from its borders and its
      // cut ends alike.
      return std::max(ribbon(p) + 0.3f * band, std::abs(std::fmod(p.x + 1000, 22.0f + 4 * design) - 8) - 3);
    });
    const Vec2 knot{0.5f * w, cy + droop};
    for (float side : {-1.0f, 1.0f}) {
      const std::array<Vec2, 3> loop{knot, Vec2{knot.x + side * 0.09f * w, knot.y - 0.42f * h},
                                     Vec2{knot.x + side * 0.09f * w, knot.y + 0.42f * h}};
      fillShape(image, all, main, [&](Vec2 p) { return polygonDistance(p, loop); });
    }
    fillShape(image, all, kTrimGold, [&](Vec2 p) { return circleDistance(p, knot, 0.16f * h); });
  } else {
    // Any other part number, 0 included, gets a plain disc in the design's colour.
    fillShape(image, all, main, [&](Vec2 p) {
      return circleDistance(p, {w / 2, h / 2}, 0.45f * std::min(w, h));
    });
  }
}

// A pair of scissors, blades up: steel blades crossing at a pivot, two red handle rings below.
void paintScissors(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const Vec2 pivot{w / 2, 0.52f * h};
  for (float side : {-1.0f, 1.0f}) {
    // Tip and ring lie on opposite sides, so the two halves cross at the pivot. The second half
    // covers the first there, and the gold disc drawn last hides the joint.
    const Vec2 tip{w / 2 + side * 0.16f * w, 0.03f * h}, ring{w / 2 - side * 0.24f * w, 0.8f * h};
    fillShape(image, all, Color4B{200, 40, 40, 255}, [&](Vec2 p) {
      return std::min(std::abs(circleDistance(p, ring, 0.17f * w)) - 0.05f * w,
                      segmentDistance(p, pivot, ring) - 0.05f * w);
    });
    const std::array<Vec2, 3> blade{Vec2{pivot.x - side * 0.08f * w, pivot.y + 0.05f * h}, tip,
                                    Vec2{pivot.x + side * 0.1f * w, pivot.y}};
    fillShape(image, all, side < 0 ? kSteel : kSteelDark,
              [&](Vec2 p) { return polygonDistance(p, blade) - 1; });
  }
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return circleDistance(p, pivot, 0.06f * w); });
}

// "Barat_PanelTool<n>.png" other than the scissors: 1 a marigold garland, 2 a pot with a plantain
// leaf, 3 a string of lights, 4 a ribbon roll, 5 the groom's white topor, 7 a basket of petals.
void paintWelcomeTool(Image& image, const std::string& name) {
  const std::vector<int> n = numbersIn(name);
  const int tool = n.empty() ? 1 : n.back();
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height, s = std::min(w, h);
  const Vec2 c{w / 2, h / 2};
  const Color4B orange{240, 140, 30, 255}, yellow{250, 200, 40, 255}, red{200, 30, 50, 255};
  switch (tool) {
    case 1:
      for (int i = 0; i < 14; ++i) {
        // An even number of flowers lets the two colours alternate all the way round, with no
        // equal pair where the ring closes.
        const float a = i * 2 * kPiF / 14;
        const Vec2 at{c.x + 0.34f * s * std::cos(a), c.y + 0.3f * s * std::sin(a)};
        fillShape(image, all, i % 2 ? orange : yellow,
                  [&](Vec2 p) { return circleDistance(p, at, 0.09f * s); });
      }
      break;
    case 2:
      fillShape(image, all, kLeaf, [&](Vec2 p) {
        return ellipseDistance(p, {c.x + 0.1f * s, 0.3f * h}, {0.12f * s, 0.26f * s});
      });
      fillShape(image, all, Color4B{190, 90, 50, 255}, [&](Vec2 p) {
        return circleDistance(p, {c.x, 0.72f * h}, 0.24f * s);
      });
      fillShape(image, all, kTrimGold, [&](Vec2 p) {
        return boxDistance(p, c.x - 0.17f * s, 0.46f * h, c.x + 0.17f * s, 0.53f * h, 3);
      });
      break;
    case 3: {
      const auto line = swag({0.08f * w, 0.3f * h}, {0.92f * w, 0.3f * h}, 0.35f * h, 0.13f * s);
      for (size_t i = 0; i < line.size(); ++i)
        fillShape(image, all, i % 2 ? yellow : red,
                  [&](Vec2 p) { return circleDistance(p, line[i], 0.06f * s); });
      break;
    }
    case 4:
      fillShape(image, all, red, [&](Vec2 p) { return circleDistance(p, c, 0.32f * s); });
      fillShape(image, all, Color4B{250, 230, 200, 255},
                [&](Vec2 p) { return circleDistance(p, c, 0.1f * s); });
      // The loose end's lower edge lies at 0.32s, the roll's own radius, so the strip runs off
      // level with the bottom of the roll.
      fillShape(image, all, red,
                [&](Vec2 p) { return boxDistance(p, c.x, c.y + 0.18f * s, w - 4, c.y + 0.32f * s); });
      break;
    case 5: {
      const std::array<Vec2, 3> cone{Vec2{c.x, 0.04f * h}, Vec2{c.x + 0.3f * s, 0.8f * h},
                                     Vec2{c.x - 0.3f * s, 0.8f * h}};
      fillShape(image, all, Color4B{250, 248, 240, 255},
                [&](Vec2 p) { return polygonDistance(p, cone) - 2; });
      fillShape(image, all, kTrimGold,
                [&](Vec2 p) { return std::max(polygonDistance(p, cone), std::abs(p.y - 0.55f * h) - 4); });
      // Drawn last, from 0.78h to 0.9h, so that it covers the cone's base at 0.8h.
      fillShape(image, all, red, [&](Vec2 p) {
        return boxDistance(p, c.x - 0.34f * s, 0.78f * h, c.x + 0.34f * s, 0.9f * h, 4);
      });
      break;
    }
    default: {
      fillShape(image, all, Color4B{170, 120, 60, 255}, [&](Vec2 p) {
        // The second term keeps only what lies below 0.45h, leaving the lower half of the disc as
        // a bowl.
        return std::max(circleDistance(p, {c.x, 0.45f * h}, 0.42f * s), 0.45f * h - p.y);
      });
      for (int i = 0; i < 9; ++i) {
        // Unrelated steps for the cosine and the sine scatter the petals without random numbers,
        // so the picture is the same each time. They reach 0.32s sideways, inside the bowl's
        // 0.42s, and cover parts of its flat rim.
        const Vec2 at{c.x + 0.32f * s * std::cos(i * 0.7f + 3.3f), 0.4f * h + 0.1f * s * std::sin(i * 1.9f)};
        fillShape(image, all, i % 3 ? Color4B{240, 80, 120, 255} : orange,
                  [&](Vec2 p) { return circleDistance(p, at, 0.08f * s); });
      }
    }
  }
}

}  // namespace art
