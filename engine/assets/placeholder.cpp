// Shapes are painted from signed distances (pixels, negative inside), which gives each edge one
// pixel of anti-aliasing without a rasteriser.
#include "engine/assets/placeholder.h"

#include <algorithm>
#include <cassert>
#include <cmath>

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

}  // namespace

Color3B placeholderColor(const std::string& name, PlaceholderKind kind) {
  const uint32_t h = hashName(name);
  const float hue = static_cast<float>(h % 360);
  switch (kind) {
    case PlaceholderKind::Background:
      return hsv(hue, 0.28f, 0.45f);
    case PlaceholderKind::Button:
      return hsv(hue, 0.65f, 0.80f);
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
