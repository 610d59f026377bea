// The menus' pictures: the splash (the couple exchanging garlands under the title), the main
// screen's courtyard with its flower arch, the title banner and the carved panel along the
// bottom, the level selection's hall and its eighteen level cards (each a small picture of its
// ritual with the level's number), the loading pictures (four lamps lit one after another), and
// the lock popup with its watch and close buttons.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/painters.h"
#include "art/palette.h"
#include "art/shapes.h"
#include "engine/assets/shape_paint.h"
#include "engine/assets/text_painter.h"

namespace art {

using namespace engine;
using namespace engine::paint;
using namespace art::shapes;

namespace {

const Color4B kMaroon{122, 16, 38, 255}, kMaroonDark{84, 8, 24, 255}, kRed{196, 30, 48, 255};
const Color4B kRedDark{150, 18, 36, 255}, kCream{250, 240, 220, 255}, kWhite{252, 250, 244, 255};
const Color4B kHair{34, 22, 18, 255};
const Color4B kBrass{214, 164, 64, 255}, kBrassDark{160, 112, 36, 255};
const Color4B kHenna{120, 40, 18, 255}, kHaldi{246, 196, 30, 255}, kGreen{70, 150, 70, 255};
const Color4B kCucumber{120, 190, 90, 255}, kCucumberPale{214, 240, 180, 255}, kNight{36, 40, 96, 255};

// Text written with a soft dark shadow, as large as fits `box` up to `size` pixels.
void writeText(Image& image, const std::string& text, placeholder::PixelBox box, Color4B colour, int size) {
  const int s = std::max(1, size / 14);
  placeholder::drawFittedText(image, text, {box.x + s, box.y + s, box.width, box.height}, Color4B{40, 10, 10, 150},
                              size);
  placeholder::drawFittedText(image, text, box, colour, size);
}

// A ribbon banner across `lo`..`hi`: folded tails at both ends, a gold-edged maroon band, a
// marigold at each end and the game's title in gold.
void drawTitleBanner(Image& image, Vec2 lo, Vec2 hi) {
  const float w = hi.x - lo.x, h = hi.y - lo.y, tail = 0.1f * w;
  for (float side : {-1.0f, 1.0f}) {
    const float outer = side < 0 ? lo.x : hi.x, inner = outer - side * 1.6f * tail;
    const std::array<Vec2, 5> cloth{Vec2{outer, lo.y + 0.3f * h}, Vec2{inner, lo.y + 0.3f * h},
                                    Vec2{inner, hi.y - 0.02f * h}, Vec2{outer, hi.y - 0.02f * h},
                                    Vec2{outer - side * 0.5f * tail, lo.y + 0.64f * h}};
    polygon(image, cloth, kRedDark);
  }
  const Vec2 bandLo{lo.x + tail, lo.y + 0.12f * h}, bandHi{hi.x - tail, hi.y - 0.2f * h};
  box(image, bandLo - Vec2{6, 6}, bandHi + Vec2{6, 6}, 0.2f * h, kTrimGold);
  box(image, bandLo, bandHi, 0.16f * h, kMaroon);
  boxLine(image, bandLo + Vec2{8, 8}, bandHi - Vec2{8, 8}, 0.12f * h, 1.5f, kTrimGold);
  const float r = 0.11f * h;
  for (float x : {bandLo.x + 1.4f * r, bandHi.x - 1.4f * r}) marigold(image, {x, (bandLo.y + bandHi.y) / 2}, r);
  writeText(image, "Bengali Wedding",
            {static_cast<int>(bandLo.x + 3 * r), static_cast<int>(bandLo.y + 10),
             static_cast<int>(bandHi.x - bandLo.x - 6 * r), static_cast<int>(bandHi.y - bandLo.y - 20)},
            Color4B{255, 214, 96, 255}, static_cast<int>(0.36f * h));
}

// The last number in the name, within lo..hi (lo for a name without one).
int lastNumber(const std::string& name, int lo, int hi) {
  const std::vector<int> numbers = numbersIn(name);
  return numbers.empty() ? lo : std::clamp(numbers.back(), lo, hi);
}

// A panel over the whole picture: `body` inside a gold rim `rim` wide, 2 pixels in from the edge.
void rimmedPanel(Image& image, float rim, float radius, Color4B body) {
  const float w = image.width, h = image.height;
  box(image, {2, 2}, {w - 2, h - 2}, radius, kTrimGold);
  box(image, {2 + rim, 2 + rim}, {w - 2 - rim, h - 2 - rim}, std::max(0.0f, radius - rim), body);
}

// --- The level cards -------------------------------------------------------------------------------

// A vignette's pen: units of a box about (0, 0), x -100..100 and y -90..90, y down.
struct Pen {
  Image& image;
  Vec2 centre;
  float k;  // pixels a unit
  Vec2 at(float x, float y) const { return {centre.x + k * x, centre.y + k * y}; }
  float len(float v) const { return k * v; }
  void disc(float x, float y, float r, Color4B c) const { shapes::disc(image, at(x, y), len(r), c); }
  void oval(float x, float y, float rx, float ry, Color4B c) const {
    shapes::oval(image, at(x, y), {len(rx), len(ry)}, c);
  }
  void stroke(float x0, float y0, float x1, float y1, float half, Color4B c) const {
    shapes::stroke(image, at(x0, y0), at(x1, y1), len(half), c);
  }
  void box(float x0, float y0, float x1, float y1, float r, Color4B c) const {
    shapes::box(image, at(x0, y0), at(x1, y1), len(r), c);
  }
  template <size_t N>
  void polygon(const std::array<Vec2, N>& units, Color4B c) const {
    std::array<Vec2, N> pixels;
    for (size_t i = 0; i < N; ++i) pixels[i] = at(units[i].x, units[i].y);
    shapes::polygon(image, pixels, c);
  }
};

enum class Who { Bride, Groom, Girl };

// A face of radius `r` at (x, y): the bride and the girl with long hair, a bindi and (the bride)
// the parting's red sindoor, the groom with short hair.
void face(const Pen& pen, float x, float y, float r, Who who) {
  const bool man = who == Who::Groom;
  if (!man) pen.oval(x, y + 0.2f * r, 1.02f * r, 1.15f * r, kHair);
  pen.oval(x, y + 0.95f * r, 0.3f * r, 0.3f * r, kSkinSandShade);  // the neck
  pen.oval(x, y, 0.82f * r, r, kSkinSand);
  const Vec2 c = pen.at(x, y);
  const float R = pen.len(r);
  fillShape(pen.image, around(pen.image, {c}, 1.1f * R), kHair, [&](Vec2 p) {
    return std::max(circleDistance(p, {c.x, c.y + 0.05f * R}, 0.9f * R), p.y - (c.y - (man ? 0.42f : 0.5f) * R));
  });
  for (float side : {-1.0f, 1.0f}) pen.oval(x + side * 0.32f * r, y + 0.08f * r, 0.11f * r, 0.08f * r, kHair);
  pen.oval(x, y + 0.55f * r, 0.2f * r, 0.07f * r, Color4B{170, 50, 50, 255});
  if (man) {
    pen.stroke(x - 0.22f * r, y + 0.38f * r, x + 0.22f * r, y + 0.38f * r, 0.06f * r, kHair);
  } else {
    pen.disc(x, y - 0.28f * r, 0.08f * r, kRed);
    if (who == Who::Bride) pen.stroke(x, y - 0.55f * r, x, y - 0.9f * r, 0.05f * r, kRed);
  }
}

// A bust below the face at (x, y) of radius r, in `cloth`, down to the vignette's lower edge.
void bust(const Pen& pen, float x, float y, float r, Color4B cloth) {
  pen.box(x - 1.35f * r, y + 1.05f * r, x + 1.35f * r, 92, 0.5f * r, cloth);
}

// A heart-shaped betel leaf, its tip down, at (x, y), `r` its half width.
void betelLeaf(const Pen& pen, float x, float y, float r) {
  pen.disc(x - 0.45f * r, y - 0.2f * r, 0.58f * r, kGreen);
  pen.disc(x + 0.45f * r, y - 0.2f * r, 0.58f * r, kGreen);
  pen.polygon(std::array<Vec2, 3>{Vec2{x - 0.98f * r, y}, Vec2{x + 0.98f * r, y}, Vec2{x, y + 1.2f * r}}, kGreen);
  pen.stroke(x, y - 0.45f * r, x, y + 0.9f * r, 0.04f * r, Color4B{160, 210, 120, 255});
}

// A brass plate seen at a slant.
void plate(const Pen& pen, float x, float y, float rx, float ry) {
  pen.oval(x, y, rx, ry, kBrassDark);
  pen.oval(x, y - 0.06f * ry, 0.94f * rx, 0.88f * ry, kBrass);
  pen.oval(x, y, 0.72f * rx, 0.62f * ry, Color4B{226, 184, 90, 255});
}

// A small bowl of `food` on the plate.
void bowlOf(const Pen& pen, float x, float y, float r, Color4B food) {
  pen.oval(x, y, r, 0.6f * r, kBrassDark);
  pen.oval(x, y - 0.08f * r, 0.8f * r, 0.42f * r, food);
}

void flame(const Pen& pen, float x, float y, float h) {
  pen.disc(x, y - 0.3f * h, 0.3f * h, kFlame);
  pen.polygon(std::array<Vec2, 3>{Vec2{x - 0.28f * h, y - 0.35f * h}, Vec2{x + 0.28f * h, y - 0.35f * h}, Vec2{x, y - h}},
              kFlame);
  pen.disc(x, y - 0.28f * h, 0.14f * h, kFlameCore);
}

// A water pot with mango leaves and a green coconut (the ghot of the worship).
void kalash(const Pen& pen, float x, float y, float r) {
  for (float a : {-0.9f, -0.3f, 0.3f, 0.9f})
    pen.oval(x + 0.9f * r * std::sin(a), y - 1.1f * r - 0.3f * r * std::cos(a), 0.22f * r, 0.5f * r, kLeafGreen);
  pen.disc(x, y - 1.15f * r, 0.42f * r, Color4B{110, 150, 50, 255});
  pen.disc(x, y, r, Color4B{200, 120, 40, 255});
  pen.box(x - 0.45f * r, y - 0.95f * r, x + 0.45f * r, y - 0.6f * r, 0.1f * r, Color4B{180, 100, 30, 255});
  pen.stroke(x - 0.9f * r, y, x + 0.9f * r, y, 0.07f * r, kRed);
  pen.disc(x, y + 0.35f * r, 0.13f * r, kRed);
}

void vignetteCard(const Pen& pen) {
  pen.box(-85, -5, 25, 70, 4, kRed);
  pen.polygon(std::array<Vec2, 3>{Vec2{-85, -5}, Vec2{25, -5}, Vec2{-30, 32}}, kRedDark);
  pen.box(-15, -72, 80, 62, 6, kCream);
  shapes::boxLine(pen.image, pen.at(-8, -65), pen.at(73, 55), pen.len(4), pen.len(1.5f), kRed);
  pen.disc(32, -28, 18, kTrimGold);
  pen.disc(32, -28, 8, kRed);
  for (auto [x0, x1, y] : {std::array{5.0f, 60.0f, 10.0f}, {12, 52, 24}, {18, 46, 38}})
    pen.stroke(x0, y, x1, y, 2, kMaroon);
}

// A hand, fingers up, with a henna design.
void vignetteHand(const Pen& pen) {
  const float tips[4][4] = {{-30, -5, -40, -66}, {-10, -10, -13, -82}, {10, -10, 13, -80}, {28, -2, 36, -60}};
  for (const auto& f : tips) pen.stroke(f[0], f[1], f[2], f[3], 11, kSkinSand);
  pen.stroke(-36, 40, -72, 5, 12, kSkinSand);
  pen.box(-30, 50, 30, 96, 8, kSkinSand);
  pen.oval(0, 30, 44, 46, kSkinSand);
  shapes::ring(pen.image, pen.at(0, 28), pen.len(22), pen.len(2.5f), kHenna);
  pen.disc(0, 28, 9, kHenna);
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPiF / 4;
    pen.disc(31 * std::cos(a), 28 + 31 * std::sin(a), 3.5f, kHenna);
  }
  for (const auto& f : tips) pen.disc(f[2], f[3], 7, kHenna);
  pen.disc(-72, 5, 7, kHenna);
}

// Two feet seen from above, red-edged, with henna flowers.
void vignetteFeet(const Pen& pen) {
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 45;
    const float toes[5][3] = {{-20, -58, 11}, {-3, -66, 9}, {12, -64, 8}, {24, -58, 7}, {33, -49, 6}};
    for (const auto& t : toes) pen.disc(x + side * t[0], t[1], t[2], kSkinSand);
    pen.oval(x, 10, 34, 64, kSkinSand);
    fillShape(pen.image, boxExtent(pen.image, pen.at(x, 10), {pen.len(36), pen.len(66)}), kRed,
                      [&](Vec2 p) {
                        return std::max(std::abs(ellipseDistance(p, pen.at(x, 10), {pen.len(34), pen.len(64)})) -
                                            pen.len(3),
                                        ellipseDistance(p, pen.at(x, 10), {pen.len(40), pen.len(70)}));
                      });
    shapes::ring(pen.image, pen.at(x, 0), pen.len(14), pen.len(2.5f), kHenna);
    pen.disc(x, 0, 6, kHenna);
    for (int i = 0; i < 3; ++i) pen.disc(x, 26 + 12 * i, 3.5f, kHenna);
    for (const auto& t : toes) pen.disc(x + side * t[0], t[1] - 0.3f * t[2], 0.45f * t[2], kRed);
  }
}

// The glass jar of haldi paste with its spoon, turmeric roots and a bowl of powder beside it.
void vignetteHaldiMaking(const Pen& pen) {
  pen.stroke(-15, -88, 10, 20, 4, Color4B{140, 90, 50, 255});
  pen.box(-42, -50, 42, 72, 14, Color4B{190, 215, 225, 255});
  pen.box(-35, 2, 35, 65, 10, kHaldi);
  pen.box(-35, 2, 35, 14, 4, Color4B{252, 224, 120, 255});
  pen.box(-32, -64, 32, -50, 4, Color4B{170, 195, 205, 255});
  pen.box(-28, -36, -20, 50, 3, Color4B{240, 248, 252, 200});
  for (float y : {58.0f, 72.0f}) pen.stroke(-92, y, -58, y - 12, 7, Color4B{220, 150, 40, 255});
  pen.oval(74, 62, 26, 14, kBrassDark);
  pen.oval(74, 56, 20, 12, kHaldi);
  pen.oval(74, 54, 26, 8, kBrass);
  pen.oval(74, 50, 18, 8, kHaldi);
}

// The girl with haldi paste on her cheeks and forehead, and the bowl of paste with its leaf.
void vignetteHaldi(const Pen& pen) {
  bust(pen, -10, -22, 44, Color4B{240, 200, 40, 255});
  face(pen, -10, -22, 44, Who::Girl);
  const Color4B paste{246, 196, 30, 200};
  for (float side : {-1.0f, 1.0f}) pen.oval(-10 + side * 20, -4, 11, 8, paste);
  pen.oval(-10, -38, 14, 5, paste);
  pen.oval(66, 66, 28, 14, kBrassDark);
  pen.oval(66, 60, 22, 9, kHaldi);
  pen.oval(52, 44, 8, 24, kLeafGreen);
}

// A face under a towel, a mask on it and cucumber slices over the eyes.
void vignetteSpa(const Pen& pen, Who who, Color4B mask) {
  bust(pen, 0, -16, 52, kWhite);
  face(pen, 0, -16, 52, who);
  pen.oval(0, -6, 40, 42, mask);
  pen.oval(0, -62, 46, 18, kWhite);
  for (float side : {-1.0f, 1.0f}) {
    pen.disc(side * 17, -12, 12, kCucumber);
    pen.disc(side * 17, -12, 9, kCucumberPale);
  }
  pen.oval(0, 12, 10, 4, Color4B{170, 50, 50, 255});
}

// The feast: a brass plate with rice heaped in the middle and bowls of curries round it.
void vignetteFeast(const Pen& pen) {
  pen.oval(0, 18, 98, 62, Color4B{60, 130, 50, 255});  // the banana leaf under it
  plate(pen, 0, 14, 82, 52);
  pen.oval(0, 8, 32, 20, kWhite);
  pen.oval(0, 2, 18, 10, Color4B{255, 255, 255, 255});
  const Color4B foods[] = {{230, 150, 40, 255}, {150, 60, 30, 255}, {100, 150, 50, 255}, {200, 60, 40, 255}};
  const float spots[4][2] = {{-56, 6}, {56, 6}, {-32, 40}, {32, 40}};
  for (int i = 0; i < 4; ++i) bowlOf(pen, spots[i][0], spots[i][1], 16, foods[i]);
  pen.oval(0, -42, 22, 9, Color4B{200, 120, 60, 255});  // a fried fish
}

// Nandimukh: the bride or the groom beside the worship pot and a lit lamp.
void vignetteNandimukh(const Pen& pen, Who who) {
  bust(pen, -45, -20, 38, who == Who::Groom ? Color4B{244, 236, 214, 255} : kRed);
  if (who == Who::Bride) pen.oval(-45, -22, 42, 46, kRedDark);  // the veil
  face(pen, -45, -20, 38, who);
  kalash(pen, 52, 30, 28);
  shapes::diya(pen.image, pen.at(10, 86), pen.len(14), true);
  shapes::diya(pen.image, pen.at(90, 86), pen.len(12), true);
}

// The groom in his panjabi with the white topor on his head and a stole over his shoulder.
void vignetteGroomDress(const Pen& pen) {
  bust(pen, 0, 0, 40, Color4B{236, 196, 90, 255});
  pen.stroke(-40, 48, 30, 92, 9, kRed);
  for (int i = 0; i < 3; ++i) pen.disc(0, 52 + 12 * i, 3, kTrimGold);
  face(pen, 0, 0, 40, Who::Groom);
  pen.polygon(std::array<Vec2, 3>{Vec2{-34, -26}, Vec2{34, -26}, Vec2{0, -92}}, kWhite);
  pen.stroke(-28, -34, 28, -34, 4, kTrimGold);
  pen.stroke(-18, -54, 18, -54, 3, kTrimGold);
  pen.disc(0, -92, 5, kTrimGold);
}

// The bride's face with her make-up, a lipstick and a brush beside it.
void vignetteMakeup(const Pen& pen) {
  bust(pen, -22, -12, 50, kRed);
  face(pen, -22, -12, 50, Who::Bride);
  pen.oval(-22, 16, 12, 5, kRed);
  for (float side : {-1.0f, 1.0f}) pen.oval(-22 + side * 26, 6, 9, 6, Color4B{236, 120, 130, 140});
  pen.box(62, 10, 82, 78, 3, kTrimGold);
  pen.box(64, -22, 80, 12, 6, kRed);
  pen.stroke(58, -80, 86, -20, 3, Color4B{120, 70, 40, 255});
  pen.oval(88, -16, 6, 9, Color4B{236, 150, 160, 255});
}

// The bride in her red sari with a gold border, the veil over her head, her white crown and
// necklace.
void vignetteBrideDress(const Pen& pen) {
  pen.oval(0, 2, 50, 56, kRedDark);
  bust(pen, 0, -4, 42, kRed);
  pen.stroke(-52, 52, 40, 92, 6, kTrimGold);
  face(pen, 0, -4, 42, Who::Bride);
  for (int i = -3; i <= 3; ++i) pen.disc(i * 9, 50 - 0.9f * std::abs(i) * std::abs(i), 4, kTrimGold);
  pen.polygon(std::array<Vec2, 5>{Vec2{-30, -40}, Vec2{30, -40}, Vec2{24, -66}, Vec2{0, -86}, Vec2{-24, -66}}, kWhite);
  pen.disc(0, -58, 5, kRed);
}

// Bor boron: the plate of welcome with its lamp, flowers and rice.
void vignetteBorBoron(const Pen& pen) {
  plate(pen, 0, 30, 90, 48);
  pen.oval(-38, 30, 18, 10, kWhite);
  for (int i = 0; i < 5; ++i) marigold(pen.image, pen.at(30 + 10 * (i % 3), 22 + 12 * (i / 3)), pen.len(8), i % 2);
  pen.oval(-4, 54, 12, 8, kRed);
  shapes::diya(pen.image, pen.at(0, 20), pen.len(24), true);
  pen.oval(-62, 52, 12, 7, kWhite);  // a conch
}

// The groom's welcome: the gate's flower arch over two pillars and the ribbon with the scissors.
void vignetteGate(const Pen& pen) {
  for (float x : {-70.0f, 70.0f}) {
    pen.box(x - 12, -30, x + 12, 88, 4, kRed);
    for (float y = -20; y < 88; y += 20) pen.stroke(x - 12, y + 6, x + 12, y - 6, 3, kWhite);
  }
  for (int i = 0; i <= 14; ++i) {
    const float a = kPiF + i * kPiF / 14;
    marigold(pen.image, pen.at(70 * std::cos(a), -30 + 60 * std::sin(a)), pen.len(9), i % 2);
  }
  pen.box(-70, 26, 70, 36, 2, kRed);
  pen.stroke(-70, 31, 70, 31, 1.5f, kTrimGold);
  for (float side : {-1.0f, 1.0f}) {
    shapes::ring(pen.image, pen.at(-8 + side * 8, 72), pen.len(7), pen.len(2.5f), Color4B{60, 60, 70, 255});
    pen.stroke(-8 + side * 5, 64, -8 - side * 10, 32, 2.5f, Color4B{190, 196, 206, 255});
  }
}

// Subho drishti: the bride, veiled, holding two betel leaves before her face.
void vignetteDrishti(const Pen& pen) {
  pen.oval(0, 0, 56, 62, kRedDark);
  bust(pen, 0, -8, 46, kRed);
  face(pen, 0, -8, 46, Who::Bride);
  for (float side : {-1.0f, 1.0f}) {
    betelLeaf(pen, side * 20, -4, 22);
    pen.disc(side * 20, 26, 8, kSkinSand);
  }
}

// The wedding fire: a stepped brick pit with its flames and a garland laid round it.
void vignetteFire(const Pen& pen) {
  pen.box(-80, 40, 80, 86, 4, Color4B{150, 60, 40, 255});
  pen.box(-62, 20, 62, 48, 4, Color4B{184, 80, 50, 255});
  for (float x = -70; x < 80; x += 20) pen.stroke(x, 63, x, 86, 1, Color4B{110, 40, 30, 255});
  pen.stroke(-50, 24, 50, 12, 6, Color4B{110, 70, 40, 255});
  pen.stroke(-50, 12, 50, 24, 6, Color4B{130, 80, 45, 255});
  flame(pen, -28, 22, 58);
  flame(pen, 26, 22, 62);
  flame(pen, 0, 20, 96);
  marigoldString(pen.image, pen.at(-84, 88), pen.at(84, 88), 0, pen.len(6));
}

// The wedding night: the bed under the moon, a heart of roses on the bedspread.
void vignetteNight(const Pen& pen) {
  pen.disc(60, -60, 18, Color4B{250, 236, 170, 255});
  pen.disc(68, -66, 15, kNight);
  for (auto [x, y] : {std::pair{-70.0f, -70.0f}, {-30, -80}, {20, -62}, {-86, -30}})
    pen.disc(x, y, 2.5f, kWhite);
  pen.box(-80, -30, 80, 40, 14, Color4B{126, 70, 34, 255});  // the headboard
  pen.box(-92, 14, 92, 80, 10, kWhite);
  pen.box(-92, 34, 92, 86, 8, Color4B{170, 20, 50, 255});
  for (float x : {-46.0f, 46.0f}) pen.oval(x, 18, 28, 12, Color4B{246, 232, 230, 255});
  const Color4B rose{240, 120, 150, 255};
  pen.disc(-8, 48, 10, rose);
  pen.disc(8, 48, 10, rose);
  pen.polygon(std::array<Vec2, 3>{Vec2{-17, 52}, Vec2{17, 52}, Vec2{0, 70}}, rose);
}

// The window's colour behind each level's vignette.
Color4B windowTint(int level) {
  static const Color4B tints[] = {{252, 228, 200, 255}, {250, 232, 206, 255}, {250, 226, 214, 255},
                                  {214, 200, 170, 255}, {250, 238, 180, 255}, {200, 230, 230, 255},
                                  {230, 214, 236, 255}, {250, 220, 176, 255}, {246, 214, 190, 255},
                                  {228, 226, 196, 255}, {206, 220, 244, 255}, {250, 210, 220, 255},
                                  {244, 220, 200, 255}, {250, 230, 190, 255}, {180, 176, 220, 255},
                                  {240, 206, 176, 255}, {90, 40, 36, 255},    {36, 40, 96, 255}};
  return tints[std::clamp(level, 1, 18) - 1];
}

void drawVignette(const Pen& pen, int level) {
  switch (level) {
    case 1: return vignetteCard(pen);
    case 2: return vignetteHand(pen);
    case 3: return vignetteFeet(pen);
    case 4: return vignetteHaldiMaking(pen);
    case 5: return vignetteHaldi(pen);
    case 6: return vignetteSpa(pen, Who::Groom, Color4B{120, 180, 90, 190});
    case 7: return vignetteSpa(pen, Who::Bride, Color4B{236, 160, 170, 190});
    case 8: return vignetteFeast(pen);
    case 9: return vignetteNandimukh(pen, Who::Bride);
    case 10: return vignetteNandimukh(pen, Who::Groom);
    case 11: return vignetteGroomDress(pen);
    case 12: return vignetteMakeup(pen);
    case 13: return vignetteBrideDress(pen);
    case 14: return vignetteBorBoron(pen);
    case 15: return vignetteGate(pen);
    case 16: return vignetteDrishti(pen);
    case 17: return vignetteFire(pen);
    default: return vignetteNight(pen);
  }
}

// --- The halls -------------------------------------------------------------------------------------

// Horizontal bands from `top` to `bottom`, their colour running from `from` to `to`.
void bands(Image& image, float top, float bottom, Color3B from, Color3B to, int count) {
  for (int i = 0; i < count; ++i)
    box(image, {-1, top + (bottom - top) * i / count}, {image.width + 1.0f, top + (bottom - top) * (i + 1) / count + 1},
        0, opaque(mix(from, to, count > 1 ? i / (count - 1.0f) : 0)));
}

// --- The lock popup's signs ------------------------------------------------------------------------

// A strip of film with a play sign in its middle frame, centred at `c`, `h` tall.
void filmSign(Image& image, Vec2 c, float h) {
  const float w = 2.2f * h;
  box(image, c - Vec2{w / 2, h / 2}, c + Vec2{w / 2, h / 2}, 0.08f * h, Color4B{40, 36, 44, 255});
  for (int i = 0; i < 9; ++i) {
    const float x = c.x - w / 2 + (i + 0.5f) * w / 9;
    for (float y : {c.y - 0.4f * h, c.y + 0.4f * h})
      box(image, {x - 0.05f * h, y - 0.04f * h}, {x + 0.05f * h, y + 0.04f * h}, 0.02f * h, kCream);
  }
  for (int i = -1; i <= 1; ++i)
    box(image, {c.x + i * 0.72f * h - 0.32f * h, c.y - 0.3f * h}, {c.x + i * 0.72f * h + 0.32f * h, c.y + 0.3f * h},
        0.04f * h, i == 0 ? Color4B{250, 250, 250, 255} : Color4B{110, 150, 200, 255});
  const std::array<Vec2, 3> play{c + Vec2{-0.1f * h, -0.18f * h}, c + Vec2{-0.1f * h, 0.18f * h},
                                 c + Vec2{0.18f * h, 0}};
  polygon(image, play, kRed);
}

// A padlock, open, of height `h` at `c`.
void openLock(Image& image, Vec2 c, float h) {
  fillShape(image, around(image, {c}, h), kTrimGold, [&](Vec2 p) {
    const Vec2 hoop{c.x + 0.28f * h, c.y - 0.2f * h};
    return std::max(std::abs(circleDistance(p, hoop, 0.24f * h)) - 0.06f * h, p.y - (c.y - 0.05f * h));
  });
  box(image, c + Vec2{-0.35f * h, -0.05f * h}, c + Vec2{0.35f * h, 0.45f * h}, 0.08f * h, kTrimGold);
  disc(image, c + Vec2{0, 0.16f * h}, 0.07f * h, kMaroonDark);
}

}  // namespace

// --- Painters ----------------------------------------------------------------------------------------

void paintTitleBanner(Image& image, const std::string& /*name*/) {
  drawTitleBanner(image, {2, 2}, {image.width - 2.0f, image.height - 2.0f});
}

void paintLevelCard(Image& image, const std::string& name) {
  const int level = lastNumber(name, 1, 18);
  const float w = image.width, h = image.height;
  rimmedPanel(image, 8, 0.08f * w, kMaroon);
  const Vec2 lo{0.065f * w, 0.055f * h}, hi{w - 0.065f * w, 0.75f * h};
  box(image, lo - Vec2{3, 3}, hi + Vec2{3, 3}, 0.05f * w + 3, kTrimGold);
  box(image, lo, hi, 0.05f * w, windowTint(level));
  const float k = std::min((hi.x - lo.x) / 210, (hi.y - lo.y) / 190);
  drawVignette(Pen{image, (lo + hi) / 2, k}, level);
  // The number on a gold medallion between two strings of marigolds.
  const Vec2 medal{w / 2, 0.87f * h};
  const float r = 0.1f * h;
  for (float side : {-1.0f, 1.0f})
    marigoldString(image, {w / 2 + side * 1.3f * r, medal.y}, {w / 2 + side * (w / 2 - 0.08f * w), medal.y},
                   0.25f * r, 0.16f * r);
  disc(image, medal, r, kTrimGold);
  disc(image, medal, 0.86f * r, Color4B{252, 226, 150, 255});
  writeText(image, std::to_string(level),
            {static_cast<int>(medal.x - 0.8f * r), static_cast<int>(medal.y - 0.75f * r), static_cast<int>(1.6f * r),
             static_cast<int>(1.5f * r)},
            kMaroon, static_cast<int>(1.3f * r));
}

// The loading pictures: a panel with four lamps; picture n has the first n lit.
void paintLoading(Image& image, const std::string& name) {
  const int lit = lastNumber(name, 1, 4);
  const float w = image.width, h = image.height;
  rimmedPanel(image, 7, 0.1f * h, kMaroonDark);
  marigoldString(image, {0.08f * w, 0.1f * h}, {0.92f * w, 0.1f * h}, 0.12f * h, 0.035f * h);
  for (int i = 0; i < 4; ++i) diya(image, {(0.2f + 0.2f * i) * w, 0.62f * h}, 0.07f * w, i < lit);
  writeText(image, "Loading",
            {static_cast<int>(0.2f * w), static_cast<int>(0.7f * h), static_cast<int>(0.6f * w),
             static_cast<int>(0.2f * h)},
            Color4B{255, 214, 96, 255}, static_cast<int>(0.14f * h));
}

// The lock popup: a cream panel, the film sign and an open lock above the line of text, the
// lower part left for the two buttons.
void paintLockPopup(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  rimmedPanel(image, 10, 0.08f * h, kMaroon);
  box(image, {28, 28}, {w - 28, h - 28}, 0.05f * h, kCream);
  marigoldString(image, {0.06f * w, 0.07f * h}, {0.94f * w, 0.07f * h}, 0.05f * h, 0.02f * h);
  filmSign(image, {0.5f * w, 0.33f * h}, 0.3f * h);
  openLock(image, {0.84f * w, 0.3f * h}, 0.2f * h);
  writeText(image, "Watch a video to unlock",
            {static_cast<int>(0.1f * w), static_cast<int>(0.53f * h), static_cast<int>(0.8f * w),
             static_cast<int>(0.12f * h)},
            kMaroon, static_cast<int>(0.08f * h));
}

// The popup's buttons: 1 watch (a play sign on a green pill), 2 close (a cross on a red one).
void paintVideoButton(Image& image, const std::string& name) {
  const bool watch = lastNumber(name, 1, 2) == 1;
  const float w = image.width, h = image.height;
  const Color4B face = watch ? Color4B{60, 160, 70, 255} : Color4B{200, 40, 50, 255};
  box(image, {1, 1}, {w - 1, h - 1}, h / 2, kTrimGold);
  box(image, {0.05f * h, 0.05f * h}, {w - 0.05f * h, 0.95f * h}, 0.45f * h, face);
  const Vec2 c{w / 2, h / 2};
  const float s = 0.28f * h;
  if (watch) {
    box(image, c - Vec2{1.5f * s, s}, c + Vec2{1.5f * s, s}, 0.25f * s, kWhite);
    polygon(image, std::array<Vec2, 3>{c + Vec2{-0.4f * s, -0.6f * s}, c + Vec2{-0.4f * s, 0.6f * s}, c + Vec2{0.6f * s, 0}},
            face);
  } else {
    stroke(image, c - Vec2{s, s}, c + Vec2{s, s}, 0.22f * s, kWhite);
    stroke(image, c + Vec2{-s, s}, c + Vec2{s, -s}, 0.22f * s, kWhite);
  }
}

// The main screen's bottom panel: a carved maroon board with a scalloped gold top edge and a
// marigold garland; only its top part shows.
void paintMenuPanel(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const float top = 0.1f * h;
  box(image, {0, top}, {w, h + 20}, 0, kMaroon);
  const int scallops = 16;
  for (int i = 0; i < scallops; ++i) {
    const Vec2 c{(i + 0.5f) * w / scallops, top};
    fillShape(image, around(image, {c}, w / scallops / 2), kTrimGold, [&](Vec2 p) {
      return std::max(circleDistance(p, c, w / scallops / 2), c.y - p.y);
    });
  }
  box(image, {0, top - 4}, {w, top + 6}, 0, kTrimGold);
  box(image, {0, 0.3f * h}, {w, 0.32f * h}, 0, kTrimGold);
  for (int i = 0; i < 12; ++i) {
    const Vec2 c{(i + 0.5f) * w / 12, 0.44f * h};
    polygon(image, std::array<Vec2, 4>{c + Vec2{0, -0.06f * h}, c + Vec2{0.03f * w, 0}, c + Vec2{0, 0.06f * h},
                                        c + Vec2{-0.03f * w, 0}},
            kTrimGold);
    disc(image, c, 0.02f * h, kRed);
  }
  for (int i = 0; i < 6; ++i)
    marigoldString(image, {i * w / 6, top + 6}, {(i + 1) * w / 6, top + 6}, 0.1f * h, 0.02f * w);
}

// The splash: the couple under the wedding canopy exchanging garlands, strings of marigolds and
// the title above them.
void paintSplash(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  box(image, {-1, -1}, {w + 1, h + 1}, 0, kMaroonDark);  // under the hall's seams
  paintCouple(image, "garlands exchanged 3.jpg");
  for (int i = 0; i < 4; ++i)
    marigoldString(image, {i * w / 4, 0.015f * h}, {(i + 1) * w / 4, 0.015f * h}, 0.04f * h, 0.014f * w);
  for (float x : {0.02f * w, 0.98f * w}) marigoldString(image, {x, 0.015f * h}, {x, 0.5f * h}, 0, 0.014f * w);
  drawTitleBanner(image, {0.08f * w, 0.05f * h}, {0.92f * w, 0.2f * h});
}

// The main screen: an evening courtyard seen through a flower-hung arch between two pillars, a
// red floor with lamps at the pillars' feet.
void paintMenuHall(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const float floorY = 0.7f * h, archY = 0.41f * h, archR = 0.29f * w;
  bands(image, 0, floorY, {110, 40, 96}, {252, 180, 96}, 7);
  disc(image, {0.5f * w, 0.62f * h}, 0.1f * w, Color4B{255, 226, 150, 120});
  auto arch = [&](Vec2 p) {
    return std::min(circleDistance(p, {w / 2, archY}, archR), boxDistance(p, w / 2 - archR, archY, w / 2 + archR, floorY + 4));
  };
  fillShape(image, wholeImage(image), kMaroon, [&](Vec2 p) { return std::max(p.y - floorY, -arch(p)); });
  fillShape(image, wholeImage(image), kTrimGold, [&](Vec2 p) { return std::max(std::abs(arch(p)) - 5, p.y - floorY); });
  for (float x : {w / 2 - archR - 0.05f * w, w / 2 + archR + 0.05f * w}) {
    box(image, {x - 0.035f * w, 0.25f * h}, {x + 0.035f * w, floorY}, 4, kCream);
    box(image, {x - 0.05f * w, 0.24f * h}, {x + 0.05f * w, 0.27f * h}, 4, kTrimGold);
    box(image, {x - 0.05f * w, floorY - 0.03f * h}, {x + 0.05f * w, floorY}, 4, kTrimGold);
    marigoldString(image, {x, 0.28f * h}, {x, floorY - 0.04f * h}, 0, 0.012f * w);
  }
  // Short strings hanging inside the arch.
  for (int i = 1; i < 10; ++i) {
    const float a = kPiF + i * kPiF / 10;
    const Vec2 from{w / 2 + (archR - 6) * std::cos(a), archY + (archR - 6) * std::sin(a)};
    marigoldString(image, from, from + Vec2{0, (i % 2 ? 0.06f : 0.1f) * h}, 0, 0.011f * w);
  }
  box(image, {-1, floorY}, {w + 1, h + 1}, 0, Color4B{156, 56, 40, 255});
  box(image, {-1, floorY}, {w + 1, floorY + 0.012f * h}, 0, Color4B{120, 40, 30, 255});
  for (float r : {0.12f * w, 0.2f * w}) ring(image, {w / 2, 0.86f * h}, r, 3, kWhite);
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPiF / 6;
    disc(image, {w / 2 + 0.16f * w * std::cos(a), 0.86f * h + 0.16f * w * std::sin(a)}, 6, kWhite);
  }
  for (float x : {w / 2 - archR - 0.05f * w, w / 2 + archR + 0.05f * w}) diya(image, {x, floorY + 0.05f * h}, 0.03f * w, true);
}

// The level selection: a teal hall wall with a pale mandala behind the cards, marigold swags
// along the top and strings down the sides, a patterned floor band at the bottom.
void paintLevelHall(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  box(image, {-1, -1}, {w + 1, h + 1}, 0, Color4B{24, 88, 92, 255});
  const Vec2 c{w / 2, 0.5f * h};
  disc(image, c, 0.46f * w, Color4B{36, 108, 110, 255});
  disc(image, c, 0.4f * w, Color4B{30, 98, 100, 255});
  for (int i = 0; i < 24; ++i) {
    const float a = i * kPiF / 12;
    disc(image, {c.x + 0.43f * w * std::cos(a), c.y + 0.43f * w * std::sin(a)}, 0.012f * w, kTrimGold);
  }
  bands(image, 0.9f * h, h + 1, {18, 64, 66}, {18, 64, 66}, 1);
  box(image, {-1, 0.9f * h}, {w + 1, 0.905f * h}, 0, kTrimGold);
  for (int i = 0; i < 16; ++i) {
    const Vec2 q{(i + 0.5f) * w / 16, 0.95f * h};
    oval(image, q, {0.018f * w, 0.012f * h}, kWhite);
    disc(image, q + Vec2{w / 32, 0}, 0.005f * w, kTrimGold);
  }
  for (int i = 0; i < 3; ++i)
    marigoldString(image, {i * w / 3, 0.01f * h}, {(i + 1) * w / 3, 0.01f * h}, 0.06f * h, 0.015f * w);
  for (float x : {0.03f * w, 0.97f * w}) marigoldString(image, {x, 0.01f * h}, {x, 0.35f * h}, 0, 0.015f * w);
}

}  // namespace art
