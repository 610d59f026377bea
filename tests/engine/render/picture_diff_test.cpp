// The comparison of two renderers' pictures with the allowance for a rasteriser of coarse
// sub-pixel precision: what it lets pass (whole edges moved, a two-pixel sliver) and what it still
// catches (a missing sprite, a dot, a wrong colour), beside the default rule on the same pictures.
#include <gtest/gtest.h>

#include "tests/engine/render/picture_diff.h"
#include "tests/engine/render/render_test_util.h"

namespace {

using engine::Image;
using engine::test::fillImage;
using engine::test::Px;
using engine::test::setPixel;

// The two colours differ by 210, 70 and 110 in red, green and blue, so a pixel swapped from one to
// the other is always an outlier.
constexpr Px kGround{40, 80, 120, 255};
constexpr Px kSprite{250, 10, 10, 255};

// Fills the half-open range, x1 and y1 excluded. Nothing is clipped here, so the rectangle must
// lie inside the image.
void fillRect(Image& image, int x0, int y0, int x1, int y1, Px colour) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) setPixel(image, x, y, colour);
}

// A 512x512 ground with eight 12x12 sprites at 16-pixel steps along a row.
Image scene() {
  Image image(512, 512);
  fillImage(image, kGround);
  // Each sprite keeps to columns 2 to 13 of its own block column, so it can grow by a pixel
  // without touching a neighbour's. Rows 40 to 51 cross the block boundary at 48: 8 rows fall in
  // the upper block, 4 in the lower.
  for (int i = 0; i < 8; ++i) fillRect(image, i * 16 + 2, 40, i * 16 + 14, 52, kSprite);
  return image;
}

TEST(PictureDiff, TheCoarseSubpixelAllowanceTakesMovedEdgesAndSliversButNotMissingContent) {
  struct Case {
    const char* what;
    void (*change)(Image&);
    bool passesDefault, passesCoarse;
  };
  // At 262144 pixels the frame limits are 524 outliers by default and 2621 for the coarse rule.
  // The left-out sprite stays within the coarse counts (144 in all, 96 in its upper block), so
  // there only the content mask catches it.
  const Case cases[] = {
      {"nothing changed", [](Image&) {}, true, true},
      {"each sprite's top and bottom edge a pixel lower (two rows of 12 in its block)",
       [](Image& im) {
         // 12 outliers in each of two blocks per sprite, 192 in all.
         for (int i = 0; i < 8; ++i) {
           fillRect(im, i * 16 + 2, 40, i * 16 + 14, 41, kGround);
           fillRect(im, i * 16 + 2, 52, i * 16 + 14, 53, kSprite);
         }
       },
       true, true},
      {"every edge of every sprite a pixel out, and the middle of each off by 9 (its samples moved): "
       "54 outliers in a block, too many for the default rule",
       [](Image& im) {
         // A ring of 52 pixels and a middle of 16 make 68 per sprite, 544 in all: over 524, under
         // 2621.
         for (int i = 0; i < 8; ++i) {
           fillRect(im, i * 16 + 1, 39, i * 16 + 15, 53, kSprite);
           fillRect(im, i * 16 + 6, 44, i * 16 + 10, 48, Px{241, 19, 19, 255});
         }
       },
       false, true},
      {"the same over the whole frame (18 rows of 32 sprites): far more than 1% of it",
       [](Image& im) {
         for (int row = 0; row < 18; ++row)
           for (int i = 0; i < 32; ++i) {
             fillRect(im, i * 16 + 1, row * 24 + 60, i * 16 + 15, row * 24 + 74, kSprite);
             fillRect(im, i * 16 + 6, row * 24 + 65, i * 16 + 10, row * 24 + 69, Px{241, 19, 19, 255});
           }
       },
       false, false},
      {"a sliver of two pixels in a flat block", [](Image& im) { fillRect(im, 100, 100, 102, 101, Px{113, 132, 141, 255}); },
       false, true},
      {"a 2x2 dot in a flat block", [](Image& im) { fillRect(im, 100, 100, 102, 102, Px{255, 255, 255, 255}); }, false,
       false},
      {"a sprite left out", [](Image& im) { fillRect(im, 34, 40, 46, 52, kGround); }, false, false},
      {"the ground off by 5 everywhere", [](Image& im) {
         // The red test spares the sprites. A uniform shift leaves block ranges unchanged, so the
         // outlier counts must catch this one.
         for (int y = 0; y < im.height; ++y)
           for (int x = 0; x < im.width; ++x)
             if (im.at(x, y)[0] == kGround.r) setPixel(im, x, y, Px{45, 85, 125, 255});
       },
       false, false},
  };
  const Image base = scene();
  for (const Case& c : cases) {
    // A fresh copy per case keeps changes from adding up.
    Image changed = base;
    c.change(changed);
    const picture_diff::Result plain = picture_diff::compare(base, changed);
    const picture_diff::Result coarse = picture_diff::compare(base, changed, picture_diff::kCoarseSubpixel);
    EXPECT_EQ(plain.passed(), c.passesDefault) << c.what << ": " << plain.describe();
    EXPECT_EQ(coarse.passed(), c.passesCoarse) << c.what << ": " << coarse.describe();
  }
}

}  // namespace
