// The wedding album: the hall it lies in (a velvet cloth on a carved table, marigold strings), the
// page (cream paper with a gold border and paisley corners) and the mount laid over a picture (a
// thin gold frame and four photo corners, see-through in the middle).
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

constexpr Color4B kVelvet{92, 14, 34, 255}, kVelvetLight{120, 24, 46, 255};
constexpr Color4B kWood{110, 62, 30, 255}, kWoodDark{78, 42, 20, 255};
constexpr Color4B kPaper{246, 236, 212, 255}, kPaperShade{226, 210, 178, 255};
constexpr Color4B kInk{120, 40, 30, 255}, kCornerMount{60, 24, 20, 255};

// A paisley leaning to the right, `r` its head's radius.
void paisley(Image& image, Vec2 c, float r, Color4B colour) {
  disc(image, c, r, colour);
  const std::array<Vec2, 3> tail{c + Vec2{-0.9f * r, -0.4f * r}, c + Vec2{0.9f * r, -0.4f * r},
                                 c + Vec2{1.3f * r, -2.0f * r}};
  polygon(image, tail, colour);
  disc(image, c, 0.45f * r, kPaper);
  disc(image, c, 0.2f * r, colour);
}

}  // namespace

void paintAlbumHall(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  // The table's wood, and the velvet cloth over it.
  box(image, {-1, -1}, {w + 1, h + 1}, 0, kWood);
  for (int i = 0; i < 9; ++i) box(image, {-1, i * h / 9}, {w + 1, i * h / 9 + 2}, 0, kWoodDark);
  box(image, {0.04f * w, 0.06f * h}, {0.96f * w, 0.94f * h}, 0.03f * w, kVelvet);
  boxLine(image, {0.06f * w, 0.075f * h}, {0.94f * w, 0.925f * h}, 0.025f * w, 2.0f, kTrimGold);
  // A faint diamond weave on the velvet.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 12; ++x) {
      const Vec2 q{(x + 0.5f + 0.5f * (y % 2)) * w / 12, 0.09f * h + y * 0.82f * h / 24};
      if (q.x > 0.08f * w && q.x < 0.92f * w) disc(image, q, 0.006f * w, kVelvetLight);
    }
  for (int i = 0; i < 3; ++i)
    marigoldString(image, {i * w / 3, 0.01f * h}, {(i + 1) * w / 3, 0.01f * h}, 0.05f * h, 0.014f * w);
}

void paintAlbumPage(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  // The page's shadow on the cloth, the paper, a second sheet's edge below it.
  box(image, {0.02f * w, 0.0f}, {w, 0.985f * h}, 0.02f * w, Color4B{0, 0, 0, 90});
  box(image, {0.0f, 0.012f * h}, {0.98f * w, h}, 0.02f * w, kPaperShade);
  box(image, {0.0f, 0.0f}, {0.975f * w, 0.99f * h}, 0.02f * w, kPaper);
  boxLine(image, {0.04f * w, 0.03f * h}, {0.935f * w, 0.96f * h}, 0.015f * w, 3.0f, kTrimGold);
  boxLine(image, {0.06f * w, 0.045f * h}, {0.915f * w, 0.945f * h}, 0.01f * w, 1.2f, kInk);
  // Paisleys in the corners, dots along the border.
  const float r = 0.03f * w;
  for (Vec2 c : {Vec2{0.1f * w, 0.08f * h}, Vec2{0.875f * w, 0.08f * h}, Vec2{0.1f * w, 0.91f * h},
                 Vec2{0.875f * w, 0.91f * h}})
    paisley(image, c, r, kInk);
  for (int i = 1; i < 12; ++i) {
    disc(image, {(0.1f + i * 0.775f / 12) * w, 0.037f * h}, 0.005f * w, kTrimGold);
    disc(image, {(0.1f + i * 0.775f / 12) * w, 0.953f * h}, 0.005f * w, kTrimGold);
  }
}

void paintAlbumMount(Image& image, const std::string& /*name*/) {
  const float w = image.width, h = image.height;
  const float edge = 0.02f * w;
  boxLine(image, {edge, edge}, {w - edge, h - edge}, 0, edge * 0.5f, kTrimGold);
  // The photo corners: dark triangles holding the picture at each corner.
  const float s = 0.12f * std::min(w, h);
  const std::array<std::array<Vec2, 3>, 4> corners{{
      {Vec2{0, 0}, Vec2{s, 0}, Vec2{0, s}},
      {Vec2{w, 0}, Vec2{w - s, 0}, Vec2{w, s}},
      {Vec2{0, h}, Vec2{s, h}, Vec2{0, h - s}},
      {Vec2{w, h}, Vec2{w - s, h}, Vec2{w, h - s}},
  }};
  for (const auto& corner : corners) polygon(image, corner, kCornerMount);
}

}  // namespace art
