// The rooms behind the levels' figures, kept calm where the figures stand: the home room of the
// Aiburobhat feast and its kitchen counter, the haldi room, the hall where the groom is received,
// the worship rooms of the bride's and the groom's houses, the desk the wedding card is made on,
// the lane outside the bride's house at dusk, and the tool board several levels set their tools on.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "art/painters.h"
#include "art/shapes.h"
#include "engine/assets/shape_paint.h"

namespace art {

using namespace engine;
using namespace engine::paint;
using namespace art::shapes;

namespace {

const Color4B kMaroon{122, 16, 38, 255}, kWhite{250, 248, 240, 255};
const Color4B kRedFloor{156, 58, 42, 255}, kRedFloorLine{128, 44, 32, 255};
const Color4B kShutter{52, 120, 84, 255}, kShutterDark{34, 86, 60, 255}, kBrass{214, 164, 64, 255};


// A wall down to `floorY` with a darker dado below `dadoY`, and a floor of long tiles that
// narrow towards the wall.
void room(Image& image, Color3B wall, float dadoY, float floorY, Color4B floor, Color4B floorLine) {
  const float w = image.width, h = image.height;
  box(image, {-1, -1}, {w + 1, floorY + 1}, 0, opaque(wall));
  box(image, {-1, dadoY}, {w + 1, floorY + 1}, 0, opaque(wall, 0.86f));
  box(image, {-1, dadoY - 3}, {w + 1, dadoY + 3}, 0, opaque(wall, 0.7f));
  box(image, {-1, floorY}, {w + 1, h + 1}, 0, floor);
  box(image, {-1, floorY}, {w + 1, floorY + 6}, 0, floorLine);
  for (int i = 1; i < 5; ++i) {
    const float y = floorY + (h - floorY) * (i * i) / 25.0f;
    box(image, {-1, y - 1}, {w + 1, y + 1}, 0, floorLine);
  }
}

// A window with its sky, bars and a green shutter folded open at each side.
void window(Image& image, Vec2 lo, Vec2 hi, Color4B sky) {
  const float w = hi.x - lo.x;
  for (float side : {-1.0f, 1.0f}) {
    const float x0 = side < 0 ? lo.x - 0.36f * w : hi.x + 0.02f * w, x1 = x0 + 0.34f * w;
    box(image, {x0, lo.y}, {x1, hi.y}, 3, kShutter);
    for (float y = lo.y + 0.1f * (hi.y - lo.y); y < hi.y; y += 0.1f * (hi.y - lo.y))
      box(image, {x0 + 4, y - 1.5f}, {x1 - 4, y + 1.5f}, 1, kShutterDark);
  }
  box(image, lo - Vec2{8, 8}, hi + Vec2{8, 8}, 4, Color4B{240, 236, 226, 255});
  box(image, lo, hi, 2, sky);
  for (int i = 1; i < 4; ++i) {
    const float x = lo.x + w * i / 4;
    box(image, {x - 2.5f, lo.y}, {x + 2.5f, hi.y}, 1, Color4B{90, 70, 60, 255});
  }
}

// A band of white alpona along the wall: dots over a row of petals.
void alponaBand(Image& image, float y, float size) {
  const float w = image.width;
  const int count = static_cast<int>(w / (2.4f * size));
  for (int i = 0; i < count; ++i) {
    const float x = (i + 0.5f) * w / count;
    oval(image, {x, y}, {0.9f * size, 0.45f * size}, kWhite);
    disc(image, {x + 0.5f * w / count, y - 0.9f * size}, 0.22f * size, kWhite);
  }
}

// A shelf with brass pots on it, its top at `y`.
void potShelf(Image& image, float x0, float x1, float y) {
  const float r = 0.1f * (x1 - x0);
  for (int i = 0; i < 3; ++i) {
    const float x = x0 + (0.2f + 0.3f * i) * (x1 - x0);
    disc(image, {x, y - r}, r, i == 1 ? Color4B{180, 90, 50, 255} : kBrass);
    box(image, {x - 0.45f * r, y - 2.2f * r}, {x + 0.45f * r, y - 1.7f * r}, 2, i == 1 ? Color4B{150, 70, 40, 255} : kBrass);
  }
  box(image, {x0, y}, {x1, y + 12}, 3, Color4B{126, 78, 40, 255});
}

}  // namespace

// Level 8's room: a warm wall with a shuttered window and a shelf of pots, the red floor the
// carpet is laid on.
void paintFeastRoom(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  room(image, {236, 204, 162}, 0.34f * h, 0.4f * h, kRedFloor, kRedFloorLine);
  window(image, {0.2f * w, 0.13f * h}, {0.38f * w, 0.3f * h}, Color4B{170, 214, 236, 255});
  potShelf(image, 0.66f * w, 0.92f * w, 0.2f * h);
  marigoldString(image, {0.12f * w, 0.11f * h}, {0.46f * w, 0.11f * h}, 0.03f * h, 0.012f * w);
}

// The kitchen counter: its stone top, then the wooden front with two cupboard doors.
void paintKitchenTable(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const float top = 0.2f * h;
  box(image, {-1, -1}, {w + 1, h + 1}, 0, Color4B{206, 196, 182, 255});
  box(image, {-1, top - 0.03f * h}, {w + 1, top}, 0, Color4B{170, 160, 146, 255});
  box(image, {-1, top}, {w + 1, h + 1}, 0, Color4B{150, 96, 56, 255});
  for (float x0 : {0.08f * w, 0.54f * w}) {
    box(image, {x0, top + 0.12f * h}, {x0 + 0.38f * w, h - 0.08f * h}, 8, Color4B{126, 78, 44, 255});
    boxLine(image, {x0 + 12, top + 0.12f * h + 12}, {x0 + 0.38f * w - 12, h - 0.08f * h - 12}, 6, 2,
            Color4B{170, 118, 70, 255});
  }
  for (float x : {0.44f * w, 0.56f * w}) disc(image, {x, 0.6f * h}, 0.02f * w, kBrass);
}

// The haldi room: a turmeric-yellow wall, a window with a string of marigolds over the middle,
// the floor where the stands stand.
void paintHaldiRoom(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  room(image, {246, 226, 160}, 0.7f * h, 0.76f * h, Color4B{196, 120, 70, 255}, Color4B{160, 92, 52, 255});
  window(image, {0.36f * w, 0.1f * h}, {0.64f * w, 0.33f * h}, Color4B{176, 220, 240, 255});
  marigoldString(image, {0.26f * w, 0.06f * h}, {0.74f * w, 0.06f * h}, 0.05f * h, 0.013f * w);
}

// The hall of the bride's house where the groom is received: a pale wall over a red dado, an
// alpona band between them, a marble floor.
void paintWelcomeHall(Image& image, const std::string& /*name*/) {
  const float h = image.height;
  room(image, {214, 222, 226}, 0.58f * h, 0.76f * h, Color4B{226, 222, 214, 255}, Color4B{190, 180, 170, 255});
  box(image, {-1, 0.58f * h}, {image.width + 1.0f, 0.76f * h}, 0, Color4B{170, 60, 50, 255});
  alponaBand(image, 0.6f * h, 12);
}

// The worship room: a soft wall (pink in the bride's house, green in the groom's) with an alpona
// band above the marble floor (the brick fire pit stands out on it) and marigold strings in the
// upper corners.
void paintPujaRoom(Image& image, const std::string& name) {
  const float w = image.width, h = image.height;
  const Color3B wall = has(name, "NMG") ? Color3B{240, 212, 200} : Color3B{208, 224, 196};
  room(image, wall, 0.38f * h, 0.45f * h, Color4B{218, 204, 184, 255}, Color4B{190, 174, 154, 255});
  alponaBand(image, 0.415f * h, 10);
  for (float x : {0.0f, 0.7f * w}) marigoldString(image, {x, 0.02f * h}, {x + 0.3f * w, 0.02f * h}, 0.05f * h, 0.013f * w);
  for (float x : {0.02f * w, 0.98f * w}) marigoldString(image, {x, 0.02f * h}, {x, 0.22f * h}, 0, 0.013f * w);
}

// The desk the card is made on: boards of polished wood, an inkpot with its pen and a few
// marigolds at the corners.
void paintCardDesk(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  box(image, {-1, -1}, {w + 1, h + 1}, 0, Color4B{150, 96, 58, 255});
  for (int i = 1; i < 8; ++i) box(image, {-1, i * h / 8 - 1.5f}, {w + 1, i * h / 8 + 1.5f}, 0, Color4B{120, 74, 42, 255});
  for (int i = 0; i < 14; ++i) {
    const float y = (i + 0.5f) * h / 14 + 12, x = (i * 37 % 10) * w / 10;
    stroke(image, {x, y}, {x + 0.18f * w, y}, 1, Color4B{134, 84, 50, 255});
  }
  const Vec2 pot{0.86f * w, 0.09f * h};
  disc(image, pot, 0.05f * w, Color4B{40, 40, 70, 255});
  box(image, pot - Vec2{0.03f * w, 0.06f * w}, pot + Vec2{0.03f * w, -0.03f * w}, 3, Color4B{60, 60, 90, 255});
  stroke(image, pot - Vec2{0, 0.05f * w}, pot + Vec2{0.08f * w, -0.16f * w}, 2.5f, Color4B{236, 230, 214, 255});
  for (auto [x, y] : {std::pair{0.07f, 0.72f}, {0.12f, 0.75f}, {0.93f, 0.7f}, {0.6f, 0.05f}})
    marigold(image, {x * w, y * h}, 0.025f * w, x > 0.5f);
}

// The lane outside the bride's house at dusk: the sky, the roofs and lit windows of the houses
// across the way, the ground the gate stands on.
void paintLane(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const Color3B from{40, 36, 90}, to{236, 140, 110};
  box(image, {-1, -1}, {w + 1, h + 1}, 0, opaque(to));
  for (int i = 0; i < 6; ++i)
    box(image, {-1, i * 0.09f * h}, {w + 1, (i + 1) * 0.09f * h + 1}, 0, opaque(mix(from, to, i / 5.0f)));
  for (auto [x, y] : {std::pair{0.1f, 0.05f}, {0.3f, 0.1f}, {0.55f, 0.04f}, {0.8f, 0.09f}, {0.92f, 0.03f}})
    disc(image, {x * w, y * h}, 2.5f, kWhite);
  const float roofs[][3] = {{-0.05f, 0.3f, 0.5f}, {0.22f, 0.26f, 0.44f}, {0.44f, 0.3f, 0.48f}, {0.68f, 0.28f, 0.42f},
                            {0.86f, 0.32f, 0.5f}};
  for (const auto& r : roofs) {
    box(image, {r[0] * w, r[2] * h}, {(r[0] + r[1]) * w, 0.74f * h}, 0, Color4B{96, 64, 84, 255});
    box(image, {r[0] * w - 6, r[2] * h - 10}, {(r[0] + r[1]) * w + 6, r[2] * h}, 2, Color4B{70, 44, 62, 255});
    for (int k = 0; k < 2; ++k) {
      const float x = (r[0] + r[1] * (0.25f + 0.5f * k)) * w, y = (r[2] + 0.06f) * h;
      box(image, {x - 10, y}, {x + 10, y + 26}, 2, Color4B{250, 206, 110, 255});
    }
  }
  box(image, {-1, 0.74f * h}, {w + 1, h + 1}, 0, Color4B{150, 118, 88, 255});
  box(image, {-1, 0.74f * h}, {w + 1, 0.75f * h}, 0, Color4B{120, 92, 66, 255});
}

// The tool board: a maroon board with a gold rim, a lighter field and gold dots along its top.
void paintToolBoard(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  box(image, {1, 1}, {w - 1, h - 1}, 0.06f * w, Color4B{226, 180, 70, 255});
  box(image, {8, 8}, {w - 8, h - 8}, 0.05f * w, kMaroon);
  box(image, {22, 22}, {w - 22, h - 22}, 0.04f * w, Color4B{150, 34, 56, 255});
  boxLine(image, {30, 30}, {w - 30, h - 30}, 0.035f * w, 1.5f, Color4B{226, 180, 70, 255});
  for (int i = 0; i < 24; ++i) disc(image, {(i + 0.5f) * w / 24, 15}, 3, Color4B{226, 180, 70, 255});
}

}  // namespace art
