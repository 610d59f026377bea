// The Subho drishti's pictures: the wedding hall and what is set into it (alpona, garland,
// canopy, lamps, flower arch, lights, the bride's wooden seat), the evening's moon, the bride
// behind her betel leaves, the groom, the couple, the face close-up, the seat's motifs and their
// board of outlines, and the popups' backdrops and trims.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art/painters.h"
#include "art/palette.h"
#include "engine/assets/shape_paint.h"

namespace art {

using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Vec2;
using namespace engine::paint;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color4B kMarigold{246, 150, 20, 255}, kMarigoldDeep{214, 96, 14, 255}, kLeaf{58, 130, 46, 255};
const Color4B kBetel{70, 150, 52, 255}, kBetelVein{150, 205, 110, 255}, kGold{232, 184, 64, 255};
const Color4B kWhite{250, 246, 236, 255}, kRed{190, 26, 40, 255}, kBrass{210, 160, 60, 255};
const Color4B kFlame{255, 210, 80, 255}, kWood{150, 96, 50, 255}, kWoodDark{104, 62, 30, 255};
const Color4B kHair{34, 22, 18, 255};

// Small pictures (the stand's and the panel's) carry their name.
void labelIfSmall(Image& image, const std::string& name) {
  if (image.width <= 200 && image.height <= 200) drawLabel(image, name, 0.85f * image.height);
}

// The digit before the extension ("S_PopUpItems4.png" gives 4), or 0.
int frameNumber(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || name[dot - 1] < '0' || name[dot - 1] > '9') return 0;
  return name[dot - 1] - '0';
}


// A heart-shaped betel leaf pointing down, centred at `c`, `r` its half width.
float betelDistance(Vec2 p, Vec2 c, float r) {
  const float lobes = std::min(circleDistance(p, {c.x - 0.45f * r, c.y - 0.25f * r}, 0.58f * r),
                               circleDistance(p, {c.x + 0.45f * r, c.y - 0.25f * r}, 0.58f * r));
  const std::array<Vec2, 3> tip{Vec2{c.x - 0.98f * r, c.y - 0.1f * r}, Vec2{c.x + 0.98f * r, c.y - 0.1f * r},
                                Vec2{c.x, c.y + 1.15f * r}};
  return std::min(lobes, polygonDistance(p, tip));
}

void drawBetel(Image& image, Vec2 c, float r) {
  const Extent box = boxExtent(image, c, {1.1f * r, 1.3f * r});
  fillShape(image, box, opaque({40, 100, 34}), [&](Vec2 p) { return betelDistance(p, c, r) - 0.04f * r; });
  fillShape(image, box, kBetel, [&](Vec2 p) { return betelDistance(p, c, r); });
  fillShape(image, box, kBetelVein, [&](Vec2 p) {
    return segmentDistance(p, {c.x, c.y - 0.5f * r}, {c.x, c.y + 0.95f * r}) - 0.04f * r;
  });
}

// A marigold: an orange disc with a darker heart.
void drawMarigold(Image& image, Vec2 c, float r) {
  const Extent box = boxExtent(image, c, {r, r});
  fillShape(image, box, kMarigold, [&](Vec2 p) { return circleDistance(p, c, r); });
  fillShape(image, box, kMarigoldDeep, [&](Vec2 p) { return circleDistance(p, c, 0.45f * r); });
}

// A swag of marigolds hanging from `a` to `b`, sagging by `sag`.
void drawSwag(Image& image, Vec2 a, Vec2 b, float sag, float r) {
  // Flowers close enough to touch along the curve.
  const float length = std::hypot(b.x - a.x, b.y - a.y) + 1.6f * std::abs(sag);
  const int count = std::max(3, static_cast<int>(length / (0.9f * r)));
  for (int i = 0; i <= count; ++i) {
    const float t = static_cast<float>(i) / count;
    const Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + sag * 4 * t * (1 - t)};
    drawMarigold(image, p, r);
  }
}

// A brass oil lamp on a tall stand, its foot at `foot`, `h` tall.
void drawLampStand(Image& image, Vec2 foot, float h) {
  const float w = 0.28f * h;
  const Extent all = boxExtent(image, {foot.x, foot.y - 0.5f * h}, {0.6f * w + 2, 0.52f * h});
  fillShape(image, all, kBrass, [&](Vec2 p) {
    return std::min({ellipseDistance(p, {foot.x, foot.y - 0.04f * h}, {0.5f * w, 0.05f * h}),
                     boxDistance(p, foot.x - 0.06f * w, foot.y - 0.8f * h, foot.x + 0.06f * w, foot.y),
                     ellipseDistance(p, {foot.x, foot.y - 0.5f * h}, {0.2f * w, 0.04f * h}),
                     ellipseDistance(p, {foot.x, foot.y - 0.8f * h}, {0.5f * w, 0.07f * h})});
  });
  fillShape(image, all, kFlame, [&](Vec2 p) {
    return ellipseDistance(p, {foot.x, foot.y - 0.92f * h}, {0.09f * w, 0.08f * h});
  });
  fillShape(image, all, Color4B{255, 250, 210, 255}, [&](Vec2 p) {
    return ellipseDistance(p, {foot.x, foot.y - 0.9f * h}, {0.04f * w, 0.04f * h});
  });
}

// The six motifs of the seat, each in a box of half size r around `c`: a flower, a fish, a
// conch, a leaf, a lotus and a sun. The distance of motif `kind` (1 to 6).
float motifDistance(int kind, Vec2 p, Vec2 c, float r) {
  switch (kind) {
    case 1: {  // eight-petalled flower
      float d = circleDistance(p, c, 0.42f * r);
      for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        d = std::min(
            d, circleDistance(p, {c.x + 0.6f * r * std::cos(a), c.y + 0.6f * r * std::sin(a)}, 0.3f * r));
      }
      return d;
    }
    case 2: {  // fish
      const std::array<Vec2, 3> tail{Vec2{c.x + 0.45f * r, c.y}, Vec2{c.x + 0.95f * r, c.y - 0.55f * r},
                                     Vec2{c.x + 0.95f * r, c.y + 0.55f * r}};
      return std::min(ellipseDistance(p, {c.x - 0.15f * r, c.y}, {0.7f * r, 0.42f * r}),
                      polygonDistance(p, tail));
    }
    case 3: {  // conch: a spiral body and a pointed end
      const std::array<Vec2, 3> point{Vec2{c.x - 0.2f * r, c.y - 0.5f * r},
                                      Vec2{c.x + 0.2f * r, c.y - 0.5f * r}, Vec2{c.x, c.y - 0.98f * r}};
      return std::min(circleDistance(p, {c.x, c.y + 0.18f * r}, 0.72f * r), polygonDistance(p, point));
    }
    case 4: {  // leaf, pointing up
      return std::max(circleDistance(p, {c.x - 0.5f * r, c.y}, 0.92f * r),
                      circleDistance(p, {c.x + 0.5f * r, c.y}, 0.92f * r));
    }
    case 5: {  // lotus: three pointed petals
      float d = 1e9f;
      for (float a : {-0.6f, 0.0f, 0.6f}) {
        const Vec2 tip{c.x + 0.9f * r * std::sin(a), c.y - 0.9f * r * std::cos(a)};
        const Vec2 base{c.x, c.y + 0.55f * r};
        d = std::min(d, segmentDistance(p, base, tip) - 0.26f * r * (1.0f - 0.0f));
      }
      return std::min(d, ellipseDistance(p, {c.x, c.y + 0.6f * r}, {0.75f * r, 0.2f * r}));
    }
    default: {  // sun: a disc with twelve rays
      float d = circleDistance(p, c, 0.48f * r);
      for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        d = std::min(d,
                     segmentDistance(p, c, {c.x + 0.92f * r * std::cos(a), c.y + 0.92f * r * std::sin(a)}) -
                         0.07f * r);
      }
      return d;
    }
  }
}

Color4B motifColor(int kind) {
  static const Color4B colors[] = {{220, 40, 60, 255}, {40, 120, 200, 255},  {250, 240, 220, 255},
                                   {60, 160, 60, 255}, {236, 100, 160, 255}, {250, 180, 30, 255}};
  return colors[std::clamp(kind, 1, 6) - 1];
}

// Where the board (SD_PopUp1, 720 x 220, placed at (382, 654)) shows each motif's outline: the
// motifs' targets in the popup, in the board's own pixels.
constexpr Vec2 kOutlines[6] = {{380, 176}, {61, 105}, {139, 141}, {591, 156}, {237, 172}, {537, 170}};

// A wall of the hall with pillars and a floor; `groom` adds him standing on the right.
void drawHall(Image& image, float floorY) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, opaque({120, 30, 40}), [&](Vec2 p) { return boxDistance(p, -1, -1, w + 1, floorY); });
  // Soft light in the middle of the wall.
  fillShape(image, all, Color4B{200, 90, 70, 90}, [&](Vec2 p) {
    return ellipseDistance(p, {w / 2, 0.45f * floorY}, {0.45f * w, 0.38f * floorY});
  });
  fillShape(image, all, opaque({188, 150, 110}),
            [&](Vec2 p) { return boxDistance(p, -1, floorY, w + 1, h + 1); });
  // Floor tiles: lines running to the back.
  for (int i = -6; i <= 6; ++i) {
    const Vec2 back{w / 2 + i * 0.07f * w, floorY}, front{w / 2 + i * 0.26f * w, h};
    fillShape(image, all, Color4B{150, 112, 80, 255},
              [&](Vec2 p) { return segmentDistance(p, back, front) - 1.2f; });
  }
  for (float x : {0.06f * w, 0.94f * w}) {
    fillShape(image, all, opaque({210, 180, 120}),
              [&](Vec2 p) { return boxDistance(p, x - 0.04f * w, 0.04f * h, x + 0.04f * w, floorY + 6); });
    fillShape(image, all, kGold, [&](Vec2 p) {
      return std::min(boxDistance(p, x - 0.055f * w, 0.03f * h, x + 0.055f * w, 0.06f * h),
                      boxDistance(p, x - 0.055f * w, floorY - 8, x + 0.055f * w, floorY + 8));
    });
  }
}

// The groom from the front: white kurta and dhoti, the white topor (a tall crown) on his head.
// `cx` his middle, `top` the crown's tip, `h` his height; `garland` hangs one round his neck.
void drawGroom(Image& image, float cx, float top, float h, bool garland) {
  const float u = 0.36f * h;
  const float headR = 0.07f * h, headY = top + 0.24f * h;
  const Extent box = boxExtent(image, {cx, top + 0.5f * h}, {0.6f * u + 4, 0.5f * h + 2});
  const Color4B kurta{244, 236, 214, 255}, shade{214, 200, 170, 255};
  const std::array<Vec2, 4> body{Vec2{cx - 0.3f * u, headY + 1.2f * headR},
                                 Vec2{cx + 0.3f * u, headY + 1.2f * headR}, Vec2{cx + 0.4f * u, top + h},
                                 Vec2{cx - 0.4f * u, top + h}};
  fillShape(image, box, shade, [&](Vec2 p) { return polygonDistance(p, body) - 2; });
  fillShape(image, box, kurta, [&](Vec2 p) { return polygonDistance(p, body); });
  fillShape(image, box, shade, [&](Vec2 p) {
    return segmentDistance(p, {cx, headY + 2 * headR}, {cx, top + 0.62f * h}) - 0.01f * h;
  });
  fillShape(image, box, kSkinBronze, [&](Vec2 p) { return circleDistance(p, {cx, headY}, headR); });
  fillShape(image, box, kHair, [&](Vec2 p) {
    return std::max(circleDistance(p, {cx, headY}, headR * 1.02f), p.y - (headY - 0.5f * headR));
  });
  for (float side : {-1.0f, 1.0f})
    fillShape(image, box, kHair, [&](Vec2 p) {
      return circleDistance(p, {cx + side * 0.38f * headR, headY + 0.05f * headR}, 0.11f * headR);
    });
  fillShape(image, box, Color4B{210, 40, 50, 255}, [&](Vec2 p) {
    return circleDistance(p, {cx, headY - 0.3f * headR}, 0.08f * headR);
  });
  // The topor: a white cone with a gold band.
  const std::array<Vec2, 3> crown{Vec2{cx - 0.95f * headR, headY - 0.55f * headR},
                                  Vec2{cx + 0.95f * headR, headY - 0.55f * headR}, Vec2{cx, top}};
  fillShape(image, box, kWhite, [&](Vec2 p) { return polygonDistance(p, crown); });
  fillShape(image, box, kGold, [&](Vec2 p) {
    return std::max(polygonDistance(p, crown), std::abs(p.y - (headY - 0.75f * headR)) - 0.12f * headR);
  });
  if (garland)
    drawSwag(image, {cx - 0.22f * u, headY + 1.4f * headR}, {cx + 0.22f * u, headY + 1.4f * headR}, 0.3f * h,
             0.022f * h);
}

// The bride's face in `box`: its centre, radius; the betel leaves held before it at `lower`
// (0 covering the eyes, 1 down below the chin).
void drawBrideFace(Image& image, Vec2 c, float r, float lower) {
  const Extent all = wholeImage(image);
  fillShape(image, all, Color4B{200, 30, 44, 255},  // the red veil behind
            [&](Vec2 p) {
              return ellipseDistance(p, {c.x, c.y + 0.2f * r}, {1.55f * r, 1.6f * r});
            });
  fillShape(image, all, kGold, [&](Vec2 p) {
    return std::abs(ellipseDistance(p, {c.x, c.y + 0.2f * r}, {1.5f * r, 1.55f * r})) - 0.05f * r;
  });
  fillShape(image, all, kHair, [&](Vec2 p) {
    return ellipseDistance(p, {c.x, c.y - 0.1f * r}, {1.1f * r, 1.15f * r});
  });
  fillShape(image, all, kSkinBronze, [&](Vec2 p) {
    return ellipseDistance(p, {c.x, c.y + 0.1f * r}, {0.9f * r, 1.05f * r});
  });
  fillShape(image, all, kHair, [&](Vec2 p) {
    return std::max(ellipseDistance(p, {c.x, c.y - 0.1f * r}, {1.0f * r, 1.05f * r}),
                    p.y - (c.y - 0.45f * r));
  });
  // Sandalwood dots over the brows, the red bindi, eyes looking ahead, lips.
  for (int i = -3; i <= 3; ++i)
    fillShape(image, all, kWhite, [&](Vec2 p) {
      const float a = i * 0.28f;
      return circleDistance(p, {c.x + 0.7f * r * std::sin(a), c.y - 0.1f * r - 0.35f * r * std::cos(a)},
                            0.05f * r);
    });
  fillShape(image, all, kRed, [&](Vec2 p) { return circleDistance(p, {c.x, c.y - 0.18f * r}, 0.09f * r); });
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 eye{c.x + side * 0.38f * r, c.y + 0.08f * r};
    fillShape(image, all, kWhite, [&](Vec2 p) { return ellipseDistance(p, eye, {0.17f * r, 0.09f * r}); });
    fillShape(image, all, kHair, [&](Vec2 p) { return circleDistance(p, eye, 0.07f * r); });
  }
  fillShape(image, all, Color4B{160, 40, 50, 255}, [&](Vec2 p) {
    return ellipseDistance(p, {c.x, c.y + 0.62f * r}, {0.2f * r, 0.07f * r});
  });
  // The two leaves side by side, lowered from the eyes to below the chin; the hands at their
  // stems.
  const float leafY = c.y + (0.05f + 1.45f * lower) * r;
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 leaf{c.x + side * 0.42f * r, leafY};
    drawBetel(image, leaf, 0.55f * r);
    fillShape(image, all, kSkinBronze, [&](Vec2 p) {
      return circleDistance(p, {leaf.x, leaf.y + 0.72f * r}, 0.16f * r);
    });
    fillShape(image, all, kRed, [&](Vec2 p) {
      return std::abs(circleDistance(p, {leaf.x, leaf.y + 0.95f * r}, 0.15f * r)) - 0.04f * r;
    });
  }
}

}  // namespace

// --- The hall and its things ------------------------------------------------------------------

// The hall; the second scene's (taller, unstretched) shows the groom waiting on the right.
void paintHall(Image& image, const std::string& name) {
  const float h = image.height;
  const bool second = has(name, "SD2_");
  drawHall(image, second ? 0.56f * h : 0.62f * h);
  if (second) drawGroom(image, 0.8f * image.width, 0.24f * h, 0.46f * h, false);
}

// An alpona: white rice-paste rings and petals on the floor, seen at a slant.
void paintAlpona(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Vec2 c{w / 2, h / 2};
  const Extent all = wholeImage(image);
  fillShape(image, all, Color4B{176, 40, 36, 255}, [&](Vec2 p) {
    return ellipseDistance(p, c, {0.5f * w - 1, 0.5f * h - 1});
  });
  for (float k : {0.9f, 0.62f, 0.3f})
    fillShape(image, all, kWhite, [&](Vec2 p) {
      return std::abs(ellipseDistance(p, c, {k * 0.46f * w, k * 0.46f * h})) - std::max(1.0f, 0.012f * h);
    });
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPi / 6;
    const Vec2 q{c.x + 0.36f * w * std::cos(a), c.y + 0.36f * h * std::sin(a)};
    fillShape(image, all, kWhite, [&](Vec2 p) { return ellipseDistance(p, q, {0.035f * w, 0.05f * h}); });
  }
  fillShape(image, all, kMarigold, [&](Vec2 p) { return ellipseDistance(p, c, {0.07f * w, 0.07f * h}); });
  labelIfSmall(image, name);
}

// Marigold garlands: swags hanging along the top; small, a single loop.
void paintGarland(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const float r = std::max(3.0f, 0.11f * h);
  if (w <= 200) {
    drawSwag(image, {0.15f * w, 0.2f * h}, {0.85f * w, 0.2f * h}, 0.55f * h, r);
    drawSwag(image, {0.3f * w, 0.15f * h}, {0.7f * w, 0.15f * h}, 0.35f * h, 0.8f * r);
  } else {
    for (int i = 0; i < 4; ++i) drawSwag(image, {i * w / 4, r}, {(i + 1) * w / 4, r}, h - 3 * r, r);
    const Extent all = wholeImage(image);
    for (int i = 0; i <= 4; ++i)
      fillShape(image, all, kLeaf, [&](Vec2 p) {
        return ellipseDistance(p, {i * w / 4, 2.2f * r}, {0.5f * r, 1.4f * r});
      });
  }
  labelIfSmall(image, name);
}

// The canopy: four poles wound with flowers and a red cloth roof with a scalloped edge.
void paintCanopy(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  const float roof = 0.2f * h;
  for (float x : {0.04f * w, 0.96f * w})
    fillShape(image, all, opaque({200, 170, 110}),
              [&](Vec2 p) { return boxDistance(p, x - 0.02f * w, 0.1f * h, x + 0.02f * w, h - 1); });
  for (float x : {0.04f * w, 0.96f * w})
    for (int i = 1; i < 8; ++i) drawMarigold(image, {x, roof + i * 0.1f * h}, 0.025f * w);
  const std::array<Vec2, 4> cloth{Vec2{0.0f, roof}, Vec2{0.2f * w, 0.02f * h}, Vec2{0.8f * w, 0.02f * h},
                                  Vec2{w, roof}};
  fillShape(image, all, opaque({180, 24, 40}), [&](Vec2 p) { return polygonDistance(p, cloth); });
  fillShape(image, all, kGold,
            [&](Vec2 p) { return std::abs(polygonDistance(p, cloth)) - std::max(1.0f, 0.006f * h); });
  for (int i = 0; i < 10; ++i)
    fillShape(image, all, opaque({180, 24, 40}), [&](Vec2 p) {
      return std::max(circleDistance(p, {(i + 0.5f) * w / 10, roof}, 0.05f * w), roof - p.y);
    });
  labelIfSmall(image, name);
}

// The evening: a crescent moon among stars on a dusk blue disc.
void paintMoon(Image& image, const std::string& name) {
  const float w = image.width, h = image.height, r = 0.46f * std::min(w, h);
  const Vec2 c{w / 2, h / 2};
  const Extent all = wholeImage(image);
  fillShape(image, all, opaque({40, 50, 110}), [&](Vec2 p) { return circleDistance(p, c, r); });
  fillShape(image, all, Color4B{250, 236, 170, 255}, [&](Vec2 p) {
    return std::max(circleDistance(p, {c.x - 0.1f * r, c.y}, 0.6f * r),
                    -circleDistance(p, {c.x + 0.15f * r, c.y - 0.15f * r}, 0.5f * r));
  });
  for (Vec2 s : {Vec2{0.62f, -0.4f}, Vec2{0.5f, 0.45f}, Vec2{-0.1f, -0.7f}, Vec2{0.75f, 0.05f}})
    fillShape(image, all, kWhite, [&](Vec2 p) {
      return circleDistance(p, {c.x + s.x * r, c.y + s.y * r}, 0.06f * r);
    });
  labelIfSmall(image, name);
}

// Lamps: a brass lamp stand on each side of the hall; small, one lamp.
void paintLamps(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  if (w <= 200) {
    drawLampStand(image, {w / 2, h - 1}, 0.95f * h);
  } else {
    drawLampStand(image, {0.07f * w, h - 1}, 0.95f * h);
    drawLampStand(image, {0.93f * w, h - 1}, 0.95f * h);
    drawLampStand(image, {0.2f * w, h - 1}, 0.6f * h);
    drawLampStand(image, {0.8f * w, h - 1}, 0.6f * h);
  }
  labelIfSmall(image, name);
}

// A flower arch: two columns of marigolds joined by a half circle, open in the middle.
void paintArch(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const float r = 0.42f * w, rim = std::max(3.0f, 0.045f * w);
  const Vec2 c{w / 2, r + rim};
  const int around = 18;
  for (int i = 0; i <= around; ++i) {
    const float a = kPi + i * kPi / around;
    drawMarigold(image, {c.x + r * std::cos(a), c.y + r * std::sin(a)}, rim);
  }
  for (float x : {c.x - r, c.x + r})
    for (float y = c.y + 1.6f * rim; y < h - rim; y += 1.6f * rim) drawMarigold(image, {x, y}, rim);
  const Extent all = wholeImage(image);
  for (int i = 1; i < around; i += 2) {
    const float a = kPi + i * kPi / around;
    fillShape(image, all, kLeaf, [&](Vec2 p) {
      return circleDistance(p, {c.x + (r - 1.3f * rim) * std::cos(a), c.y + (r - 1.3f * rim) * std::sin(a)},
                            0.5f * rim);
    });
  }
  labelIfSmall(image, name);
}

// A string of little lights along the top, in a wave.
void paintLights(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  const float amp = 0.22f * h;
  auto wire = [&](float x) { return 0.3f * h + amp * std::sin(x / w * 6 * kPi); };
  fillPattern(image, all, Color4B{60, 50, 40, 255}, [&](Vec2 p) { return std::abs(p.y - wire(p.x)) - 1.0f; });
  const int bulbs = std::max(5, static_cast<int>(w / 28));
  static const Color4B colors[] = {
      {255, 220, 90, 255}, {255, 120, 90, 255}, {140, 220, 255, 255}, {170, 255, 140, 255}};
  for (int i = 0; i < bulbs; ++i) {
    const float x = (i + 0.5f) * w / bulbs;
    const Vec2 b{x, wire(x) + 0.2f * h};
    fillShape(image, all, Color4B{255, 240, 180, 90}, [&](Vec2 p) { return circleDistance(p, b, 0.2f * h); });
    fillShape(image, all, colors[i % 4], [&](Vec2 p) {
      return ellipseDistance(p, b, {0.07f * h, 0.11f * h});
    });
  }
  labelIfSmall(image, name);
}

// The bride's wooden seat (a piri) at a slant, painted with an alpona border.
void paintPlank(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  const float top = 0.62f * h;
  fillShape(image, all, kWoodDark,
            [&](Vec2 p) { return boxDistance(p, 0.04f * w, 0.25f * h, 0.96f * w, h - 1, 0.08f * h); });
  fillShape(image, all, kWood,
            [&](Vec2 p) { return boxDistance(p, 0.02f * w, 1, 0.98f * w, top, 0.12f * h); });
  fillShape(image, all, kWhite, [&](Vec2 p) {
    return std::abs(boxDistance(p, 0.07f * w, 0.12f * h, 0.93f * w, top - 0.1f * h, 0.08f * h)) -
           std::max(1.0f, 0.02f * h);
  });
  for (int i = 0; i < 7; ++i)
    fillShape(image, all, kWhite, [&](Vec2 p) {
      return circleDistance(p, {(0.15f + i * 0.117f) * w, 0.5f * top}, std::max(1.5f, 0.06f * h));
    });
  labelIfSmall(image, name);
}

// --- People ------------------------------------------------------------------------------------

// The bride in her red sari with a betel leaf held before her face in each hand; frame 9_1 is her
// blink (the leaves dip), CharacterPan1 and 2 the leaves lowered, her eyes raised to the groom.
void paintBride(Image& image, const std::string& name) {
  paintFigure(image, "bride.png");  // a name whose sari is red
  const float w = image.width, h = image.height;
  const float u = std::min(w, h * 0.62f);
  const float headR = std::min(0.085f * h, 0.2f * u);
  const float headY = std::max(1.0f, 0.015f * h) + 1.55f * headR;
  // A red veil over the hair.
  const Extent top = boxExtent(image, {w / 2, headY}, {1.6f * headR, 1.6f * headR});
  fillShape(image, top, Color4B{200, 30, 44, 200}, [&](Vec2 p) {
    return std::max(ellipseDistance(p, {w / 2, headY}, {1.35f * headR, 1.45f * headR}),
                    -ellipseDistance(p, {w / 2, headY + 0.15f * headR}, {0.95f * headR, 1.05f * headR}));
  });
  const bool lowered = has(name, "Pan");
  const float dip = has(name, "9_1") ? 0.25f : 0.0f;
  const float leafY = headY + (lowered ? 2.4f : 0.1f + dip) * headR;
  const float leafR = 0.62f * headR;
  const float swing = has(name, "Pan2") ? 0.12f * headR : 0.0f;
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 leaf{w / 2 + side * (0.55f * headR + swing), leafY};
    drawBetel(image, leaf, leafR);
    const Extent hand = boxExtent(image, {leaf.x, leaf.y + leafR}, {0.4f * headR, 0.4f * headR});
    fillShape(image, hand, kSkinBronze, [&](Vec2 p) {
      return circleDistance(p, {leaf.x, leaf.y + 1.05f * leafR}, 0.25f * headR);
    });
  }
  labelIfSmall(image, name);
}

// The bride's face close up; the four pictures lower the betel leaves step by step until her
// eyes meet the groom's.
void paintFace(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, Color4B{90, 20, 30, 255}, [&](Vec2 p) {
    return roundedBoxDistance(p, {w / 2, h / 2}, {w / 2 - 2, h / 2 - 2}, 0.06f * w);
  });
  fillShape(image, all, kGold, [&](Vec2 p) {
    return std::abs(roundedBoxDistance(p, {w / 2, h / 2}, {w / 2 - 8, h / 2 - 8}, 0.05f * w)) - 3;
  });
  const int frame = std::clamp(frameNumber(name), 1, 4);
  drawBrideFace(image, {w / 2, 0.45f * h}, 0.3f * std::min(w, h), (frame - 1) / 3.0f);
}

// The couple face to face under the canopy (1); the garlands raised (2) and exchanged (3).
void paintCouple(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  drawHall(image, 0.56f * h);
  const int frame = std::clamp(frameNumber(name), 1, 3);
  const float figureH = 0.48f * h, top = 0.22f * h;
  drawGroom(image, 0.3f * w, top, figureH, frame == 3);
  // The bride on the right, her leaves lowered, looking at him.
  Image bride(static_cast<int>(0.36f * w), static_cast<int>(figureH * 0.92f));
  paintBride(bride, "SD_CharacterPan1.png");
  const int bx = static_cast<int>(0.7f * w - bride.width / 2.0f),
            by = static_cast<int>(top + 0.08f * figureH);
  for (int y = 0; y < bride.height; ++y)
    for (int x = 0; x < bride.width; ++x) {
      const uint8_t* s = bride.at(x, y);
      if (s[3] == 0 || bx + x < 0 || by + y < 0 || bx + x >= image.width || by + y >= image.height) continue;
      uint8_t* d = image.at(bx + x, by + y);
      const float a = s[3] / 255.0f;
      for (int k = 0; k < 4; ++k) d[k] = static_cast<uint8_t>(s[k] + d[k] * (1 - a) + 0.5f);
    }
  const float neckY = top + 0.36f * figureH, r = 0.012f * h;
  if (frame == 2) {
    // Each holds a garland up towards the other.
    drawSwag(image, {0.36f * w, neckY - 0.06f * h}, {0.5f * w, neckY - 0.08f * h}, 0.07f * h, r);
    drawSwag(image, {0.5f * w, neckY - 0.05f * h}, {0.64f * w, neckY - 0.07f * h}, 0.07f * h, r);
  } else if (frame == 3) {
    drawSwag(image, {0.63f * w, neckY - 0.02f * h}, {0.77f * w, neckY - 0.02f * h}, 0.15f * h, r);
  }
  const Extent all = wholeImage(image);
  // Petals drifting down in the last two pictures.
  if (frame >= 2)
    for (int i = 0; i < 14; ++i) {
      const Vec2 q{(0.1f + 0.06f * i) * w, (0.1f + 0.027f * ((i * 7) % 11)) * h};
      fillShape(image, all, i % 2 ? kMarigold : Color4B{236, 80, 110, 255}, [&](Vec2 p) {
        return ellipseDistance(p, q, {0.008f * w, 0.005f * h});
      });
    }
}

// --- The seat's popup --------------------------------------------------------------------------

// One motif, in its colour with a dark rim.
void paintMotif(Image& image, const std::string& name) {
  const int kind = frameNumber(name);
  const Vec2 c{image.width / 2.0f, image.height / 2.0f};
  const float r = 0.46f * std::min(image.width, image.height);
  const Extent all = wholeImage(image);
  fillShape(image, all, Color4B{60, 30, 20, 255},
            [&](Vec2 p) { return motifDistance(kind, p, c, r) - 2.0f; });
  fillShape(image, all, motifColor(kind), [&](Vec2 p) { return motifDistance(kind, p, c, r); });
}

// The seat drawn large with the six motifs' outlines, dashed and pale, where they fit.
void paintMotifBoard(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, kWoodDark,
            [&](Vec2 p) { return boxDistance(p, 2, 0.12f * h, w - 2, h - 2, 0.12f * h); });
  fillShape(image, all, kWood, [&](Vec2 p) { return boxDistance(p, 2, 2, w - 2, 0.88f * h, 0.12f * h); });
  fillShape(image, all, kWhite,
            [&](Vec2 p) { return std::abs(boxDistance(p, 12, 12, w - 12, 0.88f * h - 10, 0.09f * h)) - 2; });
  const float r = 0.46f * 80.0f;
  for (int k = 0; k < 6; ++k) {
    const Vec2 c = kOutlines[k];
    const Extent box = boxExtent(image, c, {r + 4, r + 4});
    fillShape(image, box, Color4B{110, 70, 36, 255}, [&](Vec2 p) { return motifDistance(k + 1, p, c, r); });
    fillPattern(image, box, Color4B{250, 240, 200, 255}, [&](Vec2 p) {
      const float a = std::atan2(p.y - c.y, p.x - c.x);
      const float dash = std::sin(a * 12) > 0 ? 0.0f : 10.0f;
      return std::abs(motifDistance(k + 1, p, c, r)) - 1.5f + dash;
    });
  }
}

// The popups' backdrop: a warm cloth with a patterned border.
void paintBackdrop(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  const Color3B base = has(name, "SD2_") ? Color3B{120, 30, 60} : Color3B{236, 210, 160};
  fillShape(image, all, opaque(base), [&](Vec2 p) { return boxDistance(p, -1, -1, w + 1, h + 1); });
  fillShape(image, all, opaque(mix(base, {255, 255, 255}, 0.25f)), [&](Vec2 p) {
    return ellipseDistance(p, {w / 2, h / 2}, {0.45f * w, 0.4f * h});
  });
  for (int i = 0; i < 16; ++i) {
    const float x = (i + 0.5f) * w / 16;
    drawMarigold(image, {x, 14}, 10);
    drawMarigold(image, {x, h - 14}, 10);
  }
}

// The wooden tray under the row of motifs.
void paintTray(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, kWoodDark,
            [&](Vec2 p) { return boxDistance(p, 2, 0.1f * h, w - 2, h - 2, 0.2f * h); });
  fillShape(image, all, opaque({190, 140, 80}),
            [&](Vec2 p) { return boxDistance(p, 10, 0.16f * h, w - 10, h - 12, 0.16f * h); });
}

// A gold frame, open in the middle.
void paintFrame(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, kGold, [&](Vec2 p) { return std::abs(boxDistance(p, 6, 6, w - 6, h - 6, 20)) - 4; });
}

// Flowers at the four corners, open in the middle.
void paintCorners(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  for (Vec2 c : {Vec2{18, 18}, Vec2{w - 18, 18}, Vec2{18, h - 18}, Vec2{w - 18, h - 18}}) {
    drawMarigold(image, c, 16);
    const Extent all = boxExtent(image, c, {18, 18});
    fillShape(image, all, Color4B{236, 80, 110, 255}, [&](Vec2 p) { return circleDistance(p, c, 5); });
  }
}

// --- The second scene --------------------------------------------------------------------------

// The panel: an upright board of carved wood.
void paintPanel(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, kWoodDark, [&](Vec2 p) { return boxDistance(p, 1, 1, w - 1, h - 1, 0.08f * w); });
  fillShape(image, all, kWood, [&](Vec2 p) { return boxDistance(p, 12, 12, w - 12, h - 12, 0.06f * w); });
  fillShape(image, all, kGold,
            [&](Vec2 p) { return std::abs(boxDistance(p, 20, 20, w - 20, h - 20, 0.05f * w)) - 2; });
  drawLabel(image, name, h - 24);
}

// The silk cloth the bride's brothers hold up behind her: red with a gold border, sagging.
void paintCloth(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  auto cloth = [&](Vec2 p) {
    const float sag = 0.18f * h * std::sin(p.x / w * kPi);
    return std::max(
        {boxDistance(p, 0.03f * w, 0, 0.97f * w, h), 0.08f * h + sag - p.y, p.y - (0.82f * h + 0.5f * sag)});
  };
  fillPattern(image, all, kGold, [&](Vec2 p) { return cloth(p) - std::max(2.0f, 0.02f * h); });
  fillPattern(image, all, opaque({196, 20, 60}), cloth);
  for (int i = 0; i < 6; ++i) {
    const float x = (i + 0.5f) * w / 6;
    const float y = 0.45f * h + 0.18f * h * std::sin(x / w * kPi);
    fillShape(image, all, kGold, [&](Vec2 p) {
      return circleDistance(p, {x, y}, std::max(2.0f, 0.03f * h));
    });
  }
  // The hands holding its upper corners.
  for (float x : {0.05f * w, 0.95f * w})
    fillShape(image, all, kSkinBronze, [&](Vec2 p) {
      return circleDistance(p, {x, 0.08f * h}, std::max(3.0f, 0.06f * h));
    });
  labelIfSmall(image, name);
}

}  // namespace art
