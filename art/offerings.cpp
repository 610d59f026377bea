// The worship items and offerings, each its own shape: the plate, lamps, the conch, flowers,
// fruit, sweets, rice, betel leaves, pots, the paste bowl, a banana leaf, the fire pit and its
// fire, the hand and the tilak mark.
#include <algorithm>
#include <array>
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

// The painters below build a picture from solid fills laid over one another, so the order of the
// fills decides what stays visible. Each shape is a function giving a distance that is negative
// inside: std::min joins two shapes, std::max keeps their overlap, and a minus sign turns a shape
// into everything outside it. Y runs downwards, so a smaller y is higher in the picture.
constexpr Color4B kBrass{214, 170, 76, 255};
constexpr Color4B kBrassDark{160, 118, 40, 255};
constexpr Color4B kBrassLight{240, 210, 120, 255};
constexpr Color4B kClay{178, 92, 52, 255};
constexpr Color4B kClayDark{130, 62, 34, 255};
constexpr Color4B kFlame{255, 170, 30, 255};
constexpr Color4B kFlameCore{255, 240, 150, 255};
constexpr Color4B kRice{246, 242, 226, 255};
constexpr Color4B kRiceShade{216, 208, 184, 255};
constexpr Color4B kPaste{238, 214, 160, 255};

// A small flame standing on `base`, `height` tall.
void paintFlame(Image& image, Vec2 base, float height) {
  // The flame is a circle joined to a triangle. At height 100 the outer circle has radius 28,
  // centred 30 above the base, and the tip is 100 up; with grow 0.5 the core has radius 14 and its
  // tip is 75 up, so it stays within the outer flame.
  const float r = 0.28f * height;
  auto flame = [&](Vec2 p, float grow) {
    const Vec2 c{base.x, base.y - 0.3f * height};
    return std::min(
        circleDistance(p, c, r * grow),
        polygonDistance(p, std::array<Vec2, 3>{Vec2{c.x - r * grow, c.y}, Vec2{c.x + r * grow, c.y},
                                               Vec2{base.x, base.y - height * (0.5f + 0.5f * grow)}}));
  };
  // The area spans base to tip with the circle's radius as margin, since the circle bulges
  // sideways by that much; a wider flame needs a wider margin here too.
  const Extent near = around(image, {base, base - Vec2{0, height}}, r + 2);
  fillShape(image, near, kFlame, [&](Vec2 p) { return flame(p, 1.0f); });
  // The core has to follow the outer flame, which would otherwise cover it.
  fillShape(image, near, kFlameCore, [&](Vec2 p) { return flame(p, 0.5f); });
}

// An earthen lamp (diya): a shallow boat of clay with a flame on its spout.
void paintDiya(Image& image, Vec2 centre, float width) {
  const float h = 0.32f * width;
  // The second term cuts off everything higher than 0.1h above the centre, which leaves the lower
  // half of the ellipse as the hull.
  fillShape(image, around(image, {centre}, width / 2 + 1), kClay, [&](Vec2 p) {
    return std::max(ellipseDistance(p, centre, {width / 2, h}), centre.y - p.y - 0.1f * h);
  });
  // A flat, darker ellipse over the cut edge reads as the open top of the lamp.
  fillShape(image, around(image, {centre}, width / 2 + 1), kClayDark, [&](Vec2 p) {
    return ellipseDistance(p, centre, {width / 2, 0.3f * h});
  });
  // The flame is sized from the lamp's width, so a lamp 50 wide carries a flame 55 tall, standing
  // 15 to the right of the centre.
  paintFlame(image, {centre.x + 0.3f * width, centre.y - 0.2f * h}, 1.1f * width);
}

// Draws a disc with a smaller centre of 0.35 times its radius. `colour` wraps round at 4, so 4
// gives the same flower as 0, but it must not be negative: the remainder would then index before
// the start of the table. Both callers pass values from zero up.
void paintFlowerHead(Image& image, Vec2 at, float r, int colour) {
  const Extent near = around(image, {at}, r + 1);
  fillShape(image, near, kMarigold[colour % 4], [&](Vec2 p) { return circleDistance(p, at, r); });
  fillShape(image, near, opaque({250, 214, 90}, colour % 4 == 3 ? 1.0f : 0.8f),
            [&](Vec2 p) { return circleDistance(p, at, 0.35f * r); });
}

// A heap of rice grains.
void paintRiceHeap(Image& image, Vec2 base, Vec2 half) {
  // The second term drops everything below base.y, so the heap sits flat on that line; `half.y` is
  // therefore its full height.
  fillShape(image, around(image, {base}, std::max(half.x, half.y) + 1), kRiceShade,
            [&](Vec2 p) { return std::max(ellipseDistance(p, base, half), p.y - base.y); });
  // The lighter ellipse is 0.8 of the size and shifted up and left by a tenth, so the shade shows
  // as a strip a tenth of the half width on the left and three tenths on the right. It needs the
  // same flat cut, or it would hang below the heap.
  fillShape(image, around(image, {base}, std::max(half.x, half.y) + 1), kRice, [&](Vec2 p) {
    return std::max(ellipseDistance(p, base - Vec2{0.1f * half.x, 0.1f * half.y}, half * 0.8f), p.y - base.y);
  });
}

// Fills the ellipse that the picture holds, `inset` inside its edges.
void fillWholeEllipse(Image& image, Color4B c, float inset) {
  const float w = image.width, h = image.height;
  // `inset` is taken from both half axes, so it must stay below half the picture's smaller side.
  fillShape(image, wholeImage(image), c, [&](Vec2 p) {
    return ellipseDistance(p, {w / 2, h / 2}, {w / 2 - inset, h / 2 - inset});
  });
}

}  // namespace

// The brass worship plate seen at a slant. "…Thali1" is lit (a lamp burning in its middle); a
// name with "_1" is the arranged plate, with the small offerings on it.
void paintThali(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height, cx = w / 2, cy = h / 2;
  const Vec2 r{w / 2 - 1, h / 2 - 1};
  // The dark ellipse lies 0.04h lower than the brass one painted next, and the part left uncovered
  // below gives the plate its thickness.
  fillShape(image, all, kBrassDark, [&](Vec2 p) {
    return ellipseDistance(p, {cx, cy + 0.04f * h}, r * 0.98f);
  });
  fillShape(image, all, kBrass, [&](Vec2 p) { return ellipseDistance(p, {cx, cy}, r * 0.96f); });
  // This keeps what is inside the 0.96 ellipse and outside the 0.86 one, which makes a bright ring
  // for the rim.
  fillShape(image, all, kBrassLight, [&](Vec2 p) {
    return std::max(ellipseDistance(p, {cx, cy}, r * 0.96f), -ellipseDistance(p, {cx, cy}, r * 0.86f));
  });
  fillShape(image, all, opaque({200, 150, 60}), [&](Vec2 p) {
    return ellipseDistance(p, {cx, cy}, r * 0.7f);
  });
  // Offerings are measured in u rather than the width, so that a very wide plate doesn't stretch
  // them: a 300 by 100 picture gives u = 160, not 300.
  const float u = std::min(w, 1.6f * h);
  // This test has to come first: a name such as "Thali1_1" holds both marks and must get the
  // arranged plate, not the lit one.
  if (has(name, "_1")) {
    paintRiceHeap(image, {cx - 0.18f * u, cy + 0.1f * h}, {0.12f * u, 0.2f * h});
    // The flowers run from 0.05u to 0.29u right of the centre and alternate between 0.1h and 0.04h
    // above it, a zigzag of overlapping heads.
    for (int i = 0; i < 5; ++i)
      paintFlowerHead(image, {cx + (0.05f + 0.06f * i) * u, cy - (0.1f - 0.06f * (i % 2)) * h}, 0.035f * u,
                      i);
    fillShape(image, all, kLeaf, [&](Vec2 p) {
      return ellipseDistance(p, {cx + 0.02f * u, cy + 0.2f * h}, {0.09f * u, 0.1f * h});
    });
    paintDiya(image, {cx + 0.3f * u, cy + 0.15f * h}, 0.12f * u);
  } else if (has(name, "Thali1")) {
    // Clear of where the offerings lie (the upper right of the middle).
    const Vec2 lamp{0.3f * w, 0.62f * h};
    // The half-transparent glow goes down before the lamp, so it tints the plate and not the lamp
    // itself.
    fillShape(image, all, Color4B{255, 220, 120, 90}, [&](Vec2 p) {
      return ellipseDistance(p, lamp - Vec2{0, 0.1f * h}, r * 0.32f);
    });
    paintDiya(image, lamp, 0.2f * u);
  }
  // The label call closes each painter in this namespace, after the shapes, so nothing painted
  // here can cover what it draws. The last argument is the height picked for it, here 0.8h.
  drawLabel(image, name, cy + 0.3f * h);
}

// A lamp: a tall brass lamp on a stand when the picture is tall, else an earthen diya.
void paintLamp(Image& image, const std::string& name) {
  const float w = image.width, h = image.height, cx = w / 2;
  // The limit itself counts as not tall: 100 by 150 gives the clay lamp, 100 by 151 the brass
  // stand.
  if (h > 1.5f * w) {
    const Extent all = wholeImage(image);
    fillShape(image, all, kBrassDark, [&](Vec2 p) {
      return ellipseDistance(p, {cx, h - 0.06f * h}, {0.45f * w, 0.05f * h});
    });
    fillShape(image, all, kBrass, [&](Vec2 p) {
      return boxDistance(p, cx - 0.07f * w, 0.35f * h, cx + 0.07f * w, h - 0.08f * h);
    });
    // Two flat ellipses wider than the stem form its collars, so they must be painted after it.
    for (float y : {0.55f, 0.75f})
      fillShape(image, all, kBrassLight, [&](Vec2 p) {
        return ellipseDistance(p, {cx, y * h}, {0.18f * w, 0.025f * h});
      });
    // The cut at 0.31h leaves the oil bowl with a flat top, and the flame below stands on that
    // same height. Move the two together.
    fillShape(image, all, kBrass, [&](Vec2 p) {
      return std::max(ellipseDistance(p, {cx, 0.33f * h}, {0.45f * w, 0.07f * h}), 0.31f * h - p.y);
    });
    // Starting at 0.31h and 0.28h tall, the flame ends at 0.03h, just inside the top of the
    // picture.
    paintFlame(image, {cx, 0.31f * h}, 0.28f * h);
  } else {
    paintDiya(image, {cx, 0.72f * h}, 0.75f * w);
  }
  drawLabel(image, name, 0.85f * h);
}

// A conch shell lying on its side: a spiral whorl and a long lip.
void paintConch(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const Color4B shell{246, 238, 226, 255}, shade{220, 196, 176, 255}, pink{236, 170, 160, 255};
  // The body ellipse and a triangle pointing left are joined into one silhouette, so the shell
  // tapers to its tip at 0.02w.
  fillShape(image, all, shade, [&](Vec2 p) {
    return std::min(
        ellipseDistance(p, {0.55f * w, 0.52f * h}, {0.42f * w, 0.4f * h}),
        polygonDistance(p, std::array<Vec2, 3>{Vec2{0.2f * w, 0.3f * h}, Vec2{0.2f * w, 0.75f * h},
                                               Vec2{0.02f * w, 0.52f * h}}));
  });
  // The lighter ellipse is smaller and sits higher, ending at 0.81h where the shade ends at 0.92h,
  // so the underside stays dark.
  fillShape(image, all, shell, [&](Vec2 p) {
    return ellipseDistance(p, {0.55f * w, 0.48f * h}, {0.38f * w, 0.33f * h});
  });
  fillShape(image, all, pink, [&](Vec2 p) {
    return ellipseDistance(p, {0.62f * w, 0.6f * h}, {0.26f * w, 0.12f * h});
  });
  for (float k : {0.1f, 0.18f, 0.26f})
    fillShape(image, all, shade, [&](Vec2 p) {
      // Taking the absolute distance turns a filled ellipse into its outline, and subtracting 0.6
      // makes the line about 1.2 pixels wide at any picture size. The three share one centre and
      // suggest the whorl.
      return std::abs(ellipseDistance(p, {0.3f * w, 0.45f * h}, {k * w, k * 1.2f * h})) - 0.6f;
    });
  drawLabel(image, name, 0.5f * h);
}

// Flowers: marigolds heaped in a basket (a wide picture) or a loose bunch with a leaf.
void paintFlowers(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  // Colours come from a hash of the name, so a picture keeps the same flowers each time it is
  // painted while differently named ones can differ.
  const uint32_t seed = hashName(name);
  // A 120 by 100 picture already counts as a basket; anything narrower for its height gets the
  // loose bunch.
  const bool basket = w >= 1.2f * h;
  if (basket)
    fillShape(image, all, opaque({170, 120, 60}), [&](Vec2 p) {
      // Only the part below 0.5h is kept, which gives the basket a straight upper edge for the
      // flowers to spill over.
      return std::max(ellipseDistance(p, {w / 2, 0.55f * h}, {0.48f * w, 0.43f * h}), 0.5f * h - p.y);
    });
  else
    fillShape(image, all, kLeaf, [&](Vec2 p) {
      return ellipseDistance(p, {0.5f * w, 0.75f * h}, {0.42f * w, 0.2f * h});
    });
  const float r = 0.16f * std::min(w, 1.4f * h);
  const int n = 7;
  // The heads follow an arch: the sine lifts the middle ones by up to 0.22h, and odd ones drop by
  // 0.08h to break the line. In a basket the middle head, i = 3, has t = 0.5 and lands at 0.5w and
  // 0.42h - 0.22h + 0.08h = 0.28h.
  for (int i = 0; i < n; ++i) {
    const float t = (i + 0.5f) / n;
    const float x = w * (0.12f + 0.76f * t);
    const float y =
        h * (basket ? 0.42f : 0.45f) - std::sin(t * 3.1416f) * 0.22f * h + ((i % 2) ? 0.08f * h : 0.0f);
    // Each head reads two bits of the seed, one place further along than the last. A seed of 6
    // gives colours 2, 3 and 1 for the first three.
    paintFlowerHead(image, {x, y}, r, static_cast<int>((seed >> i) % 4));
  }
  drawLabel(image, name, 0.5f * h);
}

// Fruit: two bananas and a round fruit.
void paintFruit(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const Color4B yellow{240, 206, 60, 255}, green{120, 170, 50, 255}, orange{236, 130, 30, 255};
  for (float dy : {0.0f, 0.18f})
    fillShape(image, all, dy > 0 ? opaque({226, 190, 50}) : yellow, [&](Vec2 p) {
      // A crescent is one ellipse minus a slightly smaller one set 0.15h higher. For the first
      // banana the outer edge reaches 0.75h and the cut 0.55h, leaving it 0.2h thick in the
      // middle; the second is the same shape 0.18h lower.
      return std::max(ellipseDistance(p, {0.42f * w, (0.2f + dy) * h}, {0.4f * w, 0.55f * h}),
                      -ellipseDistance(p, {0.42f * w, (0.05f + dy) * h}, {0.36f * w, 0.5f * h}));
    });
  fillShape(image, all, orange, [&](Vec2 p) {
    return circleDistance(p, {0.75f * w, 0.62f * h}, 0.22f * std::min(w, 1.6f * h));
  });
  fillShape(image, all, green, [&](Vec2 p) {
    return ellipseDistance(p, {0.78f * w, 0.28f * h}, {0.06f * w, 0.1f * h});
  });
  drawLabel(image, name, 0.5f * h);
}

// Sweets: white and pale pink balls heaped on a small leaf.
void paintSweets(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  fillShape(image, all, kLeafDark, [&](Vec2 p) {
    return ellipseDistance(p, {w / 2, 0.8f * h}, {0.48f * w, 0.18f * h});
  });
  const float r = std::min(0.16f * w, 0.28f * h);
  // Three balls in the lower row come first and two in the upper row last, because later balls are
  // painted over earlier ones; the upper row sits 0.9r higher, in the gaps.
  const Vec2 at[] = {{0.3f * w, 0.7f * h - r * 0.3f},
                     {0.5f * w, 0.7f * h - r * 0.3f},
                     {0.7f * w, 0.7f * h - r * 0.3f},
                     {0.4f * w, 0.7f * h - 1.2f * r},
                     {0.6f * w, 0.7f * h - 1.2f * r}};
  for (int i = 0; i < 5; ++i) {
    const Color4B c = i % 2 ? Color4B{250, 246, 236, 255} : Color4B{246, 200, 200, 255};
    fillShape(image, all, c, [&](Vec2 p) { return circleDistance(p, at[i], r); });
    // The highlight is painted inside the loop, straight after its own ball, so that a ball lying
    // in front also covers the highlight behind it.
    fillShape(image, all, Color4B{255, 255, 255, 160}, [&](Vec2 p) {
      return circleDistance(p, at[i] - Vec2{0.35f * r, 0.35f * r}, 0.25f * r);
    });
  }
  drawLabel(image, name, 0.5f * h);
}

// Rice: a heap of white grains in a small brass bowl.
void paintRice(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  // The heap goes first and ends at 0.62h, slightly below the bowl's cut at 0.6h, so the bowl
  // hides its flat bottom and no gap opens between them.
  paintRiceHeap(image, {w / 2, 0.62f * h}, {0.42f * w, 0.55f * h});
  fillShape(image, all, kBrass, [&](Vec2 p) {
    return std::max(ellipseDistance(p, {w / 2, 0.6f * h}, {0.48f * w, 0.38f * h}), 0.6f * h - p.y);
  });
  fillShape(image, all, kBrassLight, [&](Vec2 p) {
    return ellipseDistance(p, {w / 2, 0.62f * h}, {0.47f * w, 0.06f * h});
  });
  drawLabel(image, name, 0.5f * h);
}

// Betel leaves: three heart-shaped leaves fanned out, with their veins.
void paintBetel(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const float r = 0.3f * std::min(w, 1.3f * h);
  const Vec2 stem{w / 2, 0.92f * h};
  for (int i = -1; i <= 1; ++i) {
    // The middle leaf's tip is at 0.08h and the side tips at 0.2h, 0.36w to either side, while all
    // three share one stem point, which makes the fan.
    const Vec2 tip{w / 2 + i * 0.36f * w, 0.08f * h + std::abs(i) * 0.12f * h};
    const Vec2 mid = Vec2::lerp(stem, tip, 0.45f);
    const Color4B c = i == 0 ? kLeaf : kLeafDark;
    fillShape(image, all, c, [&](Vec2 p) {
      // The triangle's upper corners lie 0.8r across and 0.3r up from the circle's centre, about
      // 0.85r away and so inside the circle. Only the sides running to the tip show, and the
      // outline has no notches.
      return std::min(circleDistance(p, mid, r),
                      polygonDistance(p, std::array<Vec2, 3>{mid + Vec2{-0.8f * r, -0.3f * r},
                                                             mid + Vec2{0.8f * r, -0.3f * r}, tip}));
    });
    // The vein is drawn within the loop so that the next leaf covers it where the two overlap.
    fillShape(image, all, opaque({150, 210, 110}),
              [&](Vec2 p) { return segmentDistance(p, stem, tip) - 0.6f; });
  }
  drawLabel(image, name, 0.5f * h);
}

// A pot: an earthen kalash with mango leaves and a green coconut (tall pictures), a copper water
// vessel (wider ones) or a small ghee pot with a wooden spoon ("panelItem13").
void paintPot(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height, cx = w / 2;
  // Shape decides before the name: a tall picture takes the clay colours even if its name holds
  // "13", while the spoon further down depends on the name alone.
  const bool kalash = h > 1.2f * w;
  const bool ghee = has(name, "13");
  const Color4B body = kalash ? kClay : (ghee ? kBrass : Color4B{196, 110, 70, 255});
  const Color4B dark = kalash ? kClayDark : (ghee ? kBrassDark : Color4B{150, 76, 46, 255});
  const float top = kalash ? 0.42f * h : 0.3f * h;
  // The belly's centre and half height use 0.55 and 0.45 of the space under `top`, which add up to
  // 1, so the pot always rests on the picture's bottom edge. With h = 100 and top = 42 the centre
  // is 73.9 and the half height 26.1.
  const Vec2 belly{cx, top + 0.55f * (h - top)};
  const Vec2 bellyR{0.46f * w, 0.45f * (h - top)};
  if (kalash) {
    // Leaves are painted before the pot so that the neck and lip hide their feet. Tips drop from
    // 0.12h in the middle to 0.28h at the outside, and the odd ones are darker, since -1 % 2 is -1
    // and so counts as true.
    for (int i = -2; i <= 2; ++i) {
      const Vec2 tip{cx + i * 0.22f * w, 0.12f * h + std::abs(i) * 0.08f * h};
      const Vec2 base{cx + i * 0.06f * w, top};
      fillShape(image, all, i % 2 ? kLeafDark : kLeaf,
                [&](Vec2 p) { return segmentDistance(p, base, tip) - 0.07f * w; });
    }
    fillShape(image, all, opaque({90, 150, 60}), [&](Vec2 p) {
      return circleDistance(p, {cx, 0.2f * h}, 0.2f * w);
    });
  }
  if (ghee)
    fillShape(image, all, opaque({150, 100, 50}), [&](Vec2 p) {
      // The spoon runs from inside the belly to the upper right corner; the body painted
      // afterwards hides its lower end, so it appears to stand in the pot.
      return segmentDistance(p, {cx, 0.5f * h}, {0.95f * w, 0.02f * h}) - 0.04f * w;
    });
  fillShape(image, all, body, [&](Vec2 p) { return ellipseDistance(p, belly, bellyR); });
  // The neck reaches 0.12 of the space below `top`, and the belly starts at 0.1 of it, so the two
  // overlap slightly and stay joined.
  fillShape(image, all, dark, [&](Vec2 p) {
    return boxDistance(p, cx - 0.24f * w, top, cx + 0.24f * w, top + 0.12f * (h - top), 2);
  });
  fillShape(image, all, body, [&](Vec2 p) {
    // The extra pixel keeps the lip visible when the picture is very small.
    return ellipseDistance(p, {cx, top}, {0.3f * w, 0.05f * (h - top) + 1});
  });
  fillShape(image, all, Color4B{255, 255, 255, 70}, [&](Vec2 p) {
    return ellipseDistance(p, belly - Vec2{0.22f * w, 0.1f * h}, {0.06f * w, 0.12f * h});
  });
  if (kalash)
    fillShape(image, all, Color4B{200, 30, 40, 255}, [&](Vec2 p) {
      // This outlines an ellipse 0.55 the size of the belly. The line's half width is 0.012w +
      // 0.5, so at w = 100 it is about 3.4 pixels wide.
      return std::abs(ellipseDistance(p, belly, bellyR * 0.55f)) - 0.012f * w - 0.5f;
    });
  drawLabel(image, name, belly.y);
}

// The paste bowl: a small brass bowl with its lid on, or open ("…_1") and full of sandal paste
// with red vermilion in the middle.
void paintPasteBowl(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height, cx = w / 2;
  // Everything hangs on this height: the bowl keeps only what is below it, the lid only what is
  // above it, and the paste is centred on it.
  const float rim = 0.45f * h;
  fillShape(image, all, kBrass, [&](Vec2 p) {
    return std::max(ellipseDistance(p, {cx, rim}, {0.47f * w, 0.52f * h}), rim - p.y);
  });
  fillShape(image, all, kBrassDark, [&](Vec2 p) {
    return ellipseDistance(p, {cx, h - 0.06f * h}, {0.22f * w, 0.05f * h});
  });
  if (has(name, "_1")) {
    // Brass rim, paste and vermilion are ellipses on one centre, painted from widest to narrowest
    // so that each leaves a ring of the one before.
    fillShape(image, all, kBrassLight, [&](Vec2 p) {
      return ellipseDistance(p, {cx, rim}, {0.47f * w, 0.16f * h});
    });
    fillShape(image, all, kPaste, [&](Vec2 p) {
      return ellipseDistance(p, {cx, rim}, {0.4f * w, 0.12f * h});
    });
    fillShape(image, all, Color4B{206, 30, 40, 255}, [&](Vec2 p) {
      return ellipseDistance(p, {cx, rim}, {0.1f * w, 0.04f * h});
    });
  } else {
    fillShape(image, all, kBrassLight, [&](Vec2 p) {
      return std::max(ellipseDistance(p, {cx, rim}, {0.48f * w, 0.4f * h}), p.y - rim);
    });
    // The knob is centred on the highest point of the lid, 0.4h above the rim, which is also the
    // lid's half height; change both together.
    fillShape(image, all, kBrassDark, [&](Vec2 p) {
      return circleDistance(p, {cx, rim - 0.4f * h}, 0.08f * std::min(w, h));
    });
  }
  drawLabel(image, name, 0.7f * h);
}

// A banana leaf lying flat: a long green blade with its midrib and side veins.
void paintBananaLeaf(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  fillWholeEllipse(image, kLeaf, 1.0f);
  fillShape(image, all, opaque({150, 206, 100}), [&](Vec2 p) {
    return segmentDistance(p, {2, h / 2}, {w - 2, h / 2}) - 0.8f;
  });
  for (int i = 1; i < 8; ++i) {
    const float x = w * i / 8;
    fillShape(image, all, kLeafDark, [&](Vec2 p) {
      // Each vein rises from the midrib towards the top and leans right by 0.06w. The ellipse term
      // trims it at the leaf's edge, which matters most near the ends, where the blade is narrow.
      return std::max(segmentDistance(p, {x, h / 2}, {x + 0.06f * w, 2}) - 0.5f,
                      ellipseDistance(p, {w / 2, h / 2}, {w / 2 - 2, h / 2 - 2}));
    });
  }
  drawLabel(image, name, h / 2);
}

// The fire pit: a square of bricks seen at a slant, filled with wood.
void paintFirePit(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const Color4B brick{176, 70, 46, 255}, mortar{214, 176, 140, 255}, wood{110, 70, 40, 255};
  // Mortar fills the whole slanted block first; the bricks are then laid over it and the gaps
  // between them show as joints.
  fillShape(image, all, mortar, [&](Vec2 p) {
    return polygonDistance(p, std::array<Vec2, 4>{Vec2{0.12f * w, 0.05f * h}, Vec2{0.88f * w, 0.05f * h},
                                                  Vec2{w - 1, h - 1}, Vec2{1, h - 1}});
  });
  fillPattern(image, all, brick, [&](Vec2 p) {
    const float row = std::floor(p.y / (0.16f * h));
    const float bw = 0.16f * w;
    // Odd rows are shifted by half a brick to give a running bond. With w = h = 100, the point
    // (10, 20) is in row 1, so x = (10 + 8) mod 16 = 2 and y = 4.
    const float x = std::fmod(p.x + (static_cast<int>(row) % 2) * bw / 2, bw);
    const float y = std::fmod(p.y, 0.16f * h);
    // Each brick is shrunk by one pixel on every side, leaving joints two pixels wide. The point
    // above gives max(-1, -3) = -1, inside a brick.
    const float inBrick =
        std::max(std::abs(x - bw / 2) - bw / 2 + 1, std::abs(y - 0.08f * h) - 0.08f * h + 1);
    // This is the same quadrilateral as the mortar's and has to stay equal to it, or bricks would
    // spill past the block or stop short of its edge.
    const float region =
        polygonDistance(p, std::array<Vec2, 4>{Vec2{0.12f * w, 0.05f * h}, Vec2{0.88f * w, 0.05f * h},
                                               Vec2{w - 1, h - 1}, Vec2{1, h - 1}});
    return std::max(inBrick, region);
  });
  fillShape(image, all, Color4B{60, 36, 24, 255}, [&](Vec2 p) {
    return ellipseDistance(p, {w / 2, 0.3f * h}, {0.33f * w, 0.16f * h});
  });
  // The logs tilt by opposite amounts at their two ends, so all three cross at the middle of the
  // dark opening, at 0.3h.
  for (float a : {-0.25f, 0.0f, 0.25f})
    fillShape(image, all, wood, [&](Vec2 p) {
      return segmentDistance(p, {w / 2 - 0.25f * w, 0.3f * h + a * h},
                             {w / 2 + 0.25f * w, 0.3f * h - a * h}) -
             0.035f * h - 1;
    });
  drawLabel(image, name, 0.7f * h);
}

// The sacred fire: tongues of flame whose heights change with the frame number.
void paintFire(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const int frame = frameNumber(name);
  const Color4B outer{236, 80, 20, 230};
  // The layer loop is the outer one, so all three tongues of one colour are finished before the
  // next, brighter colour begins; otherwise a tongue's outer colour would cover its neighbour's
  // core.
  for (int layer = 0; layer < 3; ++layer) {
    const Color4B c = layer == 0 ? outer : (layer == 1 ? kFlame : kFlameCore);
    const float grow = 1.0f - 0.28f * layer;
    for (int t = 0; t < 3; ++t) {
      // Sway lies between -1 and 1 and depends on frame and tongue but not on the layer, so a
      // tongue's three colours lean together while the three tongues move out of step.
      const float sway = std::sin(frame * 1.7f + t * 2.1f);
      const float x = w * (0.3f + 0.2f * t);
      // The last term lowers the inner tips: with h = 100 and no sway the middle tongue ends at
      // 10, 19.8 and 29.6 for the three layers. Side tongues start 0.12h lower, and sway shifts a
      // tip by up to 0.06h.
      const float top = h * (0.1f + 0.12f * std::abs(t - 1) + 0.06f * sway) + (1 - grow) * 0.35f * h;
      const float r = 0.2f * w * grow;
      fillShape(image, all, c, [&](Vec2 p) {
        return std::min(circleDistance(p, {x, h - r - 2}, r),
                        polygonDistance(p, std::array<Vec2, 3>{Vec2{x - r, h - r - 2}, Vec2{x + r, h - r - 2},
                                                               Vec2{x + 0.1f * w * sway, top}}));
      });
    }
  }
  drawLabel(image, name, 0.8f * h);
}

// The hand that puts the tilak: a right hand seen from the back, the ring finger stretched up
// with a dab of paste at its tip (the top of the picture), the wrist at the bottom.
void paintHand(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  // Widths are measured in u, so a wide picture doesn't fatten the hand: 200 by 100 gives u = 70.
  const float u = std::min(w, 0.7f * h);
  const Vec2 palm{w / 2, 0.62f * h};
  fillShape(image, all, kSkinSand, [&](Vec2 p) {
    return boxDistance(p, palm.x - 0.22f * u, palm.y + 0.1f * h, palm.x + 0.22f * u, h - 1, 0.1f * u);
  });
  fillShape(image, all, kSkinSand, [&](Vec2 p) { return ellipseDistance(p, palm, {0.34f * u, 0.2f * h}); });
  // Curled fingers on the left, the stretched finger, the thumb on the right.
  for (int i = 0; i < 3; ++i)
    fillShape(image, all, kSkinSandShadeDeep, [&](Vec2 p) {
      // The knuckles are 0.13u apart, at -0.25u, -0.12u and 0.01u from the palm's centre. The
      // stretched finger's base at 0.14u takes the next place in that row, so the spacing and the
      // base belong together.
      return circleDistance(p, {palm.x - 0.25f * u + i * 0.13f * u, palm.y - 0.15f * h}, 0.09f * u);
    });
  const Vec2 base{palm.x + 0.14f * u, palm.y - 0.1f * h}, tip{palm.x + 0.1f * u, 0.08f * h};
  // The finger comes after the curled ones because it overlaps the last of them and must lie in
  // front.
  fillShape(image, all, kSkinSand, [&](Vec2 p) { return segmentDistance(p, base, tip) - 0.08f * u; });
  fillShape(image, all, kSkinSand, [&](Vec2 p) {
    return segmentDistance(p, {palm.x + 0.28f * u, palm.y}, {palm.x + 0.48f * u, palm.y - 0.12f * h}) -
           0.08f * u;
  });
  // The dab shares `tip` with the finger and is slightly narrower, 0.07u against 0.08u, so a thin
  // edge of skin shows round it.
  fillShape(image, all, Color4B{206, 30, 40, 255}, [&](Vec2 p) { return circleDistance(p, tip, 0.07f * u); });
  fillShape(image, all, Color4B{200, 30, 40, 255}, [&](Vec2 p) {
    // The band is 0.01u wider than the wrist on each side, so it reads as wrapped round it.
    return boxDistance(p, palm.x - 0.23f * u, 0.9f * h, palm.x + 0.23f * u, 0.95f * h);
  });
  drawLabel(image, name, 0.75f * h);
}

// The tilak: a red drop over a line of sandal paste.
void paintTilak(Image& image, const std::string& name) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  fillWholeEllipse(image, kPaste, 0.5f);
  // The drop spans 0.2h to 0.9h, so paste stays visible all round it.
  fillShape(image, all, Color4B{210, 24, 36, 255}, [&](Vec2 p) {
    return ellipseDistance(p, {w / 2, 0.55f * h}, {0.3f * w, 0.35f * h});
  });
  drawLabel(image, name, h / 2);
}

}  // namespace art
