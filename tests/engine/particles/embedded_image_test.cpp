/*
 * Decodes pictures carried as base64 text and checks the pixels, the error messages and the limit
 * on inflated size. One 2 x 2 picture is packed as TIFF or PNG, bare or compressed, and each
 * packing must lead to the same premultiplied pixels. Broken inputs take the same path and must
 * name the step that failed.
 */
#include "engine/particles/embedded_image.h"

#include <gtest/gtest.h>

#include "engine/particles/plist.h"
#include "tests/engine/particles/test_support.h"

namespace engine {
namespace {

// 2 x 2: opaque red, half-transparent green / transparent blue, opaque white (straight alpha).
const std::vector<uint8_t> kStraight{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255};
// The same picture as a PNG file.
const char* kPngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAFElEQVR4nGP4z8DwHwgbGMA0EAAAP9cIeY8TiooAAAAASUVORK5CYII=";

// The colours are multiplied by alpha: half-transparent green becomes 255 * 128 / 255 = 128, and
// transparent blue becomes all zeros. The size is asserted first, since a smaller image would be
// read out of bounds below.
void expectPremultipliedFixture(const Image& image) {
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 2);
  const uint8_t expected[4][4] = {{255, 0, 0, 255}, {0, 128, 0, 128}, {0, 0, 0, 0}, {255, 255, 255, 255}};
  for (int i = 0; i < 4; ++i) {
    // Walks row by row: i = 2 is x 0, y 1, the transparent pixel.
    const uint8_t* p = image.at(i % 2, i / 2);
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(p[c], expected[i][c], 1) << "pixel " << i << " channel " << c;
  }
}

TEST(EmbeddedImage, GzipTiffZlibTiffRawPngAndGzipPngDecode) {
  const std::vector<uint8_t> tiff = test::makeRgbaTiff(2, 2, kStraight);
  auto png = base64Decode(kPngBase64);
  ASSERT_TRUE(png);
  struct Case {
    const char* what;
    std::string base64;
  };
  // The flag passed to deflateBytes picks the wrapper: true for gzip, false for zlib.
  const Case cases[] = {
      {"gzip tiff", test::base64Encode(test::deflateBytes(tiff, true))},
      {"zlib tiff", test::base64Encode(test::deflateBytes(tiff, false))},
      {"raw tiff", test::base64Encode(tiff)},
      {"raw png", kPngBase64},
      {"gzip png", test::base64Encode(test::deflateBytes(*png, true))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto image = decodeEmbeddedImage(std::string_view(c.base64), &error);
    ASSERT_TRUE(image) << error;
    expectPremultipliedFixture(*image);
  }
}

TEST(EmbeddedImage, BrokenDataFailsWithAMessage) {
  const std::vector<uint8_t> tiff = test::makeRgbaTiff(2, 2, kStraight);
  std::vector<uint8_t> gzip = test::deflateBytes(tiff, true);
  // Starts with the gzip signature, so it is taken for compressed data and has to fail while
  // inflating, not as an unknown picture.
  std::vector<uint8_t> garbageGzip{0x1f, 0x8b, 0x08, 0x00, 0xde, 0xad, 0xbe, 0xef, 0x00, 0x03, 0xff, 0xff, 0xff};
  std::vector<uint8_t> truncatedGzip(gzip.begin(), gzip.begin() + static_cast<long>(gzip.size() / 2));
  // Cut before it is compressed, so inflating succeeds and the picture decoder is the one that
  // must refuse it.
  std::vector<uint8_t> truncatedTiff(tiff.begin(), tiff.begin() + 40);
  struct Case {
    const char* what;
    std::string base64;
    const char* message;
  };
  const Case cases[] = {
      {"bad base64", "iVBORw0K*GgoAAAA", "base64"},
      {"empty", "", "no picture"},
      {"garbage gzip", test::base64Encode(garbageGzip), "corrupt compressed data"},
      {"truncated gzip", test::base64Encode(truncatedGzip), "truncated"},
      {"not a picture", test::base64Encode({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}), "embedded picture"},
      {"truncated tiff", test::base64Encode(test::deflateBytes(truncatedTiff, true)), "embedded picture"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(decodeEmbeddedImage(std::string_view(c.base64), &error)) << c.what;
    // Only a part of the message is compared, so its wording may grow as long as the failing step
    // stays recognisable.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST(EmbeddedImage, InflatingStopsAtTheCap) {
  std::vector<uint8_t> zeros(1 << 20, 0);  // a 1 MiB "bomb" that deflates to about 1 KiB
  std::vector<uint8_t> gzip = test::deflateBytes(zeros, true);
  std::string error;
  // The limit here is 64 KiB for data that inflates to 1 MiB. The second call leaves the limit out
  // and gets everything, so the default must allow at least 1 MiB.
  EXPECT_FALSE(inflateIfCompressed(gzip, &error, 64 * 1024));
  EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
  auto whole = inflateIfCompressed(gzip, &error);
  ASSERT_TRUE(whole) << error;
  EXPECT_EQ(*whole, zeros);
}

}  // namespace
}  // namespace engine
