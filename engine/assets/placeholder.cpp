#include "engine/assets/placeholder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/assets/shape_paint.h"
#include "engine/assets/text_painter.h"
#include "engine/base/log.h"

namespace engine {
namespace {

using namespace paint;

uint8_t toByte(float v) { return static_cast<uint8_t>(v + 0.5f); }  // v in [0, 255]

// White at every pixel, alpha from `alphaAt(d)` where d is the distance from the centre in units
// of the radius. The radius reaches the centres of the outermost pixels, so d = 1 falls on the
// edge pixels: an alpha that is 0 at d = 1 leaves the rim and the corners fully clear.
template <class Alpha>
void paintWhiteRadial(Image& image, Alpha alphaAt) {
  const Vec2 centre{image.width / 2.0f, image.height / 2.0f};
  // For a 64 x 64 image this is 31.5, the distance from the centre to the middle of an edge pixel.
  // The lower bound of 0.5 prevents a division by zero on a 1-pixel side.
  const float radius = std::max(std::min(image.width, image.height) / 2.0f - 0.5f, 0.5f);
  for (int y = 0; y < image.height; ++y) {
    uint8_t* p = image.row(y);
    for (int x = 0; x < image.width; ++x, p += 4) {
      float d = Vec2{x + 0.5f, y + 0.5f}.distance(centre) / radius;
      // Corners lie beyond d = 1 (about 1.4 in a square), so the clamp keeps toByte's argument in
      // range whatever alphaAt returns there.
      uint8_t a = toByte(255 * std::clamp(alphaAt(d), 0.0f, 1.0f));
      p[0] = p[1] = p[2] = p[3] = a;  // premultiplied white
    }
  }
}

// An upper limit from which drawFittedText searches downwards: 90 x 60 gives 20. `cap` must be at
// least 6, since std::clamp needs ordered bounds.
int textSizeFor(int w, int h, int cap) { return std::clamp(std::min(w, h) / 3, 6, cap); }

void paintCard(Image& image, const std::string& name) {
  const Color3B color = placeholderColor(name, "card");
  const float w = image.width, h = image.height, shortSide = std::min(w, h);
  const float radius = std::clamp(shortSide * 0.15f, 1.0f, 24.0f);
  const float border = std::clamp(shortSide / 40.0f, 1.0f, 4.0f);
  const Vec2 centre{w / 2, h / 2};
  const Extent all = boxExtent(image, centre, {w / 2, h / 2});
  fillShape(image, all, opaque(color, 0.6f), [&](Vec2 p) {
    return roundedBoxDistance(p, centre, {w / 2, h / 2}, radius);
  });
  // Shrinking the box and its corner radius by the same amount keeps both arcs concentric, so the
  // darker fill beneath shows as a border of even width.
  fillShape(image, all, opaque(color), [&](Vec2 p) {
    return roundedBoxDistance(p, centre, {w / 2 - border, h / 2 - border}, std::max(radius - border, 0.0f));
  });
  // With a short side of 200, radius 24 and border 4 give ceil(4 + 7.2) = 12. At a short side of 6
  // the inset is 3, the box is empty and no text is drawn.
  const int inset = static_cast<int>(std::ceil(border + std::max(2.0f, radius * 0.3f)));
  placeholder::drawFittedText(image, name, {inset, inset, image.width - 2 * inset, image.height - 2 * inset},
                              textColorOn(color), textSizeFor(image.width, image.height, 48));
}

void paintBackground(Image& image, const std::string& name) {
  const Color3B color = placeholderColor(name, "background");
  // A soft vertical gradient so the frame reads as a backdrop, not a flat box.
  for (int y = 0; y < image.height; ++y) {
    // The shade runs from about 1.12 in the top row, through 1 at mid-height, to about 0.88 at the
    // bottom.
    Color4B c = opaque(color, 1.12f - 0.24f * (y + 0.5f) / image.height);
    uint8_t* p = image.row(y);
    for (int x = 0; x < image.width; ++x, p += 4) p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
  }
  const int w = image.width, h = image.height;
  const Color4B text{255, 255, 255, 210};
  placeholder::drawFittedText(image, name, {w / 10, h * 3 / 8, w * 8 / 10, h / 5}, text,
                              std::clamp(h / 8, 6, 72));
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  // Starts exactly where the name's box ends: at 1920 x 1080 the name takes rows 405 to 620 and
  // the size starts at 621.
  placeholder::drawFittedText(image, size, {w / 10, h * 3 / 8 + h / 5, w * 8 / 10, h / 10}, text,
                              std::clamp(h / 16, 6, 32));
}

void paintButton(Image& image, const std::string& name) {
  const Color3B color = placeholderColor(name, "button");
  const Vec2 centre{image.width / 2.0f, image.height / 2.0f};
  const float inner = paintButtonDisc(image, name);
  // The name sits in the square inscribed in the inner circle.
  const int side = static_cast<int>(inner * 1.35f);
  // The factor 1.35 stays under the square root of 2, leaving a small margin inside the circle. A
  // 100 x 100 button has inner radius 46 and side 62, whose half-diagonal is about 43.8.
  placeholder::drawFittedText(
      image, name, {static_cast<int>(centre.x) - side / 2, static_cast<int>(centre.y) - side / 2, side, side},
      textColorOn(color), textSizeFor(side, side, 40));
}

void paintLock(Image& image) {
  const Vec2 c{image.width / 2.0f, image.height / 2.0f};
  const float r = std::min(image.width, image.height) / 2.0f;
  const Color4B gold{228, 182, 58, 255}, slate{36, 46, 68, 255}, silver{214, 218, 226, 255};
  fillShape(image, boxExtent(image, c, {r, r}), gold, [&](Vec2 p) { return circleDistance(p, c, r); });
  fillShape(image, boxExtent(image, c, {r, r}), slate,
            [&](Vec2 p) { return circleDistance(p, c, r * 0.88f); });
  // The shackle: the outline of a stadium whose lower half the body then covers.
  const Vec2 shackleCentre{c.x, c.y - 0.12f * r};
  // The half-width doubles as the corner radius, which turns the top and bottom into semicircles.
  const Vec2 shackleHalf{0.26f * r, 0.30f * r};
  const float shackleThickness = 0.055f * r;
  fillShape(
      image,
      boxExtent(image, shackleCentre, {shackleHalf.x + shackleThickness, shackleHalf.y + shackleThickness}),
      silver, [&](Vec2 p) {
        return std::abs(roundedBoxDistance(p, shackleCentre, shackleHalf, shackleHalf.x)) - shackleThickness;
      });
  // The body spans -0.1r to 0.5r vertically and is wider than the shackle, so it must be painted
  // afterwards to hide the shackle's lower end.
  const Vec2 bodyCentre{c.x, c.y + 0.2f * r};
  const Vec2 bodyHalf{0.42f * r, 0.30f * r};
  fillShape(image, boxExtent(image, bodyCentre, bodyHalf), gold,
            [&](Vec2 p) { return roundedBoxDistance(p, bodyCentre, bodyHalf, 0.08f * r); });
  const Vec2 hole{bodyCentre.x, bodyCentre.y - 0.06f * r};
  // The circle and the slot together reach from 0.08r above `hole` to 0.2r below it, hence an
  // extent centred 0.06r lower than `hole`.
  fillShape(image, boxExtent(image, {hole.x, hole.y + 0.06f * r}, {0.08f * r, 0.16f * r}), slate,
            [&](Vec2 p) {
              return std::min(
                  circleDistance(p, hole, 0.08f * r),
                  roundedBoxDistance(p, {hole.x, hole.y + 0.1f * r}, {0.035f * r, 0.1f * r}, 0.02f * r));
            });
}

// The painters of the kinds the program registered. Painting may run off the main thread, so
// a painter is copied out under the lock and run outside it.
struct RegisteredPainter {
  PlaceholderPainter paint;
  uint32_t version = 1;
};
struct PainterRegistry {
  std::mutex mutex;
  std::unordered_map<std::string, RegisteredPainter> painters;
};

// The look of the generic kinds; raise it whenever one of them is drawn differently.
constexpr uint32_t kGenericPaintersVersion = 1;

// Built on the first call, which the language makes thread-safe, so registration also works from
// another file's static initialisers.
PainterRegistry& registry() {
  static PainterRegistry instance;
  return instance;
}

// Returns an empty function when nothing is registered, which callers test for. Because the caller
// holds a copy, replacing the entry cannot disturb a painter that is running, and a painter may
// itself use the registry without deadlocking on the non-recursive mutex.
PlaceholderPainter findPainter(std::string_view kind) {
  PainterRegistry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.painters.find(std::string(kind));
  return it == r.painters.end() ? PlaceholderPainter{} : it->second.paint;
}

}  // namespace

// Keep this list in step with the branches of paintPlaceholder: those run before the registry
// lookup, so a painter registered under a built-in word would never be called.
bool isGenericPlaceholderKind(std::string_view kind) {
  for (std::string_view generic : {"card", "background", "button", "lock", "disc", "particle"})
    if (kind == generic) return true;
  return false;
}

bool hasPlaceholderPainter(std::string_view kind) {
  return isGenericPlaceholderKind(kind) || findPainter(kind) != nullptr;
}

void registerPlaceholderPainter(std::string kind, PlaceholderPainter painter, uint32_t version) {
  assert(!isGenericPlaceholderKind(kind) && "the engine paints the generic kinds itself");
  assert(painter);
  PainterRegistry& r = registry();
  std::lock_guard lock(r.mutex);
  // Painter and version are replaced together under the lock, so a reader cannot see the new
  // version beside the old painter.
  r.painters[std::move(kind)] = RegisteredPainter{std::move(painter), version};
}

uint32_t placeholderPainterVersion(std::string_view kind) {
  if (isGenericPlaceholderKind(kind)) return kGenericPaintersVersion;
  PainterRegistry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.painters.find(std::string(kind));
  // Register painters with a version above 0, or they look the same here as a kind without one.
  return it == r.painters.end() ? 0 : it->second.version;
}

float paintButtonDisc(Image& image, const std::string& name) {
  const Color3B color = placeholderColor(name, "button");
  const Vec2 centre{image.width / 2.0f, image.height / 2.0f};
  const float radius = std::min(image.width, image.height) / 2.0f;
  const float rim = std::max(1.0f, radius * 0.08f);
  const Extent disc = boxExtent(image, centre, {radius, radius});
  fillShape(image, disc, opaque(color, 0.55f), [&](Vec2 p) { return circleDistance(p, centre, radius); });
  fillShape(image, disc, opaque(color), [&](Vec2 p) { return circleDistance(p, centre, radius - rim); });
  // Negative for a picture 1 pixel across (0.5 - 1 = -0.5); paintButton then gets a text box of
  // side 0 and draws no name.
  return radius - rim;
}

Color3B placeholderColor(const std::string& name, std::string_view kind) {
  // A span of 0 fixes saturation and value, so backgrounds and buttons differ by hue alone, while
  // cards also vary in both.
  if (kind == "background") return colorFromName(name, {0, 360, 0.28f, 0, 0.45f, 0});
  if (kind == "button") return colorFromName(name, {0, 360, 0.65f, 0, 0.80f, 0});
  return colorFromName(name, {0, 360, 0.45f, 0.2f, 0.72f, 0.18f});
}

Image paintPlaceholder(const std::string& name, int width, int height, std::string_view kind) {
  assert(width >= 1 && height >= 1);
  // Where asserts are compiled out, a size below 1 becomes 1, so the painters can divide by the
  // height and index pixels.
  Image image(std::max(width, 1), std::max(height, 1));
  if (kind == "background") {
    paintBackground(image, name);
  } else if (kind == "button") {
    paintButton(image, name);
  } else if (kind == "lock") {
    paintLock(image);
  } else if (kind == "disc") {
    // Alpha 1 out to half the radius, then a smooth fall to exactly 0 at the rim.
    paintWhiteRadial(image, [](float d) { return 1 - smoothstep(0.5f, 1.0f, d); });
  } else if (kind == "particle") {
    // The fall starts at the centre, so alpha is already 0.5 at half the radius, where the disc is
    // still opaque.
    paintWhiteRadial(image, [](float d) { return 1 - smoothstep(0.0f, 1.0f, d); });
  } else if (kind == "card") {
    paintCard(image, name);
  } else if (PlaceholderPainter painter = findPainter(kind)) {
    painter(image, name);
  } else {
    // The kind is part of the key, so each unknown kind gets its own single warning. The precision
    // argument is needed because a string_view need not end in a null character.
    logWarningOnce("placeholder kind " + std::string(kind),
                   "no painter for placeholder kind '%.*s' (%s and its like are drawn as cards)",
                   static_cast<int>(kind.size()), kind.data(), name.c_str());
    paintCard(image, name);
  }
  return image;
}

Image paintMissingPlaceholder(int width, int height) {
  Image image(std::max(width, 1), std::max(height, 1));
  // Eight cells span the shorter side, 8 pixels each at 64 x 64, but a cell never drops below 4
  // pixels, so small pictures show fewer.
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
