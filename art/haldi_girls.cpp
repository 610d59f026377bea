// The haldi scenes' pictures: the girl by the stand and the girl on the chair, the yellow paste
// laid over their skin, their closed eyelids, the room, the water pot, the plate and the bowl of
// paste, the leaf in hand, the remover cloth, the chair, the flower basket and the ten flower
// garlands.
//
// Each girl is painted from one model in the layer's units (portrait, T = 130), and her paste
// layer from the same model, so that the paste lies on her face and arms wherever the scene
// places the pictures (the placements are the scenes', see assets/manifests/care_haldi.txt).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "art/painters.h"
#include "art/palette.h"
#include "places/haldi.h"
#include "engine/assets/shape_paint.h"

namespace art {

using namespace engine;
using namespace engine::paint;

namespace {

constexpr float kPi = 3.14159265f;


// A seated girl in layer units: her face, neck, the two arms (shoulder, elbow, hand), the sari
// from the shoulders to its hem, and the feet below it (the girl on the chair).
struct Girl {
  Vec2 face;
  float faceR;
  float eyeGap;  // half the distance between the eyes
  float eyeY;
  Vec2 shoulderL, elbowL, handL, shoulderR, elbowR, handR;
  float armR;
  float hemY, hemHalf;  // the sari's hem and its half width there
  bool feet;
  Vec2 footL, footR;
};
const Girl kStandGirl{{380, 790}, 82, 28, 772, {292, 650}, {222, 470}, {330, 318}, {488, 650}, {548, 470},
                      {436, 322}, 30, 130, 210, false, {}, {}};
const Girl kChairGirl{{360, 858}, 76, 20, 826, {300, 745}, {262, 640}, {352, 556}, {468, 740}, {500, 600},
                      {428, 548}, 28, 300, 150, true, {305, 225}, {403, 240}};

// A picture's centre on the layer, by the start of its name: where the scene shows it
// (places/haldi.h).
struct Placement {
  std::string name;
  Vec2 centre;
  const Girl* girl;
};
std::string stemOf(const places::haldi::Picture& picture) {
  const std::string file = picture.file;
  return file.substr(0, file.rfind('.'));
}
const std::array<Placement, 4>& placements() {
  using namespace places::haldi;
  static const std::array<Placement, 4> all{{
      {stemOf(kStandingGirl), shownAt(kStandingGirl), &kStandGirl},
      {stemOf(kStandingPaste), shownAt(kStandingPaste), &kStandGirl},
      {stemOf(kSeatedGirl), shownAt(kSeatedGirl), &kChairGirl},
      {stemOf(kSeatedPaste), shownAt(kSeatedPaste), &kChairGirl},
  }};
  return all;
}

// Layer units to the picture's pixels (y down).
struct Mapper {
  Vec2 origin;  // the layer point at the picture's top-left
  Vec2 px(Vec2 layer) const { return {layer.x - origin.x, origin.y - layer.y}; }
};

template <class D>
void fill(Image& image, Color4B c, D&& d) {
  fillShape(image, wholeImage(image), c, std::forward<D>(d));
}

// A bare foot below the sari, seen from the front and above as she sits: from a slim ankle under
// the hem the instep widens down to the rounded row of toes near `f`.
float footDistance(const Girl& g, const Mapper& m, Vec2 f, Vec2 p) {
  const std::array<Vec2, 4> instep{m.px({f.x - 15, g.hemY}), m.px({f.x + 15, g.hemY}),
                                   m.px({f.x + 27, f.y - 10}), m.px({f.x - 27, f.y - 10})};
  float d = polygonDistance(p, instep) - 2;
  d = std::min(d, ellipseDistance(p, m.px(f + Vec2{0, -18}), {29, 18}));
  for (int t = 0; t < 5; ++t)
    d = std::min(d, circleDistance(p, m.px(f + Vec2{-21.0f + 10.5f * t, -36.0f + std::abs(t - 2.0f) * 2}), 7.5f));
  return d;
}

// The skin the paste covers: face, neck, arms and hands (and the feet on the chair).
float skinDistance(const Girl& g, const Mapper& m, Vec2 p) {
  float d = circleDistance(p, m.px(g.face), g.faceR);
  d = std::min(d, segmentDistance(p, m.px(g.face), m.px({g.face.x, g.shoulderL.y + 10})) - 0.45f * g.faceR);
  // The neckline down to the blouse.
  d = std::min(d, ellipseDistance(p, m.px({(g.shoulderL.x + g.shoulderR.x) / 2, g.shoulderL.y}),
                                  {0.42f * (g.shoulderR.x - g.shoulderL.x), 38}));
  for (const auto& [s, e, h] : {std::array<Vec2, 3>{g.shoulderL, g.elbowL, g.handL},
                                std::array<Vec2, 3>{g.shoulderR, g.elbowR, g.handR}}) {
    d = std::min(d, segmentDistance(p, m.px(s), m.px(e)) - g.armR);
    d = std::min(d, segmentDistance(p, m.px(e), m.px(h)) - 0.85f * g.armR);
    d = std::min(d, circleDistance(p, m.px(h), 1.25f * g.armR));
  }
  if (g.feet)
    for (Vec2 f : {g.footL, g.footR}) d = std::min(d, footDistance(g, m, f, p));
  return d;
}

void paintGirlBody(Image& image, const Girl& g, const Mapper& m) {
  const Color4B skin = kSkinRosy, hair{34, 22, 18, 255}, red{196, 24, 36, 255};
  const Color4B sari{206, 60, 70, 255}, border{232, 184, 64, 255}, blouse{120, 30, 60, 255};
  // Hair behind the head.
  fill(image, hair, [&](Vec2 p) {
    return std::min(ellipseDistance(p, m.px(g.face + Vec2{0, 8}), {1.15f * g.faceR, 1.2f * g.faceR}),
                    circleDistance(p, m.px(g.face + Vec2{0, 1.05f * g.faceR}), 0.5f * g.faceR));
  });
  // The sari: shoulders to hem, a gold border along the hem, the drape over the left shoulder.
  const float midX = (g.shoulderL.x + g.shoulderR.x) / 2;
  const std::array<Vec2, 4> body{m.px(g.shoulderL + Vec2{-10, 20}), m.px(g.shoulderR + Vec2{10, 20}),
                                 m.px({midX + g.hemHalf, g.hemY}), m.px({midX - g.hemHalf, g.hemY})};
  auto bodyD = [&](Vec2 p) { return polygonDistance(p, body); };
  fill(image, sari, bodyD);
  fill(image, border, [&](Vec2 p) { return std::max(bodyD(p), m.px({0, g.hemY + 26}).y - p.y); });
  fill(image, border, [&](Vec2 p) {
    return std::max(bodyD(p), segmentDistance(p, m.px(g.shoulderL), m.px({midX + 0.6f * g.hemHalf, g.hemY})) - 22);
  });
  fill(image, Color4B{176, 40, 56, 255}, [&](Vec2 p) {
    return std::max(bodyD(p), segmentDistance(p, m.px(g.shoulderL), m.px({midX + 0.6f * g.hemHalf, g.hemY})) - 15);
  });
  // Skin: face, neck, arms, hands, feet.
  fill(image, skin, [&](Vec2 p) { return skinDistance(g, m, p); });
  // The blouse's short sleeves.
  for (Vec2 s : {g.shoulderL, g.shoulderR})
    fill(image, blouse, [&](Vec2 p) { return circleDistance(p, m.px(s), 1.25f * g.armR); });
  // The feet: a gold anklet under the hem and the red alta along the toes' edge.
  if (g.feet)
    for (Vec2 f : {g.footL, g.footR}) {
      fill(image, border, [&](Vec2 p) {
        return std::max(footDistance(g, m, f, p), std::abs(p.y - m.px({0, g.hemY - 12}).y) - 4);
      });
      fill(image, red, [&](Vec2 p) {
        return std::max({std::abs(footDistance(g, m, f, p) + 2) - 2.5f, m.px(f + Vec2{0, -14}).y - p.y});
      });
    }
  // Red bangles at the wrists.
  for (const auto& [e, h] : {std::array<Vec2, 2>{g.elbowL, g.handL}, std::array<Vec2, 2>{g.elbowR, g.handR}})
    fill(image, red, [&, e = e, h = h](Vec2 p) {
      return std::abs(circleDistance(p, m.px(Vec2::lerp(e, h, 0.78f)), 0.9f * g.armR)) - 4;
    });
  // Hair over the forehead with the red parting, the eyes, a bindi and lips.
  fill(image, hair, [&](Vec2 p) {
    return std::max(circleDistance(p, m.px(g.face), g.faceR), p.y - m.px(g.face + Vec2{0, 0.42f * g.faceR}).y);
  });
  fill(image, red, [&](Vec2 p) {
    return boxDistance(p, m.px(g.face).x - 3, m.px(g.face + Vec2{0, g.faceR}).y, m.px(g.face).x + 3,
                       m.px(g.face + Vec2{0, 0.42f * g.faceR}).y);
  });
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 eye = m.px({g.face.x + side * g.eyeGap, g.eyeY});
    fill(image, Color4B{250, 246, 240, 255}, [&](Vec2 p) { return ellipseDistance(p, eye, {11, 6}); });
    fill(image, hair, [&](Vec2 p) { return circleDistance(p, eye, 5); });
  }
  fill(image, red, [&](Vec2 p) { return circleDistance(p, m.px({g.face.x, g.eyeY + 24}), 5); });
  fill(image, Color4B{150, 40, 50, 255},
       [&](Vec2 p) { return ellipseDistance(p, m.px({g.face.x, g.face.y - 0.6f * g.faceR}), {14, 5}); });
}

// The paste: thick yellow over the skin, with darker streaks where the leaf drew it.
void paintPaste(Image& image, const Girl& g, const Mapper& m) {
  const Color4B paste{246, 196, 28, 255}, streak{222, 160, 16, 255};
  fill(image, paste, [&](Vec2 p) { return skinDistance(g, m, p) + 2; });
  fillPattern(image, wholeImage(image), streak, [&](Vec2 p) {
    const float wave = std::sin(p.x * 0.09f + p.y * 0.05f);
    return std::max(skinDistance(g, m, p) + 6, std::abs(wave) - 0.18f);
  });
}

// Closed eyelids with lashes, the eye gap of the girl by the stand (the chair's is scaled down).
void paintClosedEyes(Image& image) {
  const float w = image.width, h = image.height;
  const Color4B lid{180, 126, 90, 255}, lash{34, 22, 18, 255};
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 eye{w / 2 + side * 28, h / 2};
    fill(image, lid, [&](Vec2 p) { return ellipseDistance(p, eye, {14, 9}); });
    fill(image, lash, [&](Vec2 p) { return std::max(std::abs(ellipseDistance(p, eye, {13, 7})) - 1.6f, eye.y - p.y); });
  }
}

void paintRoom(Image& image) {
  const float w = image.width, h = image.height;
  fill(image, Color4B{242, 214, 160, 255}, [&](Vec2 p) { return boxDistance(p, 0, 0, w, h); });
  fill(image, Color4B{170, 96, 52, 255}, [&](Vec2 p) { return boxDistance(p, 0, 0.72f * h, w, h); });
  fill(image, Color4B{150, 80, 40, 255}, [&](Vec2 p) { return boxDistance(p, 0, 0.72f * h, w, 0.72f * h + 8); });
  // Marigold garlands hanging in loops along the top.
  for (int loop = 0; loop < 4; ++loop)
    for (int k = 0; k <= 12; ++k) {
      const float t = k / 12.0f, x = (loop + t) * w / 4;
      const Vec2 c{x, 30 + 70 * std::sin(t * kPi)};
      fill(image, k % 2 ? Color4B{250, 150, 20, 255} : Color4B{252, 200, 40, 255},
           [&](Vec2 p) { return circleDistance(p, c, 12); });
    }
  // A rangoli on the floor.
  const Vec2 r{0.5f * w, 0.88f * h};
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4;
    fill(image, i % 2 ? Color4B{220, 60, 90, 255} : Color4B{250, 240, 230, 255},
         [&](Vec2 p) { return circleDistance(p, r + Vec2{60 * std::cos(a), 30 * std::sin(a)}, 16); });
  }
  fill(image, Color4B{250, 180, 30, 255}, [&](Vec2 p) { return ellipseDistance(p, r, {34, 18}); });
}

}  // namespace

// A haldi girl or the paste on her, the eyelids of the blink.
void paintHaldiGirl(Image& image, const std::string& name) {
  if (has(name, "H_Eb")) {
    paintClosedEyes(image);
    return;
  }
  for (const Placement& row : placements()) {
    if (name.rfind(row.name, 0) != 0) continue;
    const Mapper m{{row.centre.x - image.width / 2.0f, row.centre.y + image.height / 2.0f}};
    if (has(name, "girl")) {
      paintGirlBody(image, *row.girl, m);
    } else {
      paintPaste(image, *row.girl, m);
    }
    return;
  }
}

// The haldi scenes' room and things: the background, the water pot, the plate, the bowl of
// paste, the leaf in hand, the remover cloth, the chair and the flower basket.
void paintHaldiProp(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Vec2 c{w / 2, h / 2};
  const Color4B brass{214, 164, 60, 255}, brassDark{170, 120, 40, 255}, paste{246, 196, 28, 255};
  if (has(name, "_bg")) {
    paintRoom(image);
  } else if (has(name, "Kalash")) {
    fill(image, brass, [&](Vec2 p) { return ellipseDistance(p, {c.x, 0.62f * h}, {0.42f * w, 0.36f * h}); });
    fill(image, brassDark, [&](Vec2 p) { return boxDistance(p, 0.36f * w, 0.18f * h, 0.64f * w, 0.32f * h); });
    for (float a : {-0.6f, 0.0f, 0.6f})
      fill(image, Color4B{60, 140, 50, 255}, [&](Vec2 p) {
        return segmentDistance(p, {c.x, 0.2f * h}, {c.x + std::sin(a) * 0.4f * w, 0.02f * h + std::abs(a) * 12}) - 7;
      });
  } else if (has(name, "plate")) {
    fill(image, brassDark, [&](Vec2 p) { return ellipseDistance(p, c, {0.49f * w, 0.46f * h}); });
    fill(image, brass, [&](Vec2 p) { return ellipseDistance(p, c - Vec2{0, 3}, {0.44f * w, 0.34f * h}); });
  } else if (has(name, "PHaldi")) {
    fill(image, brassDark, [&](Vec2 p) {
      return std::max(ellipseDistance(p, {c.x, 0.35f * h}, {0.48f * w, 0.62f * h}), 0.35f * h - p.y);
    });
    fill(image, paste, [&](Vec2 p) { return ellipseDistance(p, {c.x, 0.35f * h}, {0.44f * w, 0.2f * h}); });
    fill(image, Color4B{222, 160, 16, 255},
         [&](Vec2 p) { return ellipseDistance(p, {c.x - 10, 0.32f * h}, {0.18f * w, 0.07f * h}); });
  } else if (has(name, "useLeaf")) {
    paintLeaf(image, name);
    for (const Vec2 b : {Vec2{0.4f, 0.45f}, Vec2{0.55f, 0.55f}, Vec2{0.66f, 0.42f}})
      fill(image, paste, [&](Vec2 p) { return circleDistance(p, {b.x * w, b.y * h}, 0.1f * h); });
  } else if (has(name, "remover")) {
    // A folded wet cloth, white with blue hems and drops.
    fill(image, Color4B{120, 160, 210, 255}, [&](Vec2 p) { return roundedBoxDistance(p, c, {0.48f * w, 0.44f * h}, 10); });
    fill(image, Color4B{248, 250, 252, 255}, [&](Vec2 p) { return roundedBoxDistance(p, c, {0.44f * w, 0.32f * h}, 8); });
    for (float x : {0.3f, 0.55f, 0.75f})
      fill(image, Color4B{90, 150, 220, 255}, [&](Vec2 p) { return circleDistance(p, {x * w, c.y}, 5); });
  } else if (has(name, "chair")) {
    const Color4B wood{130, 76, 36, 255}, woodDark{96, 52, 24, 255}, cushion{170, 30, 50, 255};
    fill(image, woodDark, [&](Vec2 p) { return roundedBoxDistance(p, {c.x, 0.3f * h}, {0.4f * w, 0.28f * h}, 40); });
    fill(image, cushion, [&](Vec2 p) { return roundedBoxDistance(p, {c.x, 0.3f * h}, {0.33f * w, 0.22f * h}, 30); });
    fill(image, wood, [&](Vec2 p) { return roundedBoxDistance(p, {c.x, 0.5f * h}, {0.49f * w, 0.05f * h}, 8); });
    for (float x : {0.06f, 0.94f})
      fill(image, wood, [&](Vec2 p) { return boxDistance(p, x * w - 12, 0.5f * h, x * w + 12, h); });
  } else if (has(name, "FlowerTool")) {
    // A basket of flowers.
    fill(image, Color4B{160, 110, 50, 255}, [&](Vec2 p) {
      return std::max(ellipseDistance(p, {c.x, 0.5f * h}, {0.46f * w, 0.44f * h}), 0.5f * h - p.y);
    });
    for (int i = 0; i < 7; ++i) {
      const Vec2 f{w * (0.18f + 0.11f * i), 0.45f * h - 14 * std::sin(i * 1.3f)};
      fill(image, i % 2 ? Color4B{250, 150, 20, 255} : Color4B{240, 70, 110, 255},
           [&](Vec2 p) { return circleDistance(p, f, 0.1f * w); });
    }
  }
}

// Garland n of ten: a loop of flowers from her shoulders down over her chest, the flowers'
// colours, shape, number and the pendant at the bottom differ by design.
void paintHaldiGarland(Image& image, const std::string& name) {
  const char* digits = std::strpbrk(name.c_str(), "0123456789");
  const int n = digits ? std::clamp(std::atoi(digits), 1, 10) : 1;
  const float w = image.width, h = image.height;
  const std::array<Color4B, 10> main{{{250, 150, 20, 255}, {252, 210, 40, 255}, {250, 250, 245, 255},
                                      {210, 30, 50, 255}, {240, 110, 170, 255}, {250, 120, 40, 255},
                                      {150, 60, 180, 255}, {255, 240, 120, 255}, {230, 60, 90, 255},
                                      {80, 160, 230, 255}}};
  const std::array<Color4B, 10> second{{{252, 210, 40, 255}, {250, 250, 245, 255}, {60, 150, 70, 255},
                                        {250, 250, 245, 255}, {250, 250, 245, 255}, {210, 30, 50, 255},
                                        {252, 210, 40, 255}, {240, 70, 110, 255}, {252, 200, 40, 255},
                                        {250, 250, 245, 255}}};
  const int count = 15 + (n % 4) * 2;
  const float radius = 13 + (n % 3) * 4;
  const bool petals = n % 2 == 0;
  const bool doubled = n >= 6;
  // The loop: from the shoulders (top corners) down to the bottom middle.
  auto along = [&](float t, float depth) {
    const float a = kPi * t;
    return Vec2{w / 2 - std::cos(a) * 0.4f * w, 0.08f * h + std::sin(a) * depth * h};
  };
  for (int strand = 0; strand < (doubled ? 2 : 1); ++strand) {
    const float depth = strand == 0 ? 0.72f : 0.55f;
    for (int k = 0; k < count; ++k) {
      const Vec2 f = along(k / (count - 1.0f), depth);
      const Color4B col = (k + strand) % 2 ? second[n - 1] : main[n - 1];
      if (petals) {
        fill(image, col, [&](Vec2 p) {
          const Vec2 d = p - f;
          const float ang = std::atan2(d.y, d.x);
          return std::sqrt(d.x * d.x + d.y * d.y) - radius * (0.75f + 0.3f * std::cos(5 * ang));
        });
      } else {
        fill(image, col, [&](Vec2 p) { return circleDistance(p, f, radius); });
      }
      fill(image, Color4B{200, 120, 20, 255}, [&](Vec2 p) { return circleDistance(p, f, 0.3f * radius); });
    }
  }
  // The pendant: a big flower, a tassel or a heart of petals.
  const Vec2 bottom = along(0.5f, 0.72f) + Vec2{0, radius + 14};
  switch (n % 3) {
    case 0:
      fill(image, main[n - 1], [&](Vec2 p) { return circleDistance(p, bottom, 22); });
      fill(image, second[n - 1], [&](Vec2 p) { return circleDistance(p, bottom, 10); });
      break;
    case 1:
      fill(image, Color4B{232, 184, 64, 255}, [&](Vec2 p) { return segmentDistance(p, bottom - Vec2{0, 10}, bottom + Vec2{0, 36}) - 5; });
      fill(image, second[n - 1], [&](Vec2 p) { return circleDistance(p, bottom + Vec2{0, 40}, 9); });
      break;
    default:
      fill(image, second[n - 1], [&](Vec2 p) { return polygonDistance(p, std::array<Vec2, 3>{bottom + Vec2{-20, -8}, bottom + Vec2{20, -8}, bottom + Vec2{0, 30}}); });
      break;
  }
}

}  // namespace art
