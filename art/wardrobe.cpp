// The groom's dressing room: the room, his face, the four parts of his outfit with ten designs
// each (the same picture serves as the part on him and as its thumbnail), the tools and the
// backing card behind tools and thumbnails. A design's number sets its colour and its pattern.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "art/painters.h"
#include "art/palette.h"
#include "engine/assets/shape_paint.h"

namespace art {

using namespace engine;
using namespace engine::paint;

namespace {

const Color4B kHair{34, 22, 18, 255};
const Color4B kCream{250, 246, 232, 255};

// The design's main colour: ten hues around the wheel.
Color3B designColour(int k, float s = 0.7f, float v = 0.85f) { return hsv(static_cast<float>(k) * 36.0f + 10.0f, s, v); }

// Part and design numbers from "MDV_Panel<c>_UI<k>.png", "MDV_Panel<c>_Thumb<k>.png" or
// "MDV_Panel_item_<c>.png" (design 1).
void parseWear(const std::string& name, int& c, int& k) {
  c = 1;
  k = 1;
  if (std::sscanf(name.c_str(), "MDV_Panel_item_%d", &c) == 1) return;
  if (std::sscanf(name.c_str(), "MDV_Panel%d_UI%d", &c, &k) == 2) return;
  std::sscanf(name.c_str(), "MDV_Panel%d_Thumb%d", &c, &k);
}

// A pattern over a garment: none, stripes, dots or zigzag lines, chosen by the design.
template <class Inside>
void pattern(Image& image, int k, Color4B c, Inside&& inside, float w, float h) {
  const int kind = k % 4;
  if (kind == 0) return;
  const float cell = 0.12f * w;
  fillShape(image, wholeImage(image), c, [&](Vec2 p) {
    const float in = inside(p, w, h);
    float mark = 1e9f;
    if (kind == 1) mark = std::abs(std::fmod(p.x + 1000.0f, cell) - 0.5f * cell) - 0.15f * cell;
    if (kind == 2) {
      const Vec2 q{std::fmod(p.x + 1000.0f, cell) - 0.5f * cell, std::fmod(p.y + 1000.0f, cell) - 0.5f * cell};
      mark = std::sqrt(q.x * q.x + q.y * q.y) - 0.18f * cell;
    }
    if (kind == 3) {
      const float zig = std::abs(std::fmod(p.x + 1000.0f, cell) - 0.5f * cell);
      mark = std::abs(std::fmod(p.y + zig + 1000.0f, cell) - 0.5f * cell) - 0.12f * cell;
    }
    return std::max(in + 2.0f, mark);
  });
}

// The body: a panjabi (knee or sherwani length by design) with sleeves over a dhoti; design 0
// is the plain white vest and dhoti he starts in. The arms hang kArmX in from the picture's sides,
// so that sleeves and hands keep a margin of 0.04 of its width, as drawn clothes do.
constexpr float kArmX = 0.12f;
float panjabiShape(Vec2 p, float w, float h) {
  const std::array<Vec2, 4> body{Vec2{0.2f * w, 0.02f * h}, Vec2{0.8f * w, 0.02f * h},
                                 Vec2{0.86f * w, 0.62f * h}, Vec2{0.14f * w, 0.62f * h}};
  return std::min({polygonDistance(p, body) - 3.0f,
                   segmentDistance(p, {0.22f * w, 0.05f * h}, {kArmX * w, 0.5f * h}) - 0.08f * w,
                   segmentDistance(p, {0.78f * w, 0.05f * h}, {(1 - kArmX) * w, 0.5f * h}) - 0.08f * w});
}
void paintBody(Image& image, int k) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const Color3B main = k == 0 ? Color3B{245, 245, 240} : designColour(k);
  const Color4B dhoti = k == 0 ? kCream : opaque(mix(main, {255, 255, 255}, 0.75f));
  fillShape(image, all, dhoti, [&](Vec2 p) { return boxDistance(p, 0.22f * w, 0.5f * h, 0.78f * w, 0.96f * h, 8); });
  fillShape(image, all, Color4B{120, 70, 40, 255}, [&](Vec2 p) {
    return std::min(ellipseDistance(p, {0.36f * w, 0.975f * h}, {0.12f * w, 0.02f * h}),
                    ellipseDistance(p, {0.64f * w, 0.975f * h}, {0.12f * w, 0.02f * h}));
  });
  fillShape(image, all, kSkinHoney, [&](Vec2 p) {  // bare arms under the sleeves
    return std::min(segmentDistance(p, {0.22f * w, 0.05f * h}, {kArmX * w, 0.5f * h}),
                    segmentDistance(p, {0.78f * w, 0.05f * h}, {(1 - kArmX) * w, 0.5f * h})) - 0.05f * w;
  });
  const float length = k == 0 ? 0.45f : (k % 2 ? 0.62f : 0.78f);
  auto shape = [length](Vec2 p, float ww, float hh) {
    return std::max(panjabiShape(p, ww, hh), p.y - length * hh);
  };
  fillShape(image, all, opaque(main), [&](Vec2 p) { return shape(p, w, h); });
  fillShape(image, all, kSkinHoney, [&](Vec2 p) {
    return std::min(circleDistance(p, {kArmX * w, 0.53f * h}, 0.06f * w),
                    circleDistance(p, {(1 - kArmX) * w, 0.53f * h}, 0.06f * w));
  });
  if (k == 0) return;
  pattern(image, k, opaque(mix(main, {255, 220, 120}, 0.6f)), shape, w, h);
  fillShape(image, all, kTrimGold, [&](Vec2 p) {  // the placket and the hem band
    return std::min(boxDistance(p, 0.48f * w, 0.02f * h, 0.52f * w, 0.3f * h),
                    std::max(shape(p, w, h), std::abs(p.y - (length - 0.015f) * h) - 0.01f * h));
  });
}

// The chest: odd designs a flower garland, even ones a draped stole, in the design's colour. The
// garland's flowers keep inside the picture's sides by 0.07 of its width.
void paintChest(Image& image, int k) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const Color3B main = designColour(k, 0.8f, 0.9f);
  if (k % 2) {
    const int flowers = 11 + k / 2;
    for (int i = 0; i < flowers; ++i) {
      const float a = 0.1f + i * (3.14159f - 0.2f) / static_cast<float>(flowers - 1);
      const Vec2 at{0.5f * w + 0.36f * w * std::cos(a), 0.1f * h + 0.75f * h * std::sin(a)};
      const Color4B c = i % 2 ? kCream : opaque(main);
      fillShape(image, all, c, [&](Vec2 p) { return circleDistance(p, at, 0.07f * w); });
    }
    return;
  }
  const std::array<Vec2, 4> stole{Vec2{0.12f * w, 0.02f * h}, Vec2{0.36f * w, 0.02f * h},
                                  Vec2{0.9f * w, 0.98f * h}, Vec2{0.62f * w, 0.98f * h}};
  fillShape(image, all, opaque(main), [&](Vec2 p) { return polygonDistance(p, stole) - 2.0f; });
  fillShape(image, all, kTrimGold, [&](Vec2 p) {
    return std::max(polygonDistance(p, stole), -polygonDistance(p, stole) - 0.03f * w);
  });
  for (int i = 0; i < k / 2; ++i) {  // more motifs on the later stoles
    const Vec2 at{0.25f * w + 0.12f * w * i, 0.15f * h + 0.18f * h * i};
    fillShape(image, all, kCream, [&](Vec2 p) { return circleDistance(p, at, 0.035f * w); });
  }
}

// The topor, the tall cone of pith: its height, colour band and tip set by the design.
void paintTopor(Image& image, int k) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const float top = 0.34f + 0.02f * static_cast<float>(k % 3);
  const Color3B main = designColour(k);
  const std::array<Vec2, 3> cone{Vec2{0.5f * w, top * h}, Vec2{0.82f * w, 0.82f * h}, Vec2{0.18f * w, 0.82f * h}};
  auto inCone = [&](Vec2 p, float, float) { return polygonDistance(p, cone) - 2.0f; };
  fillShape(image, all, opaque(mix(main, {255, 255, 255}, 0.8f)), [&](Vec2 p) { return inCone(p, w, h); });
  pattern(image, k, opaque(main), inCone, w, h);
  const Color4B band = opaque(main, 0.8f);
  fillShape(image, all, band, [&](Vec2 p) { return boxDistance(p, 0.12f * w, 0.76f * h, 0.88f * w, 0.9f * h, 4); });
  for (float side : {-1.0f, 1.0f}) {  // the pith wings at the sides
    const Vec2 wing{0.5f * w + side * 0.3f * w, 0.66f * h};
    fillShape(image, all, kTrimGold, [&](Vec2 p) { return ellipseDistance(p, wing, {0.06f * w, 0.1f * h}); });
  }
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return circleDistance(p, {0.5f * w, top * h}, 0.05f * w); });
}

// The pagri, a wound turban: its cloth colour and stripes by the design, a plume in front.
void paintPagri(Image& image, int k) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const Color3B main = designColour(k, 0.75f, 0.8f);
  auto dome = [](Vec2 p, float ww, float hh) {
    return std::max(ellipseDistance(p, {0.5f * ww, 0.78f * hh}, {0.44f * ww, 0.3f * hh}), p.y - 0.92f * hh);
  };
  fillShape(image, all, opaque(main), [&](Vec2 p) { return dome(p, w, h); });
  for (int i = 0; i < 3; ++i) {  // the winds of cloth
    const float y = (0.6f + 0.1f * i) * h;
    fillShape(image, all, opaque(mix(main, {0, 0, 0}, 0.3f)), [&](Vec2 p) {
      return std::max(dome(p, w, h), std::abs(p.y - y + 0.15f * (p.x / w - 0.5f) * h) - 0.012f * h);
    });
  }
  pattern(image, k, opaque(mix(main, {255, 255, 255}, 0.5f)), dome, w, h);
  const Color4B plume = opaque(designColour(k + 5, 0.6f, 0.95f));
  fillShape(image, all, plume, [&](Vec2 p) {
    return segmentDistance(p, {0.55f * w, 0.6f * h}, {0.58f * w + 0.02f * k * w, 0.46f * h}) - 0.04f * w;
  });
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return circleDistance(p, {0.55f * w, 0.6f * h}, 0.07f * w); });
}

}  // namespace

// "MDV_Panel<c>_UI<k>.png" and "MDV_Panel<c>_Thumb<k>.png": design k of part c; the tools
// "MDV_Panel_item_<c>.png" show design 1 of their part.
void paintGroomWear(Image& image, const std::string& name) {
  int c = 1, k = 1;
  parseWear(name, c, k);
  switch (c) {
    case 2: paintChest(image, k); break;
    case 3: paintTopor(image, k); break;
    case 4: paintPagri(image, k); break;
    default: paintBody(image, k); break;
  }
}

// "MD_Face.png": the groom's head and neck, sandalwood dots over his brows, a moustache.
void paintGroomFace(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const Vec2 head{0.5f * w, 0.4f * h};
  const float r = 0.36f * w;
  fillShape(image, all, kSkinHoney, [&](Vec2 p) { return boxDistance(p, 0.38f * w, head.y, 0.62f * w, h - 1); });
  fillShape(image, all, kSkinHoney, [&](Vec2 p) { return ellipseDistance(p, head, {r, 1.15f * r}); });
  fillShape(image, all, kHair, [&](Vec2 p) {
    return std::max(ellipseDistance(p, {head.x, head.y - 0.1f * r}, {1.04f * r, 1.12f * r}), p.y - (head.y - 0.45f * r));
  });
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 eye{head.x + side * 0.4f * r, head.y};
    fillShape(image, all, kCream, [&](Vec2 p) { return ellipseDistance(p, eye, {0.16f * r, 0.09f * r}); });
    fillShape(image, all, kHair, [&](Vec2 p) { return circleDistance(p, eye, 0.07f * r); });
    for (int i = 0; i < 4; ++i) {  // chandan dots arching over the brow
      const Vec2 dot{eye.x + side * (0.1f * i - 0.15f) * r, eye.y - (0.3f + 0.04f * (i % 2)) * r};
      fillShape(image, all, kCream, [&](Vec2 p) { return circleDistance(p, dot, 0.035f * r + 0.5f); });
    }
  }
  fillShape(image, all, kHair, [&](Vec2 p) {
    return ellipseDistance(p, {head.x, head.y + 0.45f * r}, {0.32f * r, 0.07f * r + 0.5f});
  });
  fillShape(image, all, Color4B{160, 60, 60, 255}, [&](Vec2 p) {
    return ellipseDistance(p, {head.x, head.y + 0.65f * r}, {0.2f * r, 0.06f * r + 0.5f});
  });
}

// "MD_Bg.jpg": the dressing room, a warm wall with a mirror frame, drapes at the sides and a
// patterned carpet underfoot.
void paintDressingRoom(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  fillShape(image, all, Color4B{236, 206, 160, 255}, [&](Vec2 p) { return -1.0f + 0.0f * p.x; });
  fillShape(image, all, Color4B{150, 40, 50, 255}, [&](Vec2 p) { return boxDistance(p, 0, 0.78f * h, w, h); });
  fillShape(image, all, kTrimGold, [&](Vec2 p) {
    return std::abs(p.y - 0.78f * h) - 4.0f + 0.0f * p.x;
  });
  for (float side : {0.0f, 1.0f}) {
    const float x = side * w;
    fillShape(image, all, Color4B{120, 30, 60, 255}, [&](Vec2 p) {
      return boxDistance(p, x - 0.12f * w, 0, x + 0.12f * w, 0.8f * h) + 6.0f * std::sin(p.y * 0.05f);
    });
  }
  fillShape(image, all, Color4B{170, 120, 60, 255}, [&](Vec2 p) {
    return std::abs(ellipseDistance(p, {0.5f * w, 0.32f * h}, {0.26f * w, 0.26f * h})) - 8.0f;
  });
}

// "MD_thamb.png": the cream card with a gold edge behind every tool and thumbnail.
void paintWearCard(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return boxDistance(p, 2, 2, w - 2, h - 2, 14); });
  fillShape(image, all, Color4B{255, 250, 236, 255}, [&](Vec2 p) { return boxDistance(p, 7, 7, w - 7, h - 7, 10); });
}

}  // namespace art
