// Rectangles (the hit tests of every touch) and affine transforms (node-space conversion).
#include "engine/base/math.h"

#include <gtest/gtest.h>

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(Rect, ContainsItsEdgesAndCornersButNothingBeyond) {
  const Rect r{10, 20, 30, 40};  // x 10..40, y 20..60
  struct Case {
    Vec2 p;
    bool inside;
  };
  const Case cases[] = {
      {{10, 20}, true},     {{40, 60}, true},     {{10, 60}, true},    {{40, 20}, true},   // corners
      {{25, 20}, true},     {{25, 60}, true},     {{10, 40}, true},    {{40, 40}, true},   // edges
      {{9.99f, 40}, false}, {{40.01f, 40}, false}, {{25, 19.99f}, false}, {{25, 60.01f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, WithoutAreaContainsAndMeetsNothing) {
  // A node at scale 0 has such a box: a touch on its very position must miss it.
  const Rect flat{50, 50, 0, 0};
  const Rect thin{50, 50, 10, 0};
  const Rect any{0, 0, 100, 100};
  EXPECT_FALSE(flat.containsPoint({50, 50}));
  EXPECT_FALSE(thin.containsPoint({55, 50}));
  EXPECT_FALSE(flat.intersectsRect(any));
  EXPECT_FALSE(any.intersectsRect(thin));
}

TEST(Rect, RectanglesThatShareOnlyAnEdgeMeet) {
  const Rect r{0, 0, 10, 10};
  EXPECT_TRUE(r.intersectsRect({10, 0, 5, 5}));     // touching on the right edge
  EXPECT_TRUE(r.intersectsRect({10, 10, 5, 5}));    // touching at a corner
  EXPECT_TRUE(r.intersectsRect({2, 2, 1, 1}));      // inside
  EXPECT_FALSE(r.intersectsRect({10.5f, 0, 5, 5}));  // a gap
  EXPECT_FALSE(r.intersectsRect({0, -6, 5, 5}));
}

void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(AffineTransform, InverseTakesEveryPointBack) {
  const AffineTransform rotation{0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f};  // a quarter turn
  const AffineTransform transforms[] = {
      AffineTransform::translation(-915, 250),
      AffineTransform::scaling(0.8f, 1.27f),
      AffineTransform::translation(512, 384) * rotation * AffineTransform::scaling(2.0f, -0.5f),
      {1.0f, 0.3f, -0.2f, 0.9f, 7.0f, -3.0f},  // sheared
  };
  for (const AffineTransform& t : transforms) {
    const AffineTransform inverse = t.inverse();
    for (Vec2 p : {Vec2{0, 0}, Vec2{100, -40}, Vec2{1024, 768}}) {
      expectNear(inverse.apply(t.apply(p)), p);
      expectNear(t.apply(inverse.apply(p)), p);
    }
    const AffineTransform both = t * inverse;
    expectNear({both.a, both.b}, {1, 0});
    expectNear({both.c, both.d}, {0, 1});
    expectNear({both.tx, both.ty}, {0, 0});
  }
}

TEST(AffineTransform, ComposedTransformsRunTheRightOneFirst) {
  const AffineTransform t = AffineTransform::translation(10, 0) * AffineTransform::scaling(2, 2);
  expectNear(t.apply({1, 1}), {12, 2});  // scaled, then moved
  expectNear(t.inverse().apply({12, 2}), {1, 1});
}

TEST(AffineTransform, WithoutAnInverseGivesTheZeroTransform) {
  // A node at scale 0 cannot convert a point into its space: everything lands on its origin.
  const AffineTransform flat = AffineTransform::scaling(0.0f, 1.0f);
  EXPECT_EQ(flat.inverse(), (AffineTransform{0, 0, 0, 0, 0, 0}));
}

}  // namespace
