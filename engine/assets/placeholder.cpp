// Shapes are painted from signed distances (pixels, negative inside), which gives each edge one
// pixel of anti-aliasing without a rasteriser.
#include "engine/assets/placeholder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/assets/text_painter.h"

namespace engine {
namespace {

using placeholder::PixelBox;

float smoothstep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float circleDistance(Vec2 p, Vec2 centre, float radius) {
  float dx = p.x - centre.x, dy = p.y - centre.y;
  return std::sqrt(dx * dx + dy * dy) - radius;
}

float roundedBoxDistance(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  float qx = std::abs(p.x - centre.x) - half.x + radius;
  float qy = std::abs(p.y - centre.y) - half.y + radius;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

uint8_t toByte(float v) { return static_cast<uint8_t>(v + 0.5f); }  // v in [0, 255]

// The pixels a shape may touch: its extent around `centre`, plus the soft edge.
struct Extent {
  int x0, y0, x1, y1;
  Extent(const Image& image, Vec2 centre, Vec2 half)
      : x0(std::max(0, static_cast<int>(std::floor(centre.x - half.x - 1)))),
        y0(std::max(0, static_cast<int>(std::floor(centre.y - half.y - 1)))),
        x1(std::min(image.width, static_cast<int>(std::ceil(centre.x + half.x + 1)))),
        y1(std::min(image.height, static_cast<int>(std::ceil(centre.y + half.y + 1)))) {}
};

// Composites straight colour `c` over the premultiplied image wherever `distance` (a function
// of the pixel centre) is negative, with a one-pixel soft edge. Only pixels in `extent` are
// visited.
template <class Distance>
void fillShape(Image& image, const Extent& extent, Color4B c, Distance distance) {
  for (int y = extent.y0; y < extent.y1; ++y) {
    uint8_t* p = image.at(extent.x0, y);
    for (int x = extent.x0; x < extent.x1; ++x, p += 4) {
      float coverage = std::clamp(0.5f - distance(Vec2{x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      if (coverage >= 1.0f && c.a == 255) {
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        continue;
      }
      float a = coverage * c.a / 255.0f;
      p[0] = toByte(c.r * a + p[0] * (1 - a));
      p[1] = toByte(c.g * a + p[1] * (1 - a));
      p[2] = toByte(c.b * a + p[2] * (1 - a));
      p[3] = toByte(255 * a + p[3] * (1 - a));
    }
  }
}

// White at every pixel, alpha from `alphaAt(d)` where d is the distance from the centre in units
// of the radius. The radius reaches the centres of the outermost pixels, so d = 1 falls on the
// edge pixels: an alpha that is 0 at d = 1 leaves the rim and the corners fully clear.
template <class Alpha>
void paintWhiteRadial(Image& image, Alpha alphaAt) {
  const Vec2 centre{image.width / 2.0f, image.height / 2.0f};
  const float radius = std::max(std::min(image.width, image.height) / 2.0f - 0.5f, 0.5f);
  for (int y = 0; y < image.height; ++y) {
    uint8_t* p = image.row(y);
    for (int x = 0; x < image.width; ++x, p += 4) {
      float d = Vec2{x + 0.5f, y + 0.5f}.distance(centre) / radius;
      uint8_t a = toByte(255 * std::clamp(alphaAt(d), 0.0f, 1.0f));
      p[0] = p[1] = p[2] = p[3] = a;  // premultiplied white
    }
  }
}

uint32_t hashName(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

Color3B hsv(float hueDegrees, float s, float v) {
  float c = v * s, hp = hueDegrees / 60.0f, x = c * (1 - std::abs(std::fmod(hp, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  if (hp < 1)
    r = c, g = x;
  else if (hp < 2)
    r = x, g = c;
  else if (hp < 3)
    g = c, b = x;
  else if (hp < 4)
    g = x, b = c;
  else if (hp < 5)
    r = x, b = c;
  else
    r = c, b = x;
  float m = v - c;
  auto to8 = [m](float f) { return static_cast<uint8_t>(std::lround((f + m) * 255)); };
  return {to8(r), to8(g), to8(b)};
}

Color4B opaque(Color3B c, float shade = 1.0f) {
  auto s = [shade](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * shade), 0l, 255l)); };
  return {s(c.r), s(c.g), s(c.b), 255};
}

// Dark text on light colours, white on dark ones.
Color4B textColorOn(Color3B c) {
  float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return luminance > 150 ? Color4B{25, 25, 35, 255} : Color4B{255, 255, 255, 255};
}

int textSizeFor(int w, int h, int cap) { return std::clamp(std::min(w, h) / 3, 6, cap); }

void paintCard(Image& image, const std::string& name) {
  const Color3B color = placeholderColor(name, PlaceholderKind::Card);
  const float w = image.width, h = image.height, shortSide = std::min(w, h);
  const float radius = std::clamp(shortSide * 0.15f, 1.0f, 24.0f);
  const float border = std::clamp(shortSide / 40.0f, 1.0f, 4.0f);
  const Vec2 centre{w / 2, h / 2};
  const Extent all(image, centre, {w / 2, h / 2});
  fillShape(image, all, opaque(color, 0.6f), [&](Vec2 p) {
    return roundedBoxDistance(p, centre, {w / 2, h / 2}, radius);
  });
  fillShape(image, all, opaque(color), [&](Vec2 p) {
    return roundedBoxDistance(p, centre, {w / 2 - border, h / 2 - border}, std::max(radius - border, 0.0f));
  });
  const int inset = static_cast<int>(std::ceil(border + std::max(2.0f, radius * 0.3f)));
  placeholder::drawFittedText(image, name, {inset, inset, image.width - 2 * inset, image.height - 2 * inset},
                              textColorOn(color), textSizeFor(image.width, image.height, 48));
}

void paintBackground(Image& image, const std::string& name) {
  const Color3B color = placeholderColor(name, PlaceholderKind::Background);
  // A soft vertical gradient so the frame reads as a backdrop, not a flat box.
  for (int y = 0; y < image.height; ++y) {
    Color4B c = opaque(color, 1.12f - 0.24f * (y + 0.5f) / image.height);
    uint8_t* p = image.row(y);
    for (int x = 0; x < image.width; ++x, p += 4) p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
  }
  const int w = image.width, h = image.height;
  const Color4B text{255, 255, 255, 210};
  placeholder::drawFittedText(image, name, {w / 10, h * 3 / 8, w * 8 / 10, h / 5}, text,
                              std::clamp(h / 8, 6, 72));
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  placeholder::drawFittedText(image, size, {w / 10, h * 3 / 8 + h / 5, w * 8 / 10, h / 10}, text,
                              std::clamp(h / 16, 6, 32));
}

void paintButton(Image& image, const std::string& name) {
  const Color3B color = placeholderColor(name, PlaceholderKind::Button);
  const Vec2 centre{image.width / 2.0f, image.height / 2.0f};
  const float radius = std::min(image.width, image.height) / 2.0f;
  const float rim = std::max(1.0f, radius * 0.08f);
  const Extent disc(image, centre, {radius, radius});
  fillShape(image, disc, opaque(color, 0.55f), [&](Vec2 p) { return circleDistance(p, centre, radius); });
  fillShape(image, disc, opaque(color), [&](Vec2 p) { return circleDistance(p, centre, radius - rim); });
  // The name sits in the square inscribed in the inner circle.
  const int side = static_cast<int>((radius - rim) * 1.35f);
  placeholder::drawFittedText(
      image, name, {static_cast<int>(centre.x) - side / 2, static_cast<int>(centre.y) - side / 2, side, side},
      textColorOn(color), textSizeFor(side, side, 40));
}

void paintLock(Image& image) {
  const Vec2 c{image.width / 2.0f, image.height / 2.0f};
  const float r = std::min(image.width, image.height) / 2.0f;
  const Color4B gold{228, 182, 58, 255}, slate{36, 46, 68, 255}, silver{214, 218, 226, 255};
  fillShape(image, Extent(image, c, {r, r}), gold, [&](Vec2 p) { return circleDistance(p, c, r); });
  fillShape(image, Extent(image, c, {r, r}), slate, [&](Vec2 p) { return circleDistance(p, c, r * 0.88f); });
  // The shackle: the outline of a stadium whose lower half the body then covers.
  const Vec2 shackleCentre{c.x, c.y - 0.12f * r};
  const Vec2 shackleHalf{0.26f * r, 0.30f * r};
  const float shackleThickness = 0.055f * r;
  fillShape(
      image,
      Extent(image, shackleCentre, {shackleHalf.x + shackleThickness, shackleHalf.y + shackleThickness}),
      silver, [&](Vec2 p) {
        return std::abs(roundedBoxDistance(p, shackleCentre, shackleHalf, shackleHalf.x)) - shackleThickness;
      });
  const Vec2 bodyCentre{c.x, c.y + 0.2f * r};
  const Vec2 bodyHalf{0.42f * r, 0.30f * r};
  fillShape(image, Extent(image, bodyCentre, bodyHalf), gold,
            [&](Vec2 p) { return roundedBoxDistance(p, bodyCentre, bodyHalf, 0.08f * r); });
  const Vec2 hole{bodyCentre.x, bodyCentre.y - 0.06f * r};
  fillShape(image, Extent(image, {hole.x, hole.y + 0.06f * r}, {0.08f * r, 0.16f * r}), slate, [&](Vec2 p) {
    return std::min(circleDistance(p, hole, 0.08f * r),
                    roundedBoxDistance(p, {hole.x, hole.y + 0.1f * r}, {0.035f * r, 0.1f * r}, 0.02f * r));
  });
}

// --- Shaped pictures ------------------------------------------------------------------------
// Each is transparent outside its shape and keeps a one-pixel margin clear, so the corners of the
// picture stay clear at any size.

// Approximate signed distance to an axis-aligned ellipse: exact on the curve, good to a pixel
// near it, which is all the soft edge needs.
float ellipseDistance(Vec2 p, Vec2 c, Vec2 r) {
  r = {std::max(r.x, 0.01f), std::max(r.y, 0.01f)};
  const Vec2 d = p - c;
  const float k0 = Vec2{d.x / r.x, d.y / r.y}.length();
  const float k1 = Vec2{d.x / (r.x * r.x), d.y / (r.y * r.y)}.length();
  if (k1 <= 0.0f) return -std::min(r.x, r.y);
  return k0 * (k0 - 1) / k1;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = ba.dot(ba);
  const float t = len2 > 0 ? std::clamp(pa.dot(ba) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * t).length();
}

float boxDistance(Vec2 p, float x0, float y0, float x1, float y1, float radius = 0) {
  const Vec2 half{std::max((x1 - x0) / 2, 0.0f), std::max((y1 - y0) / 2, 0.0f)};
  return roundedBoxDistance(p, {(x0 + x1) / 2, (y0 + y1) / 2}, half, std::min({radius, half.x, half.y}));
}

// Signed distance to a simple polygon (corners in order).
template <size_t N>
float polygonDistance(Vec2 p, const std::array<Vec2, N>& v) {
  float d = (p - v[0]).dot(p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = N - 1; i < N; j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const float len2 = e.dot(e);
    const Vec2 b = len2 > 0 ? w - e * std::clamp(w.dot(e) / len2, 0.0f, 1.0f) : w;
    d = std::min(d, b.dot(b));
    const bool c1 = (p.y >= v[i].y);
    const bool c2 = (p.y < v[j].y);
    const bool c3 = (e.x * w.y > e.y * w.x);
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

Extent wholeImage(const Image& image) {
  return Extent(image, {image.width / 2.0f, image.height / 2.0f}, {image.width / 2.0f, image.height / 2.0f});
}

// The pixels within `pad` of the box around `points`.
Extent around(const Image& image, std::initializer_list<Vec2> points, float pad) {
  Vec2 lo = *points.begin(), hi = lo;
  for (Vec2 p : points)
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  return Extent(image, (lo + hi) / 2, (hi - lo) / 2 + Vec2{pad, pad});
}

Color3B mix(Color3B a, Color3B b, float t) {
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// The name without the frame number before its extension: "ABB_Character2.png" gives
// "ABB_Character.png", so the frames of one animation share their colours.
std::string frameStem(const std::string& name) {
  const size_t dot = name.rfind('.');
  size_t end = dot == std::string::npos ? name.size() : dot, start = end;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
  return name.substr(0, start) + name.substr(end);
}

// The name in small white letters on a dark rounded label centred at height `centreY`; left out
// on pictures too small to carry it.
void drawLabel(Image& image, const std::string& name, float centreY) {
  const int w = image.width, h = image.height;
  const int textSize = std::clamp(std::min(w, h) / 8, 9, 16);
  const int boxW = w * 9 / 10, boxH = textSize * 3;  // room for the name wrapped onto two lines
  // Each of two lines needs about 4.5 pixels a letter to stay legible; smaller pictures show the
  // shape alone.
  if (h < 24 || boxW < static_cast<int>((name.size() + 1) / 2 * 4.5f)) return;
  Image text(boxW, boxH);
  if (!placeholder::drawFittedText(text, name, {0, 0, boxW, boxH}, {255, 255, 255, 255}, textSize)) return;
  int minX = boxW, minY = boxH, maxX = -1, maxY = -1;
  for (int y = 0; y < boxH; ++y)
    for (int x = 0; x < boxW; ++x)
      if (text.at(x, y)[3] > 0)
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
        maxY = std::max(maxY, y);
  if (maxX < 0) return;
  const int bx = (w - boxW) / 2;
  const int by = std::clamp(static_cast<int>(centreY) - boxH / 2, 2, std::max(2, h - boxH - 2));
  const float pad = std::max(2.0f, textSize / 4.0f);
  const float x0 = bx + minX - pad, x1 = bx + maxX + 1 + pad, y0 = by + minY - pad, y1 = by + maxY + 1 + pad;
  fillShape(image, wholeImage(image), {20, 20, 30, 170},
            [&](Vec2 p) { return boxDistance(p, x0, y0, x1, y1, (y1 - y0) / 2); });
  for (int y = 0; y < boxH && by + y < h; ++y)
    for (int x = 0; x < boxW && bx + x < w; ++x) {
      const uint8_t* s = text.at(x, y);
      if (s[3] == 0) continue;
      uint8_t* d = image.at(bx + x, by + y);
      const float keep = 1 - s[3] / 255.0f;
      for (int k = 0; k < 4; ++k) d[k] = toByte(s[k] + d[k] * keep);
    }
}

void paintFigure(Image& image, const std::string& name) {
  const Color3B sari = placeholderColor(frameStem(name), PlaceholderKind::Figure);
  const Color4B skin{192, 138, 98, 255}, skinShade{160, 108, 74, 255}, hair{34, 22, 18, 255};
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

void paintRug(Image& image, const std::string& name) {
  const Color3B main = placeholderColor(name, PlaceholderKind::Rug);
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
  // Diamonds along the middle of the border band.
  fillShape(image, all, cream, [&](Vec2 p) {
    const float m = border / 2;
    const float toLine = std::abs(boxDistance(p, x0 + m, y0 + m, x1 - m, y1 - m));
    const bool onSide =
        std::abs(p.x - centre.x) - ((x1 - x0) / 2 - m) > std::abs(p.y - centre.y) - ((y1 - y0) / 2 - m);
    const float along = onSide ? p.y - y0 : p.x - x0;
    const float step = border * 1.2f;
    const float a = std::abs(std::fmod(along, step) - step / 2);
    return (a + toLine - 0.3f * border) * 0.7071f;
  });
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

void paintDish(Image& image, const std::string& name) {
  const Color3B food = placeholderColor(name, PlaceholderKind::Dish);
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

void paintBowl(Image& image, const std::string& name) {
  const Color3B metal = placeholderColor(name, PlaceholderKind::Bowl);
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

void paintStand(Image& image, const std::string& name) {
  const Color3B wood = placeholderColor(name, PlaceholderKind::Stand);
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

void paintStove(Image& image, const std::string& name) {
  const Color3B steel = mix(placeholderColor(name, PlaceholderKind::Stove), {96, 100, 110}, 0.7f);
  const Color4B flame = opaque(placeholderColor(name, PlaceholderKind::Button));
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

void paintTool(Image& image, const std::string& name) {
  const Color3B grip = placeholderColor(name, PlaceholderKind::Tool);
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

}  // namespace

Color3B placeholderColor(const std::string& name, PlaceholderKind kind) {
  const uint32_t h = hashName(name);
  const float hue = static_cast<float>(h % 360);
  switch (kind) {
    case PlaceholderKind::Background:
      return hsv(hue, 0.28f, 0.45f);
    case PlaceholderKind::Button:
      return hsv(hue, 0.65f, 0.80f);
    case PlaceholderKind::Figure:  // a bright sari
      return hsv(hue, 0.7f, 0.78f);
    case PlaceholderKind::Rug:
      return hsv(hue, 0.62f, 0.62f);
    case PlaceholderKind::Dish:  // food: reds, oranges and yellows, now and then a green
      return hsv(h % 4 == 0 ? 80.0f + h % 50 : static_cast<float>(h % 58),
                 0.55f + 0.3f * ((h >> 9) % 100) / 100.0f, 0.72f + 0.22f * ((h >> 17) % 100) / 100.0f);
    case PlaceholderKind::Stand:  // wood
    case PlaceholderKind::Tool:
      return hsv(18.0f + h % 22, 0.5f + 0.2f * ((h >> 9) % 100) / 100.0f,
                 0.45f + 0.25f * ((h >> 17) % 100) / 100.0f);
    case PlaceholderKind::Bowl:  // brass, copper, iron
      return hsv(20.0f + h % 26, 0.25f + 0.35f * ((h >> 9) % 100) / 100.0f,
                 0.5f + 0.3f * ((h >> 17) % 100) / 100.0f);
    default:
      return hsv(hue, 0.45f + 0.2f * ((h >> 9) % 100) / 100.0f, 0.72f + 0.18f * ((h >> 17) % 100) / 100.0f);
  }
}

Image paintPlaceholder(const std::string& name, int width, int height, PlaceholderKind kind) {
  assert(width >= 1 && height >= 1);
  Image image(std::max(width, 1), std::max(height, 1));
  switch (kind) {
    case PlaceholderKind::Card:
      paintCard(image, name);
      break;
    case PlaceholderKind::Background:
      paintBackground(image, name);
      break;
    case PlaceholderKind::Button:
      paintButton(image, name);
      break;
    case PlaceholderKind::Lock:
      paintLock(image);
      break;
    // Alpha 1 out to half the radius, then a smooth fall to exactly 0 at the rim.
    case PlaceholderKind::Disc:
      paintWhiteRadial(image, [](float d) { return 1 - smoothstep(0.5f, 1.0f, d); });
      break;
    case PlaceholderKind::Particle:
      paintWhiteRadial(image, [](float d) { return 1 - smoothstep(0.0f, 1.0f, d); });
      break;
    case PlaceholderKind::Figure:
      paintFigure(image, name);
      break;
    case PlaceholderKind::Rug:
      paintRug(image, name);
      break;
    case PlaceholderKind::Dish:
      paintDish(image, name);
      break;
    case PlaceholderKind::Bowl:
      paintBowl(image, name);
      break;
    case PlaceholderKind::Stand:
      paintStand(image, name);
      break;
    case PlaceholderKind::Stove:
      paintStove(image, name);
      break;
    case PlaceholderKind::Tool:
      paintTool(image, name);
      break;
  }
  return image;
}

Image paintMissingPlaceholder(int width, int height) {
  Image image(std::max(width, 1), std::max(height, 1));
  const int cell = std::max(4, std::min(image.width, image.height) / 8);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.at(x, y);
      bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
      p[0] = magenta ? 255 : 0, p[1] = 0, p[2] = magenta ? 255 : 0, p[3] = 255;
    }
  return image;
}

}  // namespace engine
