// The bride's jewellery in the makeup level: nose rings, earrings, necklaces, bindis, crowns and
// tikas, ten designs of each (nine crowns), each drawn where the scene shows it (bride_face.h).
// A design's number sets its shape first and its gem's colour second, so that designs differ
// also when small.
#include <array>
#include <cmath>

#include "art/bride_face.h"
#include "art/painters.h"

namespace art::bride {

using namespace engine;
using namespace engine::paint;

namespace {

// The stone of design k (1..10) and the colour of its bindi.
struct Stone {
  // The gemColor() function passes gem on to the jewellery painters, while drawBindi() reads
  // bindi, so a design's forehead mark can contrast with its stones.
  Color4B gem, bindi;
};
// Row k - 1 belongs to design k. The row count must stay equal to the 10 used as the modulus in
// stone().
constexpr Stone kStones[10] = {
    {{200, 20, 50, 255}, {214, 20, 40, 255}},     // 1, ruby
    {{30, 150, 80, 255}, {130, 10, 40, 255}},     // 2, emerald
    {{40, 80, 200, 255}, {240, 110, 20, 255}},    // 3, sapphire
    {{248, 244, 236, 255}, {200, 20, 140, 255}},  // 4, pearl
    {{140, 60, 180, 255}, {30, 150, 80, 255}},    // 5, amethyst
    {{240, 140, 30, 255}, {40, 80, 200, 255}},    // 6, topaz
    {{40, 190, 190, 255}, {214, 20, 40, 255}},    // 7, turquoise
    {{240, 110, 160, 255}, {130, 50, 170, 255}},  // 8, rose
    {{240, 210, 40, 255}, {240, 90, 150, 255}},   // 9, citrine
    {{30, 30, 40, 255}, {230, 60, 30, 255}},      // 10, onyx
};
// Numbers below 1 take the first row and numbers above 10 wrap round, so 12 gives the row of 2.
// Without the max, a negative k would leave a negative remainder and, once cast, an index far
// outside the table.
const Stone& stone(int k) { return kStones[static_cast<size_t>((std::max(k, 1) - 1) % 10)]; }

// A ring through `through` hanging below it, of radius r.
Vec2 hangingCentre(Vec2 through, float r, float lean = 0.35f) {
  // The offset is a unit vector times r, so the ring passes exactly through `through` whatever its
  // radius. With lean 0.35 and r 24 the centre lies 8.4 to the right and 22.5 below. lean must
  // stay within -1 to 1, or the square root has no real value.
  return through + Vec2{lean * r, -std::sqrt(1 - lean * lean) * r};
}

// Puts a bead on both ends and spreads the rest evenly. The count is rounded down, so the gaps are
// at least `step` once the segment is that long: 92 units at step 7 give n = 13, which is 14 beads
// 7.08 apart. The minimum of 1 keeps a short or empty segment from dividing by zero.
void beadsOnSegment(const Canvas& c, Vec2 a, Vec2 b, float step, float r, Color4B colour) {
  const float length = (b - a).length();
  const int n = std::max(1, static_cast<int>(length / step));
  for (int i = 0; i <= n; ++i) {
    const Vec2 at = a + (b - a) * (static_cast<float>(i) / n);
    c.fill(colour, [&](Vec2 p) { return circleDistance(p, at, r); });
  }
}

// A strand hanging from the neck: the lower half of an ellipse about the neck base.
float strand(Vec2 p, Vec2 radii, float t) {
  // The absolute value turns the ellipse into a band reaching t to each side of its outline, and
  // the max cuts away what lies above the neck base, so a strand ends level at y = 470.
  return std::max(std::abs(ellipseDistance(p, kNeckBase, radii)) - t, p.y - kNeckBase.y);
}

// Drops of radius r hanging from `count` points along the lower half of the ellipse.
void dropsOnArc(const Canvas& c, Vec2 centre, Vec2 radii, int count, float r, Color4B colour) {
  for (int i = 0; i < count; ++i) {
    // With y up, angles from pi to 2 pi run along the lower half from left to right. The added
    // half centres each drop in its share of the arc, so none sits on an end: five drops fall at
    // 198, 234, 270, 306 and 342 degrees.
    const float a = kPiF + kPiF * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    c.fill(colour, [&](Vec2 p) {
      return dropDistance(p, centre + Vec2{radii.x * std::cos(a), radii.y * std::sin(a)}, r);
    });
  }
}

// The metal disc must come first: the stone covers all of it but a rim 2 units wide. The whole
// setting therefore reaches r + 2 from `at`, which matters when placing something beside it.
void gemIn(const Canvas& c, Vec2 at, float r, Color4B gem, Color4B metal) {
  c.fill(metal, [&](Vec2 p) { return circleDistance(p, at, r + 2); });
  c.fill(gem, [&](Vec2 p) { return circleDistance(p, at, r); });
}

// The first petal points straight up and the others follow at equal angles. Nothing is drawn
// specially for the middle, so callers put a stone or a dot on `at` afterwards.
void petals(const Canvas& c, Vec2 at, int count, float spread, float r, Color4B colour) {
  for (int i = 0; i < count; ++i) {
    const float a = static_cast<float>(i) * 2 * kPiF / count + kPiF / 2;
    c.fill(colour, [&](Vec2 p) {
      return circleDistance(p, at + Vec2{spread * std::cos(a), spread * std::sin(a)}, r);
    });
  }
}

// Draws a dome hanging under the lobe, its top 14 below the lobe and its flat rim a further
// radii.y down. For radii {16, 24} the rim is 38 below. Only the ellipse's upper half is kept, by
// the rim.y - p.y term.
void bell(const Canvas& c, Vec2 lobe, Vec2 radii, Color4B metal, Color4B fringe, float fringeR) {
  const Vec2 rim = lobe - Vec2{0, 14 + radii.y};
  c.fill(metal, [&](Vec2 p) { return std::max(ellipseDistance(p, rim, radii), rim.y - p.y); });
  // A darker arch 3 units thick at 0.6 of the dome's size, cut at the same rim, gives the bell
  // some relief.
  c.fill(darker(metal), [&](Vec2 p) {
    return std::max(std::abs(ellipseDistance(p, rim, radii * 0.6f)) - 1.5f, rim.y - p.y);
  });
  for (int i = -2; i <= 2; ++i)
    c.fill(fringe, [&](Vec2 p) {
      // The five fringe beads sit at -0.84 to 0.84 of the half-width, their tops 1 unit below the
      // rim.
      return circleDistance(p, rim + Vec2{radii.x * 0.42f * i, -fringeR - 1}, fringeR);
    });
}

}  // namespace

Color4B gemColor(int k) { return stone(k).gem; }
// Unlike gemColor(), this compares k as it stands and does not wrap: 14 gets the pearl stone of 4
// but plain gold, not rose gold.
Color4B metalColor(int k) {
  if (k == 4) return {226, 150, 130, 255};  // rose gold
  if (k == 7) return {206, 208, 216, 255};  // silver
  if (k == 9) return {186, 136, 50, 255};   // antique gold
  return kGold;
}

// The drop is the union of a circle and a triangle. The circle's centre is 2r under `top`, so the
// whole drop is 3r tall. From that distance the tangents touch the circle at 0.87r to the side and
// 0.5r up, and the triangle's base corners lie there, so its sides run into the circle without a
// corner.
float dropDistance(Vec2 p, Vec2 top, float r) {
  const Vec2 c = top - Vec2{0, 2 * r};
  const std::array<Vec2, 3> tip{top, c + Vec2{-0.87f * r, 0.5f * r}, c + Vec2{0.87f * r, 0.5f * r}};
  return std::min(circleDistance(p, c, r), polygonDistance(p, tip));
}

// Uses the same angles as dropsOnArc(), from left to right. Beads with an even index take `first`,
// so an odd count starts and ends with it; passing one colour twice gives a plain row.
void beadsOnArc(const Canvas& c, Vec2 centre, Vec2 radii, int count, float r, Color4B first, Color4B other) {
  for (int i = 0; i < count; ++i) {
    const float a = kPiF + kPiF * (static_cast<float>(i) + 0.5f) / count;
    const Vec2 at = centre + Vec2{radii.x * std::cos(a), radii.y * std::sin(a)};
    c.fill(i % 2 ? other : first, [&](Vec2 p) { return circleDistance(p, at, r); });
  }
}

void drawNoseRing(const Canvas& c, int k) {
  const Color4B metal = metalColor(k), gem = gemColor(k);
  const Vec2 n = kNostril;
  // Each hoop goes through the nostril whatever its radius. The centre is returned so that a case
  // can hang beads, a drop or a chain on the wire.
  auto hoop = [&](float r, float t) {
    const Vec2 centre = hangingCentre(n, r);
    c.fill(metal, [&](Vec2 p) { return ringDistance(p, centre, r, t); });
    return centre;
  };
  switch (k) {
    case 2:
      gemIn(c, n, 4.5f, gem, metal);
      break;
    case 3: {
      const Vec2 centre = hoop(15, 1.8f);
      beadsOnArc(c, centre, {15, 15}, 3, 3, kPearl, kPearl);
      break;
    }
    case 4: {
      const Vec2 centre = hoop(18, 2);
      // The drop's point is 16 below the centre, on the inner edge of the wire (radius 18,
      // half-width 2), so the drop appears to hang from it.
      c.fill(gem, [&](Vec2 p) { return dropDistance(p, centre - Vec2{0, 16}, 5); });
      break;
    }
    case 5:
      hoop(7, 1.6f);
      break;
    case 6: {
      const Vec2 centre = hoop(30, 2.4f);
      beadsOnArc(c, centre, {30, 30}, 7, 3.2f, gem, kPearl);
      break;
    }
    case 7:
      petals(c, n, 5, 4.5f, 3.2f, metal);
      gemIn(c, n, 2.2f, gem, metal);
      break;
    case 8: {
      const Vec2 centre = hoop(22, 2);
      // The offset {20, 10} is 22.4 long, so the chain starts on the wire of radius 22. It ends
      // inside the outline of the ear at the larger x.
      beadsOnSegment(c, centre + Vec2{20, 10}, {504, 664}, 6, 1.6f, metal);
      break;
    }
    case 9:
      // Both hoops share the nostril as their top fixing but have different centres, so they meet
      // there and spread apart below.
      hoop(12, 1.6f);
      hoop(20, 1.6f);
      break;
    case 10:
      c.fill(metal, [&](Vec2 p) { return capsule(p, n, n - Vec2{0, 14}, 1.0f); });
      c.fill(kPearl, [&](Vec2 p) { return circleDistance(p, n - Vec2{0, 18}, 4.5f); });
      // The stud comes last to cover the upper end of the rod.
      gemIn(c, n, 4, gem, metal);
      break;
    default: {  // the nath: a wide hoop with its pearl cluster and the chain to her hair
      const Vec2 centre = hoop(24, 2.2f);
      // This offset is 22.8 long, within the wire's 21.8 to 26.2, so the cluster sits on the hoop.
      const Vec2 cluster = centre + Vec2{14, -18};
      petals(c, cluster, 6, 6, 3, kPearl);
      gemIn(c, cluster, 3.5f, gem, metal);
      beadsOnSegment(c, centre + Vec2{22, 10}, {502, 664}, 7, 2, metal);
      break;
    }
  }
}

void drawEarrings(const Canvas& c, int k) {
  const Color4B metal = metalColor(k), gem = gemColor(k);
  for (int side = 0; side < 2; ++side) {
    const Vec2 lobe = kLobes[side];
    // Points away from the face on either side. The designs are mirror images of themselves except
    // 9, whose chain needs this sign.
    const float out = side == 0 ? -1.0f : 1.0f;
    switch (k) {
      case 2:  // chandbali, the crescent with pearls under it
        c.fill(metal, [&](Vec2 p) {
          // A max with a negated distance subtracts a shape. The smaller disc sits 10 higher than
          // the larger, which opens the crescent at the top and leaves it 16 thick at the bottom,
          // from 44 to 60 below the lobe.
          return std::max(circleDistance(p, lobe - Vec2{0, 36}, 24),
                          -circleDistance(p, lobe - Vec2{0, 26}, 18));
        });
        for (float dx : {-12.0f, 0.0f, 12.0f})
          c.fill(kPearl, [&](Vec2 p) {
            // The middle pearl hangs lower to follow the curve: its top, 60 below the lobe, just
            // touches the crescent's lowest point.
            return circleDistance(p, lobe + Vec2{dx, dx == 0 ? -64.0f : -58.0f}, 4);
          });
        gemIn(c, lobe - Vec2{0, 52}, 3.5f, gem, metal);
        gemIn(c, lobe, 4, gem, metal);
        break;
      case 3:
        c.fill(metal, [&](Vec2 p) { return ringDistance(p, lobe - Vec2{0, 20}, 19, 2.6f); });
        break;
      case 4:
        gemIn(c, lobe, 6, gem, metal);
        c.fill(metal, [&](Vec2 p) { return capsule(p, lobe, lobe - Vec2{0, 22}, 1.2f); });
        c.fill(kPearl, [&](Vec2 p) { return circleDistance(p, lobe - Vec2{0, 30}, 7); });
        break;
      case 5:  // chandelier: a bar and three drops
        gemIn(c, lobe, 5, gem, metal);
        c.fill(metal,
               [&](Vec2 p) { return boxDistance(p, lobe.x - 18, lobe.y - 24, lobe.x + 18, lobe.y - 16, 3); });
        // The drops start at 22 below the lobe, inside the bar (16 to 24 below), so no gap shows.
        // The middle one is 21 long, the outer ones 15.
        for (float dx : {-14.0f, 0.0f, 14.0f})
          c.fill(gem, [&](Vec2 p) { return dropDistance(p, lobe + Vec2{dx, -22}, dx == 0 ? 7.0f : 5.0f); });
        break;
      case 6:  // tassels of chains
        gemIn(c, lobe, 5, gem, metal);
        for (int i = -2; i <= 2; ++i) {
          // The middle chain is the longest, ending 62 below the lobe, and the outermost end at
          // 54, so the gems form a shallow V.
          const Vec2 end = lobe + Vec2{5.0f * i, -62.0f + 4.0f * std::abs(i)};
          c.fill(metal, [&](Vec2 p) { return capsule(p, lobe - Vec2{0, 4}, end, 1.1f); });
          c.fill(gem, [&](Vec2 p) { return circleDistance(p, end, 3.2f); });
        }
        break;
      case 7:
        petals(c, lobe, 6, 7, 5, metal);
        gemIn(c, lobe, 4, gem, metal);
        c.fill(metal, [&](Vec2 p) { return capsule(p, lobe - Vec2{0, 8}, lobe - Vec2{0, 18}, 1.2f); });
        c.fill(kPearl, [&](Vec2 p) { return circleDistance(p, lobe - Vec2{0, 22}, 4.5f); });
        break;
      case 8: {
        // Centre depth and radius are both 28, so the hoop passes through the lobe; change them
        // together.
        const Vec2 centre = lobe - Vec2{0, 28};
        c.fill(metal, [&](Vec2 p) { return ringDistance(p, centre, 28, 2.2f); });
        beadsOnArc(c, centre, {28, 28}, 5, 4, gem, gem);
        break;
      }
      case 9:  // a wide jhumka with pearls and the chain up into her hair
        // The chain is drawn before the stud, which then hides its lower end.
        beadsOnSegment(c, lobe + Vec2{0, 4}, lobe + Vec2{out * 14, 44}, 7, 2.2f, metal);
        gemIn(c, lobe, 6, gem, metal);
        bell(c, lobe, {21, 28}, metal, kPearl, 3.6f);
        break;
      case 10:
        c.fill(metal, [&](Vec2 p) { return capsule(p, lobe, lobe - Vec2{0, 14}, 1.3f); });
        c.fill(metal, [&](Vec2 p) { return dropDistance(p, lobe - Vec2{0, 12}, 13); });
        // The stone is a smaller drop set 5 lower than the metal one. They end 47 and 51 below the
        // lobe, so metal shows all round.
        c.fill(gem, [&](Vec2 p) { return dropDistance(p, lobe - Vec2{0, 17}, 10); });
        break;
      default:  // jhumka, the bell under a stud
        gemIn(c, lobe, 5, gem, metal);
        bell(c, lobe, {16, 24}, metal, gem, 3);
        break;
    }
  }
}

// Each design is laid down from back to front: bands and strands, then the beads on them, then
// pendants. beadsOnArc() and strand() trace the same ellipse when given the same radii, so a
// radius changed in one call must be changed in the other to keep the beads on their strand.
void drawNecklace(const Canvas& c, int k) {
  const Color4B metal = metalColor(k), gem = gemColor(k);
  const Vec2 base = kNeckBase;
  switch (k) {
    case 2:  // rani haar, three strands of beads
      for (int i = 0; i < 3; ++i) {
        // The strands have radii {62, 50}, {74, 90} and {86, 130} and carry 9, 11 and 13 beads;
        // the longer ones need more to look as full.
        const Vec2 radii{62.0f + 12 * i, 50.0f + 40 * i};
        c.fill(metal, [&](Vec2 p) { return strand(p, radii, 2); });
        beadsOnArc(c, base, radii, 9 + 2 * i, 4, gem, metal);
      }
      break;
    case 3:  // sita haar, long, with its pendant
      c.fill(metal, [&](Vec2 p) { return strand(p, {58, 44}, 2); });
      c.fill(metal, [&](Vec2 p) { return strand(p, {80, 150}, 3); });
      // The pendant's point, 152 below the base, lies within the strand's lowest stretch (147 to
      // 153), which joins the two.
      c.fill(metal, [&](Vec2 p) { return dropDistance(p, base - Vec2{0, 152}, 16); });
      c.fill(gem, [&](Vec2 p) { return dropDistance(p, base - Vec2{0, 160}, 11); });
      break;
    case 4:  // pearls
      beadsOnArc(c, base, {60, 60}, 13, 5, kPearl, kPearl);
      beadsOnArc(c, base, {76, 102}, 17, 5, kPearl, kPearl);
      gemIn(c, base - Vec2{0, 108}, 7, gem, metal);
      break;
    case 5:  // kundan collar: a broad band set with stones
      c.fill(metal, [&](Vec2 p) {
        // Keeps what is inside the outer ellipse, outside the inner one and below the neck base.
        // The stones that follow use radii {65, 51}, midway between the two edges.
        return std::max(
            {ellipseDistance(p, base, {80, 72}), -ellipseDistance(p, base, {50, 30}), p.y - base.y});
      });
      beadsOnArc(c, base, {65, 51}, 9, 6, gem, kPearl);
      dropsOnArc(c, base, {80, 72}, 7, 4, gem);
      break;
    case 6:  // black beads with a gold pendant
      c.fill(kInk, [&](Vec2 p) { return strand(p, {66, 100}, 2.5f); });
      beadsOnArc(c, base, {66, 100}, 15, 3.2f, metal, kInk);
      gemIn(c, base - Vec2{0, 116}, 10, gem, metal);
      break;
    case 7:  // temple coins
      c.fill(metal, [&](Vec2 p) { return strand(p, {72, 80}, 2.5f); });
      for (int i = 0; i < 9; ++i) {
        const float a = kPiF + kPiF * (i + 0.5f) / 9;
        // The 10 taken off lowers each coin, of radius 9, so that it hangs from the strand instead
        // of being centred on it.
        const Vec2 at = base + Vec2{72 * std::cos(a), 80 * std::sin(a) - 10};
        c.fill(metal, [&](Vec2 p) { return circleDistance(p, at, 9); });
        c.fill(darker(metal, 0.7f), [&](Vec2 p) { return ringDistance(p, at, 6, 1.2f); });
      }
      break;
    case 8:  // a choker and a long chain
      c.fill(metal, [&](Vec2 p) { return strand(p, {50, 26}, 6); });
      beadsOnArc(c, base, {50, 26}, 7, 3.5f, gem, gem);
      c.fill(metal, [&](Vec2 p) { return strand(p, {82, 160}, 2); });
      gemIn(c, base - Vec2{0, 166}, 8, gem, metal);
      break;
    case 9:  // flowers on a fine chain
      c.fill(metal, [&](Vec2 p) { return strand(p, {68, 76}, 2); });
      for (int i = 0; i < 7; ++i) {
        const float a = kPiF + kPiF * (i + 0.5f) / 7;
        const Vec2 at = base + Vec2{68 * std::cos(a), 76 * std::sin(a)};
        petals(c, at, 5, 5.5f, 4.5f, gem);
        c.fill(metal, [&](Vec2 p) { return circleDistance(p, at, 3); });
      }
      break;
    case 10: {  // a medallion with a pearl fringe
      c.fill(metal, [&](Vec2 p) { return strand(p, {70, 120}, 2.5f); });
      // With radius 26 and its centre 146 down, the medallion's top meets the lowest point of the
      // strand at 120.
      const Vec2 at = base - Vec2{0, 146};
      c.fill(metal, [&](Vec2 p) { return circleDistance(p, at, 26); });
      c.fill(gem, [&](Vec2 p) { return ringDistance(p, at, 16, 4); });
      c.fill(metal, [&](Vec2 p) { return circleDistance(p, at, 7); });
      beadsOnArc(c, at, {26, 26}, 7, 3, kPearl, kPearl);
      break;
    }
    default:  // a choker of stones with small drops
      c.fill(metal, [&](Vec2 p) { return strand(p, {50, 26}, 8); });
      beadsOnArc(c, base, {50, 26}, 7, 4, gem, kPearl);
      // The drops hang from a slightly larger ellipse than the choker's, still within its band: at
      // the middle 32 below the base, where the band runs from 18 to 34.
      dropsOnArc(c, base, {56, 32}, 5, 4, gem);
      break;
  }
}

// The colour comes from the bindi column, not from gemColor(), and the gold of 8 and 9 is fixed,
// so metalColor() has no effect here. Numbers outside 2 to 10 get the round dot.
void drawBindi(const Canvas& c, int k) {
  const Color4B colour = stone(k).bindi;
  const Vec2 f = kForehead;
  switch (k) {
    case 2:
      // A drop's centre is 2r under its point, so raising the point by 14 puts the round part
      // exactly on kForehead.
      c.fill(colour, [&](Vec2 p) { return dropDistance(p, f + Vec2{0, 14}, 7); });
      break;
    case 3:
      c.fill(colour, [&](Vec2 p) {
        // Subtracting a disc set 5 higher leaves a crescent 6 thick at the bottom, with room in
        // its hollow for the dot drawn next.
        return std::max(circleDistance(p, f - Vec2{0, 2}, 11), -circleDistance(p, f + Vec2{0, 3}, 10));
      });
      c.fill(colour, [&](Vec2 p) { return circleDistance(p, f + Vec2{0, 6}, 4); });
      break;
    case 4: {
      std::array<Vec2, 10> star;
      for (int i = 0; i < 10; ++i) {
        // The ten corners are 36 degrees apart, starting at the top and alternating between radius
        // 12 and 5, which makes five points.
        const float a = kPiF / 2 + i * kPiF / 5, r = i % 2 ? 5.0f : 12.0f;
        star[static_cast<size_t>(i)] = f + Vec2{r * std::cos(a), r * std::sin(a)};
      }
      c.fill(colour, [&](Vec2 p) { return polygonDistance(p, star); });
      break;
    }
    case 5: {
      const std::array<Vec2, 4> diamond{f + Vec2{-9, 0}, f + Vec2{0, 13}, f + Vec2{9, 0}, f + Vec2{0, -13}};
      c.fill(colour, [&](Vec2 p) { return polygonDistance(p, diamond); });
      c.fill(kWhite, [&](Vec2 p) { return circleDistance(p, f + Vec2{-2, 4}, 2); });
      break;
    }
    case 6:
      for (float dy : {-10.0f, 0.0f, 10.0f})
        c.fill(colour, [&](Vec2 p) { return circleDistance(p, f + Vec2{0, dy}, 3.6f); });
      break;
    case 7:  // a red dot under the arc of sandal dots
      c.fill(colour, [&](Vec2 p) { return circleDistance(p, f, 8); });
      for (int i = 0; i < 7; ++i) {
        // Seven dots from 20 to 160 degrees; the fourth (i = 3) is at 90, straight above the red
        // dot.
        const float a = (20.0f + 140.0f * i / 6) * kPiF / 180.0f;
        c.fill(kWhite, [&](Vec2 p) {
          return circleDistance(p, f + Vec2{21 * std::cos(a), 19 * std::sin(a)}, 2.6f);
        });
      }
      break;
    case 8:
      c.fill(kGold, [&](Vec2 p) { return ellipseDistance(p, f, {9, 13}); });
      c.fill(colour, [&](Vec2 p) { return ellipseDistance(p, f, {6.5f, 10}); });
      break;
    case 9:
      petals(c, f, 5, 6, 4.5f, colour);
      c.fill(kGold, [&](Vec2 p) { return circleDistance(p, f, 3); });
      break;
    case 10:
      c.fill(colour, [&](Vec2 p) {
        return std::min(capsule(p, f + Vec2{-7, 13}, f + Vec2{0, -3}, 2.2f),
                        capsule(p, f + Vec2{0, -3}, f + Vec2{7, 13}, 2.2f));
      });
      c.fill(colour, [&](Vec2 p) { return circleDistance(p, f - Vec2{0, 9}, 3.5f); });
      break;
    default:
      c.fill(colour, [&](Vec2 p) { return circleDistance(p, f, 9); });
      break;
  }
}

void drawCrown(const Canvas& c, int k) {
  // The shola crown: a band round the top of her head and peaks above it, white pith with gold
  // for most designs, gold for 3 and 9, red and gold for 6.
  constexpr std::array<int, 10> kPeaks{5, 5, 3, 7, 5, 1, 3, 5, 7, 9};
  // The first entry serves design 0. The clamp keeps larger numbers inside the table, so 10 would
  // take the nine peaks of 9.
  const int peaks = kPeaks[static_cast<size_t>(std::clamp(k, 0, 9))];
  // The height varies with k from 96 to 120, and the crown with a single peak gets 30 more: design
  // 5 is 126 high.
  const float height = 96.0f + 6.0f * static_cast<float>(k % 5) + (peaks == 1 ? 30.0f : 0.0f);
  const Color4B pith = k == 3 || k == 9 ? metalColor(k == 9 ? 9 : 1)
                       : k == 6         ? Color4B{200, 30, 44, 255}
                                        : Color4B{252, 250, 242, 255};
  // The gold crowns need a deeper gold here: design 3's peaks are kGold itself, and a band of the
  // same colour would vanish into them.
  const Color4B trim = k == 3 || k == 9 ? kGoldDeep : kGold;
  const Color4B gem = gemColor(k);
  constexpr float kHalf = 100.0f, kBand = 24.0f;
  auto baseY = [](float x) {
    // The lower edge is a parabola that follows the round of her head: 886 at the middle and 838
    // at either end, 100 units out.
    const float t = (x - 372) / kHalf;
    return kCrownBase - 48 * t * t;
  };
  auto peakY = [&](float x) {
    // u counts peaks from the left edge and f is the position within one. The last factor rises
    // from 0.35 in a valley to 1 at the middle of a peak, and the t term lowers the outer peaks to
    // as little as 0.55. For design 1 (five peaks, height 102) the middle tip is at 886 + 24 + 102
    // = 1012.
    const float u = (x - (372 - kHalf)) / (2 * kHalf) * peaks;
    const float f = u - std::floor(u);
    const float t = (x - 372) / kHalf;
    return baseY(x) + kBand + height * (1 - 0.45f * t * t) * (0.35f + 0.65f * (1 - std::abs(2 * f - 1)));
  };
  // The height above a steep outline overstates the distance to it, so the fill divides by a
  // figure that grows with the steepness, about 7.6 for design 1. This leaves the edge where it is
  // and only changes how fast the value grows away from it.
  const float slope = 1.3f * height * peaks / kHalf + 1.0f;
  c.fill(pith, [&](Vec2 p) {
    return std::max({std::abs(p.x - 372) - kHalf, (baseY(p.x) - p.y) * 0.6f, (p.y - peakY(p.x)) / slope});
  });
  c.fill(trim, [&](Vec2 p) {
    return std::max(
        {std::abs(p.x - 372) - kHalf, (baseY(p.x) - p.y) * 0.6f, (p.y - baseY(p.x) - kBand) * 0.6f});
  });
  for (int i = 0; i < peaks; ++i) {  // a bead on each peak
    // The half step lands on the middle of each peak, where peakY() has its tip.
    const float x = 372 - kHalf + (i + 0.5f) * 2 * kHalf / peaks;
    c.fill(trim, [&](Vec2 p) { return circleDistance(p, {x, peakY(x) + 2}, 7); });
  }
  if (k % 2 == 0)  // a row of holes cut in the pith
    for (int i = 0; i < 7; ++i) {
      const float x = 372 - 75 + 25.0f * i;
      // The holes are painted in a darker shade of the pith, not made transparent, so nothing
      // behind the crown shows through.
      c.fill(darker(pith, 0.75f), [&](Vec2 p) { return circleDistance(p, {x, baseY(x) + kBand + 16}, 5); });
    }
  for (int i = 0; i < 9; ++i) {  // the band's stones
    const float x = 372 - 88 + 22.0f * i;
    // Even positions take the gem, so the stone at the middle (i = 4, x = 372) and those at both
    // ends are gems.
    c.fill(i % 2 ? kPearl : gem, [&](Vec2 p) { return circleDistance(p, {x, baseY(x) + kBand / 2}, 4.5f); });
  }
  // Placed in proportion to the height, so it stays on the middle peak of tall and low crowns
  // alike.
  gemIn(c, {372, kCrownBase + kBand + 0.42f * height}, 11, gem, trim);
}

void drawTika(const Canvas& c, int k) {
  const Color4B metal = metalColor(k), gem = gemColor(k);
  const Vec2 drop = kTikaDrop;
  // The chain is common to all designs and is drawn first, so that the pendants lie over its lower
  // end. Its top, at 892, is within the height of the crown's band at the middle (886 to 910).
  beadsOnSegment(c, {372, 892}, drop + Vec2{0, 10}, 7, 2.3f, metal);
  switch (k) {
    case 2:
      c.fill(metal, [&](Vec2 p) { return dropDistance(p, drop + Vec2{0, 12}, 12); });
      c.fill(gem, [&](Vec2 p) { return dropDistance(p, drop + Vec2{0, 7}, 9); });
      break;
    case 3:
      c.fill(metal, [&](Vec2 p) {
        return std::max(circleDistance(p, drop, 14), -circleDistance(p, drop + Vec2{0, 7}, 11));
      });
      beadsOnArc(c, drop, {14, 16}, 5, 2.8f, kPearl, kPearl);
      break;
    case 4:
      petals(c, drop, 6, 8, 6, gem);
      c.fill(metal, [&](Vec2 p) { return circleDistance(p, drop, 5); });
      break;
    case 5: {
      const std::array<Vec2, 4> diamond{drop + Vec2{-14, 0}, drop + Vec2{0, 16}, drop + Vec2{14, 0},
                                        drop + Vec2{0, -16}};
      c.fill(metal, [&](Vec2 p) { return polygonDistance(p, diamond); });
      // Adding 4 to a distance moves the edge inwards by 4, so the stone keeps the diamond's shape
      // inside a metal border.
      c.fill(gem, [&](Vec2 p) { return polygonDistance(p, diamond) + 4; });
      break;
    }
    case 6:
      gemIn(c, drop + Vec2{0, 6}, 6, gem, metal);
      c.fill(metal, [&](Vec2 p) { return dropDistance(p, drop - Vec2{0, 2}, 8); });
      c.fill(gem, [&](Vec2 p) { return dropDistance(p, drop - Vec2{0, 6}, 5.5f); });
      break;
    case 7:
      gemIn(c, drop, 9, gem, metal);
      beadsOnArc(c, drop, {12, 14}, 5, 3, kPearl, kPearl);
      break;
    case 8:  // matha patti: chains along the hairline to her temples
      for (float dir : {-1.0f, 1.0f})
        for (int i = 1; i <= 12; ++i) {
          // The dots reach 90 units to each side, following hairlineY() down from the parting to
          // about 745. Counting starts at 1 because the gem takes the middle.
          const float x = 372 + dir * 7.5f * i;
          c.fill(metal, [&](Vec2 p) { return circleDistance(p, {x, hairlineY(x) - 2}, 2.2f); });
        }
      gemIn(c, drop, 7, gem, metal);
      break;
    case 9:
      gemIn(c, drop, 5.5f, gem, metal);
      break;
    case 10:
      for (int i = 0; i < 12; ++i) {
        const float a = i * kPiF / 6;
        c.fill(metal, [&](Vec2 p) {
          // Twelve beads 30 degrees apart at radius 16 stand just clear of the setting, which ends
          // at 11.
          return circleDistance(p, drop + Vec2{16 * std::cos(a), 16 * std::sin(a)}, 3.2f);
        });
      }
      gemIn(c, drop, 9, gem, metal);
      break;
    default:
      c.fill(metal, [&](Vec2 p) { return circleDistance(p, drop, 13); });
      c.fill(gem, [&](Vec2 p) { return circleDistance(p, drop, 8); });
      break;
  }
}

}  // namespace art::bride
