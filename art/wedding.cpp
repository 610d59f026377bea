// The wedding ceremony's pictures: the mandap, the bride in her red Benarasi under the white
// crown, the fire bowl (cold, and lit), the firewood, the jewellery box, the knot that ties the
// couple, the sindoor box, the seven steps, the couple's pictures and the wedding picture, the
// bride with the outlines of her eleven ornaments and the ornaments themselves, her face close up
// and the groom's hand with the sindoor.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "art/painters.h"
#include "art/palette.h"
#include "places/wedding.h"
#include "engine/assets/shape_paint.h"

namespace art {
namespace {

using namespace engine::paint;
using Color4B = engine::Color4B;
using Image = engine::Image;
using Vec2 = engine::Vec2;

constexpr float kPi = kPiF;
const Color4B kGold{230, 182, 60, 255}, kGoldDark{176, 126, 30, 255}, kGoldLight{250, 220, 130, 255};
const Color4B kRed{196, 22, 40, 255}, kRedDark{132, 12, 28, 255}, kSindoorRed{220, 20, 30, 255};
const Color4B kWhite{250, 247, 238, 255};
const Color4B kHair{30, 20, 16, 255}, kLeafGreen{60, 140, 50, 255}, kLeafDark{36, 96, 32, 255};
const Color4B kCopper{196, 104, 56, 255}, kCopperDark{138, 66, 34, 255}, kEmber{255, 120, 20, 255};
const Color4B kWood{132, 84, 44, 255}, kWoodDark{92, 56, 28, 255};


// The number before the extension ("WP_UseItem11.png" gives 11), 1 without one.
int numberIn(const std::string& name) {
  const std::vector<int> numbers = numbersIn(name);
  return numbers.empty() ? 1 : numbers.back();
}

void labelSmall(Image& image, const std::string& name) {
  if (image.width <= 200 && image.height <= 200) drawLabel(image, name, 0.88f * image.height);
}

// Lays `picture` over `image` with its top-left corner at `at` (premultiplied over).
void overlay(Image& image, const Image& picture, Vec2 at) {
  const int ox = static_cast<int>(at.x), oy = static_cast<int>(at.y);
  for (int y = std::max(0, -oy); y < picture.height && oy + y < image.height; ++y)
    for (int x = std::max(0, -ox); x < picture.width && ox + x < image.width; ++x) {
      const uint8_t* from = picture.at(x, y);
      if (from[3] == 0) continue;
      uint8_t* to = image.at(ox + x, oy + y);
      const float keep = 1.0f - from[3] / 255.0f;
      for (int c = 0; c < 4; ++c) to[c] = static_cast<uint8_t>(from[c] + to[c] * keep + 0.5f);
    }
}

// A marigold or a rose: a disc with a darker heart.
void flower(Image& image, Vec2 c, float r, Color4B petals, Color4B heart) {
  const Extent box = boxExtent(image, c, {r + 1, r + 1});
  fillShape(image, box, petals, [&](Vec2 p) { return circleDistance(p, c, r); });
  fillShape(image, box, heart, [&](Vec2 p) { return circleDistance(p, c, 0.45f * r); });
}

// A string of flowers hanging from `a` to `b`, sagging by `sag`.
void flowerString(Image& image, Vec2 a, Vec2 b, float sag, float r, Color4B petals, Color4B heart) {
  const float length = std::hypot(b.x - a.x, b.y - a.y) + 1.5f * std::abs(sag);
  const int count = std::max(3, static_cast<int>(length / (1.1f * r)));
  for (int i = 0; i <= count; ++i) {
    const float t = static_cast<float>(i) / count;
    flower(image, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + 4 * sag * t * (1 - t)}, r, petals, heart);
  }
}

// --- The bride's head, shared by her pictures ---------------------------------------------------

struct BrideHead {
  Vec2 face;       // the middle of the face
  float r;         // half its width; it is 1.25 r tall
  bool adorned;    // crown, bindi, sandal dots, nose ring, ear ornaments
  bool eyesClosed;
  bool parting = false;  // the parting drawn as a pale line in the hair
};

// The hair, the face and (adorned) the ornaments of a Bengali bride; the veil is drawn by the
// caller behind.
void drawBrideHead(Image& image, const BrideHead& head) {
  const Vec2 c = head.face;
  const float r = head.r;
  const Extent all = around(image, {c}, 2.4f * r);
  fillShape(image, all, kHair, [&](Vec2 p) {
    return ellipseDistance(p, {c.x, c.y - 0.12f * r}, {1.18f * r, 1.5f * r});
  });
  fillShape(image, all, kSkinBrownShade, [&](Vec2 p) {
    return boxDistance(p, c.x - 0.38f * r, c.y + 0.8f * r, c.x + 0.38f * r, c.y + 1.9f * r);
  });
  fillShape(image, all, kSkinHoney, [&](Vec2 p) { return ellipseDistance(p, c, {r, 1.25f * r}); });
  // The hair parted in the middle, over the top of the forehead.
  fillShape(image, all, kHair, [&](Vec2 p) {
    return std::max(ellipseDistance(p, {c.x, c.y - 0.2f * r}, {1.08f * r, 1.3f * r}),
                    std::min(p.y - (c.y - 0.62f * r) - 0.25f * std::abs(p.x - c.x), p.y - (c.y - 0.5f * r)));
  });
  if (head.parting)
    fillShape(image, all, Color4B{120, 80, 60, 255}, [&](Vec2 p) {
      return segmentDistance(p, {c.x, c.y - 1.55f * r}, {c.x, c.y - 0.62f * r}) - 0.025f * r;
    });
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 eye{c.x + side * 0.4f * r, c.y - 0.05f * r};
    if (head.eyesClosed) {
      fillShape(image, all, kHair, [&](Vec2 p) {
        return segmentDistance(p, eye - Vec2{0.2f * r, 0}, eye + Vec2{0.2f * r, 0}) - 0.04f * r - 0.5f;
      });
    } else {
      fillShape(image, all, kWhite, [&](Vec2 p) { return ellipseDistance(p, eye, {0.2f * r, 0.1f * r}); });
      fillShape(image, all, kHair, [&](Vec2 p) { return circleDistance(p, eye, 0.08f * r + 0.5f); });
    }
    fillShape(image, all, kHair, [&](Vec2 p) {
      return segmentDistance(p, eye + Vec2{-0.22f * r, -0.2f * r}, eye + Vec2{0.2f * r, -0.24f * r}) -
             0.03f * r - 0.4f;
    });
  }
  fillShape(image, all, kRedDark, [&](Vec2 p) {
    return ellipseDistance(p, {c.x, c.y + 0.68f * r}, {0.24f * r, 0.08f * r});
  });
  if (!head.adorned) return;
  // Sandal dots over the brows and down the cheeks, the red bindi.
  for (int i = -6; i <= 6; ++i) {
    const float a = i * 0.2f;
    const Vec2 dot{c.x + 0.92f * r * std::sin(a), c.y - 0.1f * r - 0.55f * r * std::cos(a)};
    fillShape(image, all, kWhite, [&](Vec2 p) { return circleDistance(p, dot, 0.045f * r + 0.5f); });
  }
  fillShape(image, all, kRed, [&](Vec2 p) { return circleDistance(p, {c.x, c.y - 0.3f * r}, 0.1f * r); });
  // The nose ring: a gold hoop from the nostril with its chain to the hair.
  const Vec2 hoop{c.x + 0.32f * r, c.y + 0.42f * r};
  fillShape(image, all, kGold,
            [&](Vec2 p) { return std::abs(circleDistance(p, hoop, 0.26f * r)) - 0.03f * r - 0.4f; });
  fillShape(image, all, kGold, [&](Vec2 p) {
    return segmentDistance(p, hoop + Vec2{0.2f * r, -0.16f * r}, {c.x + 1.05f * r, c.y - 0.3f * r}) - 0.02f * r -
           0.3f;
  });
  // Gold ornaments over the ears, and the white crown.
  for (float side : {-1.0f, 1.0f})
    fillShape(image, all, kGold, [&](Vec2 p) {
      return ellipseDistance(p, {c.x + side * 1.02f * r, c.y + 0.1f * r}, {0.16f * r, 0.32f * r});
    });
  const float crownBase = c.y - 1.3f * r;
  std::array<Vec2, 9> crown{};
  for (int i = 0; i < 9; ++i) {
    const float x = c.x + (i - 4) * 0.24f * r;
    const float tip = (i % 2 == 0) ? 0.8f - 0.1f * std::abs(i - 4) : 0.25f;
    crown[static_cast<size_t>(i)] = {x, crownBase - tip * r};
  }
  const std::array<Vec2, 4> band{Vec2{c.x - 1.0f * r, crownBase - 0.25f * r},
                                 Vec2{c.x + 1.0f * r, crownBase - 0.25f * r},
                                 Vec2{c.x + 0.9f * r, crownBase + 0.12f * r},
                                 Vec2{c.x - 0.9f * r, crownBase + 0.12f * r}};
  auto crownShape = [&](Vec2 p) {
    float d = polygonDistance(p, band);
    for (int i = 0; i < 9; i += 2) {
      const Vec2 tip = crown[static_cast<size_t>(i)];
      d = std::min(d, polygonDistance(p, std::array<Vec2, 3>{Vec2{tip.x - 0.2f * r, crownBase - 0.2f * r},
                                                               Vec2{tip.x + 0.2f * r, crownBase - 0.2f * r}, tip}));
    }
    return d;
  };
  fillShape(image, all, kGoldDark, [&](Vec2 p) { return crownShape(p) - 0.04f * r; });
  fillShape(image, all, kWhite, crownShape);
  for (int i = -2; i <= 2; ++i)
    fillShape(image, all, kRed, [&](Vec2 p) {
      return circleDistance(p, {c.x + i * 0.36f * r, crownBase - 0.07f * r}, 0.06f * r + 0.4f);
    });
}

// The red veil with its gold border behind the head and down to the shoulders.
void drawVeil(Image& image, Vec2 face, float r, float down) {
  const Extent all = around(image, {face, face + Vec2{0, down}}, 2.2f * r);
  auto veil = [&](Vec2 p) {
    return std::min(ellipseDistance(p, {face.x, face.y - 0.1f * r}, {1.5f * r, 1.75f * r}),
                    boxDistance(p, face.x - 1.5f * r, face.y, face.x + 1.5f * r, face.y + down, 0.3f * r));
  };
  fillShape(image, all, kGold, [&](Vec2 p) { return veil(p) - 0.06f * r; });
  fillShape(image, all, Color4B{178, 20, 44, 255}, veil);
}

// The bride standing, her feet at the bottom, `cx` her middle and `top` the top of her head
// (under the crown), `r` her face's half width.
void drawStandingBride(Image& image, float cx, float top, float r, bool eyesClosed) {
  const float h = image.height;
  const Vec2 face{cx, top + 1.45f * r};
  drawVeil(image, face, r, 2.6f * r);
  const float shoulder = face.y + 1.9f * r;
  const Extent all = around(image, {{cx, shoulder}, {cx, h}}, 3.2f * r);
  // The Benarasi: red, widening down to the hem, a gold border along the hem and the drape.
  const std::array<Vec2, 4> sari{Vec2{cx - 1.5f * r, shoulder}, Vec2{cx + 1.5f * r, shoulder},
                                 Vec2{cx + 2.6f * r, h - 2}, Vec2{cx - 2.6f * r, h - 2}};
  fillShape(image, all, kRed, [&](Vec2 p) { return polygonDistance(p, sari); });
  fillShape(image, all, kGold, [&](Vec2 p) {
    return std::max(polygonDistance(p, sari), std::abs(p.y - (h - 0.08f * r - 0.2f * r)) - 0.16f * r);
  });
  fillShape(image, all, kGold, [&](Vec2 p) {
    return std::max(polygonDistance(p, sari),
                    segmentDistance(p, {cx - 1.4f * r, shoulder + 0.2f * r}, {cx + 2.2f * r, h - 0.6f * r}) -
                        0.14f * r);
  });
  for (int i = 0; i < 18; ++i) {  // small gold buttis over the silk
    const Vec2 b{cx + ((i * 37) % 9 - 4) * 0.45f * r, shoulder + (1.0f + i * 0.32f) * r};
    fillShape(image, all, kGoldLight, [&](Vec2 p) {
      return std::max(circleDistance(p, b, 0.07f * r + 0.4f), polygonDistance(p, sari) + 0.3f * r);
    });
  }
  // The arms, hands joined in front with red and white bangles.
  for (float side : {-1.0f, 1.0f}) {
    fillShape(image, all, kSkinHoney, [&](Vec2 p) {
      return segmentDistance(p, {cx + side * 1.45f * r, shoulder + 0.3f * r}, {cx + side * 0.25f * r, shoulder + 3.1f * r}) -
             0.24f * r;
    });
    fillShape(image, all, kWhite, [&](Vec2 p) {
      return circleDistance(p, {cx + side * 0.5f * r, shoulder + 2.6f * r}, 0.2f * r);
    });
    fillShape(image, all, kRed, [&](Vec2 p) {
      return std::abs(circleDistance(p, {cx + side * 0.5f * r, shoulder + 2.6f * r}, 0.2f * r)) - 0.05f * r;
    });
  }
  fillShape(image, all, kSkinHoney, [&](Vec2 p) { return circleDistance(p, {cx, shoulder + 3.15f * r}, 0.3f * r); });
  drawBrideHead(image, {.face = face, .r = r, .adorned = true, .eyesClosed = eyesClosed});
  // A gold necklace at her throat.
  fillShape(image, all, kGold, [&](Vec2 p) {
    return std::max(std::abs(ellipseDistance(p, {cx, face.y + 1.6f * r}, {0.7f * r, 0.55f * r})) - 0.08f * r,
                    face.y + 1.6f * r - p.y);
  });
}

// The bride standing in the whole of `image`, her parting 143.5 below the top of 720.
void brideInto(Image& image, bool eyesClosed) {
  const float w = image.width, h = image.height;
  const float r = std::min(0.078f * w, 0.056f * h);
  const float parting = 143.5f * h / 720.0f;
  drawStandingBride(image, w / 2, parting + 1.05f * r - 1.45f * r, r, eyesClosed);
}

// The groom picture of the worship levels, drawn into a part of a bigger picture.
void groomAt(Image& image, Vec2 topLeft, int width, int height, bool eyesClosed) {
  Image groom(width, height);
  paintToporGroom(groom, eyesClosed ? "W_BoyCharacter2" : "W_BoyCharacter1");
  overlay(image, groom, topLeft);
}

// --- Ornaments --------------------------------------------------------------------------------

// The worn size of ornament k (0 to 10), as the manifest gives WP_UseItem(k + 1): the waist belt,
// the long necklace, the choker, the garland, the nose ring, the sandal dots, the bindi, the
// flower for her hair, the crown, the forehead pendant, the ear ornaments.
constexpr Vec2 kOrnamentSize[11] = {{220, 50}, {150, 150}, {110, 50}, {260, 200}, {150, 100}, {130, 120},
                                    {40, 40},  {70, 70},   {180, 80}, {36, 80},   {170, 80}};
constexpr int kOrnaments = 11;

// Where each ornament is worn, in the popup's (the layer's) space; WP_Popup1, 560 x 760 at
// kBoardAt, shows its outline there (places/wedding.h).
constexpr const Vec2 (&kWornAt)[kOrnaments] = places::wedding::kOrnamentsWorn;
constexpr Vec2 kBoardAt = places::wedding::kBrideBoard;
constexpr Vec2 kBoardHalf{280, 380};

// Points along the quadratic curve a -> b bent towards `control`, `count` + 1 of them.
template <class Visit>
void alongCurve(Vec2 a, Vec2 control, Vec2 b, int count, Visit&& visit) {
  for (int i = 0; i <= count; ++i) {
    const float t = static_cast<float>(i) / count, u = 1 - t;
    visit(Vec2{u * u * a.x + 2 * u * t * control.x + t * t * b.x, u * u * a.y + 2 * u * t * control.y + t * t * b.y});
  }
}

// The outline of ornament k worn at `c`, at scale s of its worn size: a distance.
float ornamentShape(int k, Vec2 p, Vec2 c, float s) {
  const Vec2 q{(p.x - c.x) / s, (p.y - c.y) / s};
  float d = 1e9f;
  switch (k) {
    case 0:  // the belt: a band with scallops below
      d = boxDistance(q, -104, -10, 104, 10, 5);
      for (int i = 0; i < 9; ++i) d = std::min(d, circleDistance(q, {-96.0f + 24 * i, 14}, 7));
      break;
    case 1:  // the long necklace: a chain hanging in a U with a pendant
      d = std::min(std::max(std::abs(ellipseDistance(q, {0, -60}, {62, 115})) - 5, -60.0f - q.y),
                   circleDistance(q, {0, 58}, 15));
      break;
    case 2:  // the choker, round the throat
      d = std::max(std::abs(ellipseDistance(q, {0, -30}, {48, 44})) - 8, -8.0f - q.y);
      break;
    case 3:  // the garland of tuberoses and roses
      for (int i = 0; i <= 16; ++i) {
        const float t = i / 16.0f, b = 2 * t - 1;
        d = std::min(d, circleDistance(q, {-115 + 230 * t, -85 + 175 * (1 - b * b)}, 13));
      }
      break;
    case 4:  // the nose ring and its chain
      d = std::abs(circleDistance(q, {-68, 30}, 15)) - 3;
      alongCurve({-58, 18}, {0, -40}, {66, -30}, 14, [&](Vec2 v) { d = std::min(d, circleDistance(q, v, 3)); });
      d = std::min(d, circleDistance(q, {-68, 44}, 4.5f));
      break;
    case 5:  // the sandal dots over the brows and down the cheeks
      for (int i = -10; i <= 10; ++i) {
        const float a = i * 0.2f;
        d = std::min(d, circleDistance(q, {58 * std::sin(a), 12 - 52 * std::cos(a)}, 4.5f));
      }
      break;
    case 6:  // the bindi
      d = circleDistance(q, {0, 0}, 17);
      break;
    case 7:  // a rose with two leaves
      d = std::min({circleDistance(q, {6, -4}, 22), ellipseDistance(q, {-18, 20}, {15, 8}),
                    ellipseDistance(q, {18, 24}, {13, 7})});
      break;
    case 8: {  // the white crown: a band and five points
      d = boxDistance(q, -86, 8, 86, 34, 6);
      for (int i = -2; i <= 2; ++i) {
        const float x = i * 36.0f, tip = -38 + 8.0f * std::abs(i);
        d = std::min(d, polygonDistance(q, std::array<Vec2, 3>{Vec2{x - 17, 10}, Vec2{x + 17, 10}, Vec2{x, tip}}));
      }
      break;
    }
    case 9:  // the forehead pendant on its chain
      d = std::min({segmentDistance(q, {0, -38}, {0, 14}) - 2, circleDistance(q, {0, 24}, 11),
                    circleDistance(q, {0, 36}, 3.5f)});
      break;
    default:  // the ear ornaments, one at each ear
      for (float side : {-1.0f, 1.0f}) {
        d = std::min(d, ellipseDistance(q, {side * 57, -4}, {17, 30}));
        for (int b = -1; b <= 1; ++b) d = std::min(d, circleDistance(q, {side * 57 + b * 9, 32}, 4));
      }
      break;
  }
  return d * s;
}

// Ornament k worn at `c`, at scale s: gold (white for the sandal dots, the garland and the
// crown, red for the bindi and the rose) with its stones.
void drawOrnament(Image& image, int k, Vec2 c, float s) {
  const Vec2 half = kOrnamentSize[k] * (0.5f * s);
  const Extent box = boxExtent(image, c, half + Vec2{2, 2});
  auto shape = [&](Vec2 p) { return ornamentShape(k, p, c, s); };
  auto at = [&](float x, float y) { return Vec2{c.x + x * s, c.y + y * s}; };
  auto dot = [&](Vec2 where, float r, Color4B colour) {
    fillShape(image, box, colour, [&](Vec2 p) { return circleDistance(p, where, r * s + 0.3f); });
  };
  const bool white = k == 3 || k == 5 || k == 8;
  const bool red = k == 6 || k == 7;
  if (k == 7) {
    fillShape(image, box, kLeafGreen, shape);
    flower(image, at(6, -4), 22 * s, kRed, kRedDark);
    return;
  }
  fillShape(image, box, white ? Color4B{200, 180, 150, 255} : (red ? kRedDark : kGoldDark),
            [&](Vec2 p) { return shape(p) - std::max(0.8f, 1.5f * s); });
  fillShape(image, box, white ? kWhite : (red ? kRed : kGold), shape);
  switch (k) {
    case 0:
      dot(at(0, 0), 9, kRed);
      for (float x : {-70.0f, -35.0f, 35.0f, 70.0f}) dot(at(x, 0), 4, Color4B{40, 140, 70, 255});
      break;
    case 1:
      dot(at(0, 58), 8, kRed);
      break;
    case 2:
      for (int i = -2; i <= 2; ++i) {
        const float a = i * 0.45f;
        dot(at(48 * std::sin(a), -30 + 44 * std::cos(a)), 4.5f, i % 2 ? Color4B{40, 140, 70, 255} : kRed);
      }
      break;
    case 3:
      for (int i = 0; i <= 16; i += 3) {
        const float t = i / 16.0f, b = 2 * t - 1;
        flower(image, at(-115 + 230 * t, -85 + 175 * (1 - b * b)), 13 * s, kRed, kRedDark);
      }
      break;
    case 4:
      dot(at(-68, 44), 3.5f, kRed);
      break;
    case 5:
      for (int i = -8; i <= 8; i += 2) {
        const float a = i * 0.2f;
        dot(at(46 * std::sin(a), 12 - 40 * std::cos(a)), 2.5f, kRed);
      }
      break;
    case 6:
      fillShape(image, box, kGold, [&](Vec2 p) { return std::abs(circleDistance(p, c, 14 * s)) - 1.5f * s; });
      break;
    case 8:
      fillShape(image, box, kGold, [&](Vec2 p) { return std::abs(p.y - at(0, 21).y) - 2.5f * s; });
      for (int i = -2; i <= 2; ++i) dot(at(i * 36.0f, 21), 4, kRed);
      break;
    case 9:
      dot(at(0, 24), 5, kRed);
      break;
    case 10:
      for (float side : {-1.0f, 1.0f}) dot(at(side * 57, -4), 7, kRed);
      break;
    default:
      break;
  }
}

}  // namespace

// --- The ornaments' popup -----------------------------------------------------------------------

namespace {

// The bride's portrait in a gold frame: her veil, her face, her sari over the shoulders.
void drawPortrait(Image& image, Vec2 face, float r) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, kGoldDark, [&](Vec2 p) { return boxDistance(p, 1, 1, w - 1, h - 1, 24); });
  fillShape(image, all, opaque({246, 226, 214}), [&](Vec2 p) { return boxDistance(p, 12, 12, w - 12, h - 12, 18); });
  fillShape(image, all, Color4B{255, 240, 200, 255}, [&](Vec2 p) {
    return ellipseDistance(p, {face.x, face.y + 0.6f * r}, {3.2f * r, 3.4f * r});
  });
  drawVeil(image, face, r, 2.2f * r);
  const float shoulder = face.y + 1.9f * r;
  const std::array<Vec2, 4> body{Vec2{face.x - 2.5f * r, shoulder + 0.4f * r}, Vec2{face.x + 2.5f * r, shoulder + 0.4f * r},
                                 Vec2{face.x + 3.2f * r, h - 12}, Vec2{face.x - 3.2f * r, h - 12}};
  fillShape(image, all, kRed, [&](Vec2 p) { return std::max(polygonDistance(p, body) - 0.6f * r, 12 - p.x); });
  fillShape(image, all, kGold, [&](Vec2 p) {
    return std::max(polygonDistance(p, body) - 0.6f * r,
                    segmentDistance(p, {face.x - 2.2f * r, shoulder + 0.6f * r}, {face.x + 2.6f * r, h - 14}) - 0.18f * r);
  });
}

}  // namespace

// WP_Popup1: the bride before she is adorned, with a pale dashed outline of each ornament where
// it is worn.
void paintAdornBride(Image& image, const std::string& /*name*/) {
  const Vec2 origin = kBoardAt - Vec2{kBoardHalf.x, -kBoardHalf.y};  // the picture's top left
  auto inPicture = [&](Vec2 layer) { return Vec2{layer.x - origin.x, origin.y - layer.y}; };
  const Vec2 face = inPicture({381, 709});
  drawPortrait(image, face, 55);
  drawBrideHead(image, {.face = face, .r = 55, .adorned = false, .eyesClosed = false});
  for (int k = 0; k < kOrnaments; ++k) {
    const Vec2 c = inPicture(kWornAt[k]);
    const Extent box = boxExtent(image, c, kOrnamentSize[k] * 0.5f + Vec2{3, 3});
    fillShape(image, box, Color4B{255, 244, 210, 90}, [&](Vec2 p) { return ornamentShape(k, p, c, 1); });
    fillPattern(image, box, Color4B{255, 250, 230, 230}, [&](Vec2 p) {
      const float dash = std::fmod(std::abs(p.x + p.y), 8.0f) < 4.0f ? 0.0f : 10.0f;
      return std::abs(ornamentShape(k, p, c, 1)) - 1.0f + dash;
    });
  }
}

// WP_UseItem1..11 the ornaments worn; WP_PanelItem1..11 each on a round cream badge.
void paintOrnament(Image& image, const std::string& name) {
  const int k = std::clamp(numberIn(name), 1, kOrnaments) - 1;
  const float w = image.width, h = image.height;
  const Vec2 c{w / 2, h / 2};
  if (!has(name, "Panel")) {
    drawOrnament(image, k, c, std::min(w / kOrnamentSize[k].x, h / kOrnamentSize[k].y));
    return;
  }
  const Extent all = wholeImage(image);
  fillShape(image, all, kGoldDark, [&](Vec2 p) { return circleDistance(p, c, 0.49f * std::min(w, h)); });
  fillShape(image, all, opaque({250, 236, 210}), [&](Vec2 p) { return circleDistance(p, c, 0.45f * std::min(w, h)); });
  const float fit = 0.8f * std::min(w / kOrnamentSize[k].x, h / kOrnamentSize[k].y);
  drawOrnament(image, k, c, std::min(fit, 1.0f));
}

// --- The sindoor popup --------------------------------------------------------------------------

// WVS_Character: the bride adorned, close up in a gold frame; her parting at 11 left of the
// middle and 61 above it, where the sindoor goes.
void paintBrideFace(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const float r = 0.2f * w;
  const Vec2 parting{w / 2 - 11, h / 2 - 61};
  const Vec2 face{parting.x, parting.y + 1.1f * r};
  drawPortrait(image, face, r);
  drawBrideHead(image, {.face = face, .r = r, .adorned = true, .eyesClosed = false, .parting = true});
  const float throat = face.y + 1.7f * r;
  drawOrnament(image, 2, {face.x, throat}, r / 55);
  flowerString(image, {face.x - 1.9f * r, throat + 0.3f * r}, {face.x + 1.9f * r, throat + 0.3f * r}, 0.9f * r,
               0.13f * r, kWhite, Color4B{236, 220, 170, 255});
}

// The sindoor: a red streak down the parting (WVS_Sindoor in the popup, WV_SindoorSmall on the
// bride in the scene).
void paintSindoor(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, kSindoorRed, [&](Vec2 p) {
    return segmentDistance(p, {w / 2, 0.3f * w}, {w / 2, h - 0.3f * w}) - 0.3f * w;
  });
  fillShape(image, all, Color4B{255, 90, 70, 255}, [&](Vec2 p) {
    return segmentDistance(p, {w / 2, 0.4f * w}, {w / 2, 0.6f * h}) - 0.08f * w;
  });
}

// WVS_SindoorUse: the groom's right arm in his cream panjabi reaching up from the bottom left;
// between thumb and finger the ring dipped in sindoor, its red tip 136 right of and 200 above
// the picture's middle.
void paintSindoorHand(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Vec2 tip{w / 2 + 136, h / 2 - 200};
  const Extent all = wholeImage(image);
  const Vec2 wrist{tip.x - 70, tip.y + 140}, elbow{0.12f * w, h + 10};
  fillShape(image, all, opaque({226, 210, 176}), [&](Vec2 p) { return segmentDistance(p, elbow, wrist) - 0.14f * w; });
  fillShape(image, all, opaque({240, 230, 206}), [&](Vec2 p) { return segmentDistance(p, elbow, wrist) - 0.12f * w; });
  fillShape(image, all, kGold, [&](Vec2 p) {
    return std::max(segmentDistance(p, elbow, wrist) - 0.145f * w,
                    std::abs((p - wrist).dot(Vec2{0.45f, -0.9f})) - 0.03f * w);
  });
  const Vec2 palm{tip.x - 40, tip.y + 85};
  fillShape(image, all, kSkinBrownShade, [&](Vec2 p) { return ellipseDistance(p, palm, {0.15f * w, 0.1f * h}) - 2; });
  fillShape(image, all, kSkinHoney, [&](Vec2 p) { return ellipseDistance(p, palm, {0.15f * w, 0.1f * h}); });
  for (const auto& [from, to] : {std::pair{palm + Vec2{10, -30}, tip + Vec2{-4, 10}},
                                 std::pair{palm + Vec2{-30, -20}, tip + Vec2{-16, 18}}}) {
    // Copies of the bindings: clang before 16 cannot capture a structured binding.
    fillShape(image, all, kSkinBrownShade,
              [&, from = from, to = to](Vec2 p) { return segmentDistance(p, from, to) - 0.04f * w - 1.5f; });
    fillShape(image, all, kSkinHoney,
              [&, from = from, to = to](Vec2 p) { return segmentDistance(p, from, to) - 0.04f * w; });
  }
  fillShape(image, all, kGold, [&](Vec2 p) { return std::abs(circleDistance(p, tip + Vec2{-6, 8}, 14)) - 3; });
  fillShape(image, all, kSindoorRed, [&](Vec2 p) { return circleDistance(p, tip, 9); });
  drawLabel(image, name, 0.85f * h);
}

// --- The ceremony's things --------------------------------------------------------------------

// The fire bowl: a stepped copper kund with wood in it; W_UseItem1_1 lit, the wood glowing and
// small flames at the rim (the fire itself burns over it).
void paintFireBowl(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  const bool lit = has(name, "1_1");
  const float rim = 0.32f * h;
  for (int step = 0; step < 3; ++step) {
    const float top = rim + step * 0.2f * h, inset = step * 0.1f * w;
    const std::array<Vec2, 4> band{Vec2{0.04f * w + inset, top}, Vec2{0.96f * w - inset, top},
                                   Vec2{0.9f * w - inset, top + 0.22f * h}, Vec2{0.1f * w + inset, top + 0.22f * h}};
    fillShape(image, all, step % 2 ? kCopperDark : kCopper, [&](Vec2 p) { return polygonDistance(p, band); });
  }
  fillShape(image, all, kGold, [&](Vec2 p) { return std::abs(p.y - (rim + 0.01f * h)) - 0.02f * h; });
  fillShape(image, all, lit ? Color4B{120, 30, 10, 255} : Color4B{50, 30, 22, 255},
            [&](Vec2 p) { return ellipseDistance(p, {w / 2, rim}, {0.42f * w, 0.09f * h}); });
  for (float a : {-0.12f, 0.0f, 0.12f})
    fillShape(image, all, lit ? kEmber : kWood, [&](Vec2 p) {
      return segmentDistance(p, {0.22f * w, rim + a * h}, {0.78f * w, rim - a * h}) - 0.035f * h - 0.5f;
    });
  if (lit) {
    fillShape(image, all, Color4B{255, 190, 60, 120},
              [&](Vec2 p) { return ellipseDistance(p, {w / 2, rim}, {0.48f * w, 0.2f * h}); });
    for (int i = 0; i < 5; ++i) {
      const float x = (0.24f + 0.13f * i) * w, top = (0.04f + 0.05f * std::abs(i - 2)) * h;
      fillShape(image, all, Color4B{255, 150, 30, 255}, [&](Vec2 p) {
        return polygonDistance(p, std::array<Vec2, 3>{Vec2{x - 0.05f * w, rim}, Vec2{x + 0.05f * w, rim}, Vec2{x, top}});
      });
      fillShape(image, all, Color4B{255, 236, 140, 255}, [&](Vec2 p) {
        return polygonDistance(p, std::array<Vec2, 3>{Vec2{x - 0.02f * w, rim}, Vec2{x + 0.02f * w, rim},
                                                      Vec2{x, top + 0.1f * h}});
      });
    }
  }
  labelSmall(image, name);
}

// Mango-wood sticks stacked on a brass plate, a small bowl of ghee beside them.
void paintFirewood(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, kGoldDark, [&](Vec2 p) { return ellipseDistance(p, {w / 2, 0.78f * h}, {0.49f * w, 0.2f * h}); });
  fillShape(image, all, kGold, [&](Vec2 p) { return ellipseDistance(p, {w / 2, 0.74f * h}, {0.47f * w, 0.17f * h}); });
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 4 - row; ++i) {
      const float y = (0.62f - 0.17f * row) * h, x = (0.2f + 0.09f * row + 0.18f * i) * w;
      fillShape(image, all, kWoodDark, [&](Vec2 p) {
        return segmentDistance(p, {x - 0.05f * w, y + 0.02f * h}, {x + 0.12f * w, y - 0.02f * h}) - 0.075f * h;
      });
      fillShape(image, all, kWood, [&](Vec2 p) {
        return segmentDistance(p, {x - 0.05f * w, y + 0.01f * h}, {x + 0.12f * w, y - 0.03f * h}) - 0.055f * h;
      });
      fillShape(image, all, Color4B{214, 170, 110, 255},
                [&](Vec2 p) { return circleDistance(p, {x + 0.12f * w, y - 0.03f * h}, 0.045f * h); });
    }
  fillShape(image, all, kGoldLight,
            [&](Vec2 p) { return ellipseDistance(p, {0.86f * w, 0.66f * h}, {0.08f * w, 0.12f * h}); });
  labelSmall(image, name);
}

// The jewellery box: red velvet, gold corners, the lid open and a necklace showing.
void paintJewelleryBox(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, kRedDark, [&](Vec2 p) { return boxDistance(p, 0.12f * w, 0.04f * h, 0.88f * w, 0.45f * h, 6); });
  fillShape(image, all, kRed, [&](Vec2 p) { return boxDistance(p, 0.05f * w, 0.45f * h, 0.95f * w, 0.95f * h, 6); });
  fillShape(image, all, kGold, [&](Vec2 p) { return std::abs(boxDistance(p, 0.05f * w, 0.45f * h, 0.95f * w, 0.95f * h, 6)) - 2; });
  fillShape(image, all, kGold, [&](Vec2 p) {
    return std::max(std::abs(ellipseDistance(p, {w / 2, 0.35f * h}, {0.28f * w, 0.25f * h})) - 3, 0.35f * h - p.y);
  });
  fillShape(image, all, Color4B{40, 140, 70, 255}, [&](Vec2 p) { return circleDistance(p, {w / 2, 0.6f * h}, 0.07f * h + 1); });
  labelSmall(image, name);
}

// The knot: the groom's cream scarf and the end of the bride's red sari tied together, with a
// coin in the knot.
void paintKnot(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  auto band = [&](Vec2 p, float x0, float x1) {
    const float wave = 0.12f * h * std::sin(p.x / w * 2 * kPi);
    return std::max(std::abs(p.y - (0.5f * h + wave)) - 0.16f * h, std::max(x0 - p.x, p.x - x1));
  };
  fillPattern(image, all, kGold, [&](Vec2 p) { return band(p, 2, w / 2) - 2; });
  fillPattern(image, all, opaque({244, 234, 206}), [&](Vec2 p) { return band(p, 2, w / 2); });
  fillPattern(image, all, kGold, [&](Vec2 p) { return band(p, w / 2, w - 2) - 2; });
  fillPattern(image, all, kRed, [&](Vec2 p) { return band(p, w / 2, w - 2); });
  const Vec2 knot{w / 2, 0.5f * h};
  for (float side : {-1.0f, 1.0f})
    fillShape(image, all, side < 0 ? opaque({230, 216, 180}) : kRedDark, [&](Vec2 p) {
      return ellipseDistance(p, knot + Vec2{side * 0.05f * w, -0.05f * h}, {0.07f * w, 0.3f * h});
    });
  fillShape(image, all, kGold, [&](Vec2 p) { return circleDistance(p, knot + Vec2{0, 0.08f * h}, 0.14f * h); });
  labelSmall(image, name);
}

// The sindoor box: a round silver box, its lid open, full of red sindoor.
void paintSindoorBox(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  const Color4B silver{200, 200, 210, 255}, silverDark{140, 140, 156, 255};
  fillShape(image, all, silverDark, [&](Vec2 p) { return ellipseDistance(p, {w / 2, 0.3f * h}, {0.4f * w, 0.22f * h}); });
  fillShape(image, all, silver, [&](Vec2 p) {
    return std::max(ellipseDistance(p, {w / 2, 0.62f * h}, {0.44f * w, 0.34f * h}), 0.58f * h - p.y);
  });
  fillShape(image, all, kRed, [&](Vec2 p) {
    return std::max(std::abs(p.y - 0.78f * h) - 0.05f * h, ellipseDistance(p, {w / 2, 0.62f * h}, {0.44f * w, 0.34f * h}));
  });
  fillShape(image, all, silverDark, [&](Vec2 p) { return ellipseDistance(p, {w / 2, 0.58f * h}, {0.44f * w, 0.12f * h}); });
  fillShape(image, all, kSindoorRed, [&](Vec2 p) { return ellipseDistance(p, {w / 2, 0.58f * h}, {0.38f * w, 0.09f * h}); });
  labelSmall(image, name);
}

// The seven steps round the fire: seven small red footprints in a ring round a flame.
void paintFootsteps(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  const Vec2 c{w / 2, 0.45f * h};
  fillShape(image, all, opaque({250, 238, 214}), [&](Vec2 p) { return circleDistance(p, c, 0.44f * std::min(w, h)); });
  for (int i = 0; i < 7; ++i) {
    const float a = i * 2 * kPi / 7 - kPi / 2;
    const Vec2 foot{c.x + 0.32f * w * std::cos(a), c.y + 0.32f * h * std::sin(a)};
    fillShape(image, all, kSindoorRed, [&](Vec2 p) { return ellipseDistance(p, foot, {0.04f * w, 0.065f * h}); });
  }
  fillShape(image, all, Color4B{255, 150, 30, 255}, [&](Vec2 p) {
    return std::min(circleDistance(p, {c.x, c.y + 0.06f * h}, 0.08f * w),
                    polygonDistance(p, std::array<Vec2, 3>{Vec2{c.x - 0.08f * w, c.y + 0.06f * h},
                                                           Vec2{c.x + 0.08f * w, c.y + 0.06f * h},
                                                           Vec2{c.x, c.y - 0.16f * h}}));
  });
  labelSmall(image, name);
}

// --- The scene ------------------------------------------------------------------------------------

// The mandap: a canopy of red cloth on four banana-tree pillars hung with marigold strings, a
// warm wall behind, the floor with a big alpona round the place of the fire.
void paintMandap(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  const float floorY = 0.55f * h;
  fillShape(image, all, opaque({112, 28, 36}), [&](Vec2 p) { return boxDistance(p, -1, -1, w + 1, floorY); });
  fillShape(image, all, Color4B{214, 110, 70, 80}, [&](Vec2 p) {
    return ellipseDistance(p, {w / 2, 0.42f * floorY}, {0.46f * w, 0.42f * floorY});
  });
  fillShape(image, all, opaque({196, 158, 116}), [&](Vec2 p) { return boxDistance(p, -1, floorY, w + 1, h + 1); });
  const Vec2 alpona{w / 2, 0.71f * h};
  for (float k : {1.0f, 0.75f, 0.5f})
    fillShape(image, all, kWhite, [&](Vec2 p) {
      return std::abs(ellipseDistance(p, alpona, {k * 0.42f * w, k * 0.11f * h})) - 2.5f;
    });
  for (int i = 0; i < 16; ++i) {
    const float a = i * kPi / 8;
    fillShape(image, all, kWhite, [&](Vec2 p) {
      return ellipseDistance(p, alpona + Vec2{0.34f * w * std::cos(a), 0.09f * h * std::sin(a)}, {10, 4});
    });
  }
  // The pillars: two at the back, two in front, each a banana stem with its leaves at the top.
  struct Pillar {
    float x, top, bottom, width;
  };
  for (const Pillar& pillar : {Pillar{0.26f * w, 0.16f * h, floorY + 4, 0.03f * w},
                               Pillar{0.74f * w, 0.16f * h, floorY + 4, 0.03f * w},
                               Pillar{0.07f * w, 0.1f * h, 0.86f * h, 0.05f * w},
                               Pillar{0.93f * w, 0.1f * h, 0.86f * h, 0.05f * w}}) {
    fillShape(image, all, kLeafDark, [&](Vec2 p) {
      return boxDistance(p, pillar.x - pillar.width, pillar.top, pillar.x + pillar.width, pillar.bottom, 4);
    });
    fillShape(image, all, Color4B{120, 180, 80, 255}, [&](Vec2 p) {
      return boxDistance(p, pillar.x - 0.5f * pillar.width, pillar.top, pillar.x + 0.3f * pillar.width, pillar.bottom, 3);
    });
    for (float side : {-1.0f, 1.0f})
      fillShape(image, all, kLeafGreen, [&](Vec2 p) {
        return ellipseDistance(p, {pillar.x + side * 2.2f * pillar.width, pillar.top + 1.4f * pillar.width},
                               {2.4f * pillar.width, 0.7f * pillar.width});
      });
    fillShape(image, all, kSindoorRed, [&](Vec2 p) {
      return boxDistance(p, pillar.x - pillar.width - 2, pillar.bottom - 0.06f * h, pillar.x + pillar.width + 2,
                         pillar.bottom - 0.045f * h);
    });
  }
  // The canopy and its gold fringe, marigold strings hanging from it.
  fillShape(image, all, kRed, [&](Vec2 p) {
    return std::max(boxDistance(p, -1, -1, w + 1, 0.12f * h), p.y - 0.1f * h - 0.02f * h * std::cos(p.x / w * 12 * kPi));
  });
  fillShape(image, all, kGold, [&](Vec2 p) { return std::abs(p.y - 0.105f * h - 0.02f * h * std::cos(p.x / w * 12 * kPi)) - 5; });
  const Color4B marigold{246, 150, 20, 255}, heart{214, 96, 14, 255};
  for (int i = 0; i < 4; ++i)
    flowerString(image, {(0.07f + 0.215f * i) * w, 0.125f * h}, {(0.285f + 0.215f * i) * w, 0.125f * h}, 0.06f * h,
                 9, marigold, heart);
  for (float x : {0.07f * w, 0.93f * w}) flowerString(image, {x, 0.14f * h}, {x, 0.5f * h}, 0, 8, marigold, heart);
}

// The bride standing in her red Benarasi under the white crown, her hands joined; frame 2 blinks.
// Her parting is 143.5 below the top, in the middle.
void paintWeddingBride(Image& image, const std::string& name) {
  brideInto(image, numberIn(name) == 2);
  drawLabel(image, name, 0.92f * image.height);
}

// The couple's pictures: side by side with their clothes knotted (1), walking the seven rounds
// on their ring of footprints (2), garlanded under falling petals (3).
void paintRounds(Image& image, const std::string& name) {
  const int frame = std::clamp(numberIn(name), 1, 3);
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, Color4B{255, 220, 150, 70}, [&](Vec2 p) {
    return ellipseDistance(p, {w / 2, 0.45f * h}, {0.48f * w, 0.46f * h});
  });
  if (frame == 2) {
    const Vec2 ring{w / 2, 0.86f * h};
    fillPattern(image, all, kWhite, [&](Vec2 p) {
      const float dash = std::sin(std::atan2(p.y - ring.y, p.x - ring.x) * 20) > 0 ? 0.0f : 10.0f;
      return std::abs(ellipseDistance(p, ring, {0.46f * w, 0.1f * h})) - 2.5f + dash;
    });
    for (int i = 0; i < 7; ++i) {
      const float a = kPi * (0.1f + 0.8f * i / 6.0f);
      fillShape(image, all, kSindoorRed, [&](Vec2 p) {
        return ellipseDistance(p, ring + Vec2{0.46f * w * std::cos(a), 0.1f * h * std::sin(a)}, {7, 4});
      });
    }
  }
  // The bride first on the right (behind him while they walk), then the groom on the left.
  Image bride(static_cast<int>(0.5f * w), static_cast<int>(0.68f * h));
  brideInto(bride, frame == 3);
  const Vec2 brideAt = frame == 2 ? Vec2{0.44f * w, 0.12f * h} : Vec2{0.4f * w, 0.3f * h};
  overlay(image, bride, brideAt);
  const Vec2 groomAtPoint = frame == 2 ? Vec2{0.1f * w, 0.16f * h} : Vec2{0.06f * w, 0.04f * h};
  groomAt(image, groomAtPoint, static_cast<int>(0.4f * w), static_cast<int>(0.92f * h), false);
  const float waist = 0.62f * h;
  if (frame != 2) {
    Image knot(static_cast<int>(0.32f * w), static_cast<int>(0.06f * h));
    paintKnot(knot, "knot");
    overlay(image, knot, {0.32f * w, waist});
  }
  if (frame == 3) {
    flowerString(image, {0.17f * w, 0.3f * h}, {0.35f * w, 0.3f * h}, 0.16f * h, 0.018f * w, kWhite, kRed);
    flowerString(image, {0.56f * w, 0.45f * h}, {0.74f * w, 0.45f * h}, 0.14f * h, 0.018f * w, kWhite, kRed);
    for (int i = 0; i < 18; ++i) {
      const Vec2 petal{(0.05f + 0.05f * i) * w, (0.04f + 0.03f * ((i * 7) % 11)) * h};
      fillShape(image, all, i % 2 ? Color4B{246, 150, 20, 255} : Color4B{236, 80, 110, 255},
                [&](Vec2 p) { return ellipseDistance(p, petal, {0.012f * w, 0.007f * h}); });
    }
  }
  drawLabel(image, name, 0.96f * h);
}

// The wedding picture: the couple garlanded in the mandap in a gold frame; small, on the stand,
// the same picture in its frame.
void paintWeddingPhoto(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  paintMandap(image, name);
  groomAt(image, {0.1f * w, 0.2f * h}, static_cast<int>(0.38f * w), static_cast<int>(0.66f * h), false);
  Image bride(static_cast<int>(0.5f * w), static_cast<int>(0.6f * h));
  brideInto(bride, false);
  overlay(image, bride, {0.42f * w, 0.26f * h});
  const float r = std::max(1.5f, 0.012f * w);
  flowerString(image, {0.2f * w, 0.33f * h}, {0.38f * w, 0.33f * h}, 0.12f * h, r, kWhite, kRed);
  flowerString(image, {0.58f * w, 0.4f * h}, {0.76f * w, 0.4f * h}, 0.1f * h, r, kWhite, kRed);
  const Extent all = wholeImage(image);
  for (int i = 0; i < 24; ++i) {
    const Vec2 petal{(0.04f + 0.04f * i) * w, (0.05f + 0.028f * ((i * 5) % 13)) * h};
    fillShape(image, all, i % 2 ? Color4B{246, 150, 20, 255} : Color4B{236, 80, 110, 255},
              [&](Vec2 p) { return ellipseDistance(p, petal, {0.01f * w + 0.5f, 0.006f * h + 0.5f}); });
  }
  const float border = std::max(3.0f, 0.03f * w);
  fillShape(image, all, kGoldDark, [&](Vec2 p) { return -boxDistance(p, border, border, w - border, h - border); });
  fillShape(image, all, kGold, [&](Vec2 p) {
    return std::abs(boxDistance(p, border, border, w - border, h - border)) - 0.3f * border;
  });
  labelSmall(image, name);
}

}  // namespace art
