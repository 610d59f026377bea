// The round buttons of the menus and of every level's frame, each with the white sign of what it
// does: the level selection's grid on the menu button, an arrow on next, a triangle on play, a
// house on home, three joined dots on share, a speaker with waves or crossed out on the sound
// button, an open book on the album button and a cross on close. The sign is chosen by the picture's name; a name without one of these words keeps the
// plain disc.
#include <algorithm>
#include <array>
#include <cmath>

#include "art/painters.h"
#include "engine/assets/placeholder.h"
#include "engine/assets/shape_paint.h"

namespace art {

using namespace engine;
using namespace engine::paint;

namespace {

enum class Sign { None, Grid, Arrow, Play, Home, Share, SoundOn, SoundOff, Album, Close };


Sign signFor(const std::string& name) {
  // The album's own buttons first: "album-share" shares, "album-close" closes.
  if (has(name, "close")) return Sign::Close;
  if (has(name, "Menu")) return Sign::Grid;
  if (has(name, "next")) return Sign::Arrow;
  if (has(name, "play")) return Sign::Play;
  if (has(name, "home")) return Sign::Home;
  if (has(name, "share")) return Sign::Share;
  if (has(name, "Sound-On")) return Sign::SoundOn;
  if (has(name, "Sound-OFF")) return Sign::SoundOff;
  if (has(name, "album")) return Sign::Album;
  return Sign::None;
}

// The speaker: a box and a cone opening to the right, left of the centre.
float speakerDistance(Vec2 p, Vec2 c, float r) {
  const std::array<Vec2, 4> cone{c + Vec2{-0.42f * r, -0.16f * r}, c + Vec2{-0.05f * r, -0.42f * r},
                                 c + Vec2{-0.05f * r, 0.42f * r}, c + Vec2{-0.42f * r, 0.16f * r}};
  return std::min(polygonDistance(p, cone),
                  boxDistance(p, c.x - 0.6f * r, c.y - 0.16f * r, c.x - 0.3f * r, c.y + 0.16f * r));
}

// An arc of a circle about `c` of radius `radius`, opening to the right over +-`halfAngle`.
float arcDistance(Vec2 p, Vec2 c, float radius, float halfAngle, float thickness) {
  const Vec2 d = p - c;
  const float angle = std::atan2(d.y, d.x);
  if (std::abs(angle) <= halfAngle) return std::abs(d.length() - radius) - thickness;
  const Vec2 end1 = c + Vec2{std::cos(halfAngle), std::sin(halfAngle)} * radius;
  const Vec2 end2 = c + Vec2{std::cos(halfAngle), -std::sin(halfAngle)} * radius;
  return std::min(segmentDistance(p, end1, end1), segmentDistance(p, end2, end2)) - thickness;
}

// The sign's distance, in a disc of radius `r` about `c` (y grows downwards in the picture).
float signDistance(Sign sign, Vec2 p, Vec2 c, float r) {
  const float line = 0.085f * r;
  switch (sign) {
    case Sign::Grid: {
      float d = 1e9f;
      for (float dy : {-0.22f, 0.22f})
        for (float dx : {-0.22f, 0.22f})
          d = std::min(d, roundedBoxDistance(p, c + Vec2{dx * r, dy * r}, {0.16f * r, 0.16f * r}, 0.05f * r));
      return d;
    }
    case Sign::Arrow: {
      const std::array<Vec2, 3> head{c + Vec2{0.5f * r, 0}, c + Vec2{0.02f * r, -0.42f * r},
                                     c + Vec2{0.02f * r, 0.42f * r}};
      return std::min(polygonDistance(p, head),
                      boxDistance(p, c.x - 0.48f * r, c.y - 0.15f * r, c.x + 0.1f * r, c.y + 0.15f * r));
    }
    case Sign::Play: {
      const std::array<Vec2, 3> triangle{c + Vec2{0.5f * r, 0}, c + Vec2{-0.3f * r, -0.46f * r},
                                         c + Vec2{-0.3f * r, 0.46f * r}};
      return polygonDistance(p, triangle) - 0.04f * r;
    }
    case Sign::Home: {
      const std::array<Vec2, 3> roof{c + Vec2{0, -0.52f * r}, c + Vec2{0.52f * r, -0.06f * r},
                                     c + Vec2{-0.52f * r, -0.06f * r}};
      const float walls = boxDistance(p, c.x - 0.34f * r, c.y - 0.1f * r, c.x + 0.34f * r, c.y + 0.44f * r);
      const float door = boxDistance(p, c.x - 0.1f * r, c.y + 0.14f * r, c.x + 0.1f * r, c.y + 0.5f * r);
      return std::min(polygonDistance(p, roof), std::max(walls, -door));
    }
    case Sign::Share: {
      const Vec2 a = c + Vec2{0.3f * r, -0.3f * r}, b = c + Vec2{-0.3f * r, 0}, e = c + Vec2{0.3f * r, 0.3f * r};
      const float dots = std::min({circleDistance(p, a, 0.15f * r), circleDistance(p, b, 0.15f * r),
                                   circleDistance(p, e, 0.15f * r)});
      return std::min(dots, std::min(segmentDistance(p, a, b), segmentDistance(p, b, e)) - 0.5f * line);
    }
    case Sign::SoundOn:
      return std::min({speakerDistance(p, c, r), arcDistance(p, c, 0.22f * r, 0.8f, 0.6f * line),
                       arcDistance(p, c, 0.42f * r, 0.8f, 0.6f * line)});
    case Sign::SoundOff: {
      const Vec2 x = c + Vec2{0.3f * r, 0};
      const float k = 0.16f * r;
      return std::min({speakerDistance(p, c, r), segmentDistance(p, x - Vec2{k, k}, x + Vec2{k, k}) - 0.6f * line,
                       segmentDistance(p, x + Vec2{-k, k}, x + Vec2{k, -k}) - 0.6f * line});
    }
    case Sign::Album: {
      // Two pages of an open book, a spine between them.
      const std::array<Vec2, 4> left{c + Vec2{-0.05f * r, -0.3f * r}, c + Vec2{-0.55f * r, -0.4f * r},
                                     c + Vec2{-0.55f * r, 0.3f * r}, c + Vec2{-0.05f * r, 0.4f * r}};
      const std::array<Vec2, 4> right{c + Vec2{0.05f * r, -0.3f * r}, c + Vec2{0.55f * r, -0.4f * r},
                                      c + Vec2{0.55f * r, 0.3f * r}, c + Vec2{0.05f * r, 0.4f * r}};
      return std::min(polygonDistance(p, left), polygonDistance(p, right)) - 0.02f * r;
    }
    case Sign::Close: {
      const float k = 0.3f * r;
      return std::min(segmentDistance(p, c - Vec2{k, k}, c + Vec2{k, k}),
                      segmentDistance(p, c + Vec2{-k, k}, c + Vec2{k, -k})) - 1.2f * line;
    }
    case Sign::None:
      break;
  }
  return 1e9f;
}

}  // namespace

void paintIconButton(Image& image, const std::string& name) {
  const Vec2 c{image.width / 2.0f, image.height / 2.0f};
  const float inner = paintButtonDisc(image, name);
  const Sign sign = signFor(name);
  if (sign == Sign::None) return;
  const Extent disc = boxExtent(image, c, {inner, inner});
  // A soft shadow under the sign, then the sign.
  fillShape(image, disc, Color4B{0, 0, 0, 70},
            [&](Vec2 p) { return signDistance(sign, p - Vec2{0, 0.04f * inner}, c, inner) - 0.03f * inner; });
  fillShape(image, disc, Color4B{255, 255, 255, 255}, [&](Vec2 p) { return signDistance(sign, p, c, inner); });
}

}  // namespace art
