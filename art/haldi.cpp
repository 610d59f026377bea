// The haldi making: the glass jar with what is poured into it, the three ingredients and the
// streams they pour.
#include <algorithm>
#include <array>
#include <cmath>

#include "art/painters.h"
#include "engine/assets/shape_paint.h"

namespace art {

using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Vec2;
using namespace engine::paint;

namespace {

constexpr Color3B kTurmeric{236, 170, 18};
constexpr Color3B kSandal{222, 188, 146};
constexpr Color3B kMilk{250, 247, 238};
constexpr Color3B kPaste{242, 160, 26};


Color4B withAlpha(Color3B c, uint8_t a, float shade = 1.0f) {
  Color4B o = opaque(c, shade);
  o.a = a;
  return o;
}

// A layer of the jar's content from the picture's bottom up to `top` (a fraction of the height
// from the bottom), inside the jar's walls; its surface is a low mound.
void fillLayer(Image& image, Color4B colour, float from, float top, float mound) {
  const float w = image.width, h = image.height;
  const float y0 = h * (1 - top), y1 = h * (1 - from);
  fillShape(image, wholeImage(image), colour, [&](Vec2 p) {
    const float bump = mound * (1 - std::pow((p.x - w / 2) / (w / 2), 2.0f));
    return std::max({boxDistance(p, 2, -h, w - 2, h - 2, 34), (y0 - bump) - p.y, p.y - y1});
  });
}

// Grains over a band of the content, placed from the name.
void speckle(Image& image, const std::string& name, Color4B colour, float from, float top) {
  const float w = image.width, h = image.height;
  uint32_t r = hashName(name) | 1u;
  auto next = [&r] {  // xorshift
    r ^= r << 13, r ^= r >> 17, r ^= r << 5;
    return (r % 1000) / 1000.0f;
  };
  for (int i = 0; i < 40; ++i) {
    const float u = next(), v = next();
    const Vec2 at{8 + u * (w - 16), h * (1 - from) - v * h * (top - from) * 0.9f};
    fillShape(image, around(image, {at}, 4), colour, [&](Vec2 p) { return circleDistance(p, at, 2.2f); });
  }
}

}  // namespace

// The jar: its glass front (Mainjar), the back wall seen through it (JarBack), and what is in it,
// each a picture of its own drawn over the one before: turmeric (Haldi1), turmeric with the
// sandalwood on it (Haldi2 over Haldi2Upper), the milk poured over both (Haldi3), and the finished
// paste (Mixture).
void paintJar(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  if (has(name, "Mainjar")) {
    const float rimY = 0.06f * h;
    const Color4B glass{214, 236, 246, 50}, edge{150, 190, 212, 210};
    auto body = [&](Vec2 p) { return boxDistance(p, 6, rimY, w - 6, h - 4, 0.16f * w); };
    fillShape(image, all, glass, body);
    fillShape(image, all, edge, [&](Vec2 p) { return std::abs(body(p)) - 2.5f; });
    // Light on the glass: a long stripe on the left, a short one on the right.
    fillShape(image, all, Color4B{255, 255, 255, 110},
              [&](Vec2 p) { return boxDistance(p, 0.14f * w, 0.2f * h, 0.2f * w, 0.82f * h, 6); });
    fillShape(image, all, Color4B{255, 255, 255, 80},
              [&](Vec2 p) { return boxDistance(p, 0.8f * w, 0.25f * h, 0.83f * w, 0.5f * h, 3); });
    // The rim round the mouth and a band of clay-red cord under it.
    fillShape(image, all, Color4B{170, 205, 222, 235}, [&](Vec2 p) {
      return std::abs(ellipseDistance(p, {w / 2, rimY}, {0.44f * w, 0.045f * h})) - 4;
    });
    fillShape(image, all, Color4B{196, 60, 40, 230},
              [&](Vec2 p) { return boxDistance(p, 10, rimY + 0.05f * h, w - 10, rimY + 0.075f * h, 3); });
    return;
  }
  if (has(name, "JarBack")) {
    fillShape(image, all, Color4B{110, 140, 158, 80},
              [&](Vec2 p) { return boxDistance(p, 8, 0.06f * h, w - 8, h - 6, 0.16f * w); });
    fillShape(image, all, Color4B{58, 70, 84, 170}, [&](Vec2 p) {
      return ellipseDistance(p, {w / 2, 0.06f * h}, {0.4f * w, 0.035f * h});
    });
    return;
  }
  if (has(name, "Mixture")) {
    // The finished paste: smooth and glossy, a swirl where the spoon went round.
    fillLayer(image, opaque(kPaste), 0, 0.5f, 6);
    fillLayer(image, opaque(kPaste, 0.94f), 0, 0.25f, 0);
    const Vec2 c{w / 2, h * (1 - 0.5f) + 14};
    for (int ring = 1; ring <= 3; ++ring)
      fillShape(image, all, withAlpha({255, 214, 110}, 200), [&](Vec2 p) {
        return std::abs(ellipseDistance(p, c, {0.13f * w * ring, 3.0f * ring})) - 1.6f;
      });
    fillShape(image, all, Color4B{255, 255, 255, 120}, [&](Vec2 p) {
      return ellipseDistance(p, {0.3f * w, h * (1 - 0.45f)}, {0.1f * w, 5});
    });
    return;
  }
  if (has(name, "Upper")) {  // the sandalwood, shown above the turmeric
    fillLayer(image, opaque(kSandal), 0, 0.4f, 14);
    speckle(image, name, opaque(kSandal, 0.8f), 0.32f, 0.4f);
    return;
  }
  // The turmeric; with the sandalwood, grains of it mixed in at the top; with the milk, a white
  // layer over all and the ripples where it fell.
  const bool sandal = has(name, "Haldi2") || has(name, "Haldi3");
  const bool milk = has(name, "Haldi3");
  const float turmericTop = sandal ? 0.32f : 0.3f;
  if (milk) {
    fillLayer(image, opaque(kSandal), 0, 0.4f, 10);
    fillLayer(image, withAlpha(kMilk, 235), 0.36f, 0.48f, 4);
  }
  fillLayer(image, opaque(kTurmeric), 0, turmericTop, 12);
  speckle(image, name, opaque(kTurmeric, 0.72f), 0.02f, turmericTop);
  if (sandal && !milk) speckle(image, name + "s", opaque(kSandal), turmericTop - 0.05f, turmericTop);
  if (milk) {
    const Vec2 c{0.55f * w, h * (1 - 0.48f) + 8};
    for (int ring = 1; ring <= 2; ++ring)
      fillShape(image, all, withAlpha({214, 200, 176}, 220), [&](Vec2 p) {
        return std::abs(ellipseDistance(p, c, {0.14f * w * ring, 3.5f * ring})) - 1.4f;
      });
  }
}

// An ingredient on its stand: a brass bowl heaped with turmeric and two roots (PanelItem1), a
// bowl of sandalwood paste with the stick (PanelItem2), or a steel jug of milk (PanelItem3), its
// spout to the right so that it pours towards the jar when it tips.
void paintSpice(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const Color3B brass{206, 160, 70}, steel{196, 202, 212};
  if (has(name, "3")) {
    const float top = 0.18f * h, bottom = h - 3;
    auto body = [&](Vec2 p) {
      const std::array<Vec2, 4> side{Vec2{0.3f * w, top}, Vec2{0.72f * w, top}, Vec2{0.84f * w, bottom},
                                     Vec2{0.16f * w, bottom}};
      return polygonDistance(p, side) - 4;
    };
    fillShape(image, all, opaque(steel, 0.6f), [&](Vec2 p) {  // the handle
      return std::abs(ellipseDistance(p, {0.2f * w, 0.45f * h}, {0.14f * w, 0.22f * h})) - 4;
    });
    fillShape(image, all, opaque(steel, 0.85f), body);
    fillShape(image, all, opaque(steel, 1.12f),
              [&](Vec2 p) { return boxDistance(p, 0.36f * w, 0.28f * h, 0.44f * w, 0.85f * h, 4); });
    const std::array<Vec2, 3> spout{Vec2{0.66f * w, top + 4}, Vec2{0.97f * w, top - 0.1f * h},
                                    Vec2{0.76f * w, top + 0.16f * h}};
    fillShape(image, all, opaque(steel, 0.8f), [&](Vec2 p) { return polygonDistance(p, spout); });
    fillShape(image, all, opaque(kMilk), [&](Vec2 p) {
      return ellipseDistance(p, {0.51f * w, top}, {0.22f * w, 0.05f * h});
    });
    return;
  }
  const bool turmeric = has(name, "1");
  const Color3B filling = turmeric ? kTurmeric : kSandal;
  const float rimY = 0.48f * h;
  // The stick behind the heap, the heap, the roots on it, then the bowl in front.
  if (!turmeric)
    fillShape(image, all, opaque({150, 96, 52}), [&](Vec2 p) {
      return segmentDistance(p, {0.35f * w, 0.42f * h}, {0.88f * w, 0.06f * h}) - 7;
    });
  fillShape(image, all, opaque(filling), [&](Vec2 p) {
    return ellipseDistance(p, {w / 2, rimY}, {0.4f * w, 0.26f * h});
  });
  speckle(image, name, opaque(filling, turmeric ? 0.75f : 0.85f), 0.5f, 0.72f);
  if (turmeric)
    for (float side : {-1.0f, 1.0f})
      fillShape(image, all, opaque({200, 112, 36}), [&](Vec2 p) {
        return segmentDistance(p, {w / 2 + side * 0.04f * w, 0.3f * h},
                               {w / 2 + side * 0.3f * w, 0.38f * h}) -
               5.5f;
      });
  fillShape(image, all, opaque(brass, 0.85f), [&](Vec2 p) {
    return std::max(ellipseDistance(p, {w / 2, rimY}, {0.47f * w, h - 3 - rimY}), rimY - p.y);
  });
  fillShape(image, all, opaque(brass, 1.15f), [&](Vec2 p) {
    return std::abs(ellipseDistance(p, {w / 2, rimY}, {0.47f * w, 0.05f * h})) - 2.5f;
  });
}

// A stream poured from a tipped bowl, falling from the top right to the lower left (the sprite
// shows it mirrored): turmeric (HaldiAnimation) or sandalwood (ChandanAnimation). Frame 1 is the
// first trickle; each frame reaches further, the last lands on a small heap.
void paintStream(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Color3B colour = has(name, "Chandan") ? kSandal : kTurmeric;
  const size_t dot = name.rfind('.');
  const int frame = dot != std::string::npos && dot > 0 ? std::clamp(name[dot - 1] - '0', 1, 5) : 5;
  const float reach = std::min(1.0f, 0.35f + 0.22f * static_cast<float>(frame));
  const Vec2 a{0.85f * w, 0.06f * h}, b{0.72f * w, 0.4f * h}, c{0.32f * w, 0.94f * h};
  auto at = [&](float t) { return a * ((1 - t) * (1 - t)) + b * (2 * t * (1 - t)) + c * (t * t); };
  const int grains = 60;
  for (int i = 0; i <= grains; ++i) {
    const float t = reach * static_cast<float>(i) / grains;
    const uint32_t r = hashName(name) + static_cast<uint32_t>(i) * 2654435761u;
    const Vec2 p0 = at(t) + Vec2{((r % 100) / 100.0f - 0.5f) * 6, 0};
    const float radius = 12 - 5 * t + (r >> 8) % 3;
    fillShape(image, around(image, {p0}, radius + 1), opaque(colour, i % 3 ? 1.0f : 0.82f),
              [&](Vec2 p) { return circleDistance(p, p0, radius); });
  }
  if (frame >= 4)
    fillShape(image, wholeImage(image), opaque(colour, 0.9f), [&](Vec2 p) {
      return std::max(ellipseDistance(p, c + Vec2{0, 6}, {0.2f * w, 0.04f * h}), c.y - p.y);
    });
}

}  // namespace art
