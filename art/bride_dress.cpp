// The bride's dressing room: the room, her body below the small head, her dresses (the plain
// petticoat and blouse she starts in, and ten bridal designs), the dress thumbnails and the dress
// tool, and the upright strip that carries the tools and the items.
//
// The body and the dresses are drawn in one "figure space" (design units of the bride's layer,
// x from her middle line, y up), so that every dress sits on the same shoulders, waist and feet
// whatever picture it is painted into: a View maps the picture's pixels into that space.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/bride_face.h"
#include "art/painters.h"
#include "art/palette.h"
#include "engine/assets/shape_paint.h"

namespace art {

using namespace engine;
using namespace engine::paint;

namespace {

// Her skin is her face's (bride_face.h), so that the small head sits on her own neck.
const Color4B kShakha{250, 248, 240, 255};  // the white conch bangle
const Color4B kPola{196, 24, 36, 255};      // the red coral bangle
const Color4B kMaroon{120, 20, 40, 255};
const Color4B kCream{252, 240, 214, 255};

// Pixels of a picture in figure space: figure = ((px - origin.x) / s, (origin.y - py) / s).
struct View {
  float s = 1.0f;
  Vec2 origin;
  Vec2 figure(Vec2 p) const { return {(p.x - origin.x) / s, (origin.y - p.y) / s}; }
};
// Where the pictures lie in figure space, from their places in the bride's layer (her middle at
// x 421): the body (300 x 600 at (431, 779)) and a dress (500 x 810 at (404, 437)).
constexpr float kMiddle = 421.0f;
constexpr float kDressWidth = 500.0f, kDressHeight = 810.0f;
const View kBodyView{1.0f, {kMiddle - (431.0f - 150.0f), 779.0f + 300.0f}};
const View kDressView{1.0f, {kMiddle - (404.0f - 0.5f * kDressWidth), 437.0f + 0.5f * kDressHeight}};
constexpr float kDressLeft = 404.0f - 0.5f * kDressWidth - kMiddle,
                kDressBottom = 437.0f - 0.5f * kDressHeight;

// fillShape with a distance given in figure space.
template <class Distance>
void fillFigure(Image& image, const View& view, Color4B c, Distance&& distance) {
  fillShape(image, wholeImage(image), c, [&](Vec2 p) { return view.s * distance(view.figure(p)); });
}
template <class Distance>
void patternFigure(Image& image, const View& view, Color4B c, Distance&& distance) {
  fillPattern(image, wholeImage(image), c, [&](Vec2 p) { return view.s * distance(view.figure(p)); });
}

// --- The body -----------------------------------------------------------------------------

// The figure's fixed points (figure space). The small head's neck comes down to 808 and the
// gold edge of its blouse's neckline runs from the shoulders (820, 30 to each side) down to 794
// at the middle: the dresses' necklines follow it.
constexpr float kShoulderY = 818.0f, kShoulderX = 90.0f, kWaistY = 592.0f, kWaistX = 62.0f;
constexpr float kNeckTop = 880.0f, kNeckHalf = 17.0f;
constexpr float kNecklineBottom = 794.0f, kNecklineHalf = 30.0f, kNecklineTop = 822.0f;
const Vec2 kElbow{122.0f, 666.0f}, kWrist{112.0f, 548.0f};

float armDistance(Vec2 f) {
  const Vec2 p{std::abs(f.x), f.y};
  const Vec2 shoulder{kShoulderX + 3.0f, kShoulderY};
  return std::min(segmentDistance(p, shoulder, kElbow) - 17.0f, segmentDistance(p, kElbow, kWrist) - 14.0f);
}
float torsoDistance(Vec2 f) {
  const std::array<Vec2, 4> torso{Vec2{-kShoulderX, kShoulderY + 14}, Vec2{kShoulderX, kShoulderY + 14},
                                  Vec2{kWaistX, kWaistY - 30}, Vec2{-kWaistX, kWaistY - 30}};
  return polygonDistance(f, torso) - 10.0f;
}

// The arms and hands, with the bride's white shakha and red pola on each wrist and alta red on
// the palm's edge. The dresses paint them again over their skirts, so that the hands hang in
// front of a wide skirt.
void drawArms(Image& image, const View& v) {
  fillFigure(image, v, kSkinFair, armDistance);
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 hand{side * (kWrist.x - 2), kWrist.y - 20};
    fillFigure(image, v, kSkinFair, [&](Vec2 f) { return ellipseDistance(f, hand, {15, 21}); });
    const float bands[] = {kWrist.y + 22, kWrist.y + 12, kWrist.y + 2};
    const Color4B colours[] = {kShakha, kPola, kShakha};
    for (int i = 0; i < 3; ++i) {
      fillFigure(image, v, colours[i], [&](Vec2 f) {
        return boxDistance(f, side * kWrist.x - 17, bands[i] - 4, side * kWrist.x + 17, bands[i] + 4, 3);
      });
    }
    fillFigure(image, v, kPola, [&](Vec2 f) { return ellipseDistance(f, {hand.x, hand.y - 16}, {11, 4}); });
  }
}

void drawBody(Image& image, const View& v) {
  fillFigure(image, v, kSkinFairShade,
             [](Vec2 f) { return boxDistance(f, -kNeckHalf, kShoulderY, kNeckHalf, kNeckTop, 6); });
  fillFigure(image, v, kSkinFair, torsoDistance);
  fillFigure(image, v, kSkinFairShade, [](Vec2 f) {  // the collarbones
    return segmentDistance({std::abs(f.x), f.y}, {14, kShoulderY + 4}, {60, kShoulderY + 10}) - 1.5f;
  });
  drawArms(image, v);
}

// --- The dresses --------------------------------------------------------------------------

// Design k: 0 the plain start; else its colour (ten hues), its cut (k % 3: lehenga, saree,
// anarkali), the pattern of its skirt (k % 5) and a border band as wide as the cut allows.
struct DressLook {
  int k = 0;
  Color3B main, accent;
  int cut = 0;      // 0 lehenga, 1 saree, 2 anarkali
  int pattern = 0;  // 0 plain, 1 pleats, 2 buttis, 3 zigzag, 4 big flowers
  float hem = 220;  // half-width at the hem
  float flareFrom = kWaistY;
};
DressLook lookOf(int k) {
  DressLook d;
  d.k = k;
  if (k <= 0) {
    d.main = {244, 226, 200};
    d.accent = {226, 196, 170};
    d.hem = 150;
    return d;
  }
  d.main = designColor(k);
  d.accent = designColor(k + 5);
  d.cut = k % 3;
  d.pattern = designPattern(k);
  d.hem = d.cut == 0 ? 225.0f : d.cut == 1 ? 165.0f : 205.0f;
  d.flareFrom = d.cut == 2 ? kWaistY + 110.0f : kWaistY;
  return d;
}

float hemY(float x) { return 112.0f + 0.0004f * x * x; }  // the hem curves up at the sides
float skirtDistance(const DressLook& d, Vec2 f) {
  const float top = d.flareFrom;
  const float halfAtTop = d.cut == 2 ? 78.0f : kWaistX;
  const std::array<Vec2, 6> skirt{Vec2{-halfAtTop, top},
                                  Vec2{halfAtTop, top},
                                  Vec2{d.hem, hemY(d.hem)},
                                  Vec2{d.hem * 0.5f, hemY(d.hem * 0.5f) - 6},
                                  Vec2{-d.hem * 0.5f, hemY(d.hem * 0.5f) - 6},
                                  Vec2{-d.hem, hemY(d.hem)}};
  return polygonDistance(f, skirt) - 3.0f;
}
// The skin the neckline leaves open: a U from the shoulder line down to its bottom.
float necklineDistance(Vec2 f) {
  const float t = f.x / kNecklineHalf;
  return std::max(std::abs(f.x) - kNecklineHalf - 4.0f,
                  (kNecklineBottom + (kNecklineTop - kNecklineBottom) * t * t - f.y) * 0.5f);
}
// The blouse down to `bottom` (the waist, or under the bust for a gown that flares from there).
float bodiceDistance(Vec2 f, float bottom) {
  const float half = kWaistX + 2 + (kShoulderX - kWaistX) * (bottom - kWaistY) / (kShoulderY - kWaistY);
  const std::array<Vec2, 4> bodice{Vec2{-kShoulderX - 4, kShoulderY + 16},
                                   Vec2{kShoulderX + 4, kShoulderY + 16}, Vec2{half, bottom - 4},
                                   Vec2{-half, bottom - 4}};
  const float sleeve =
      segmentDistance({std::abs(f.x), f.y}, {kShoulderX, kShoulderY}, {110, kShoulderY - 72}) - 22.0f;
  const float neckline = necklineDistance(f);
  return std::max(std::min(polygonDistance(f, bodice) - 6.0f, sleeve), -neckline);
}
// The pattern's marks (figure space; the distance jumps between cells).
float patternMark(int pattern, Vec2 f) {
  const float cell = 34.0f;
  auto wrap = [cell](float x) { return std::fmod(x + 10000.0f, cell) - 0.5f * cell; };
  switch (pattern) {
    case 1:
      return std::abs(wrap(f.x + 0.08f * f.y)) - 3.0f;  // pleats, fanning out
    case 2:
      return std::hypot(wrap(f.x + (std::fmod(f.y + 10000.0f, 2 * cell) < cell ? 0.5f * cell : 0)),
                        wrap(f.y)) -
             5.0f;
    case 3:
      return std::abs(wrap(f.y + std::abs(wrap(f.x)))) - 3.5f;
    case 4: {
      const float big = 2.4f * cell;
      const float x = std::fmod(f.x + 10000.0f, big) - 0.5f * big,
                  y = std::fmod(f.y + 10000.0f, big) - 0.5f * big;
      const float r = std::hypot(x, y), a = std::atan2(y, x);
      return r - (13.0f + 6.0f * std::cos(5.0f * a));  // five petals
    }
    default:
      return 1e9f;
  }
}

void drawFeet(Image& image, const View& v, const DressLook& d) {
  const Color4B sole = d.k == 0 ? Color4B{150, 110, 80, 255} : kPola;
  for (float side : {-1.0f, 1.0f})
    fillFigure(image, v, sole, [&](Vec2 f) { return ellipseDistance(f, {side * 32, 100}, {26, 12}); });
  fillFigure(image, v, kTrimGold, [&](Vec2 f) {
    return ellipseDistance({std::abs(f.x), f.y}, {32, 104}, {14, 4});
  });
}

void drawDress(Image& image, const View& v, int k, bool arms) {
  const DressLook d = lookOf(k);
  const Color4B main = opaque(d.main), deep = opaque(d.main, 0.72f), accent = opaque(d.accent);
  drawFeet(image, v, d);
  auto skirt = [&](Vec2 f) { return skirtDistance(d, f); };
  fillFigure(image, v, main, skirt);
  if (d.cut == 2) {  // anarkali panels: every other one darker
    patternFigure(image, v, deep, [&](Vec2 f) {
      const float a = std::atan2(f.x, d.flareFrom + 80 - f.y);
      return std::max(skirt(f), std::abs(std::fmod(a * 9.0f + 20.5f, 2.0f) - 1.0f) * 30.0f - 15.0f);
    });
  }
  if (d.pattern > 0) {
    const Color4B mark = opaque(mix(d.main, {255, 226, 140}, 0.6f));
    patternFigure(image, v, mark,
                  [&](Vec2 f) { return std::max(skirt(f) + 2.0f, patternMark(d.pattern, f)); });
  }
  const float border = k == 0 ? 0.0f : 16.0f + 7.0f * static_cast<float>(k % 4);
  if (border > 0) {  // the gold border along the hem, and a second, thin one above it
    fillFigure(image, v, kTrimGold, [&](Vec2 f) { return std::max(skirt(f), f.y - hemY(f.x) - border); });
    fillFigure(image, v, accent, [&](Vec2 f) {
      return std::max(skirt(f), std::abs(f.y - hemY(f.x) - border * 0.5f) - border * 0.14f);
    });
    fillFigure(image, v, kTrimGold,
               [&](Vec2 f) { return std::max(skirt(f), std::abs(f.y - hemY(f.x) - border - 18.0f) - 3.0f); });
  }
  if (arms) drawArms(image, v);
  // The blouse, in the accent colour (the plain start a shade of the petticoat).
  const Color4B blouse = k == 0 ? opaque(d.accent) : (d.cut == 2 ? main : accent);
  auto bodice = [&](Vec2 f) { return bodiceDistance(f, d.flareFrom); };
  fillFigure(image, v, blouse, bodice);
  if (k == 0) return;
  fillFigure(image, v, kTrimGold, [&](Vec2 f) {  // the neckline's and the sleeves' gold edges
    const float neckline = std::abs(necklineDistance(f)) - 3.0f;
    const float cuff = std::abs(f.y - (kShoulderY - 66) + 0.3f * (std::abs(f.x) - 112.0f)) - 3.5f;
    return std::max(bodice(f) - 1.0f, std::min(neckline, std::max(cuff, 100.0f - std::abs(f.x))));
  });
  const float band = d.flareFrom, bandHalf = d.cut == 2 ? 84.0f : kWaistX + 6;
  fillFigure(image, v, kTrimGold, [&](Vec2 f) {  // the waistband, or the band under the bust
    return boxDistance(f, -bandHalf, band - 10, bandHalf, band + 4, 3);
  });
  if (d.cut == 1) {  // the saree's pallu, from the left shoulder across to the right hip
    const std::array<Vec2, 4> pallu{Vec2{-kShoulderX - 6, kShoulderY + 16}, Vec2{-30, kShoulderY + 22},
                                    Vec2{kWaistX + 14, kWaistY - 40}, Vec2{kWaistX - 40, kWaistY - 60}};
    fillFigure(image, v, main, [&](Vec2 f) { return polygonDistance(f, pallu) - 2.0f; });
    fillFigure(image, v, kTrimGold, [&](Vec2 f) {
      return std::max(polygonDistance(f, pallu) - 2.0f, -(polygonDistance(f, pallu) + 9.0f));
    });
  }
  if (d.cut == 0) {  // the lehenga's sheer dupatta over the right shoulder
    Color4B veil = opaque(mix(d.accent, {255, 255, 255}, 0.4f));
    veil.a = 130;
    fillFigure(image, v, veil, [&](Vec2 f) {
      return segmentDistance(f, {kShoulderX - 8, kShoulderY + 8}, {d.hem - 30, 190}) - 26.0f;
    });
  }
  // Motifs on the bodice, as many as the design's number, so that every design reads apart.
  for (int i = 0; i < k; ++i) {
    const Vec2 at{-36.0f + 8.0f * static_cast<float>(i),
                  kWaistY + 120.0f + 22.0f * static_cast<float>(i % 2)};
    fillFigure(image, v, kCream, [&](Vec2 f) { return circleDistance(f, at, 3.2f); });
  }
}

// The view that puts the dress's figure box inside (x0, y0)-(x1, y1) of a picture, centred.
View fitDress(float x0, float y0, float x1, float y1) {
  const float s = std::min((x1 - x0) / kDressWidth, (y1 - y0) / kDressHeight);
  const float left = 0.5f * (x0 + x1) - 0.5f * s * kDressWidth,
              bottom = 0.5f * (y0 + y1) + 0.5f * s * kDressHeight;
  return View{s, {left - s * kDressLeft, bottom + s * kDressBottom}};
}

}  // namespace

// "DV_bodyLower.png": the bride below her head, the neck (reaching up behind the small head),
// shoulders, chest and arms, shakha and pola on her wrists; the dress covers the rest.
void paintBrideBody(Image& image, const std::string& /*name*/) { drawBody(image, kBodyView); }

// "DV_Dress<k>.png": design k on the figure, 0 the plain start; "DV_SidePanel2_Item<k>.png" the
// same design small on a cream card; "DV_Panel_item_2.png" the tool, a red dress on a hanger.
void paintBrideDress(Image& image, const std::string& name) {
  const std::vector<int> n = numbersIn(name);
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  const bool thumbnail = name.find("SidePanel") != std::string::npos;
  if (thumbnail || name.find("Panel_item") != std::string::npos) {  // both on a cream card
    fillShape(image, all, kTrimGold, [&](Vec2 p) { return boxDistance(p, 2, 2, w - 2, h - 2, 12); });
    fillShape(image, all, kCream, [&](Vec2 p) { return boxDistance(p, 6, 6, w - 6, h - 6, 9); });
  }
  if (thumbnail) {
    drawDress(image, fitDress(10, 10, w - 10, h - 10), n.size() > 1 ? n[1] : 1, false);
    return;
  }
  if (name.find("Panel_item") != std::string::npos) {
    fillShape(image, all, Color4B{150, 110, 60, 255}, [&](Vec2 p) {  // the hanger and its hook
      const float hook = std::abs(circleDistance(p, {0.5f * w, 0.12f * h}, 0.04f * w)) - 2.0f;
      const float bar = std::min(segmentDistance(p, {0.5f * w, 0.18f * h}, {0.3f * w, 0.3f * h}),
                                 segmentDistance(p, {0.5f * w, 0.18f * h}, {0.7f * w, 0.3f * h})) -
                        2.5f;
      return std::min(std::max(hook, p.y - 0.14f * h), bar);
    });
    drawDress(image, fitDress(0.25f * w, 0.22f * h, 0.75f * w, h - 8), 3, false);
    return;
  }
  drawDress(image, kDressView, n.empty() ? 0 : n[0], true);
}

// "DV_panel.png": the upright strip the tools and the items stand on: maroon velvet in a gold
// frame, scalloped at the head and the foot.
void paintDressStrip(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return boxDistance(p, 2, 10, w - 2, h - 10, 22); });
  fillShape(image, all, kMaroon, [&](Vec2 p) { return boxDistance(p, 9, 17, w - 9, h - 17, 16); });
  fillShape(image, all, opaque({150, 34, 58}),
            [&](Vec2 p) { return boxDistance(p, 16, 24, w - 16, h - 24, 12); });
  fillShape(image, all, kTrimGold, [&](Vec2 p) {  // a thin inner line
    return std::abs(boxDistance(p, 22, 30, w - 22, h - 30, 10)) - 1.2f;
  });
  for (float y : {12.0f, h - 12.0f}) {
    for (int i = 0; i < 5; ++i) {
      const Vec2 at{w * (0.18f + 0.16f * static_cast<float>(i)), y};
      fillShape(image, all, kTrimGold, [&](Vec2 p) { return circleDistance(p, at, 0.07f * w); });
    }
  }
}

// "DV_Bg.jpg": the bride's room: a rose wall with damask stripes, a gold-framed arch behind her,
// red curtains at the sides tied with gold, a marigold swag along the top, a wooden floor.
void paintBrideRoom(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const float floor = 0.8f * h;
  fillShape(image, all, opaque({236, 186, 180}), [&](Vec2 p) { return p.y - floor + 0.0f * p.x; });
  fillPattern(image, all, opaque({226, 170, 166}), [&](Vec2 p) {
    const float stripe = std::abs(std::fmod(p.x, 64.0f) - 32.0f) - 12.0f;
    return std::max(stripe, p.y - floor);
  });
  fillShape(image, all, opaque({150, 96, 60}), [&](Vec2 p) { return floor - p.y + 0.0f * p.x; });
  fillPattern(image, all, opaque({124, 78, 48}), [&](Vec2 p) {  // the planks' joints
    return std::max(floor - p.y, std::abs(std::fmod(p.y - floor + 1000.0f, 40.0f) - 20.0f) - 18.5f);
  });
  const Vec2 archTop{0.5f * w, 0.26f * h};
  const float archHalf = 0.3f * w;
  auto arch = [&](Vec2 p) {
    const float body = boxDistance(p, archTop.x - archHalf, archTop.y, archTop.x + archHalf, floor);
    return std::min(body, circleDistance(p, archTop, archHalf));
  };
  fillShape(image, all, opaque({248, 222, 214}), arch);
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return std::max(std::abs(arch(p)) - 7.0f, p.y - floor); });
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return std::abs(p.y - floor) - 3.0f + 0.0f * p.x; });
  for (float side : {0.0f, 1.0f}) {  // the curtains, gathered by their tie-backs
    const float edge = side * w;
    auto curtain = [&](Vec2 p) {
      const float reach = 0.16f * w - 0.07f * w * std::exp(-std::pow((p.y - 0.55f * h) / (0.1f * h), 2.0f));
      return (std::abs(p.x - edge) - reach) * 0.8f + 0.0f * p.y;
    };
    fillShape(image, all, opaque({170, 24, 44}),
              [&](Vec2 p) { return std::max(curtain(p), p.y - floor - 10); });
    fillShape(image, all, kTrimGold, [&](Vec2 p) {
      return ellipseDistance(p, {edge + (side > 0 ? -0.09f : 0.09f) * w, 0.55f * h},
                             {0.035f * w, 0.014f * h});
    });
  }
  for (int i = 0; i < 24; ++i) {  // the marigold swag, in two dips
    const float t = static_cast<float>(i) / 23.0f;
    const Vec2 at{t * w, 0.03f * h + 0.05f * h * std::abs(std::sin(t * 2 * kPiF))};
    const Color4B c = i % 3 == 2 ? Color4B{214, 30, 50, 255} : Color4B{250, 160, 20, 255};
    fillShape(image, all, c, [&](Vec2 p) { return circleDistance(p, at, 0.022f * w); });
  }
}

}  // namespace art
