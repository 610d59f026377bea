// The bride of the makeup level: her head, her body in blouse and sari, the neckline over her
// neck, her eleven hair styles and her make-up (eyes, lashes, eyeshadow, lips, blush) in their
// designs, each drawn where the scene shows it (bride_face.h); and the scene's room and item board.
#include "art/bride_face.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "art/painters.h"
#include "art/palette.h"
#include "places/makeup.h"

namespace art {

using namespace engine;
using namespace engine::paint;

namespace bride {
namespace {

// Shapes in this file are signed distances, below zero inside and above zero outside. So std::min
// joins shapes, std::max keeps their overlap, a negated shape cuts a hole, and std::abs(d) - r
// turns an outline into a band 2r thick.
float almond(Vec2 p, Vec2 eye) {  // two circles' overlap: pointed corners, 60 x 26
  // Centres 28.1 off and radii of 41.1 leave 41.1 - 28.1 = 13 above and below the eye, and
  // sqrt(41.1² - 28.1²), about 30, to each side.
  return std::max(circleDistance(p, eye + Vec2{0, -28.1f}, 41.1f),
                  circleDistance(p, eye + Vec2{0, 28.1f}, 41.1f));
}
// A band along the almond's outline, kept only from 1 below the eye's centre upwards, since y
// grows upwards in the bride's pictures. drawEyes and drawLashes share it with different widths.
float upperLid(Vec2 p, Vec2 eye, float halfWidth) {
  return std::max(std::abs(almond(p, eye)) - halfWidth, eye.y - 1.0f - p.y);
}
// The eye's outer corner side: -1 for the eye on the left of the picture, +1 for the other.
float outward(int side) { return side == 0 ? -1.0f : 1.0f; }

// The colours of design k (0 the bride as she starts) of her hair, eyes, eyeshadow, lips and blush.
struct DesignColours {
  // Eyeshadow and blush have an alpha below 255; hair, iris and lips are opaque.
  Color4B hair, iris, shadow, lips, blush;
};
// Rows are indexed by design number and values follow the field order of DesignColours. Each part
// looks up its own k, so hair of one design can go with lips of another.
constexpr DesignColours kDesigns[11] = {
    // hair                iris                 eyeshadow             lips                  blush
    {{34, 24, 20, 255},
     {84, 52, 32, 255},
     {220, 170, 60, 200},
     {196, 112, 104, 255},
     {250, 150, 170, 130}},  // 0
    {{24, 20, 32, 255},
     {150, 110, 50, 255},
     {220, 170, 60, 200},
     {204, 20, 40, 255},
     {250, 150, 170, 130}},  // 1
    {{72, 42, 26, 255},
     {64, 150, 72, 255},
     {170, 100, 50, 200},
     {122, 20, 40, 255},
     {250, 170, 130, 140}},  // 2
    {{124, 52, 30, 255},
     {60, 112, 200, 255},
     {236, 110, 160, 200},
     {240, 100, 80, 255},
     {240, 120, 100, 130}},  // 3
    {{14, 14, 20, 255},
     {128, 136, 150, 255},
     {140, 70, 180, 200},
     {232, 90, 150, 255},
     {220, 90, 120, 130}},  // 4
    {{112, 72, 40, 255},
     {206, 140, 40, 255},
     {40, 160, 160, 200},
     {122, 40, 92, 255},
     {190, 110, 150, 140}},  // 5
    {{44, 30, 24, 255},
     {132, 76, 180, 255},
     {70, 160, 70, 200},
     {236, 112, 30, 255},
     {190, 50, 90, 120}},  // 6
    {{88, 48, 30, 255},
     {186, 134, 70, 255},
     {60, 100, 210, 200},
     {190, 132, 112, 255},
     {200, 130, 90, 140}},  // 7
    {{102, 26, 42, 255},
     {34, 150, 150, 255},
     {80, 80, 92, 210},
     {202, 20, 132, 255},
     {250, 150, 90, 140}},  // 8
    {{134, 62, 36, 255},
     {30, 24, 24, 255},
     {200, 40, 50, 200},
     {170, 60, 40, 255},
     {250, 80, 150, 120}},  // 9
    {{156, 104, 58, 255},
     {110, 190, 230, 255},
     {200, 110, 60, 200},
     {152, 20, 82, 255},
     {150, 60, 110, 130}},  // 10
};
// A number outside 0 to 10 takes the nearest row, so the lookup stays inside the table. The
// drawing functions still use the unclamped k to choose their shapes.
const DesignColours& colours(int k) { return kDesigns[static_cast<size_t>(std::clamp(k, 0, 10))]; }

// --- Hair ----------------------------------------------------------------------------------------

float cap(Vec2 p) { return ellipseDistance(p, {372, 708}, {142, 184}); }
// Taking off 2 grows both ears by 2 units, so the hole drawHair cuts for them is slightly larger
// than the ears drawHead paints.
float ears(Vec2 p) {
  return std::min(ellipseDistance(p, kEars[0], kEarRadii), ellipseDistance(p, kEars[1], kEarRadii)) - 2.0f;
}
// Strands falling from beside the ear to `bottom`, `r` thick, waving by `wave`.
float curtain(Vec2 p, int side, float bottom, float r, float wave = 0.0f) {
  // The strand's foot leans 6 units towards the middle: on side 0 it runs from x 246 to 252, on
  // side 1 from 498 to 492.
  const float x = side == 0 ? 246.0f : 498.0f;
  // Bending the sample point instead of the strand makes the strand wave; one full wave takes 2π /
  // 0.06, about 105 units of height.
  const Vec2 q{p.x + wave * std::sin(p.y * 0.06f), p.y};
  return capsule(q, {x, 650}, {x + outward(side) * -6.0f, bottom}, r);
}
// A braid of lobes from `top` down to `bottom`.
float braid(Vec2 p, Vec2 top, Vec2 bottom, float r) {
  float d = 1e9f;
  // The loop includes both ends, so 8 steps give 9 lobes.
  constexpr int kLobes = 8;
  for (int i = 0; i <= kLobes; ++i) {
    const float t = static_cast<float>(i) / kLobes;
    // Lobes step 5 units left and right in turn. The swing fades to nothing at the bottom, so the
    // last lobe sits exactly on `bottom`, where hairDetails hangs the tassel.
    const Vec2 c = top + (bottom - top) * t + Vec2{(i % 2 ? 5.0f : -5.0f) * (1 - t), 0};
    // Lobes shrink to 65 % of r at the end, for example from 24 to 15.6 in style 2.
    d = std::min(d, circleDistance(p, c, r * (1.0f - 0.35f * t)));
  }
  return d;
}
// The cap is ringed with circles and continued down both sides by columns of smaller ones, all
// joined into one outline.
float curls(Vec2 p) {
  float d = cap(p);
  for (int i = 0; i < 14; ++i) {
    // Angles run from -25 to 205 degrees, symmetrical about the crown at 90, so the curls reach a
    // little below the cap's centre on both sides.
    const float a = (-25.0f + 230.0f * static_cast<float>(i) / 13.0f) * kPiF / 180.0f;
    d = std::min(d, circleDistance(p, Vec2{372, 708} + Vec2{150 * std::cos(a), 186 * std::sin(a)}, 36));
  }
  // Each column goes from y 640 down to 430 in steps of 42; circles of radius 28 overlap at that
  // spacing, so no gaps show.
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 6; ++i)
      d = std::min(d, circleDistance(p, {side == 0 ? 238.0f : 506.0f, 640.0f - 42.0f * i}, 28));
  return d;
}

// The silhouette of style k (before the face and the ears are cut out of it).
float hairShape(Vec2 p, int k) {
  // Each style joins its pieces with std::min. Bun, braid and ponytail positions are repeated as
  // plain numbers in hairDetails, so moving a piece here means moving its ornament there.
  switch (k) {
    case 1:
      return std::min(ellipseDistance(p, {372, 706}, {138, 180}), circleDistance(p, {372, 912}, 40));
    case 2:
      return std::min({cap(p), curtain(p, 1, 560, 24), braid(p, {505, 560}, {474, 290}, 24)});
    case 3:
      return std::min({cap(p), curtain(p, 0, 330, 34, 7), curtain(p, 1, 330, 34, 7)});
    case 4:
      return std::min(
          {cap(p), boxDistance(p, 224, 520, 276, 700, 22), boxDistance(p, 468, 520, 520, 700, 22)});
    case 5:
      return std::min(cap(p), curtain(p, 0, 330, 30));
    case 6:
      return std::min({cap(p), braid(p, {244, 640}, {236, 320}, 22), braid(p, {500, 640}, {508, 320}, 22)});
    case 7:
      return curls(p);
    case 8:
      return std::min({cap(p), capsule(p, {488, 640}, {506, 566}, 26), circleDistance(p, {508, 556}, 46)});
    case 9:
      return std::min({cap(p), curtain(p, 0, 290, 22), curtain(p, 1, 290, 22)});
    case 10:
      return std::min(
          {cap(p), capsule(p, {462, 874}, {540, 700}, 26), capsule(p, {540, 700}, {528, 420}, 17)});
    // Style 0, and any number without a case of its own, gets the cap with two plain side strands.
    default:
      return std::min({cap(p), curtain(p, 0, 380, 26), curtain(p, 1, 380, 26)});
  }
}

// Adds the ornaments of style k over hair already painted. Nothing here is cut by the face window,
// which is what lets the fringe and the swept lock lie over the forehead.
void hairDetails(const Canvas& c, int k, Color4B hair) {
  const Color4B pale = lighter(hair, 0.3f);
  const Color4B flower{252, 250, 240, 255};
  const Color4B rose{214, 30, 50, 255};
  switch (k) {
    case 1:  // the bun's jasmine string
      for (int i = 0; i < 12; ++i) {
        // Twelve flowers 30 degrees apart, on a ring of radius 44 round the bun of radius 40, so
        // they straddle its edge.
        const float a = static_cast<float>(i) * 2 * kPiF / 12;
        c.fill(flower, [&](Vec2 p) {
          return circleDistance(p, Vec2{372, 912} + Vec2{44 * std::cos(a), 44 * std::sin(a)}, 7);
        });
      }
      break;
    case 4:  // the fringe over the forehead
      c.fill(hair,
             [](Vec2 p) { return std::max(cap(p), (758.0f + 7.0f * std::sin(p.x * 0.09f) - p.y) * 0.6f); });
      break;
    case 5:  // the lock swept over her forehead
      c.fill(hair, [](Vec2 p) { return ellipseDistance(p, {314, 772}, {86, 36}); });
      for (float dy : {0.0f, 12.0f})
        c.fill(pale, [dy](Vec2 p) {
          return std::max(std::abs(ellipseDistance(p, {330, 770 + dy}, {70, 24})) - 2.0f, 770 + dy - p.y);
        });
      break;
    case 2:
    case 6:  // red tassels at the ends of the braids
      // Both arms of the conditional need the same type, so style 2, with its single braid, lists
      // its one tassel twice. Each tassel centre lies 18 below the end of its braid.
      for (const Vec2 end : k == 2 ? std::array<Vec2, 2>{Vec2{474, 272}, Vec2{474, 272}}
                                   : std::array<Vec2, 2>{Vec2{236, 302}, Vec2{508, 302}})
        c.fill(rose, [&](Vec2 p) { return capsule(p, end + Vec2{0, 12}, end - Vec2{0, 14}, 7); });
      break;
    case 8:  // roses on the low bun
      // Placed round the bun that hairShape puts at (508, 556) with radius 46.
      for (const Vec2 at : {Vec2{490, 590}, Vec2{526, 574}, Vec2{500, 530}}) {
        c.fill(rose, [&](Vec2 p) { return circleDistance(p, at, 13); });
        c.fill(darker(rose), [&](Vec2 p) { return ringDistance(p, at, 6, 1.6f); });
      }
      break;
    case 9:  // the braid laid round the top of her head
      for (int i = 0; i < 11; ++i) {
        // Eleven lobes from 28 to 152 degrees, 12.4 apart, on an ellipse a little inside the cap
        // so that they rest on the hair.
        const float a = (28.0f + 124.0f * static_cast<float>(i) / 10.0f) * kPiF / 180.0f;
        c.fill(pale, [&](Vec2 p) {
          return circleDistance(p, Vec2{372, 708} + Vec2{128 * std::cos(a), 166 * std::sin(a)}, 15);
        });
      }
      break;
    case 10:  // the tie of the ponytail
      // Covers the place where the ponytail's first capsule leaves the cap, near (462, 874).
      c.fill(kGold, [](Vec2 p) { return circleDistance(p, {466, 868}, 16); });
      break;
    default:
      break;
  }
}

}  // namespace

// Paints from back to front: neck, shade, ears, face, then brows and nose. The face has to follow
// the neck and ears to cover the parts of them it overlaps. Eyes, lips and blush are left to their
// own pictures.
void drawHead(const Canvas& c) {
  c.fill(kSkinFair, [](Vec2 p) {
    return boxDistance(p, 372 - kNeckHalfWidth, kNeckBottom - 60, 372 + kNeckHalfWidth, 600, 12);
  });
  // The shade under the chin is an ellipse clipped to the neck's width, so it can't spill past the
  // skin.
  c.fill(kSkinFairShade, [](Vec2 p) {
    return std::max(ellipseDistance(p, {372, 505}, {48, 22}), std::abs(p.x - 372) - kNeckHalfWidth);
  });
  for (const Vec2 ear : kEars) {
    c.fill(kSkinFair, [&](Vec2 p) { return ellipseDistance(p, ear, kEarRadii); });
    c.fill(kSkinFairShade, [&](Vec2 p) { return std::abs(ellipseDistance(p, ear, kEarRadii * 0.55f)) - 2.0f; });
  }
  c.fill(kSkinFair, [](Vec2 p) {
    // Skull and face are joined in one fill, so no seam shows between them.
    return std::min(ellipseDistance(p, kSkullCentre, kSkullRadii),
                    ellipseDistance(p, kFaceCentre, kFaceRadii));
  });
  for (int side = 0; side < 2; ++side) {
    const float s = outward(side), x = kEyes[side].x;
    c.fill(kBrow, [&](Vec2 p) {
      // Two strokes meet at a peak 4 above kBrowY; the outer end drops to 5 below it and the inner
      // end lies level with it. Multiplying by s mirrors the brow.
      return std::min(capsule(p, {x + s * 28, kBrowY - 5}, {x + s * 4, kBrowY + 4}, 3.4f),
                      capsule(p, {x + s * 4, kBrowY + 4}, {x - s * 26, kBrowY}, 3.4f));
    });
  }
  c.fill(withAlpha(kSkinFairDeep, 150), [](Vec2 p) { return capsule(p, {369, 668}, {365, 622}, 1.6f); });
  for (float dx : {-8.0f, 8.0f})
    c.fill(kSkinFairDeep, [&](Vec2 p) { return ellipseDistance(p, kNoseTip + Vec2{dx, -5}, {5, 3}); });
}

// Paints the arms first, then blouse, sleeves, skin and sari, each covering the edges of what came
// before. The order sets what lies on top.
void drawBody(const Canvas& c) {
  const Color4B blouse{138, 22, 46, 255};
  const Color4B sari{206, 28, 44, 255};
  for (const auto& arm :
       {std::array<Vec2, 2>{Vec2{206, 405}, Vec2{182, 0}}, std::array<Vec2, 2>{Vec2{538, 405}, Vec2{564, 0}}})
    c.fill(kSkinFair, [&](Vec2 p) { return capsule(p, arm[0], arm[1], 36); });
  const std::array<Vec2, 6> torso{Vec2{214, 440}, Vec2{300, 454}, Vec2{444, 454},
                                  Vec2{530, 440}, Vec2{548, 0},   Vec2{196, 0}};
  // Taking off 10 grows the polygon by 10 units on every side and rounds its corners.
  c.fill(blouse, [&](Vec2 p) { return polygonDistance(p, torso) - 10; });
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? 212.0f : 532.0f, s = outward(side);
    c.fill(blouse, [&](Vec2 p) { return capsule(p, {x, 418}, {x + s * 10, 330}, 40); });
    // The gold hem is centred on the sleeve's lower part, whose axis has moved 10 outwards at that
    // point.
    c.fill(kGold, [&](Vec2 p) { return capsule(p, {x + s * 10 - 38, 320}, {x + s * 10 + 38, 320}, 6); });
  }
  // Her skin above the neckline, a scoop down to y 385.
  c.fill(kSkinFair, [](Vec2 p) {
    // t runs from -1 to 1 across the 156 units of the neckline, so the scoop rises from y 385 in
    // the middle to 455 at the sides. drawNeckline repeats this curve, and both must change
    // together.
    const float t = (p.x - 372) / 78;
    // Halving the curve's term offsets its steepness: at the sides the slope is 140 / 78, about
    // 1.8, where a height difference is about twice the true distance.
    return std::max({std::abs(p.x - 372) - 78, (385 + 70 * t * t - p.y) * 0.5f, p.y - 470});
  });
  // The pallu over her left shoulder, with its gold border and motifs.
  const std::array<Vec2, 5> pallu{Vec2{452, 454}, Vec2{540, 446}, Vec2{560, 360}, Vec2{360, 0}, Vec2{214, 0}};
  // Painted after the skin, so the cloth crosses over the neckline. The two gold strokes that
  // follow run along its long edges.
  c.fill(sari, [&](Vec2 p) { return polygonDistance(p, pallu); });
  c.fill(kGold, [](Vec2 p) { return capsule(p, {456, 450}, {218, 4}, 8); });
  c.fill(kGold, [](Vec2 p) { return capsule(p, {548, 420}, {356, 4}, 5); });
  // Five motifs step 40 left and 74 down each time, from (470, 360) to (310, 64), following the
  // slant of the cloth.
  for (int i = 0; i < 5; ++i)
    c.fill(kGold, [&](Vec2 p) { return circleDistance(p, Vec2{470 - 40.0f * i, 360 - 74.0f * i}, 6); });
}

void drawNeckline(const Canvas& c) {
  c.fill(kGold, [](Vec2 p) {
    const float t = (p.x - 372) / 78;
    // The height difference is halved before the 3.5 comes off, so the band reaches 7 above and
    // below the curve in the middle and narrows to about half that thickness on the steep sides.
    return std::max(std::abs(p.y - (385 + 70 * t * t)) * 0.5f - 3.5f, std::abs(p.x - 372) - 80);
  });
  // The pendant hangs at the lowest point of the curve, y 385 on the midline.
  c.fill(darker(kGold, 0.8f), [](Vec2 p) { return circleDistance(p, {372, 383}, 6); });
}

// Lays down the silhouette, then sheen and parting, and the ornaments last so that they stay on
// top.
void drawHair(const Canvas& c, int k) {
  const Color4B hair = colours(k).hair;
  // The negated shapes cut the face and the ears out of the hair, which leaves them open in this
  // picture.
  c.fill(hair, [k](Vec2 p) { return std::max({hairShape(p, k), -faceWindow(p), -ears(p)}); });
  c.fill(lighter(hair, 0.25f), [k](Vec2 p) {  // the sheen across the crown of her head
    // A band 10 thick along an inner ellipse, kept above y 790 and inside the silhouette, so it
    // shows only as an arc over the crown.
    return std::max({hairShape(p, k), std::abs(ellipseDistance(p, {372, 712}, {112, 150})) - 5, 790 - p.y});
  });
  c.fill(darker(hair), [](Vec2 p) {
    // The parting is cut by the same face window as the hair, so it ends at the hairline and
    // doesn't run onto the forehead.
    return std::max(capsule(p, kParting, {372, 884}, 1.8f), -faceWindow(p));
  });
  hairDetails(c, k, hair);
}

// Layers each eye from the white up to the lid line, which comes last so that it covers the
// almond's upper edge.
void drawEyes(const Canvas& c, int k) {
  const Color4B iris = colours(k).iris;
  for (const Vec2 eye : kEyes) {
    c.fill(Color4B{250, 248, 244, 255}, [&](Vec2 p) { return almond(p, eye); });
    // The radius of 11.5 fits within the almond's half height of 13; the clip would hold back a
    // larger iris.
    c.fill(iris, [&](Vec2 p) { return std::max(circleDistance(p, eye, 11.5f), almond(p, eye)); });
    // Even designs from 2 to 10 get the ring and multiples of 3 a second glint, so design 6 has
    // both.
    if (k > 0 && k % 2 == 0)  // a dark ring about the iris
      c.fill(darker(iris, 0.45f),
             [&](Vec2 p) { return std::max(ringDistance(p, eye, 10.8f, 1.4f), almond(p, eye)); });
    c.fill(kInk, [&](Vec2 p) { return circleDistance(p, eye, 5.0f); });
    c.fill(kWhite, [&](Vec2 p) { return circleDistance(p, eye + Vec2{-4, 4}, 2.6f); });
    if (k > 0 && k % 3 == 0)
      c.fill(kWhite, [&](Vec2 p) { return circleDistance(p, eye + Vec2{4, -3}, 1.5f); });
    c.fill(kInk, [&](Vec2 p) { return upperLid(p, eye, 1.2f); });
  }
}

void drawLashes(const Canvas& c, int k) {
  const Color4B liner = k == 4    ? Color4B{30, 40, 120, 255}
                        : k == 8  ? Color4B{20, 100, 60, 255}
                        : k == 10 ? Color4B{96, 52, 30, 255}
                                  : kInk;
  // The liner's half width cycles through 1.8, 2.4 and 3.0 with k % 3; design 0 keeps a thin 1.3.
  const float width = k == 0 ? 1.3f : 1.8f + 0.6f * static_cast<float>(k % 3);
  for (int side = 0; side < 2; ++side) {
    const Vec2 eye = kEyes[side];
    const float s = outward(side);
    c.fill(liner, [&](Vec2 p) { return upperLid(p, eye, width); });
    // Design 0 stops at the lid line: no lashes and no wing.
    if (k == 0) continue;
    // Between 5 and 11 lashes. Design 7 has 5 + 3 * 2 = 11, each 6 + 0.8 * 7 = 11.6 long.
    const int count = 5 + (k % 4) * 2;
    const float length = 6.0f + 0.8f * static_cast<float>(k);
    for (int i = 0; i < count; ++i) {
      // Spreads the lashes evenly from 30 to 150 degrees with one at each end, hence count - 1;
      // the count is at least 5 for a positive k, so the divisor isn't zero.
      const float a =
          (30.0f + 120.0f * static_cast<float>(i) / static_cast<float>(count - 1)) * kPiF / 180.0f;
      const Vec2 root = eye + Vec2{30 * std::cos(a), 12 * std::sin(a)};
      // Less sideways and more upward pull makes the lashes stand steeper than their root angle: a
      // root at 30 degrees points at about 49. Dividing by the length afterwards keeps the lashes
      // equally long.
      Vec2 dir{std::cos(a) * 0.7f, std::sin(a) * 1.4f};
      dir = dir / dir.length();
      c.fill(liner, [&](Vec2 p) { return capsule(p, root, root + dir * length, 1.1f); });
    }
    if (k % 2 == 0)  // the wing at the outer corner
      c.fill(liner, [&](Vec2 p) {
        // The wing grows with the design number: at design 10 its tip is 48 outwards and 13 up
        // from the eye's centre.
        return capsule(p, eye + Vec2{s * 28, 2}, eye + Vec2{s * (38.0f + k), 8.0f + 0.5f * k}, width);
      });
    // Designs 7 and up add four short lower lashes on the outer half, their roots rising with the
    // lid as they go outwards.
    if (k >= 7)
      for (int i = 0; i < 4; ++i)
        c.fill(liner, [&](Vec2 p) {
          const Vec2 root = eye + Vec2{s * (6.0f + 6.0f * i), -11.0f + 1.5f * i};
          return capsule(p, root, root + Vec2{s * 2, -5}, 0.8f);
        });
  }
}

void drawShadow(const Canvas& c, int k) {
  const Color4B shadow = colours(k).shadow;
  for (int side = 0; side < 2; ++side) {
    const Vec2 eye = kEyes[side];
    const float s = outward(side);
    // The lid is the upper half of an ellipse minus the almond grown by 1.5, so the colour leaves
    // a thin gap round the eye and doesn't tint it.
    auto lid = [&](Vec2 p) {
      return std::max(
          {ellipseDistance(p, eye + Vec2{0, 2}, {36, 25}), eye.y + 1 - p.y, -(almond(p, eye) - 1.5f)});
    };
    c.fill(shadow, lid);
    // k % 3 picks one finish: two tones, a wing or glitter. Design 0 falls in the glitter group.
    if (k % 3 == 1)  // two tones: the outer half deeper
      c.fill(darker(shadow, 0.55f), [&](Vec2 p) { return std::max(lid(p), -s * (p.x - eye.x) + 6); });
    if (k % 3 == 2)  // a wing of colour past the outer corner
      c.fill(shadow, [&](Vec2 p) {
        // The wing starts inside the lid colour at 24 and reaches 46 outwards, 10 past the
        // ellipse's half width of 36.
        const std::array<Vec2, 3> wing{eye + Vec2{s * 24, 6}, eye + Vec2{s * 46, 16}, eye + Vec2{s * 22, 20}};
        return polygonDistance(p, wing);
      });
    if (k % 3 == 0)  // glitter
      for (const Vec2 at : {Vec2{-14, 17}, Vec2{0, 21}, Vec2{14, 17}, Vec2{-6, 14}, Vec2{8, 13}})
        c.fill(kWhite, [&](Vec2 p) { return circleDistance(p, eye + at, 1.8f); });
    if (k >= 6)  // the highlight under the brow
      c.fill(Color4B{255, 250, 235, 150}, [&](Vec2 p) {
        return capsule(p, eye + Vec2{-16, 24}, eye + Vec2{16, 25}, 2.2f);
      });
  }
}

void drawLips(const Canvas& c, int k) {
  const Color4B lip = colours(k).lips;
  // Designs 2, 6 and 10 get fuller lips. The value widens and heightens both halves together.
  const float full = k % 4 == 2 ? 2.5f : 0.0f;
  auto upper = [&](Vec2 p) {
    // The upper lip peaks at 2 + 10 = 12 above the mouth line and the notch reaches down to 14 - 5
    // = 9, a dip of 3. Notch and peak both rise by full * 0.4, so fuller lips keep the same dip.
    return std::max({ellipseDistance(p, kMouth + Vec2{0, 2}, {32 + full, 10 + full * 0.4f}), kMouth.y - p.y,
                     -circleDistance(p, kMouth + Vec2{0, 14 + full * 0.4f}, 5)});
  };
  auto lower = [&](Vec2 p) {
    // Both halves are cut at kMouth.y, one from above and one from below, so they meet there
    // without a gap.
    return std::max(ellipseDistance(p, kMouth + Vec2{0, 1}, {29 + full, 13 + full * 0.5f}), p.y - kMouth.y);
  };
  c.fill(lip, [&](Vec2 p) { return std::min(upper(p), lower(p)); });
  if (k > 0 && k % 3 == 0)
    c.fill(darker(lip, 0.55f), [&](Vec2 p) { return std::abs(std::min(upper(p), lower(p))) - 1.2f; });
  // Painted after the lip colour, this line separates the two halves, which share one fill.
  c.fill(darker(lip, 0.5f), [](Vec2 p) {
    return capsule(p, kMouth + Vec2{-28, 0.5f}, kMouth + Vec2{28, 0.5f}, 1.0f);
  });
  if (k % 2 == 1)
    c.fill(Color4B{255, 255, 255, 150}, [](Vec2 p) {
      return ellipseDistance(p, kMouth + Vec2{-7, -6}, {8, 2.5f});
    });
}

void drawBlush(const Canvas& c, int k) {
  const Color4B blush = colours(k).blush;
  for (int side = 0; side < 2; ++side) {
    const Vec2 cheek = kCheeks[side];
    const float s = outward(side);
    c.fill(blush, [&](Vec2 p) {
      // The shape follows k % 3: a round spot, a stroke rising towards the ear or a flat oval.
      // Even designs add sparkles on top, so design 4 is a stroke with sparkles.
      if (k % 3 == 0) return circleDistance(p, cheek, 24);
      if (k % 3 == 1) return capsule(p, cheek + Vec2{-s * 8, -6}, cheek + Vec2{s * 16, 10}, 16);
      return ellipseDistance(p, cheek, {32, 18});
    });
    if (k % 2 == 0)
      for (const Vec2 at : {Vec2{-8, 6}, Vec2{6, -4}, Vec2{10, 9}})
        c.fill(Color4B{255, 255, 255, 190}, [&](Vec2 p) { return circleDistance(p, cheek + at, 2.2f); });
  }
}

}  // namespace bride

namespace {

// How each of the bride's pictures is drawn (places/makeup.h says where it lies).
void headPart(const bride::Canvas& c, int) { bride::drawHead(c); }
// The unused int gives this wrapper the PartDrawing signature, so that parts without designs can
// go through the same function pointer as the others.
void bodyPart(const bride::Canvas& c, int) { bride::drawBody(c); }
void necklinePart(const bride::Canvas& c, int) { bride::drawNeckline(c); }
using PartDrawing = void (*)(const bride::Canvas&, int);
// Links each entry of kBride to its drawing function; a new BridePart needs a case here.
PartDrawing drawingOf(places::makeup::BridePart part) {
  using places::makeup::BridePart;
  switch (part) {
    case BridePart::Body: return &bodyPart;
    case BridePart::Head: return &headPart;
    case BridePart::Neckline: return &necklinePart;
    case BridePart::Hair: return &bride::drawHair;
    case BridePart::NoseRing: return &bride::drawNoseRing;
    case BridePart::Blush: return &bride::drawBlush;
    case BridePart::Earrings: return &bride::drawEarrings;
    case BridePart::Eyes: return &bride::drawEyes;
    case BridePart::Lashes: return &bride::drawLashes;
    case BridePart::Shadow: return &bride::drawShadow;
    case BridePart::Lips: return &bride::drawLips;
    case BridePart::Necklace: return &bride::drawNecklace;
    case BridePart::Bindi: return &bride::drawBindi;
    case BridePart::Crown: return &bride::drawCrown;
    case BridePart::Tika: return &bride::drawTika;
  }
  // Reached only by a value that matches no case; it then draws the body, so the caller always has
  // a function to call.
  return &bodyPart;
}

}  // namespace

// The makeup level's pictures of the bride: "MV_Character1.png" (her body), "SV_Character2.png"
// (her head), "SV_Character5.png" (the neckline over her neck) and the part pictures by design.
void paintMakeupBride(Image& image, const std::string& name) {
  // Looks for the first entry that fits the name, draws it and returns. A name that fits none
  // leaves the image as it was.
  for (const places::makeup::BridePicture& part : places::makeup::kBride) {
    // A negative design marks a picture without variants: its name must match in full, and its
    // drawing function gets design 0.
    if (part.design < 0) {
      if (name != part.picture) continue;
      drawingOf(part.part)(bride::Canvas(image, part.at), 0);
      return;
    }
    const std::string prefix = part.picture;
    // rfind from position 0 only tests whether the name begins with the prefix.
    if (name.rfind(prefix, 0) != 0) continue;
    char* end = nullptr;
    const long k = std::strtol(name.c_str() + prefix.size(), &end, 10);
    // The prefix must be followed by a number and then exactly ".png": after a prefix, "7.png"
    // gives k = 7, while ".png" alone or "7b.png" moves on to the next entry.
    if (end == name.c_str() + prefix.size() || std::string(end) != ".png") continue;
    drawingOf(part.part)(bride::Canvas(image, part.at), static_cast<int>(k));
    return;
  }
}

// "Makeup bg.jpg": the bride's dressing room, a rose wall, the lit mirror behind her head,
// drapes at the sides and the dressing table below.
void paintMakeupRoom(Image& image, const std::string& /*name*/) {
  // Sizes here are fractions of the image, and y runs downwards, unlike in the bride's pictures:
  // the table at 0.8 h lies near the bottom edge.
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  // A constant -1 counts as inside everywhere, so this fills the whole image as the ground for the
  // later layers.
  fillShape(image, all, Color4B{244, 208, 204, 255}, [](Vec2) { return -1.0f; });
  for (int i = 0; i < 9; ++i)  // the wallpaper's faint stripes
    fillShape(image, all, Color4B{236, 190, 190, 255},
              [&](Vec2 p) { return std::abs(p.x - (i + 0.5f) * w / 9) - 0.012f * w; });
  const Vec2 mirror{0.5f * w, 0.37f * h};
  const Vec2 radii{0.33f * w, 0.29f * h};
  // The gold oval is 22 larger than the glass; the glass painted over it leaves just the frame.
  fillShape(image, all, Color4B{190, 140, 60, 255}, [&](Vec2 p) {
    return ellipseDistance(p, mirror, radii + Vec2{22, 22});
  });
  fillShape(image, all, Color4B{214, 230, 236, 255},
            [&](Vec2 p) { return ellipseDistance(p, mirror, radii); });
  fillShape(image, all, Color4B{236, 244, 248, 255}, [&](Vec2 p) {
    // A slanted streak of reflected light, 0.06 w wide, clipped to the glass.
    return std::max(ellipseDistance(p, mirror, radii), std::abs(p.x - p.y * 0.5f - 0.2f * w) - 0.03f * w);
  });
  for (int i = 0; i < 14; ++i) {  // the bulbs round the mirror
    const float a = static_cast<float>(i) / 14 * 2 * kPiF;
    // An offset of 11 is half the frame's 22, which sets the bulbs along the middle of the frame.
    const Vec2 at = mirror + Vec2{(radii.x + 11) * std::cos(a), (radii.y + 11) * std::sin(a)};
    fillShape(image, all, Color4B{255, 248, 200, 255}, [&](Vec2 p) { return circleDistance(p, at, 9); });
  }
  for (float x : {0.0f, w})
    fillShape(image, all, Color4B{170, 40, 70, 255}, [&](Vec2 p) {
      // Each drape is centred on a side edge, so only its inner 0.1 w shows. The sine moves that
      // edge in and out by 5, like folds.
      return boxDistance(p, x - 0.1f * w, 0, x + 0.1f * w, 0.85f * h) + 5.0f * std::sin(p.y * 0.04f);
    });
  // Painted after the drapes, which hang to 0.85 h, so the table covers their lower ends.
  fillShape(image, all, Color4B{150, 96, 60, 255}, [&](Vec2 p) { return boxDistance(p, 0, 0.8f * h, w, h); });
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return std::abs(p.y - 0.8f * h) - 4.0f; });
}

// "SP_panel.png": the item board, rose with a gold edge and a well for each of its three items.
void paintMakeupBoard(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  // The gold box starts 1 unit in and the rose one 8 units in, which leaves a gold edge 7 wide.
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return boxDistance(p, 1, 1, w - 1, h - 1, 24); });
  fillShape(image, all, Color4B{196, 64, 100, 255},
            [&](Vec2 p) { return boxDistance(p, 8, 8, w - 8, h - 8, 18); });
  // The wells are centred across the width but stand at fixed heights, 210 apart; at 160 tall they
  // leave gaps of 50, and the last one ends at y 669.
  for (float y : {169.0f, 379.0f, 589.0f})  // the slots of items 1, 2 and 3 of a page
    fillShape(image, all, Color4B{236, 150, 176, 255},
              [&](Vec2 p) { return boxDistance(p, 0.5f * w - 68, y - 80, 0.5f * w + 68, y + 80, 16); });
}

}  // namespace art
