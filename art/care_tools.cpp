// The care levels' tools and props: the mehandi cone, the mask bottle, the soap, the hand shower,
// the towel, the nail-polish bottle, water drops and soap bubbles; the leaf behind a thumbnail,
// the page arrow and the close cross; the table the hand lies on.
#include <algorithm>
#include <array>
#include <cmath>

#include "art/painters.h"
#include "engine/assets/shape_paint.h"

namespace art {

using namespace engine;
using namespace engine::paint;

namespace {


// Points in fractions of the picture.
struct Frame {
  float w, h;
  Vec2 at(float x, float y) const { return {x * w, y * h}; }
  float u() const { return std::min(w, h); }
};

void fill(Image& image, Color4B c, auto&& distance) { fillShape(image, wholeImage(image), c, distance); }

// A paper cone of henna paste, its tip at (0.14, 0.09), its twisted end at the lower right.
void paintCone(Image& image, Frame f) {
  const Vec2 tip = f.at(0.14f, 0.09f), end = f.at(0.8f, 0.8f);
  const Vec2 axis = (end - tip) * (1 / (end - tip).length()), side{-axis.y, axis.x};
  const float r = 0.16f * f.u();
  const std::array<Vec2, 3> cone{tip, end + side * r, end - side * r};
  fill(image, Color4B{120, 84, 40, 255}, [&](Vec2 p) { return polygonDistance(p, cone) - 1; });
  fill(image, Color4B{206, 170, 110, 255}, [&](Vec2 p) {
    return std::max(polygonDistance(p, cone) + 3, -(segmentDistance(p, tip, tip) - 0.3f * f.u()));
  });
  fill(image, Color4B{150, 110, 60, 255}, [&](Vec2 p) {
    return std::max(polygonDistance(p, cone) + 3,
                    std::abs((p - tip).dot(axis) - 0.62f * (end - tip).length()) - 2);
  });
  fill(image, Color4B{206, 170, 110, 255},
       [&](Vec2 p) { return segmentDistance(p, end, end + axis * (0.14f * f.u())) - 0.06f * f.u(); });
  fill(image, Color4B{60, 40, 18, 255}, [&](Vec2 p) { return circleDistance(p, tip, 0.03f * f.u() + 1); });
}

// A squeeze bottle of mask: green body, white shoulder and nozzle bent to the upper left, its
// end at (0.21, 0.25).
void paintMaskBottle(Image& image, Frame f) {
  const Color4B white{240, 240, 236, 255}, green{110, 170, 110, 255};
  fill(image, Color4B{70, 110, 70, 255},
       [&](Vec2 p) { return boxDistance(p, 0.17f * f.w, 0.4f * f.h, 0.83f * f.w, 0.98f * f.h, 12); });
  fill(image, green,
       [&](Vec2 p) { return boxDistance(p, 0.2f * f.w, 0.42f * f.h, 0.8f * f.w, 0.96f * f.h, 10); });
  fill(image, white,
       [&](Vec2 p) { return boxDistance(p, 0.2f * f.w, 0.58f * f.h, 0.8f * f.w, 0.76f * f.h, 2); });
  fill(image, white,
       [&](Vec2 p) { return boxDistance(p, 0.36f * f.w, 0.28f * f.h, 0.64f * f.w, 0.44f * f.h, 6); });
  fill(image, white,
       [&](Vec2 p) { return segmentDistance(p, f.at(0.46f, 0.29f), f.at(0.21f, 0.25f)) - 0.05f * f.w; });
  fill(image, Color4B{80, 130, 80, 255},
       [&](Vec2 p) { return circleDistance(p, f.at(0.21f, 0.25f), 0.05f * f.w); });
}

// A bar of pink soap, lighter on top; "Full" is the soap in its dish.
void paintSoap(Image& image, Frame f, bool inDish) {
  if (inDish) {
    fill(image, Color4B{200, 204, 214, 255}, [&](Vec2 p) {
      return ellipseDistance(p, f.at(0.5f, 0.74f), {0.48f * f.w, 0.22f * f.h});
    });
    fill(image, Color4B{170, 176, 190, 255}, [&](Vec2 p) {
      return ellipseDistance(p, f.at(0.5f, 0.72f), {0.38f * f.w, 0.14f * f.h});
    });
  }
  const float top = inDish ? 0.2f : 0.08f, bottom = inDish ? 0.74f : 0.92f;
  fill(image, Color4B{210, 110, 150, 255}, [&](Vec2 p) {
    return boxDistance(p, 0.12f * f.w, top * f.h, 0.88f * f.w, bottom * f.h, 0.18f * f.u());
  });
  fill(image, Color4B{244, 168, 200, 255}, [&](Vec2 p) {
    return boxDistance(p, 0.18f * f.w, (top + 0.05f) * f.h, 0.82f * f.w, (top + 0.6f * (bottom - top)) * f.h,
                       0.14f * f.u());
  });
  fill(image, Color4B{255, 230, 240, 255}, [&](Vec2 p) {
    return ellipseDistance(p, f.at(0.36f, top + 0.16f), {0.1f * f.w, 0.05f * f.h});
  });
}

// A hand shower: a round head at the upper left with its holes, the handle to the lower right.
void paintShower(Image& image, Frame f) {
  const Vec2 head = f.at(0.28f, 0.28f);
  const float r = 0.22f * f.u();
  fill(image, Color4B{150, 156, 168, 255},
       [&](Vec2 p) { return segmentDistance(p, head, f.at(0.9f, 0.9f)) - 0.075f * f.u(); });
  fill(image, Color4B{200, 206, 216, 255},
       [&](Vec2 p) { return segmentDistance(p, head, f.at(0.88f, 0.88f)) - 0.05f * f.u(); });
  fill(image, Color4B{130, 136, 150, 255}, [&](Vec2 p) { return circleDistance(p, head, r); });
  fill(image, Color4B{214, 220, 230, 255}, [&](Vec2 p) { return circleDistance(p, head, 0.8f * r); });
  for (int i = 0; i < 7; ++i) {
    const float a = 6.2832f * i / 7;
    const Vec2 hole = i == 0 ? head : head + Vec2{std::cos(a), std::sin(a)} * (0.5f * r);
    fill(image, Color4B{60, 70, 90, 255}, [&](Vec2 p) { return circleDistance(p, hole, 0.09f * r + 0.8f); });
  }
}

// A folded towel: pale blue, striped ends, the fold.
void paintTowel(Image& image, Frame f) {
  fill(image, Color4B{110, 150, 190, 255},
       [&](Vec2 p) { return boxDistance(p, 0.05f * f.w, 0.12f * f.h, 0.95f * f.w, 0.9f * f.h, 10); });
  fill(image, Color4B{176, 210, 236, 255},
       [&](Vec2 p) { return boxDistance(p, 0.08f * f.w, 0.16f * f.h, 0.92f * f.w, 0.86f * f.h, 8); });
  for (float x : {0.18f, 0.24f, 0.76f, 0.82f})
    fill(image, Color4B{240, 246, 252, 255}, [&](Vec2 p) {
      return boxDistance(p, (x - 0.02f) * f.w, 0.16f * f.h, (x + 0.02f) * f.w, 0.86f * f.h);
    });
  fill(image, Color4B{130, 170, 206, 255},
       [&](Vec2 p) { return boxDistance(p, 0.08f * f.w, 0.49f * f.h, 0.92f * f.w, 0.53f * f.h); });
}

// A bottle of nail polish: red glass body, a tall black cap.
void paintPolish(Image& image, Frame f) {
  fill(image, Color4B{30, 30, 36, 255},
       [&](Vec2 p) { return boxDistance(p, 0.36f * f.w, 0.04f * f.h, 0.64f * f.w, 0.44f * f.h, 5); });
  fill(image, Color4B{120, 20, 40, 255},
       [&](Vec2 p) { return boxDistance(p, 0.12f * f.w, 0.42f * f.h, 0.88f * f.w, 0.97f * f.h, 14); });
  fill(image, Color4B{214, 34, 64, 255},
       [&](Vec2 p) { return boxDistance(p, 0.17f * f.w, 0.47f * f.h, 0.83f * f.w, 0.92f * f.h, 10); });
  fill(image, Color4B{255, 170, 190, 255},
       [&](Vec2 p) { return boxDistance(p, 0.24f * f.w, 0.52f * f.h, 0.32f * f.w, 0.84f * f.h, 3); });
}

// A water drop: round below, pointed above, light blue with a highlight.
void paintDrop(Image& image, Frame f) {
  const Vec2 c = f.at(0.5f, 0.64f);
  const float r = 0.34f * f.u() + 0.06f * f.h;
  const std::array<Vec2, 3> point{f.at(0.5f, 0.04f), c + Vec2{-0.86f * r, -0.5f * r},
                                  c + Vec2{0.86f * r, -0.5f * r}};
  auto drop = [&](Vec2 p) { return std::min(circleDistance(p, c, r), polygonDistance(p, point)); };
  fill(image, Color4B{90, 160, 230, 220}, drop);
  fill(image, Color4B{170, 214, 250, 230}, [&](Vec2 p) { return drop(p) + 3; });
  fill(image, Color4B{255, 255, 255, 240}, [&](Vec2 p) {
    return circleDistance(p, c + Vec2{-0.35f * r, -0.25f * r}, 0.22f * r);
  });
}

// A soap bubble: a thin rainbow-tinted ring around a faint film, a highlight.
void paintBubble(Image& image, Frame f) {
  const Vec2 c = f.at(0.5f, 0.5f);
  const float r = 0.46f * f.u();
  fill(image, Color4B{235, 240, 255, 90}, [&](Vec2 p) { return circleDistance(p, c, r); });
  fill(image, Color4B{200, 170, 240, 220},
       [&](Vec2 p) { return std::abs(circleDistance(p, c, r - 2)) - 1.6f; });
  fill(image, Color4B{255, 255, 255, 250}, [&](Vec2 p) {
    return ellipseDistance(p, c + Vec2{-0.35f * r, -0.4f * r}, {0.2f * r, 0.12f * r});
  });
}

}  // namespace

// A care tool or prop, chosen by the picture's name (see the top of this file).
void paintCareTool(Image& image, const std::string& name) {
  const Frame f{static_cast<float>(image.width), static_cast<float>(image.height)};
  if (has(name, "Tool1")) {
    paintCone(image, f);
  } else if (has(name, "MaskBottle")) {
    paintMaskBottle(image, f);
  } else if (has(name, "Soap") || has(name, "Tool4")) {
    paintSoap(image, f, has(name, "Full"));
  } else if (has(name, "Tool2")) {
    paintShower(image, f);
  } else if (has(name, "Tool3")) {
    paintTowel(image, f);
  } else if (has(name, "NailArt")) {
    paintPolish(image, f);
  } else if (has(name, "Drop")) {
    paintDrop(image, f);
  } else {
    paintBubble(image, f);
  }
}

// A green leaf lying across the picture: two arcs meeting in points, the midrib and veins.
void paintLeaf(Image& image, const std::string& name) {
  const Frame f{static_cast<float>(image.width), static_cast<float>(image.height)};
  const Color3B green = colorFromName(name, {95, 30, 0.55f, 0.1f, 0.55f, 0.1f});
  const float r = 0.62f * f.w;
  const Vec2 a = f.at(0.5f, 0.5f) + Vec2{0, r - 0.46f * f.h}, b = f.at(0.5f, 0.5f) - Vec2{0, r - 0.46f * f.h};
  auto leaf = [&](Vec2 p) { return std::max(circleDistance(p, a, r), circleDistance(p, b, r)); };
  fill(image, opaque(green, 0.75f), leaf);
  fill(image, opaque(green), [&](Vec2 p) { return leaf(p) + 3; });
  fill(image, opaque(green, 0.7f),
       [&](Vec2 p) { return std::max(leaf(p) + 6, std::abs(p.y - 0.5f * f.h) - 1.5f); });
  for (float x = 0.22f; x < 0.8f; x += 0.12f)
    for (float s : {-1.0f, 1.0f})
      fill(image, opaque(green, 0.78f), [&](Vec2 p) {
        return std::max(leaf(p) + 8,
                        segmentDistance(p, f.at(x, 0.5f), f.at(x + 0.08f, 0.5f + s * 0.28f)) - 1.2f);
      });
}

// A round badge with a sign: the page arrow pointing right, or the close cross ("Close").
void paintSign(Image& image, const std::string& name) {
  const Frame f{static_cast<float>(image.width), static_cast<float>(image.height)};
  const bool close = has(name, "Close");
  const Vec2 c = f.at(0.5f, 0.5f);
  const float r = 0.47f * f.u();
  fill(image, close ? Color4B{150, 30, 40, 255} : Color4B{150, 90, 20, 255},
       [&](Vec2 p) { return circleDistance(p, c, r); });
  fill(image, close ? Color4B{220, 60, 60, 255} : Color4B{240, 170, 50, 255},
       [&](Vec2 p) { return circleDistance(p, c, r - 3); });
  const Color4B white{255, 255, 255, 255};
  if (close) {
    const float k = 0.42f * r;
    fill(image, white, [&](Vec2 p) {
      return std::min(segmentDistance(p, c - Vec2{k, k}, c + Vec2{k, k}),
                      segmentDistance(p, c + Vec2{-k, k}, c + Vec2{k, -k})) -
             0.12f * r;
    });
    return;
  }
  const std::array<Vec2, 3> head{c + Vec2{0.55f * r, 0}, c + Vec2{0.05f * r, -0.45f * r},
                                 c + Vec2{0.05f * r, 0.45f * r}};
  fill(image, white, [&](Vec2 p) {
    return std::min(polygonDistance(p, head),
                    segmentDistance(p, c - Vec2{0.5f * r, 0}, c + Vec2{0.1f * r, 0}) - 0.14f * r);
  });
}

// The bride's room: a wall above, a wooden table (or floor) in planks filling the lower three
// quarters.
void paintTabletop(Image& image, const std::string& name) {
  const Frame f{static_cast<float>(image.width), static_cast<float>(image.height)};
  const Color3B wood = woodColor(name);
  const Color3B wall = colorFromName(name, {25, 30, 0.25f, 0.1f, 0.85f, 0.08f});
  const float edge = 0.22f * f.h;
  fill(image, opaque(wall), [&](Vec2 p) { return p.y - edge - 1; });
  for (float x = 40; x < f.w; x += 120)
    fill(image, opaque(wall, 0.93f), [&](Vec2 p) { return std::max(std::abs(p.x - x) - 18, p.y - edge); });
  fill(image, opaque(wood, 0.7f), [&](Vec2 p) { return edge - p.y; });
  fill(image, opaque(wood), [&](Vec2 p) { return edge + 14 - p.y; });
  for (float y = edge + 110; y < f.h; y += 110)
    fill(image, opaque(wood, 0.8f), [&](Vec2 p) { return std::abs(p.y - y) - 1.5f; });
  for (int i = 0; i < 14; ++i) {
    const float y = edge + 40 + 60.0f * i, x = 80.0f + (i * 173) % 600;
    fill(image, opaque(wood, 0.88f), [&](Vec2 p) { return ellipseDistance(p, {x, y}, {50, 6}); });
  }
}

}  // namespace art
