// The spa levels' pictures: the spa room, the groom's and the bride's faces in their layers (the
// face, the hair over it, the open and the closed eyes), what the facial removes from them (dust,
// black dots on the nose, dark rings under the eyes, stray eyebrow hairs, pimples and a popped
// pimple's frames), the three masks, and the tools: spa brushes and mask bowls, the steamer, the
// pimple remover, the tweezer, cucumber slices, the powder and the shiner. The shower, the towel,
// the drops and the bubbles are the care tools' (care_tools.cpp).
//
// Face parts are drawn in the layer's own units: each picture knows where the scene puts it, so
// that the overlays lie on the features of the face under them.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "art/painters.h"
#include "art/palette.h"
#include "places/spa.h"
#include "engine/assets/shape_paint.h"

namespace art {

using namespace engine;
using namespace engine::paint;

namespace {


// One face: where its head, eyes, nose and mouth lie in the layer.
struct Look {
  Vec2 head;   // centre of the face oval
  Vec2 radii;  // of the face oval
  std::array<Vec2, 2> eyes;
  Vec2 nose, mouth;
  Color4B skin, hair, dress;
  bool bride;
};
const Look kGroom{{376, 622}, {185, 235}, {{{281, 680}, {464, 683}}}, {376, 600}, {378, 505},
                  kSkinSpaGroom, {40, 28, 22, 255}, {235, 225, 200, 255}, false};
const Look kBride{{379, 652}, {180, 232}, {{{297, 697}, {461, 699}}}, {375, 620}, {380, 525},
                  kSkinSpaBride, {30, 20, 18, 255}, {190, 30, 50, 255}, true};

// A picture placed with its centre at `centre` in the layer: draws in layer units.
struct Placed {
  Image& image;
  Vec2 centre;
  Vec2 toImage(Vec2 l) const {
    return {l.x - centre.x + image.width / 2.0f, centre.y + image.height / 2.0f - l.y};
  }
  void fill(Color4B c, auto&& distance) {
    fillShape(image, wholeImage(image), c, [&](Vec2 p) {
      const Vec2 l{p.x + centre.x - image.width / 2.0f, centre.y + image.height / 2.0f - p.y};
      return distance(l);
    });
  }
};

Color4B shade(Color4B c, float k) {
  auto s = [k](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * k, 0.0f, 255.0f)); };
  return {s(c.r), s(c.g), s(c.b), c.a};
}

float faceDistance(const Look& look, Vec2 l) { return ellipseDistance(l, look.head, look.radii); }

void paintEyes(Placed& at, const Look& look, bool open) {
  for (const Vec2 eye : look.eyes) {
    if (open) {
      at.fill(Color4B{250, 250, 246, 255}, [&](Vec2 l) { return ellipseDistance(l, eye, {40, 18}); });
      at.fill(Color4B{90, 56, 30, 255}, [&](Vec2 l) { return circleDistance(l, eye, 14); });
      at.fill(Color4B{20, 12, 10, 255}, [&](Vec2 l) { return circleDistance(l, eye, 6); });
      at.fill(Color4B{255, 255, 255, 255}, [&](Vec2 l) { return circleDistance(l, eye + Vec2{4, 4}, 3); });
      at.fill(Color4B{30, 20, 18, 255}, [&](Vec2 l) {
        return std::max(std::abs(ellipseDistance(l, eye, {42, 20})) - 2.5f, eye.y - 2 - l.y);
      });
    } else {
      at.fill(shade(look.skin, 0.96f), [&](Vec2 l) { return ellipseDistance(l, eye, {46, 24}); });
      at.fill(Color4B{30, 20, 18, 255}, [&](Vec2 l) {
        return std::max(std::abs(ellipseDistance(l, eye + Vec2{0, 8}, {40, 14})) - 2.5f, l.y - eye.y - 8);
      });
      for (int k = -2; k <= 2; ++k)
        at.fill(Color4B{30, 20, 18, 255}, [&](Vec2 l) {
          const Vec2 a = eye + Vec2{k * 14.0f, -5.0f + std::abs(k) * 2.0f};
          return segmentDistance(l, a, a + Vec2{k * 3.0f, -9.0f}) - 1.5f;
        });
    }
  }
}

// The face layer: neck and shoulders in the dress, ears, the face, tidy eyebrows, open eyes, nose
// and mouth; the bride wears a bindi and earrings, the groom a moustache.
void paintFaceLayer(Placed& at, const Look& look) {
  const Vec2 neck = look.head - Vec2{0, look.radii.y * 0.9f};
  if (look.bride)  // her long hair falls behind the face to the shoulders
    at.fill(look.hair, [&](Vec2 l) {
      return std::max(ellipseDistance(l, look.head + Vec2{0, -60}, look.radii + Vec2{70, 110}), neck.y - 120 - l.y);
    });
  at.fill(look.dress, [&](Vec2 l) { return ellipseDistance(l, neck - Vec2{0, 330}, {340, 240}); });
  at.fill(shade(look.dress, 0.8f), [&](Vec2 l) {
    return std::max(std::abs(ellipseDistance(l, neck - Vec2{0, 330}, {340, 240})) - 4, -1.0f);
  });
  at.fill(shade(look.skin, 0.9f), [&](Vec2 l) { return boxDistance(l, neck.x - 75, neck.y - 140, neck.x + 75, neck.y + 60, 30); });
  for (float s : {-1.0f, 1.0f})
    at.fill(shade(look.skin, 0.92f),
            [&](Vec2 l) { return ellipseDistance(l, look.head + Vec2{s * look.radii.x, 20}, {26, 50}); });
  at.fill(shade(look.skin, 0.85f), [&](Vec2 l) { return faceDistance(look, l) - 3; });
  at.fill(look.skin, [&](Vec2 l) { return faceDistance(look, l); });
  for (const Vec2 eye : look.eyes)
    at.fill(look.hair, [&](Vec2 l) {
      return std::max(std::abs(ellipseDistance(l, eye + Vec2{0, 20}, {56, 50})) - 5, eye.y + 50 - l.y);
    });
  paintEyes(at, look, true);
  at.fill(shade(look.skin, 0.8f), [&](Vec2 l) {
    return std::min(segmentDistance(l, look.nose + Vec2{0, 60}, look.nose + Vec2{-10, 0}),
                    segmentDistance(l, look.nose + Vec2{-18, -4}, look.nose + Vec2{18, -4})) -
           3;
  });
  const Color4B lips = look.bride ? Color4B{196, 40, 60, 255} : Color4B{170, 90, 80, 255};
  at.fill(lips, [&](Vec2 l) { return ellipseDistance(l, look.mouth, {46, 14}); });
  at.fill(shade(lips, 0.7f), [&](Vec2 l) { return std::abs(l.y - look.mouth.y) - 1.5f + std::max(0.0f, std::abs(l.x - look.mouth.x) - 44); });
  if (look.bride) {
    at.fill(Color4B{200, 20, 40, 255}, [&](Vec2 l) { return circleDistance(l, look.head + Vec2{0, 128}, 9); });
    for (float s : {-1.0f, 1.0f})
      at.fill(Color4B{230, 180, 40, 255},
              [&](Vec2 l) { return circleDistance(l, look.head + Vec2{s * look.radii.x, -40}, 14); });
  } else {
    at.fill(look.hair, [&](Vec2 l) {
      return std::max(ellipseDistance(l, look.mouth + Vec2{0, 28}, {62, 16}), look.mouth.y + 20 - l.y);
    });
  }
}

// The hair over the top of the face: a crown down to the temples, the bride's parting with its
// red sindoor line, the groom's short cut.
void paintHair(Placed& at, const Look& look) {
  const Vec2 crown = look.head + Vec2{0, look.bride ? 60.0f : 50.0f};
  const Vec2 outer = look.radii + Vec2{look.bride ? 48.0f : 28.0f, look.bride ? 70.0f : 50.0f};
  auto hair = [&](Vec2 l) {
    const float brow = look.head.y + (look.bride ? 172.0f : 160.0f);
    const float face = -ellipseDistance(l, look.head + Vec2{0, -20}, look.radii + Vec2{0, 10});
    return std::max({ellipseDistance(l, crown, outer), std::min(face, brow - l.y), look.head.y + 40 - l.y});
  };
  at.fill(look.hair, hair);
  at.fill(shade(look.hair, 1.8f), [&](Vec2 l) {
    return std::max(hair(l) + 4, std::abs(l.x - look.head.x - 30 * std::sin((l.y - look.head.y) / 40)) - 2);
  });
  if (look.bride)
    at.fill(Color4B{220, 30, 40, 255}, [&](Vec2 l) {
      return std::max(hair(l) + 1, std::abs(l.x - look.head.x) - 3);
    });
}

// Grey-brown specks all over the face.
void paintDust(Placed& at, const Look& look) {
  uint32_t seed = 7;
  for (int i = 0; i < 160; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float a = (seed >> 8) % 6283 / 1000.0f;
    seed = seed * 1664525u + 1013904223u;
    const float r = std::sqrt((seed >> 8) % 1000 / 1000.0f);
    const Vec2 c = look.head + Vec2{std::cos(a) * r * look.radii.x * 0.9f, std::sin(a) * r * look.radii.y * 0.85f};
    const float size = 3.0f + (seed >> 4) % 5;
    at.fill(Color4B{120, 100, 80, 170}, [&](Vec2 l) { return circleDistance(l, c, size); });
  }
  at.fill(Color4B{140, 120, 100, 60}, [&](Vec2 l) { return faceDistance(look, l) + 6; });
}

// Black dots on the nose and the cheeks beside it.
void paintBlackDots(Placed& at, const Look& look) {
  uint32_t seed = 11;
  for (int i = 0; i < 60; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const Vec2 c = look.nose + Vec2{static_cast<float>((seed >> 8) % 150) - 75.0f, static_cast<float>((seed >> 18) % 80) - 30.0f};
    at.fill(Color4B{25, 20, 20, 230}, [&](Vec2 l) { return circleDistance(l, c, 2.2f); });
  }
}

// Tired dark shadows under an eye.
void paintRing(Image& image) {
  const Vec2 c{image.width / 2.0f, image.height / 2.0f};
  fillShape(image, wholeImage(image), Color4B{90, 50, 70, 90},
            [&](Vec2 p) { return ellipseDistance(p, c, {image.width * 0.46f, image.height * 0.4f}); });
  fillShape(image, wholeImage(image), Color4B{70, 30, 50, 110},
            [&](Vec2 p) { return ellipseDistance(p, c + Vec2{0, -4}, {image.width * 0.36f, image.height * 0.22f}); });
}

// A stray eyebrow hair standing up from the lower right corner.
void paintStrayHair(Image& image, int n) {
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  const float lean = n % 2 == 0 ? 0.5f : 0.2f;
  for (float dx : {0.0f, 5.0f})
    fillShape(image, wholeImage(image), Color4B{30, 20, 14, 255}, [&](Vec2 p) {
      return segmentDistance(p, {w - 3 - dx, h - 2}, {lean * w - dx, 2}) - 1.6f;
    });
}

// A red pimple; its frames press it flat to a pale dot.
void paintPimple(Image& image, int frame) {
  const Vec2 c{image.width / 2.0f, image.height / 2.0f};
  const float r = image.width * (0.42f - frame * 0.07f);
  fillShape(image, wholeImage(image), Color4B{200, 70, 70, static_cast<uint8_t>(230 - frame * 30)},
            [&](Vec2 p) { return circleDistance(p, c, r); });
  fillShape(image, wholeImage(image), Color4B{250, 230, 200, 230},
            [&](Vec2 p) { return circleDistance(p, c + Vec2{-1, -1}, std::max(1.0f, r * 0.35f)); });
}

// A face mask painted over the whole face, leaving the eyes and the mouth free.
void paintMask(Placed& at, const Look& look, int n) {
  static constexpr Color4B kPaste[3] = {{120, 190, 110, 255}, {230, 150, 170, 255}, {230, 200, 110, 255}};
  const Color4B paste = kPaste[std::clamp(n, 1, 3) - 1];
  auto mask = [&](Vec2 l) {
    float d = faceDistance(look, l) + 14;
    for (const Vec2 eye : look.eyes) d = std::max(d, -ellipseDistance(l, eye, {48, 26}));
    return std::max(d, -ellipseDistance(l, look.mouth, {54, 22}));
  };
  at.fill(shade(paste, 0.85f), mask);
  at.fill(paste, [&](Vec2 l) { return mask(l) + 4; });
  for (int i = 0; i < 14; ++i) {
    const Vec2 c = look.head + Vec2{std::cos(i * 2.4f) * 110, std::sin(i * 2.4f) * 150};
    at.fill(shade(paste, 1.12f), [&](Vec2 l) { return std::max(mask(l) + 4, circleDistance(l, c, 12)); });
  }
}

// The spa room: pale green tiles, a wooden shelf with a candle and rolled towels.
void paintRoom(Image& image) {
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  fillShape(image, wholeImage(image), Color4B{214, 232, 222, 255}, [&](Vec2) { return -1.0f; });
  for (float y = 0; y < h; y += 64)
    fillShape(image, wholeImage(image), Color4B{190, 214, 202, 255}, [&](Vec2 p) { return std::abs(p.y - y) - 1.5f; });
  for (float x = 0; x < w; x += 64)
    fillShape(image, wholeImage(image), Color4B{190, 214, 202, 255}, [&](Vec2 p) { return std::abs(p.x - x) - 1.5f; });
  fillShape(image, wholeImage(image), Color4B{150, 100, 60, 255},
            [&](Vec2 p) { return boxDistance(p, 0.62f * w, 0.12f * h, 0.98f * w, 0.14f * h, 3); });
  for (int i = 0; i < 3; ++i)
    fillShape(image, wholeImage(image), Color4B{250, 250, 250, 255}, [&](Vec2 p) {
      return circleDistance(p, {0.77f * w + i * 0.08f * w, 0.1f * h}, 0.035f * w);
    });
  // The candle stands on the shelf's left end: the top left corner is the menu button's.
  fillShape(image, wholeImage(image), Color4B{250, 240, 220, 255},
            [&](Vec2 p) { return boxDistance(p, 0.645f * w, 0.07f * h, 0.685f * w, 0.12f * h, 3); });
  fillShape(image, wholeImage(image), Color4B{255, 180, 60, 255},
            [&](Vec2 p) { return ellipseDistance(p, {0.665f * w, 0.055f * h}, {0.012f * w, 0.02f * h}); });
}

struct Frame {
  float w, h;
  Vec2 at(float x, float y) const { return {x * w, y * h}; }
  float u() const { return std::min(w, h); }
};

void fill(Image& image, Color4B c, auto&& distance) { fillShape(image, wholeImage(image), c, distance); }

Color4B maskColor(const std::string& name) {
  if (has(name, "2")) return {230, 150, 170, 255};
  if (has(name, "3")) return {230, 200, 110, 255};
  return {120, 190, 110, 255};
}

// A spa brush lying diagonally: wooden handle at the lower right, flat bristles dipped in mask at
// the upper left.
void paintBrush(Image& image, Frame f, Color4B paste) {
  fill(image, Color4B{150, 96, 50, 255}, [&](Vec2 p) { return segmentDistance(p, f.at(0.45f, 0.45f), f.at(0.92f, 0.92f)) - 0.06f * f.u(); });
  fill(image, Color4B{190, 190, 200, 255}, [&](Vec2 p) { return segmentDistance(p, f.at(0.34f, 0.34f), f.at(0.46f, 0.46f)) - 0.09f * f.u(); });
  fill(image, Color4B{240, 230, 210, 255}, [&](Vec2 p) { return segmentDistance(p, f.at(0.14f, 0.14f), f.at(0.34f, 0.34f)) - 0.1f * f.u(); });
  fill(image, paste, [&](Vec2 p) { return segmentDistance(p, f.at(0.1f, 0.1f), f.at(0.2f, 0.2f)) - 0.1f * f.u(); });
}

// A bowl of mask paste.
void paintBowlOfMask(Image& image, Frame f, Color4B paste) {
  fill(image, Color4B{240, 240, 246, 255}, [&](Vec2 p) {
    return std::max(ellipseDistance(p, f.at(0.5f, 0.45f), {0.46f * f.w, 0.5f * f.h}), f.h * 0.45f - p.y);
  });
  fill(image, shade(paste, 0.9f), [&](Vec2 p) { return ellipseDistance(p, f.at(0.5f, 0.45f), {0.44f * f.w, 0.13f * f.h}); });
  fill(image, paste, [&](Vec2 p) { return ellipseDistance(p, f.at(0.48f, 0.43f), {0.3f * f.w, 0.08f * f.h}); });
}

// A facial steamer: a round base, a white column and the nozzle opening upwards.
void paintSteamer(Image& image, Frame f) {
  // Drawn at 0.8 of the box, standing on its bottom edge: the panels stand the steamer with its box
  // up to their top edge, so a full-height funnel would show over the panel's rim.
  constexpr float k = 0.8f;
  const auto at = [&](float x, float y) { return f.at(0.5f + k * (x - 0.5f), 1.0f - k * (1.0f - y)); };
  const float w = k * f.w, h = k * f.h;
  fill(image, Color4B{120, 150, 190, 255}, [&](Vec2 p) { return ellipseDistance(p, at(0.5f, 0.88f), {0.4f * w, 0.1f * h}); });
  fill(image, Color4B{236, 240, 246, 255}, [&](Vec2 p) {
    const Vec2 a = at(0.38f, 0.3f), b = at(0.62f, 0.86f);
    return boxDistance(p, a.x, a.y, b.x, b.y, 10 * k);
  });
  fill(image, Color4B{120, 150, 190, 255}, [&](Vec2 p) {
    const Vec2 a = at(0.38f, 0.55f), b = at(0.62f, 0.6f);
    return boxDistance(p, a.x, a.y, b.x, b.y);
  });
  fill(image, Color4B{200, 210, 226, 255}, [&](Vec2 p) {
    return polygonDistance(p, std::array<Vec2, 4>{at(0.42f, 0.32f), at(0.58f, 0.32f), at(0.8f, 0.04f), at(0.2f, 0.04f)});
  });
  fill(image, Color4B{90, 110, 140, 255}, [&](Vec2 p) { return ellipseDistance(p, at(0.5f, 0.05f), {0.3f * w, 0.04f * h}); });
}

// A metal stick with a small loop at its upper-left end.
void paintPimpleRemover(Image& image, Frame f) {
  fill(image, Color4B{150, 156, 170, 255}, [&](Vec2 p) { return segmentDistance(p, f.at(0.12f, 0.12f), f.at(0.92f, 0.92f)) - 0.04f * f.u(); });
  fill(image, Color4B{90, 96, 110, 255}, [&](Vec2 p) { return segmentDistance(p, f.at(0.55f, 0.55f), f.at(0.88f, 0.88f)) - 0.06f * f.u(); });
  fill(image, Color4B{120, 126, 140, 255}, [&](Vec2 p) { return std::abs(circleDistance(p, f.at(0.08f, 0.08f), 0.06f * f.u())) - 2; });
}

// A tweezer, open or pinched, its tips at the upper left.
void paintTweezer(Image& image, Frame f, bool pinched) {
  const Vec2 back = f.at(0.9f, 0.9f);
  const float spread = pinched ? 0.0f : 0.1f;
  for (float s : {-1.0f, 1.0f})
    fill(image, Color4B{170, 176, 190, 255}, [&](Vec2 p) {
      return segmentDistance(p, back, f.at(0.1f + s * spread, 0.1f - s * spread)) - 0.04f * f.u();
    });
  fill(image, Color4B{110, 116, 130, 255}, [&](Vec2 p) { return circleDistance(p, back, 0.06f * f.u()); });
}

// A slice of cucumber: dark green rind, pale flesh, the seeds in a ring.
void paintCucumber(Image& image, Frame f) {
  const Vec2 c = f.at(0.5f, 0.5f);
  const float r = 0.46f * f.u();
  fill(image, Color4B{50, 110, 50, 255}, [&](Vec2 p) { return circleDistance(p, c, r); });
  fill(image, Color4B{200, 230, 160, 255}, [&](Vec2 p) { return circleDistance(p, c, r - 5); });
  fill(image, Color4B{170, 210, 130, 255}, [&](Vec2 p) { return circleDistance(p, c, r * 0.5f); });
  for (int i = 0; i < 8; ++i) {
    const Vec2 s = c + Vec2{std::cos(i * 0.785f), std::sin(i * 0.785f)} * (r * 0.32f);
    fill(image, Color4B{240, 250, 220, 255}, [&](Vec2 p) { return ellipseDistance(p, s, {3, 5}); });
  }
}

// An open compact: pink powder (with its puff) or a golden shimmer cake.
void paintCompact(Image& image, Frame f, bool powder) {
  const Color4B cake = powder ? Color4B{246, 190, 200, 255} : Color4B{240, 200, 90, 255};
  fill(image, Color4B{60, 50, 60, 255}, [&](Vec2 p) { return circleDistance(p, f.at(0.5f, 0.55f), 0.44f * f.u()); });
  fill(image, cake, [&](Vec2 p) { return circleDistance(p, f.at(0.5f, 0.55f), 0.36f * f.u()); });
  fill(image, shade(cake, 1.1f), [&](Vec2 p) { return circleDistance(p, f.at(0.42f, 0.47f), 0.12f * f.u()); });
  if (powder)
    fill(image, Color4B{255, 240, 244, 255}, [&](Vec2 p) { return ellipseDistance(p, f.at(0.62f, 0.3f), {0.24f * f.w, 0.12f * f.h}); });
}

// A round plate for the cucumber slices.
void paintPlate(Image& image, Frame f) {
  fill(image, Color4B{200, 200, 210, 255}, [&](Vec2 p) { return ellipseDistance(p, f.at(0.5f, 0.5f), {0.48f * f.w, 0.45f * f.h}); });
  fill(image, Color4B{246, 246, 250, 255}, [&](Vec2 p) { return ellipseDistance(p, f.at(0.5f, 0.5f), {0.38f * f.w, 0.32f * f.h}); });
}

int numberIn(const std::string& name) {
  for (char c : name)
    if (c >= '1' && c <= '9') return c - '0';
  return 1;
}

}  // namespace

// Each face picture about the centre where the scene puts it (places/spa.h).
void paintSpaFace(Image& image, const std::string& name) {
  const Look& look = has(name, "GSV_") ? kBride : kGroom;
  const places::spa::FacePlaces& face = look.bride ? places::spa::kBride : places::spa::kGroom;
  if (has(name, "eyeDarkPart")) return paintRing(image);
  if (has(name, "Eyebrow")) return paintStrayHair(image, numberIn(name));
  if (has(name, "PimpleDot")) return paintPimple(image, numberIn(name));
  if (has(name, "pimple")) return paintPimple(image, 0);
  auto is = [&](const places::spa::Picture& picture) { return picture.file != nullptr && name == picture.file; };
  // The black dots are one picture for both faces, placed a few units apart: drawn on the groom.
  if (is(face.face)) {
    Placed at{image, face.face.place};
    return paintFaceLayer(at, look);
  }
  if (is(face.hair)) {
    Placed at{image, face.hair.place};
    return paintHair(at, look);
  }
  if (is(face.closedEyes)) {
    Placed at{image, face.closedEyes.place};
    return paintEyes(at, look, false);
  }
  if (is(face.openEyes)) {
    Placed at{image, face.openEyes.place};
    return paintEyes(at, look, true);
  }
  if (is(face.dust)) {
    Placed at{image, face.dust.place};
    return paintDust(at, look);
  }
  if (is(face.blackDots)) {
    Placed at{image, face.blackDots.place};
    return paintBlackDots(at, look);
  }
  if (name.rfind(face.maskStem, 0) == 0) {
    Placed at{image, face.maskPlace};
    return paintMask(at, look, numberIn(name.substr(name.find("Mask"))));
  }
  paintRoom(image);
}

void paintSpaTool(Image& image, const std::string& name) {
  const Frame f{static_cast<float>(image.width), static_cast<float>(image.height)};
  if (has(name, "SpaBrush")) paintBrush(image, f, maskColor(name.substr(name.find("Brush"))));
  else if (has(name, "MaskBottle")) paintBowlOfMask(image, f, maskColor(name.substr(name.find("Bottle"))));
  else if (has(name, "Shower")) paintCareTool(image, "Tool2");
  else if (has(name, "Towel")) paintCareTool(image, "Tool3");
  else if (has(name, "Stimmer")) paintSteamer(image, f);
  else if (has(name, "Pimple")) paintPimpleRemover(image, f);
  else if (has(name, "tweezerUse_2")) paintTweezer(image, f, true);
  else if (has(name, "tweezer") || has(name, "Eyebrow")) paintTweezer(image, f, false);
  else if (has(name, "cucumber")) paintCucumber(image, f);
  else if (has(name, "Powder")) paintCompact(image, f, true);
  else if (has(name, "Shiner")) paintCompact(image, f, false);
  else if (has(name, "plate")) paintPlate(image, f);
  else paintCareTool(image, "bubble");
}

}  // namespace art
