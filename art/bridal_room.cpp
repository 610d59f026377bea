// The wedding night's pictures: the bridal room before it is decorated, each decoration (the
// drapes, the string of lights, the bed, the candles, the canopy of flower strings, the bedspread,
// the marigold garland, the strewn rose petals, the pillows, the hanging lantern, the heart of
// roses), the small pictures of them on the stand, the newly-wed couple and the curtains that
// close over the room at the end.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "art/painters.h"
#include "art/palette.h"
#include "engine/assets/shape_paint.h"

namespace art {

using namespace engine;
using namespace engine::paint;

namespace {

const Color4B kVelvet{146, 16, 38, 255}, kVelvetDark{98, 8, 26, 255}, kVelvetLight{184, 40, 62, 255};
const Color4B kGoldDark{170, 122, 36, 255};
const Color4B kRose{204, 26, 54, 255}, kRoseDark{128, 8, 32, 255}, kRosePink{238, 104, 138, 255};
const Color4B kJasmine{252, 250, 238, 255}, kPollen{240, 200, 60, 255};
const Color4B kMarigoldOrange{248, 148, 22, 255}, kMarigoldHeart{204, 86, 10, 255};
const Color4B kLeafGreen{58, 128, 48, 255};
const Color4B kWood{126, 70, 34, 255}, kWoodDark{84, 44, 20, 255}, kWoodLight{166, 104, 56, 255};
const Color4B kFlame{255, 206, 70, 255}, kFlameCore{255, 248, 206, 255};
const Color4B kHair{30, 20, 16, 255};
const Color4B kLinen{246, 240, 230, 255}, kLinenShade{214, 206, 196, 255};

// The small pictures on the stand.
bool isOnStand(const std::string& name) { return name.find("Panel") != std::string::npos; }

// A small, stable stream of numbers in [0, 1) for scattering things, one per name.
struct Scatter {
  uint32_t state;
  explicit Scatter(const std::string& name) : state(hashName(name) | 1u) {}
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state % 10000u) / 10000.0f;
  }
};

// A soft halo of light: three rings of `c` growing fainter outwards.
void halo(Image& image, Vec2 c, float r, Color3B light) {
  for (int ring = 3; ring >= 1; --ring) {
    const float radius = r * ring / 3.0f;
    const Color4B tint{light.r, light.g, light.b, static_cast<uint8_t>(34 + 10 * (3 - ring))};
    fillShape(image, around(image, {c}, radius), tint, [&](Vec2 p) { return circleDistance(p, c, radius); });
  }
}

// A flame standing on `base`, `height` tall, with its bright core.
void flame(Image& image, Vec2 base, float height) {
  const float r = 0.28f * height;
  const Vec2 bulb{base.x, base.y - r};
  auto shape = [&](Vec2 p, float k) {
    const std::array<Vec2, 3> tip{Vec2{base.x - k * r, bulb.y}, Vec2{base.x + k * r, bulb.y},
                                  Vec2{base.x, base.y - k * height}};
    return std::min(circleDistance(p, bulb, k * r), polygonDistance(p, tip));
  };
  const Extent box = around(image, {base, {base.x, base.y - height}}, r + 2);
  fillShape(image, box, kFlame, [&](Vec2 p) { return shape(p, 1.0f); });
  fillShape(image, box, kFlameCore, [&](Vec2 p) { return shape(p, 0.5f) + 0.5f; });
}

// A rose seen from above: petals, a darker heart and a light edge of the outer petal.
void rose(Image& image, Vec2 c, float r, Color4B petal = kRose) {
  const Extent box = around(image, {c}, r + 1);
  fillShape(image, box, kRoseDark, [&](Vec2 p) { return circleDistance(p, c, r); });
  fillShape(image, box, petal, [&](Vec2 p) { return circleDistance(p, {c.x - 0.1f * r, c.y - 0.1f * r}, 0.86f * r); });
  fillShape(image, box, kRoseDark, [&](Vec2 p) { return std::abs(circleDistance(p, c, 0.5f * r)) - 0.09f * r - 0.3f; });
  fillShape(image, box, kRoseDark, [&](Vec2 p) { return circleDistance(p, c, 0.2f * r + 0.4f); });
}

// A marigold bloom: an orange disc, ruffled by six bumps, with a deep orange heart.
void marigoldBloom(Image& image, Vec2 c, float r) {
  const Extent box = around(image, {c}, 1.2f * r);
  fillShape(image, box, kMarigoldOrange, [&](Vec2 p) {
    float d = circleDistance(p, c, 0.85f * r);
    for (int k = 0; k < 6; ++k) {
      const float a = k * kPiF / 3;
      d = std::min(d, circleDistance(p, {c.x + 0.62f * r * std::cos(a), c.y + 0.62f * r * std::sin(a)}, 0.4f * r));
    }
    return d;
  });
  fillShape(image, box, kMarigoldHeart, [&](Vec2 p) { return circleDistance(p, c, 0.38f * r + 0.3f); });
}

// A jasmine bud: a white dot with a touch of yellow.
void jasmine(Image& image, Vec2 c, float r) {
  const Extent box = around(image, {c}, r + 1);
  fillShape(image, box, kJasmine, [&](Vec2 p) { return circleDistance(p, c, r); });
  fillShape(image, box, kPollen, [&](Vec2 p) { return circleDistance(p, c, 0.3f * r + 0.2f); });
}

// A string of flowers from `a` to `b` sagging by `sag`, blooms `step` apart, painted by `bloom`.
template <class Bloom>
void flowerString(Vec2 a, Vec2 b, float sag, float step, Bloom&& bloom) {
  const float length = std::hypot(b.x - a.x, b.y - a.y) + 1.5f * std::abs(sag);
  const int count = std::max(2, static_cast<int>(length / std::max(step, 1.0f)));
  for (int i = 0; i <= count; ++i) {
    const float t = static_cast<float>(i) / count;
    bloom(Vec2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + 4 * sag * t * (1 - t)}, i);
  }
}

// The heart curve, t in [0, 2 pi): x in [-1, 1], y from about -0.72 (the lobes, up) to 1 (the
// tip, down).
Vec2 heartPoint(float t) {
  const float s = std::sin(t);
  const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
  return {s * s * s, -y / 17.0f};
}

// A filled heart round `c`, r about its half width, edged with dark gold.
void goldEdgedHeart(Image& image, Vec2 c, float r, Color4B fill) {
  const std::array<Vec2, 3> tip{Vec2{c.x - 1.02f * r, c.y - 0.2f * r}, Vec2{c.x + 1.02f * r, c.y - 0.2f * r},
                                Vec2{c.x, c.y + 1.1f * r}};
  auto heart = [&](Vec2 p) {
    return std::min({circleDistance(p, {c.x - 0.5f * r, c.y - 0.45f * r}, 0.58f * r),
                     circleDistance(p, {c.x + 0.5f * r, c.y - 0.45f * r}, 0.58f * r), polygonDistance(p, tip)});
  };
  const Extent box = around(image, {c}, 1.3f * r + 3);
  fillShape(image, box, kGoldDark, [&](Vec2 p) { return heart(p) - 2; });
  fillShape(image, box, fill, heart);
}

// Eyes open (two dots) or closed (two short lines), `c` between them, r the face's radius.
void faceEyes(Image& image, Vec2 c, float r, bool closed) {
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 at{c.x + side * 0.36f * r, c.y};
    fillShape(image, around(image, {at}, 0.4f * r), kHair, [&](Vec2 p) {
      if (closed) return segmentDistance(p, {at.x - 0.18f * r, at.y}, {at.x + 0.18f * r, at.y}) - 0.05f * r - 0.5f;
      return circleDistance(p, at, 0.11f * r + 0.5f);
    });
  }
}

// A garland of jasmine with roses between, hanging round a neck from the two shoulder points down
// to `low`.
void neckGarland(Image& image, Vec2 left, Vec2 right, float low, float r) {
  const Vec2 mid{(left.x + right.x) / 2, low};
  const float half = (right.x - left.x) / 2;
  const int count = 16;
  for (int i = 0; i <= count; ++i) {
    const float a = kPiF * i / count;
    const Vec2 at{mid.x - half * std::cos(a), left.y + (low - left.y) * std::sin(a)};
    if (i % 3 == 0)
      rose(image, at, 1.3f * r);
    else
      jasmine(image, at, r);
  }
}

}  // namespace

// "S_Bg.jpg": the bridal room at night before it is decorated: a rose-coloured wall with a faint
// pattern, a dado with a gold rail, a wooden floor, an arched window with the moon and a gold
// framed mirror. The picture is stretched 1.27 times in height on the screen.
void paintBridalRoom(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const float floorY = 0.64f * h;
  fillShape(image, all, Color4B{186, 120, 112, 255}, [&](Vec2 p) { return boxDistance(p, -1, -1, w + 1, floorY); });
  fillShape(image, all, Color4B{160, 98, 94, 255}, [&](Vec2 p) { return boxDistance(p, -1, -1, w + 1, 0.1f * h); });
  // The wall's pattern: small light diamonds in rows.
  const float cell = std::max(8.0f, w / 12);
  for (float y = cell / 2 + 0.1f * h; y < 0.56f * h; y += cell)
    for (float x = cell / 2; x < w; x += cell) {
      const float dx = (static_cast<int>(y / cell) % 2) * cell / 2;
      const Vec2 c{x + dx, y};
      const std::array<Vec2, 4> diamond{Vec2{c.x, c.y - 0.16f * cell}, Vec2{c.x + 0.1f * cell, c.y},
                                        Vec2{c.x, c.y + 0.16f * cell}, Vec2{c.x - 0.1f * cell, c.y}};
      fillShape(image, around(image, {c}, 0.2f * cell), Color4B{206, 146, 132, 255},
                [&](Vec2 p) { return polygonDistance(p, diamond); });
    }
  // Dado, rail and skirting.
  fillShape(image, all, Color4B{140, 82, 66, 255}, [&](Vec2 p) { return boxDistance(p, -1, 0.575f * h, w + 1, floorY); });
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return boxDistance(p, -1, 0.57f * h, w + 1, 0.58f * h); });
  fillShape(image, all, kWoodDark, [&](Vec2 p) { return boxDistance(p, -1, floorY - 0.01f * h, w + 1, floorY + 0.004f * h); });
  // The floor: boards running towards the back wall, a warm sheen in the middle.
  fillShape(image, all, Color4B{150, 94, 58, 255}, [&](Vec2 p) { return boxDistance(p, -1, floorY + 0.004f * h, w + 1, h + 1); });
  fillShape(image, all, Color4B{172, 114, 70, 255},
            [&](Vec2 p) { return ellipseDistance(p, {0.5f * w, 0.8f * h}, {0.36f * w, 0.1f * h}); });
  const Vec2 vanish{0.5f * w, 0.2f * h};
  for (int i = -6; i <= 6; ++i) {
    const Vec2 bottom{0.5f * w + i * 0.16f * w, h + 1};
    const float t = (floorY - vanish.y) / (bottom.y - vanish.y);
    const Vec2 back{vanish.x + (bottom.x - vanish.x) * t, floorY};
    fillShape(image, all, Color4B{112, 66, 38, 255}, [&](Vec2 p) {
      return std::max(segmentDistance(p, back, bottom) - 0.8f, floorY - p.y);
    });
  }
  // The window: an arch of night sky with the moon and stars, a wooden frame and mullions.
  const float wx0 = 0.07f * w, wx1 = 0.27f * w, wy0 = 0.2f * h, wy1 = 0.48f * h;
  const float archR = (wx1 - wx0) / 2;
  const Vec2 archC{(wx0 + wx1) / 2, wy0 + archR};
  auto window = [&](Vec2 p, float grow) {
    return std::min(circleDistance(p, archC, archR + grow),
                    boxDistance(p, wx0 - grow, archC.y, wx1 + grow, wy1 + grow));
  };
  const Extent windowBox = around(image, {{wx0, wy0}, {wx1, wy1}}, 0.03f * w);
  fillShape(image, windowBox, kWoodDark, [&](Vec2 p) { return window(p, 0.018f * w); });
  fillShape(image, windowBox, Color4B{26, 32, 78, 255}, [&](Vec2 p) { return window(p, 0); });
  const Vec2 moon{archC.x + 0.3f * archR, archC.y + 0.1f * archR};
  fillShape(image, windowBox, Color4B{250, 238, 190, 255}, [&](Vec2 p) {
    return std::max(circleDistance(p, moon, 0.34f * archR),
                    -circleDistance(p, {moon.x + 0.16f * archR, moon.y - 0.08f * archR}, 0.28f * archR));
  });
  for (int s = 0; s < 6; ++s) {
    const Vec2 star{wx0 + (0.15f + 0.14f * s) * (wx1 - wx0), archC.y + (0.4f + 0.5f * ((s * 7) % 5) / 5.0f) * archR};
    fillShape(image, windowBox, Color4B{240, 236, 210, 255}, [&](Vec2 p) { return circleDistance(p, star, 0.004f * w + 0.5f); });
  }
  fillShape(image, windowBox, kWoodDark, [&](Vec2 p) {
    return std::max(std::min(std::abs(p.x - archC.x) - 0.006f * w, std::abs(p.y - (archC.y + 0.9f * archR)) - 0.004f * h),
                    window(p, 0));
  });
  // The mirror on the right, in a gold oval frame.
  const Vec2 mirror{0.84f * w, 0.34f * h};
  const Vec2 mirrorR{0.08f * w, 0.09f * h};
  const Extent mirrorBox = boxExtent(image, mirror, {mirrorR.x + 6, mirrorR.y + 6});
  fillShape(image, mirrorBox, kTrimGold, [&](Vec2 p) { return ellipseDistance(p, mirror, mirrorR); });
  fillShape(image, mirrorBox, Color4B{170, 190, 204, 255},
            [&](Vec2 p) { return ellipseDistance(p, mirror, {0.8f * mirrorR.x, 0.84f * mirrorR.y}); });
  fillShape(image, mirrorBox, Color4B{220, 232, 240, 255}, [&](Vec2 p) {
    return segmentDistance(p, {mirror.x - 0.3f * mirrorR.x, mirror.y - 0.4f * mirrorR.y},
                           {mirror.x - 0.05f * mirrorR.x, mirror.y - 0.6f * mirrorR.y}) - 0.05f * mirrorR.x;
  });
}

// "S_UseItem1.png", "S_PanelItem1.png": a red velvet valance on a gold rod, three swags with a
// gold fringe and tassels, the tails hanging at both ends.
void paintDrapes(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const float rod = 0.07f * h, tail = 0.075f * w;
  fillShape(image, all, kVelvet, [&](Vec2 p) {
    const std::array<Vec2, 4> left{Vec2{0, rod}, Vec2{tail, rod}, Vec2{0.7f * tail, h - 1}, Vec2{0, 0.85f * h}};
    const std::array<Vec2, 4> right{Vec2{w, rod}, Vec2{w - tail, rod}, Vec2{w - 0.7f * tail, h - 1}, Vec2{w, 0.85f * h}};
    return std::min(polygonDistance(p, left), polygonDistance(p, right));
  });
  const int swags = 3;
  const float span = (w - 2 * tail) / swags;
  for (int k = 0; k < swags; ++k) {
    const Vec2 c{tail + span * (k + 0.5f), rod};
    const Vec2 outer{0.56f * span, 0.7f * h}, inner{0.5f * span, 0.26f * h};
    auto swag = [&](Vec2 p) { return std::max({ellipseDistance(p, c, outer), -ellipseDistance(p, c, inner), c.y - p.y}); };
    fillShape(image, all, kVelvet, swag);
    // Folds: two darker bands following the curve.
    for (float f : {0.45f, 0.7f})
      fillShape(image, all, kVelvetDark, [&](Vec2 p) {
        const Vec2 r{inner.x + (outer.x - inner.x) * f, inner.y + (outer.y - inner.y) * f};
        return std::max(std::abs(ellipseDistance(p, c, r)) - 0.012f * h - 0.4f, swag(p));
      });
    fillShape(image, all, kTrimGold, [&](Vec2 p) {
      return std::max(std::abs(ellipseDistance(p, c, outer)) - 0.03f * h - 0.5f, c.y - p.y);
    });
  }
  fillShape(image, all, kGoldDark, [&](Vec2 p) { return boxDistance(p, 0, 0, w, rod, rod / 2); });
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return boxDistance(p, 0, 0.1f * rod, w, 0.7f * rod, rod / 2); });
  // Tassels where the swags meet.
  for (int k = 0; k <= swags; ++k) {
    const float x = tail + span * k;
    fillShape(image, all, kTrimGold, [&](Vec2 p) {
      const std::array<Vec2, 3> drop{Vec2{x, rod}, Vec2{x + 0.025f * w + 1, 0.62f * h}, Vec2{x - 0.025f * w - 1, 0.62f * h}};
      return std::min(polygonDistance(p, drop), circleDistance(p, {x, 0.3f * h}, 0.02f * w + 1));
    });
  }
}

// "S_UseItem2.png", "S_PanelItem2.png": a string of little lights sagging in four loops under the
// ceiling, each bulb in its own glow.
void paintFairyLights(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const Color3B colours[] = {{255, 214, 90}, {255, 140, 170}, {255, 176, 70}, {250, 244, 200}};
  const int loops = 4;
  const float top = 0.12f * h, sag = 0.5f * h, bulb = std::max(1.5f, 0.06f * h);
  for (int k = 0; k < loops; ++k) {
    const Vec2 a{w * k / loops, top}, b{w * (k + 1) / loops, top};
    Vec2 last = a;
    flowerString(a, b, sag / 4, 3.0f, [&](Vec2 at, int) {
      fillShape(image, around(image, {last, at}, 2), Color4B{60, 70, 50, 255},
                [&](Vec2 p) { return segmentDistance(p, last, at) - 0.7f; });
      last = at;
    });
    flowerString(a, b, sag / 4, std::max(2.0f, 0.2f * h), [&](Vec2 at, int i) {
      if (i % 2) return;
      const Vec2 glass{at.x, at.y + 1.6f * bulb};
      const Color3B c = colours[(k * 5 + i / 2) % 4];
      halo(image, glass, 3 * bulb, c);
      fillShape(image, around(image, {glass}, bulb + 1), opaque(c),
                [&](Vec2 p) { return ellipseDistance(p, glass, {0.7f * bulb, bulb}); });
    });
  }
}

// "S_UseItem3.png", "S_PanelItem3.png": the bed seen from its foot: a carved headboard with a gold
// inlay, the white mattress (its top going back to the headboard, its front face), the wooden
// rail and four turned legs.
void paintBed(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const float headTop = 0.0f, headBottom = 0.3f * h, topBack = 0.22f * h, topFront = 0.405f * h;
  const float frontBottom = 0.655f * h, railBottom = 0.745f * h;
  // Headboard: a panel with an arched top.
  auto headboard = [&](Vec2 p) {
    return std::min(boxDistance(p, 0.08f * w, 0.08f * h, 0.92f * w, headBottom),
                    ellipseDistance(p, {0.5f * w, 0.1f * h}, {0.3f * w, 0.1f * h - headTop}));
  };
  fillShape(image, all, kWood, headboard);
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return std::abs(headboard(p) + 0.02f * w) - 0.006f * w - 0.4f; });
  fillShape(image, all, kWoodLight, [&](Vec2 p) {
    return std::abs(ellipseDistance(p, {0.5f * w, 0.15f * h}, {0.1f * w, 0.06f * h})) - 0.006f * w - 0.4f;
  });
  // Posts at the head.
  for (float x : {0.08f, 0.92f})
    fillShape(image, all, kWoodDark, [&](Vec2 p) {
      return std::min(boxDistance(p, (x - 0.02f) * w, 0.04f * h, (x + 0.02f) * w, topFront, 2),
                      circleDistance(p, {x * w, 0.04f * h}, 0.028f * w));
    });
  // The mattress: its top, going back, and its front face.
  const std::array<Vec2, 4> top{Vec2{0.09f * w, topBack}, Vec2{0.91f * w, topBack}, Vec2{0.985f * w, topFront},
                                Vec2{0.015f * w, topFront}};
  fillShape(image, all, kLinen, [&](Vec2 p) { return polygonDistance(p, top); });
  fillShape(image, all, kLinenShade, [&](Vec2 p) { return boxDistance(p, 0.015f * w, topFront, 0.985f * w, frontBottom, 6); });
  fillShape(image, all, kLinen, [&](Vec2 p) { return boxDistance(p, 0.015f * w, topFront, 0.985f * w, topFront + 0.03f * h, 2); });
  // Rail and legs.
  fillShape(image, all, kWood, [&](Vec2 p) { return boxDistance(p, 0, frontBottom, w, railBottom, 4); });
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return boxDistance(p, 0.02f * w, frontBottom + 0.03f * h, 0.98f * w, frontBottom + 0.045f * h); });
  for (float x : {0.04f, 0.96f, 0.3f, 0.7f}) {
    const bool corner = x < 0.1f || x > 0.9f;
    if (!corner && h < 60) continue;
    fillShape(image, all, kWoodDark, [&](Vec2 p) {
      const float neck = boxDistance(p, (x - 0.014f) * w, railBottom, (x + 0.014f) * w, h - 1, 2);
      return std::min(neck, ellipseDistance(p, {x * w, 0.86f * h}, {0.03f * w, 0.05f * h}));
    });
  }
}

// "S_UseItem4.png", "S_PanelItem4.png": a row of ivory pillar candles of different heights on brass
// saucers along the floor, each flame in its glow.
void paintCandles(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const int count = isOnStand(name) ? 3 : 7;
  const float heights[] = {0.5f, 0.34f, 0.46f, 0.3f, 0.44f, 0.36f, 0.5f};
  const float gap = w / count, bodyR = std::min(0.22f * gap, 0.12f * h + 1);
  for (int i = 0; i < count; ++i) {
    const float x = gap * (i + 0.5f), base = 0.92f * h;
    const float top = base - heights[count == 3 ? i * 3 : i] * h;
    halo(image, {x, top - 0.12f * h}, 0.35f * h, {255, 200, 110});
    fillShape(image, all, kGoldDark, [&](Vec2 p) { return ellipseDistance(p, {x, base}, {1.7f * bodyR, 0.07f * h + 1}); });
    fillShape(image, all, Color4B{244, 232, 204, 255}, [&](Vec2 p) { return boxDistance(p, x - bodyR, top, x + bodyR, base, 2); });
    fillShape(image, all, Color4B{214, 198, 164, 255}, [&](Vec2 p) { return boxDistance(p, x + 0.4f * bodyR, top, x + bodyR, base, 2); });
    fillShape(image, all, kHair, [&](Vec2 p) { return segmentDistance(p, {x, top}, {x, top - 0.04f * h}) - 0.6f; });
    flame(image, {x, top - 0.02f * h}, 0.24f * h);
  }
}

// "S_UseItem5.png", "S_PanelItem5.png": the canopy of the flower bed: two posts wound with jasmine
// and roses, a crossbar under a thick arch of marigolds and roses, and strings of jasmine hanging
// near each post, open in the middle.
void paintPhoolSajja(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const float bar = 0.09f * h, bloom = std::max(1.5f, 0.022f * w);
  for (float x : {0.06f * w, 0.94f * w}) {
    fillShape(image, all, kLeafGreen, [&](Vec2 p) { return boxDistance(p, x - 0.6f * bloom, bar, x + 0.6f * bloom, h - 1, 2); });
    flowerString({x, bar}, {x, h - 1 - bloom}, 0, 1.6f * bloom, [&](Vec2 at, int i) {
      const Vec2 wound{at.x + (i % 2 ? 0.5f : -0.5f) * bloom, at.y};
      if (i % 4 == 0)
        rose(image, wound, 1.1f * bloom);
      else
        jasmine(image, wound, 0.8f * bloom);
    });
  }
  // Strings hanging from the bar near each post.
  for (int side = 0; side < 2; ++side)
    for (int k = 1; k <= 3; ++k) {
      const float x = side ? w * (0.94f - 0.05f * k) : w * (0.06f + 0.05f * k);
      const float low = (0.78f - 0.12f * k) * h;
      flowerString({x, bar}, {x, low}, 0, 1.5f * bloom, [&](Vec2 at, int i) {
        if (i % 5 == 4)
          rose(image, at, 0.9f * bloom);
        else
          jasmine(image, at, 0.6f * bloom);
      });
    }
  fillShape(image, all, kGoldDark, [&](Vec2 p) { return boxDistance(p, 0.04f * w, bar - 0.012f * h, 0.96f * w, bar + 0.012f * h, 3); });
  // The arch over the bar, and a swag of jasmine beneath it.
  flowerString({0.06f * w, bar}, {0.94f * w, bar}, 0.22f * h, 0.9f * bloom,
               [&](Vec2 at, int) { jasmine(image, at, 0.7f * bloom); });
  flowerString({0.06f * w, bar}, {0.94f * w, bar}, -0.12f * h, 1.5f * bloom, [&](Vec2 at, int i) {
    marigoldBloom(image, {at.x, at.y + bloom}, 1.3f * bloom);
    if (i % 3 == 1) rose(image, {at.x, at.y + 0.2f * bloom}, 1.0f * bloom);
  });
  flowerString({0.06f * w, bar}, {0.94f * w, bar}, -0.06f * h, 1.6f * bloom,
               [&](Vec2 at, int i) { rose(image, {at.x, at.y + 2.2f * bloom}, 1.1f * bloom, i % 2 ? kRose : kRosePink); });
}

// "S_UseItem6.png", "S_PanelItem6.png": a red silk bedspread: its top, laid back to the
// headboard, and the front falling to a scalloped gold border, with gold motifs.
void paintBedspread(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const float fold = 0.41f * h, hem = 0.9f * h;
  const std::array<Vec2, 4> top{Vec2{0.06f * w, 0}, Vec2{0.94f * w, 0}, Vec2{w - 1, fold}, Vec2{0, fold}};
  const float scallop = std::max(2.0f, 0.035f * w);
  auto front = [&](Vec2 p) {
    float d = boxDistance(p, 0, fold - 1, w - 1, hem);
    const float k = std::round((p.x - scallop) / (2 * scallop));
    return std::min(d, circleDistance(p, {scallop + k * 2 * scallop, hem}, scallop));
  };
  fillShape(image, all, kVelvetLight, [&](Vec2 p) { return polygonDistance(p, top); });
  fillPattern(image, all, kVelvet, front);
  fillPattern(image, all, kTrimGold, [&](Vec2 p) { return std::max(front(p), hem - 0.1f * h - p.y); });
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return std::abs(p.y - fold) - 0.012f * h - 0.4f; });
  // Gold motifs: small flowers of four dots over the silk.
  const float step = std::max(10.0f, 0.1f * w);
  for (float x = step / 2; x < w; x += step)
    for (float y : {0.2f * h, 0.6f * h}) {
      const Vec2 c{x + (y > fold ? step / 2 : 0), y};
      if (c.x >= w) continue;
      fillShape(image, around(image, {c}, 0.12f * step), kTrimGold, [&](Vec2 p) {
        float d = circleDistance(p, c, 0.05f * step + 0.3f);
        for (int k = 0; k < 4; ++k)
          d = std::min(d, circleDistance(p, {c.x + 0.08f * step * std::cos(k * kPiF / 2), c.y + 0.08f * step * std::sin(k * kPiF / 2)},
                                         0.035f * step + 0.3f));
        return d;
      });
    }
}

// "S_UseItem7.png", "S_PanelItem7.png": a marigold garland draped in three loops, a rose at each
// point where it is caught up.
void paintBedGarland(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const float bloom = std::max(1.5f, std::min(0.14f * h, 0.03f * w));
  const float top = bloom + 1, sag = h - 2 * bloom - 2 - top;
  const int loops = 3;
  for (int k = 0; k < loops; ++k)
    flowerString({bloom + (w - 2 * bloom) * k / loops, top}, {bloom + (w - 2 * bloom) * (k + 1) / loops, top}, sag,
                 1.4f * bloom, [&](Vec2 at, int) { marigoldBloom(image, at, bloom); });
  for (int k = 0; k <= loops; ++k) rose(image, {bloom + (w - 2 * bloom) * k / loops, top}, 1.1f * bloom);
}

// "S_UseItem8.png": rose petals strewn over the bed and the floor around it; "S_PanelItem8.png": a
// brass bowl heaped with them.
void paintPetals(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  Scatter scatter(name);
  const Color4B shades[] = {kRose, kRosePink, Color4B{176, 14, 44, 255}, Color4B{228, 60, 90, 255}};
  if (isOnStand(name)) {
    const Vec2 c{0.5f * w, 0.58f * h};
    fillShape(image, all, kVelvetDark, [&](Vec2 p) { return ellipseDistance(p, c, {0.44f * w, 0.2f * h}); });
    for (int i = 0; i < 26; ++i) {
      const Vec2 at{c.x + (scatter.next() - 0.5f) * 0.8f * w, c.y - scatter.next() * 0.32f * h};
      const float r = 0.06f * w + 0.5f;
      fillShape(image, around(image, {at}, 2 * r), shades[i % 4], [&](Vec2 p) { return ellipseDistance(p, at, {1.3f * r, r}); });
    }
    fillShape(image, all, kTrimGold, [&](Vec2 p) {
      return std::max(ellipseDistance(p, {c.x, c.y}, {0.46f * w, 0.36f * h}), c.y - p.y);
    });
    fillShape(image, all, kGoldDark, [&](Vec2 p) { return boxDistance(p, 0.4f * w, 0.88f * h, 0.6f * w, 0.96f * h, 2); });
    return;
  }
  const float r = std::max(1.5f, 0.012f * w);
  for (int i = 0; i < 90; ++i) {
    const Vec2 at{r * 2 + scatter.next() * (w - 4 * r), r * 2 + scatter.next() * (h - 4 * r)};
    const float turn = scatter.next() * kPiF;
    const Vec2 axis{std::cos(turn), std::sin(turn)};
    const Color4B shade = shades[i % 4];
    fillShape(image, around(image, {at}, 2 * r), shade, [&](Vec2 p) {
      const Vec2 d = p - at;
      const Vec2 local{d.dot(axis), d.x * -axis.y + d.y * axis.x};
      return ellipseDistance(local, {0, 0}, {1.3f * r, 0.8f * r}) * 0.8f;
    });
  }
}

// "S_UseItem9.png", "S_PanelItem9.png": two red satin pillows with gold piping, a small heart
// cushion between them.
void paintPillows(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  for (float x : {0.26f * w, 0.74f * w}) {
    const Vec2 c{x, 0.5f * h};
    fillShape(image, all, kTrimGold, [&](Vec2 p) { return roundedBoxDistance(p, c, {0.23f * w, 0.4f * h}, 0.3f * h); });
    fillShape(image, all, kVelvet, [&](Vec2 p) { return roundedBoxDistance(p, c, {0.22f * w, 0.37f * h}, 0.28f * h); });
    fillShape(image, all, kVelvetLight, [&](Vec2 p) { return ellipseDistance(p, {c.x - 0.05f * w, c.y - 0.1f * h}, {0.12f * w, 0.14f * h}); });
  }
  goldEdgedHeart(image, {0.5f * w, 0.62f * h}, 0.3f * h, kRosePink);
}

// "S_UseItem10.png", "S_PanelItem10.png": a brass lantern hanging on its chain, a candle glowing
// behind its glass.
void paintLantern(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const float cx = 0.5f * w, hook = 0.36f * h, bodyTop = 0.46f * h, bodyBottom = 0.82f * h;
  for (float y = 2; y < hook; y += std::max(3.0f, 0.03f * h)) {
    const Vec2 link{cx, y};
    fillShape(image, around(image, {link}, 0.05f * w + 2), kGoldDark, [&](Vec2 p) {
      return std::abs(ellipseDistance(p, link, {0.025f * w + 1, 0.014f * h + 1})) - 0.6f;
    });
  }
  halo(image, {cx, 0.64f * h}, 0.48f * w, {255, 196, 100});
  const std::array<Vec2, 3> dome{Vec2{cx, hook}, Vec2{cx + 0.4f * w, bodyTop}, Vec2{cx - 0.4f * w, bodyTop}};
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return polygonDistance(p, dome) - 1; });
  fillShape(image, all, kGoldDark, [&](Vec2 p) { return boxDistance(p, cx - 0.34f * w, bodyTop, cx + 0.34f * w, bodyBottom, 3); });
  fillShape(image, all, Color4B{255, 222, 150, 255}, [&](Vec2 p) { return boxDistance(p, cx - 0.27f * w, bodyTop + 0.02f * h, cx + 0.27f * w, bodyBottom - 0.02f * h, 2); });
  fillShape(image, all, Color4B{244, 232, 204, 255}, [&](Vec2 p) { return boxDistance(p, cx - 0.07f * w, 0.68f * h, cx + 0.07f * w, bodyBottom - 0.02f * h); });
  flame(image, {cx, 0.675f * h}, 0.12f * h);
  fillShape(image, all, kGoldDark, [&](Vec2 p) {
    return std::max(std::abs(p.x - cx) - 0.015f * w - 0.5f, std::max(bodyTop - p.y, p.y - bodyBottom));
  });
  const std::array<Vec2, 3> finial{Vec2{cx - 0.3f * w, bodyBottom}, Vec2{cx + 0.3f * w, bodyBottom}, Vec2{cx, 0.97f * h}};
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return polygonDistance(p, finial); });
}

// "S_UseItem11.png", "S_PanelItem11.png": a heart outlined with roses and leaves, open inside, that
// frames the couple.
void paintFlowerHeart(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const float r = std::max(1.5f, 0.05f * std::min(w, h));
  const Vec2 centre{0.5f * w, 0.42f * h};
  const Vec2 scale{0.5f * w - 1.3f * r, (0.58f * h - 1.3f * r)};
  const int count = std::max(12, static_cast<int>(2.4f * (w + h) / (2.2f * r)));
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < count; ++i) {
      const float t = 2 * kPiF * (i + 0.5f * pass) / count;
      const Vec2 u = heartPoint(t);
      const Vec2 at{centre.x + u.x * scale.x, centre.y + u.y * scale.y};
      if (pass == 0) {
        const Vec2 leaf{at.x + 0.6f * r * std::cos(t * 3), at.y + 0.6f * r * std::sin(t * 3)};
        fillShape(image, around(image, {leaf}, r), kLeafGreen,
                  [&](Vec2 p) { return ellipseDistance(p, leaf, {0.9f * r, 0.5f * r}); });
        rose(image, at, r, i % 3 ? kRose : kRosePink);
      } else if (i % 2 == 0) {
        jasmine(image, at, 0.45f * r);
      }
    }
}

// "S_UseItem12_1.png" to "S_UseItem12_7.png": the night's curtains of dark red velvet drawn in from
// both sides over the room, a little further in each frame, closed in the last under a gold heart;
// "S_PanelItem12.png": the closed curtains small. The frames are stretched 1.27 times in height.
void paintNightCurtain(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const std::vector<int> numbers = numbersIn(name);
  const int frame = isOnStand(name) ? 7 : std::clamp(numbers.empty() ? 1 : numbers.back(), 1, 7);
  const float reach = (0.1f + 0.4f * (frame - 1) / 6.0f) * w;  // each curtain's width
  const float rod = 0.035f * h;
  for (int side = 0; side < 2; ++side) {
    const float x0 = side ? w - reach : 0, x1 = side ? w : reach;
    // Negative inside the curtain, by its leading edge.
    auto behindEdge = [&](Vec2 p) { return side ? x0 - p.x : p.x - x1; };
    auto curtain = [&](Vec2 p) { return std::max(behindEdge(p), boxDistance(p, x0 - 1, rod, x1 + 1, h + 1)); };
    const Extent box = around(image, {{x0, 0}, {x1, h}}, 2);
    fillShape(image, box, kVelvet, curtain);
    const float fold = std::max(6.0f, 0.05f * w);
    for (float x = x0 + fold / 2; x < x1; x += fold)
      fillShape(image, boxExtent(image, {x, h / 2}, {0.12f * fold + 1, h / 2}), kVelvetDark,
                [&](Vec2 p) { return std::max(std::abs(p.x - x) - 0.12f * fold, curtain(p)); });
    const float edge = side ? x0 : x1;
    fillShape(image, boxExtent(image, {edge, h / 2}, {0.02f * w + 1, h / 2}), kTrimGold,
              [&](Vec2 p) { return std::max(curtain(p), -behindEdge(p) - 0.02f * w); });
  }
  fillShape(image, all, kGoldDark, [&](Vec2 p) { return boxDistance(p, 0, 0, w, rod, rod / 2); });
  if (frame == 7) goldEdgedHeart(image, {0.5f * w, 0.45f * h}, 0.08f * w, kTrimGold);
}

// "S_CharacterBoy1/2.png": the groom in his cream silk panjabi with a red stole and the white
// topor; "S_CharacterGirl1/2.png": the bride in her red Benarasi with its gold border, the veil
// over her head under the white crown; both wear their wedding garlands. Frame 2 closes the eyes.
void paintNewlywed(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const bool bride = name.find("Girl") != std::string::npos;
  const std::vector<int> numbers = numbersIn(name);
  const bool closed = !numbers.empty() && numbers.back() == 2;
  const Vec2 head{0.5f * w, 0.2f * h};
  const float r = 0.1f * w, shoulders = head.y + 1.6f * r, waist = 0.5f * h;
  if (bride) {
    const Color4B sari{178, 16, 36, 255};
    // The veil falls behind her to the waist.
    fillShape(image, all, kVelvetDark, [&](Vec2 p) { return boxDistance(p, head.x - 1.5f * r, head.y, head.x + 1.5f * r, waist, r); });
    const std::array<Vec2, 4> skirt{Vec2{0.3f * w, waist - 0.02f * h}, Vec2{0.7f * w, waist - 0.02f * h}, Vec2{0.92f * w, h - 2},
                                    Vec2{0.08f * w, h - 2}};
    fillShape(image, all, sari, [&](Vec2 p) { return polygonDistance(p, skirt); });
    fillShape(image, all, kTrimGold, [&](Vec2 p) { return std::max(polygonDistance(p, skirt), 0.9f * h - p.y); });
    for (int i = 0; i < 14; ++i) {
      const Vec2 buti{(0.2f + 0.1f * (i % 7)) * w + (i / 7) * 0.05f * w, (0.62f + 0.12f * (i / 7)) * h};
      fillShape(image, all, kTrimGold, [&](Vec2 p) { return circleDistance(p, buti, 0.02f * w + 0.5f); });
    }
    const std::array<Vec2, 4> body{Vec2{head.x - 1.4f * r, shoulders}, Vec2{head.x + 1.4f * r, shoulders},
                                   Vec2{0.7f * w, waist}, Vec2{0.3f * w, waist}};
    fillShape(image, all, sari, [&](Vec2 p) { return polygonDistance(p, body) - 2; });
    // The end of the sari over her left shoulder, across to the right hip.
    const std::array<Vec2, 4> anchal{Vec2{head.x + 0.6f * r, shoulders - 2}, Vec2{head.x + 1.5f * r, shoulders},
                                     Vec2{0.32f * w, 0.6f * h}, Vec2{0.22f * w, 0.56f * h}};
    fillShape(image, all, kTrimGold, [&](Vec2 p) { return polygonDistance(p, anchal) - 1; });
    fillShape(image, all, Color4B{204, 30, 50, 255}, [&](Vec2 p) { return polygonDistance(p, anchal) + 0.02f * w; });
    // Arms bent to fold the hands at the waist, red and gold bangles.
    for (float side : {-1.0f, 1.0f}) {
      const Vec2 shoulder{head.x + side * 1.3f * r, shoulders + 0.02f * h}, elbow{head.x + side * 1.7f * r, 0.4f * h};
      const Vec2 hand{head.x + side * 0.25f * r, 0.47f * h};
      fillShape(image, all, kSkinTan, [&](Vec2 p) {
        return std::min(segmentDistance(p, shoulder, elbow), segmentDistance(p, elbow, hand)) - 0.05f * w;
      });
      fillShape(image, all, kTrimGold, [&](Vec2 p) {
        const Vec2 cuff{elbow.x + (hand.x - elbow.x) * 0.75f, elbow.y + (hand.y - elbow.y) * 0.75f};
        return circleDistance(p, cuff, 0.06f * w);
      });
    }
    fillShape(image, all, kSkinTan, [&](Vec2 p) { return boxDistance(p, head.x - 0.35f * r, head.y, head.x + 0.35f * r, shoulders + 2); });
    fillShape(image, all, kTrimGold, [&](Vec2 p) {
      return std::max(std::abs(ellipseDistance(p, {head.x, shoulders}, {0.9f * r, 0.7f * r})) - 0.05f * r - 0.5f, shoulders - p.y);
    });
    // The veil round her face, the face, the crown.
    fillShape(image, all, kTrimGold, [&](Vec2 p) { return circleDistance(p, {head.x, head.y - 0.1f * r}, 1.42f * r); });
    fillShape(image, all, sari, [&](Vec2 p) { return circleDistance(p, {head.x, head.y - 0.1f * r}, 1.32f * r); });
    fillShape(image, all, kSkinTan, [&](Vec2 p) { return circleDistance(p, head, r); });
    fillShape(image, all, kHair, [&](Vec2 p) {
      return std::max(circleDistance(p, head, 1.02f * r), p.y - (head.y - 0.45f * r));
    });
    const Vec2 crownBase{head.x, head.y - 1.2f * r};
    fillShape(image, all, kJasmine, [&](Vec2 p) {
      return std::max(ellipseDistance(p, crownBase, {1.1f * r, 0.9f * r}), p.y - crownBase.y);
    });
    fillShape(image, all, kTrimGold, [&](Vec2 p) {
      return std::max(std::abs(ellipseDistance(p, crownBase, {1.1f * r, 0.9f * r})) - 0.06f * r - 0.5f, p.y - crownBase.y);
    });
    // Bindi, the nose ring, the lips.
    fillShape(image, all, kRose, [&](Vec2 p) { return circleDistance(p, {head.x, head.y - 0.45f * r}, 0.1f * r + 0.5f); });
    fillShape(image, all, kTrimGold, [&](Vec2 p) {
      return std::abs(circleDistance(p, {head.x + 0.2f * r, head.y + 0.35f * r}, 0.14f * r)) - 0.03f * r - 0.4f;
    });
    fillShape(image, all, kRose, [&](Vec2 p) { return ellipseDistance(p, {head.x, head.y + 0.55f * r}, {0.22f * r, 0.08f * r + 0.5f}); });
  } else {
    const Color4B panjabi{238, 222, 180, 255}, dhoti{250, 246, 236, 255};
    fillShape(image, all, dhoti, [&](Vec2 p) { return boxDistance(p, 0.28f * w, 0.55f * h, 0.72f * w, 0.97f * h, 6); });
    fillShape(image, all, Color4B{120, 70, 40, 255}, [&](Vec2 p) {
      return std::min(ellipseDistance(p, {0.4f * w, 0.975f * h}, {0.1f * w, 0.02f * h}),
                      ellipseDistance(p, {0.6f * w, 0.975f * h}, {0.1f * w, 0.02f * h}));
    });
    const std::array<Vec2, 4> body{Vec2{head.x - 1.4f * r, shoulders}, Vec2{head.x + 1.4f * r, shoulders},
                                   Vec2{0.82f * w, 0.68f * h}, Vec2{0.18f * w, 0.68f * h}};
    fillShape(image, all, panjabi, [&](Vec2 p) { return polygonDistance(p, body) - 3; });
    fillShape(image, all, kTrimGold, [&](Vec2 p) { return std::max(polygonDistance(p, body), 0.66f * h - p.y); });
    for (float side : {-1.0f, 1.0f}) {
      const Vec2 shoulder{head.x + side * 1.3f * r, shoulders + 0.02f * h}, hand{head.x + side * 1.85f * r, 0.52f * h};
      fillShape(image, all, panjabi, [&](Vec2 p) { return segmentDistance(p, shoulder, hand) - 0.07f * w; });
      fillShape(image, all, kSkinTan, [&](Vec2 p) { return circleDistance(p, {hand.x, hand.y + 0.02f * h}, 0.05f * w); });
    }
    // The red stole from his left shoulder across to the right hip.
    const std::array<Vec2, 4> stole{Vec2{head.x + 0.6f * r, shoulders - 2}, Vec2{head.x + 1.5f * r, shoulders},
                                    Vec2{0.3f * w, 0.64f * h}, Vec2{0.2f * w, 0.6f * h}};
    fillShape(image, all, kTrimGold, [&](Vec2 p) { return polygonDistance(p, stole) - 1; });
    fillShape(image, all, kRose, [&](Vec2 p) { return polygonDistance(p, stole) + 0.02f * w; });
    fillShape(image, all, kSkinTan, [&](Vec2 p) { return boxDistance(p, head.x - 0.35f * r, head.y, head.x + 0.35f * r, shoulders + 2); });
    fillShape(image, all, kSkinTan, [&](Vec2 p) { return circleDistance(p, head, r); });
    fillShape(image, all, kHair, [&](Vec2 p) {
      return std::max(circleDistance(p, head, 1.04f * r), p.y - (head.y - 0.5f * r));
    });
    // The topor: a tall white cone with a gold band, tied with red.
    const std::array<Vec2, 3> topor{Vec2{head.x, 0.01f * h}, Vec2{head.x + 1.1f * r, head.y - 0.6f * r},
                                    Vec2{head.x - 1.1f * r, head.y - 0.6f * r}};
    fillShape(image, all, kJasmine, [&](Vec2 p) { return polygonDistance(p, topor) - 2; });
    fillShape(image, all, kTrimGold, [&](Vec2 p) { return std::max(polygonDistance(p, topor), std::abs(p.y - 0.07f * h) - 3); });
    fillShape(image, all, kRose, [&](Vec2 p) {
      return boxDistance(p, head.x - 1.15f * r, head.y - 0.8f * r, head.x + 1.15f * r, head.y - 0.55f * r, 3);
    });
    fillShape(image, all, Color4B{150, 60, 60, 255},
              [&](Vec2 p) { return ellipseDistance(p, {head.x, head.y + 0.55f * r}, {0.22f * r, 0.07f * r + 0.5f}); });
    // The sandalwood dots above his brows.
    for (int i = -2; i <= 2; ++i)
      fillShape(image, all, kJasmine, [&](Vec2 p) {
        return circleDistance(p, {head.x + 0.18f * r * i, head.y - 0.35f * r + 0.03f * r * i * i}, 0.05f * r + 0.4f);
      });
  }
  faceEyes(image, {head.x, head.y + 0.05f * r}, r, closed);
  neckGarland(image, {head.x - 1.0f * r, shoulders}, {head.x + 1.0f * r, shoulders}, 0.44f * h, 0.035f * w + 0.5f);
}

}  // namespace art
