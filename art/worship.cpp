// The worship ceremonies' subjects: the groom, the seated bride and groom, the priest, the
// relatives, the garlands, the plate and its offerings, the fire, the hand and the tilak mark.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "art/painters.h"
#include "art/palette.h"
#include "engine/assets/shape_paint.h"

namespace art {

using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Vec2;
using namespace engine::paint;
using namespace worship;

namespace {

constexpr Color4B kHair{34, 22, 18, 255};
constexpr Color4B kGold{232, 184, 64, 255};
constexpr Color4B kRed{196, 24, 36, 255};
constexpr Color4B kCream{242, 232, 204, 255};

// A person seen from the front, laid out around the forehead.
struct Person {
  Vec2 forehead;  // image pixels
  float headR;    // face radius
  bool woman = false;
  bool seated = false;  // a seated figure ends in a lap of crossed legs
  bool eyesClosed = false;
  Color3B garment;         // kurta, blouse or sari
  Color4B lower = kCream;  // dhoti (men)
  bool veil = false;       // the sari drawn over the head
  bool topor = false;      // the groom's tall white crown
  bool bareChest = false;  // the priest: bare skin and the sacred thread
  bool tuft = false;       // the priest's shaved head
};

void paintPerson(Image& image, const Person& look) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const float r = look.headR, cx = look.forehead.x;
  const Vec2 face{cx, look.forehead.y + 0.45f * r};
  const float shoulderY = face.y + 1.35f * r;
  const float bottom = h - 2;
  // Seated: the lap of crossed legs, a wide rounded band at the bottom.
  const Vec2 lap{cx, bottom - 0.13f * h};
  const Vec2 lapR{std::min(0.49f * w, 3.6f * r), 0.13f * h};
  const float waistY = look.seated ? lap.y - 0.6f * lapR.y : 0.62f * h;
  const float shoulderHalf = 1.45f * r;
  const Color4B cloth = opaque(look.garment);
  const Color4B clothDark = opaque(look.garment, 0.72f);
  const Color4B veilColour = opaque(look.garment, 0.9f);

  if (look.veil)
    fillShape(image, all, veilColour, [&](Vec2 p) {
      return ellipseDistance(p, {cx, face.y + 0.5f * r}, {1.45f * r, 1.7f * r});
    });
  else if (look.woman)
    fillShape(image, all, kHair, [&](Vec2 p) {
      return std::min(ellipseDistance(p, {cx, face.y + 0.25f * r}, {1.12f * r, 1.25f * r}),
                      circleDistance(p, {cx, face.y - 1.05f * r}, 0.5f * r));
    });
  // Neck, then the body.
  fillShape(image, all, kSkinSandShadeDeep,
            [&](Vec2 p) { return boxDistance(p, cx - 0.35f * r, face.y, cx + 0.35f * r, shoulderY + 2); });
  const float hemY = look.seated ? lap.y : bottom - (look.woman ? 0 : 0.12f * h);
  const float hemHalf = look.seated ? 2.4f * r : (look.woman ? 2.1f : 1.75f) * r;
  const std::array<Vec2, 5> body{
      Vec2{cx - shoulderHalf, shoulderY + 0.3f * r}, Vec2{cx, shoulderY - 0.1f * r},
      Vec2{cx + shoulderHalf, shoulderY + 0.3f * r}, Vec2{cx + hemHalf, hemY}, Vec2{cx - hemHalf, hemY}};
  if (!look.seated && !look.woman) {
    // The dhoti from the kurta's hem to the feet, and the feet.
    fillShape(image, all, look.lower, [&](Vec2 p) {
      return boxDistance(p, cx - 1.3f * r, waistY, cx + 1.3f * r, bottom - 0.03f * h, 4);
    });
    fillShape(image, all, kSkinSandShadeDeep, [&](Vec2 p) {
      return std::min(ellipseDistance(p, {cx - 0.6f * r, bottom - 0.02f * h}, {0.45f * r, 0.02f * h}),
                      ellipseDistance(p, {cx + 0.6f * r, bottom - 0.02f * h}, {0.45f * r, 0.02f * h}));
    });
  }
  const float topEnd = look.woman || look.seated ? hemY : waistY + 0.2f * (bottom - waistY);
  const std::array<Vec2, 5> upper{body[0], body[1], body[2], Vec2{cx + hemHalf, topEnd},
                                  Vec2{cx - hemHalf, topEnd}};
  fillShape(image, all, look.bareChest ? kSkinSand : cloth, [&](Vec2 p) { return polygonDistance(p, upper); });
  if (look.bareChest) {
    fillShape(image, all, look.lower,
              [&](Vec2 p) { return std::max(polygonDistance(p, upper), waistY - 0.2f * r - p.y); });
    // The sacred thread from the left shoulder to the right hip.
    const Vec2 a{cx - 1.1f * r, shoulderY + 0.3f * r}, b{cx + 1.2f * r, waistY - 0.1f * r};
    fillShape(image, all, kCream,
              [&](Vec2 p) { return segmentDistance(p, a, b) - std::max(1.0f, 0.06f * r); });
  } else {
    // A gold border down the front (a kurta's placket, a sari's drape).
    const Vec2 a{cx - (look.woman ? 0.9f : 0.0f) * r, shoulderY},
        b{cx + (look.woman ? 1.2f : 0.0f) * r, topEnd};
    fillShape(image, all, kGold, [&](Vec2 p) {
      return std::max(polygonDistance(p, upper), segmentDistance(p, a, b) - 0.14f * r);
    });
  }
  if (look.seated) {
    fillShape(image, all, look.woman ? clothDark : look.lower,
              [&](Vec2 p) { return ellipseDistance(p, lap, lapR); });
    if (look.woman)
      fillShape(image, all, kGold, [&](Vec2 p) {
        return std::max(ellipseDistance(p, lap, lapR), -ellipseDistance(p, lap, {lapR.x - 4, lapR.y - 4}));
      });
  }
  // Arms down the sides to the hands folded in front (in the lap when seated).
  const float handY = look.seated ? lap.y - 0.5f * lapR.y : shoulderY + 2.6f * r;
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 shoulder{cx + side * 1.2f * r, shoulderY + 0.4f * r};
    const Vec2 hand{cx + side * 0.35f * r, handY};
    const Vec2 elbow{cx + side * 1.75f * r, shoulderY + 0.7f * (handY - shoulderY)};
    fillShape(image, all, kSkinSand, [&](Vec2 p) { return segmentDistance(p, elbow, hand) - 0.3f * r; });
    fillShape(image, all, look.bareChest ? kSkinSand : clothDark,
              [&](Vec2 p) { return segmentDistance(p, shoulder, elbow) - 0.34f * r; });
    if (look.woman)
      fillShape(image, all, kRed,
                [&](Vec2 p) { return circleDistance(p, Vec2::lerp(elbow, hand, 0.8f), 0.3f * r); });
    fillShape(image, all, kSkinSand, [&](Vec2 p) { return circleDistance(p, hand, 0.34f * r); });
  }
  // The head.
  fillShape(image, all, kSkinSand, [&](Vec2 p) { return circleDistance(p, face, r); });
  if (look.tuft) {
    fillShape(image, all, kHair, [&](Vec2 p) { return circleDistance(p, {cx, face.y - r}, 0.18f * r); });
  } else if (look.veil) {
    fillShape(image, all, kHair,
              [&](Vec2 p) { return std::max(circleDistance(p, face, r), p.y - (face.y - 0.5f * r)); });
    fillShape(image, all, veilColour, [&](Vec2 p) {
      return std::max(circleDistance(p, {cx, face.y - 0.15f * r}, 1.18f * r), p.y - (face.y - 0.55f * r));
    });
  } else {
    fillShape(image, all, kHair, [&](Vec2 p) {
      return std::max(circleDistance(p, face, 1.04f * r), p.y - (face.y - 0.42f * r));
    });
  }
  if (look.topor) {
    // A tall cone of white pith with gold bands, over the hair.
    const std::array<Vec2, 3> cone{Vec2{cx - 1.05f * r, face.y - 0.55f * r},
                                   Vec2{cx + 1.05f * r, face.y - 0.55f * r},
                                   Vec2{cx, std::max(1.0f, face.y - 3.0f * r)}};
    fillShape(image, all, kCream, [&](Vec2 p) { return polygonDistance(p, cone); });
    for (float t : {0.25f, 0.55f})
      fillShape(image, all, kGold, [&](Vec2 p) {
        const float y = face.y - 0.55f * r - t * 2.45f * r;
        return std::max(polygonDistance(p, cone), std::abs(p.y - y) - 0.1f * r);
      });
  }
  // Eyes (lines when closed), brows, lips.
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 eye{cx + side * 0.38f * r, face.y + 0.05f * r};
    if (look.eyesClosed)
      fillShape(image, all, kHair, [&](Vec2 p) {
        return segmentDistance(p, eye - Vec2{0.17f * r, 0}, eye + Vec2{0.17f * r, 0}) - 0.05f * r;
      });
    else
      fillShape(image, all, kHair, [&](Vec2 p) { return ellipseDistance(p, eye, {0.13f * r, 0.11f * r}); });
  }
  fillShape(image, all, Color4B{150, 50, 50, 255}, [&](Vec2 p) {
    return ellipseDistance(p, {cx, face.y + 0.55f * r}, {0.22f * r, 0.08f * r});
  });
  if (look.woman)
    fillShape(image, all, kRed, [&](Vec2 p) {
      return circleDistance(p, {cx, face.y - 0.3f * r}, 0.09f * r);
    });
  if (look.tuft)
    for (float dy : {-0.42f, -0.32f, -0.22f})
      fillShape(image, all, kCream, [&](Vec2 p) {
        return segmentDistance(p, {cx - 0.35f * r, face.y + dy * r}, {cx + 0.35f * r, face.y + dy * r}) -
               0.03f * r;
      });
}

Color3B garmentColor(const std::string& name) {
  return colorFromName(frameStem(name), {0, 360, 0.6f, 0.2f, 0.7f, 0.2f});
}

// Composites `part` over `image` with its top-left corner at (x0, y0).
void paste(Image& image, const Image& part, int x0, int y0) {
  for (int y = 0; y < part.height; ++y) {
    const int ty = y0 + y;
    if (ty < 0 || ty >= image.height) continue;
    for (int x = 0; x < part.width; ++x) {
      const int tx = x0 + x;
      if (tx < 0 || tx >= image.width) continue;
      const uint8_t* s = part.at(x, y);
      if (s[3] == 0) continue;
      uint8_t* d = image.at(tx, ty);
      const float keep = 1.0f - s[3] / 255.0f;
      for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>(s[c] + d[c] * keep + 0.5f);
    }
  }
}

}  // namespace

int worship::frameNumber(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || !std::isdigit(static_cast<unsigned char>(name[dot - 1])))
    return 1;
  return name[dot - 1] - '0';
}

// The groom standing, in a kurta and dhoti with the white topor; his forehead at 47 % of the
// width, 14 % of the height (where the tilak goes).
void paintToporGroom(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  Person look{.forehead = {0.466f * w, 0.141f * h}, .headR = std::min(0.15f * w, 0.06f * h)};
  look.garment = {230, 196, 92};
  look.topor = true;
  look.eyesClosed = frameNumber(name) == 2;
  paintPerson(image, look);
  drawLabel(image, name, 0.9f * h);
}

// The bride (a name with "Girl") or the groom, seated cross-legged, the forehead high in the
// picture (the bride's under her veil).
void paintSeated(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const bool bride = has(name, "Girl");
  Person look{.forehead = bride ? Vec2{0.488f * w, 0.152f * h} : Vec2{0.512f * w, 0.094f * h},
              .headR = std::min(0.13f * w, 0.085f * h)};
  look.woman = bride;
  look.veil = bride;
  look.seated = true;
  look.garment = bride ? Color3B{200, 30, 44} : Color3B{236, 214, 120};
  look.eyesClosed = frameNumber(name) == 2;
  paintPerson(image, look);
  drawLabel(image, name, 0.9f * h);
}

// The priest, seated, bare-chested in a white dhoti with the sacred thread and a tuft of hair.
void paintPriest(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  Person look{.forehead = {0.5f * w, 0.16f * h}, .headR = std::min(0.13f * w, 0.08f * h)};
  look.seated = true;
  look.bareChest = true;
  look.tuft = true;
  look.garment = {240, 236, 224};
  look.lower = {246, 240, 226, 255};
  look.eyesClosed = frameNumber(name) == 2;
  paintPerson(image, look);
  drawLabel(image, name, 0.9f * h);
}

// The relatives standing to both sides of the middle (where the groom stands): women in saris
// and men in kurtas; frames 2 and 3 close the men's eyes on one side.
void paintRelatives(Image& image, const std::string& name) {
  const int w = image.width, h = image.height;
  const int frame = frameNumber(name);
  const int partW = std::max(8, w / 5), partH = std::max(8, h - h / 10);
  const float spots[] = {0.09f, 0.25f, 0.75f, 0.91f};
  for (int i = 0; i < 4; ++i) {
    Image part(partW, partH - (i % 2) * h / 14);
    const char* const people[] = {"aunt", "uncle", "cousin", "grandfather"};
    const std::string who = people[i];
    if (i % 2 == 0) {
      paintFigure(part, who);
    } else {
      Person man{.forehead = {0.5f * part.width, 0.09f * part.height},
                 .headR = std::min(0.2f * part.width, 0.055f * part.height)};
      man.garment = garmentColor(who);
      man.eyesClosed = (frame == 2 && i == 1) || (frame == 3 && i == 3);
      paintPerson(part, man);
    }
    paste(image, part, static_cast<int>(spots[i] * w) - part.width / 2, h - part.height);
  }
  drawLabel(image, name, 0.95f * h);
}

// Garlands of marigolds hung in swags across the top and down both sides.
void paintSwags(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const float bead = std::max(2.0f, 0.012f * w);
  auto beadsAlong = [&](Vec2 a, Vec2 b, float sag, int colour) {
    const int n = std::max(2, static_cast<int>((b - a).length() / (1.6f * bead)));
    for (int k = 0; k <= n; ++k) {
      const float t = static_cast<float>(k) / n;
      const Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + sag * 4 * t * (1 - t)};
      fillShape(image, around(image, {p}, bead + 1), kMarigold[(k + colour) % 3],
                [&](Vec2 q) { return circleDistance(q, p, bead); });
    }
  };
  const int swags = 4;
  for (int s = 0; s < swags; ++s)
    beadsAlong({w * s / swags, 0.02f * h}, {w * (s + 1) / swags, 0.02f * h}, 0.08f * h, s);
  for (float x : {0.03f * w, 0.97f * w}) beadsAlong({x, 0.0f}, {x, 0.55f * h}, 0.0f, 1);
  // Mango leaves between the swags.
  for (int s = 0; s <= swags; ++s) {
    const Vec2 at{w * s / swags, 0.05f * h};
    fillShape(image, around(image, {at}, 4 * bead), kLeaf, [&](Vec2 p) {
      return ellipseDistance(p, at + Vec2{0, 1.5f * bead}, {bead, 3 * bead});
    });
  }
  drawLabel(image, name, 0.5f * h);
}

}  // namespace art
