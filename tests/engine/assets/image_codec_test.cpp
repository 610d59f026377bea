#include "engine/assets/image_codec.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace engine {
namespace {

using test::Rgba;

Rgba halves(int x, int) { return x < 8 ? Rgba{220, 30, 40, 255} : Rgba{20, 40, 210, 255}; }

// Straight-alpha pixels covering opaque, clear and partly transparent values.
Rgba mixedAlpha(int x, int y) {
  static constexpr uint8_t kAlphas[] = {255, 0, 1, 128, 200};
  return {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60), 180, kAlphas[(x + y) % 5]};
}

void expectPremultiplied(const Image& image) {
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    ASSERT_LE(image.pixels[i], image.pixels[i + 3]);
    ASSERT_LE(image.pixels[i + 1], image.pixels[i + 3]);
    ASSERT_LE(image.pixels[i + 2], image.pixels[i + 3]);
  }
}

TEST(ImageCodec, PngRoundTripKeepsPremultipliedPixels) {
  Image original(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      Rgba c = mixedAlpha(x, y);
      uint8_t* p = original.at(x, y);
      // Premultiplied values, as Image holds them.
      p[0] = static_cast<uint8_t>(c.r * c.a / 255), p[1] = static_cast<uint8_t>(c.g * c.a / 255),
      p[2] = static_cast<uint8_t>(c.b * c.a / 255), p[3] = c.a;
    }

  test::TempDir dir;
  const std::string path = (dir.path() / "shot.png").string();
  ASSERT_TRUE(writePng(original, path));
  std::string error;
  auto decoded = loadImageFile(path, &error);
  ASSERT_TRUE(decoded) << error;
  ASSERT_EQ(decoded->width, 6);
  ASSERT_EQ(decoded->height, 4);
  for (size_t i = 0; i < original.pixels.size(); ++i)
    EXPECT_NEAR(decoded->pixels[i], original.pixels[i], 1) << "byte " << i;
  // Opaque and clear pixels are exact.
  EXPECT_EQ(decoded->at(0, 0)[0], original.at(0, 0)[0]);
  EXPECT_EQ(decoded->at(1, 0)[3], 0);
}

TEST(ImageCodec, PngFromAnotherEncoderIsPremultiplied) {
  auto bytes = test::makePng(2, 1, [](int x, int) {
    return x == 0 ? Rgba{255, 100, 0, 128} : Rgba{9, 9, 9, 0};
  });
  auto image = decodeImage(bytes);
  ASSERT_TRUE(image);
  EXPECT_NEAR(image->at(0, 0)[0], 128, 1);
  EXPECT_NEAR(image->at(0, 0)[1], 50, 1);
  EXPECT_EQ(image->at(0, 0)[3], 128);
  EXPECT_EQ(image->at(1, 0)[0], 0);  // colour under zero alpha is gone
}

TEST(ImageCodec, JpegDecodesColourAndGray) {
  for (bool gray : {false, true}) {
    SCOPED_TRACE(gray ? "gray" : "rgb");
    auto image = decodeImage(test::makeJpeg(16, 8, gray, halves));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 16);
    ASSERT_EQ(image->height, 8);
    const uint8_t* left = image->at(2, 4);
    const uint8_t* right = image->at(13, 4);
    if (gray) {
      EXPECT_EQ(left[0], left[1]);
      EXPECT_EQ(left[1], left[2]);
      EXPECT_NEAR(left[0], 220, 8);
    } else {
      const int expected[2][3] = {{220, 30, 40}, {20, 40, 210}};
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(left[k], expected[0][k], 12);
        EXPECT_NEAR(right[k], expected[1][k], 12);
      }
    }
    EXPECT_EQ(left[3], 255);
    EXPECT_EQ(right[3], 255);
  }
}

TEST(ImageCodec, TiffRgbaDecodesToPremultiplied) {
  struct Case {
    const char* name;
    test::TiffAlpha alpha;
    bool lzw;
    Rgba stored;
    Rgba expected;          // premultiplied
    int extraSamples = -1;  // >= 0: the hand-built file with this ExtraSamples value instead
  };
  const Case cases[] = {
      {"associated, raw", test::TiffAlpha::Associated, false, {100, 50, 25, 128}, {100, 50, 25, 128}},
      {"associated, LZW", test::TiffAlpha::Associated, true, {100, 50, 25, 128}, {100, 50, 25, 128}},
      {"unassociated, raw", test::TiffAlpha::Unassociated, false, {200, 100, 50, 128}, {100, 50, 25, 128}},
      {"unassociated, LZW", test::TiffAlpha::Unassociated, true, {200, 100, 50, 128}, {100, 50, 25, 128}},
      {"directory first, unassociated", {}, false, {200, 100, 50, 128}, {100, 50, 25, 128}, 2},
      // Alpha of unknown kind is taken as associated; colour above it is clamped to it.
      {"directory first, unspecified", {}, false, {200, 100, 50, 128}, {128, 100, 50, 128}, 0},
  };
  // Pixel (0,0) carries the case's colour; the rest are opaque white or clear, to check that rows
  // come out top-down.
  static Rgba stored;
  auto colourAt = [](int x, int y) {
    if (x == 0 && y == 0) return stored;
    return y == 8 ? Rgba{0, 0, 0, 0} : Rgba{255, 255, 255, 255};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stored = c.stored;
    std::vector<uint8_t> bytes = c.extraSamples < 0
                                     ? test::makeTiff(5, 9, c.alpha, c.lzw, colourAt)
                                     : test::makeTiffDirectoryFirst(5, 9, c.extraSamples, colourAt);
    std::string error;
    auto image = decodeImage(bytes, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 5);
    ASSERT_EQ(image->height, 9);
    const uint8_t* p = image->at(0, 0);
    EXPECT_NEAR(p[0], c.expected.r, 1);
    EXPECT_NEAR(p[1], c.expected.g, 1);
    EXPECT_NEAR(p[2], c.expected.b, 1);
    EXPECT_EQ(p[3], c.expected.a);
    EXPECT_EQ(image->at(3, 2)[0], 255);
    EXPECT_EQ(image->at(3, 8)[3], 0);
    expectPremultiplied(*image);
  }
}

Rgba gradient(int x, int y) { return {uint8_t(x * 7), uint8_t(y * 13), 77, 200}; }

// Every format: cut short, garbage after a good signature, and a picture over the size limit
// all fail with a reason; no prefix of a good file crashes or yields a wrongly sized image.
TEST(ImageCodec, BadBytesFailCleanly) {
  struct Format {
    const char* name;
    std::vector<uint8_t> (*make)(int w, int h);
  };
  const Format formats[] = {
      {"png", [](int w, int h) { return test::makePng(w, h, gradient); }},
      {"jpeg", [](int w, int h) { return test::makeJpeg(w, h, false, gradient); }},
      {"tiff",
       [](int w, int h) { return test::makeTiff(w, h, test::TiffAlpha::Unassociated, true, gradient); }},
      // Directory first: cuts near the end land in the pixels.
      {"tiff, directory first", [](int w, int h) { return test::makeTiffDirectoryFirst(w, h, 2, gradient); }},
  };
  for (const Format& f : formats) {
    SCOPED_TRACE(f.name);
    const std::vector<uint8_t> good = f.make(33, 21);
    ASSERT_TRUE(decodeImage(good));

    std::string error;
    // Cut in the headers, in the middle, and just before the end (inside the pixel data for
    // PNG, JPEG and the directory-first TIFF; inside the directory for libtiff's own files).
    for (size_t cut : {size_t{40}, good.size() / 2, good.size() - 20}) {
      SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(good.size()));
      error.clear();
      EXPECT_FALSE(decodeImage(std::span(good.data(), cut), &error));
      EXPECT_FALSE(error.empty());
    }

    std::vector<uint8_t> garbage(good.begin(), good.begin() + 8);
    for (int i = 0; i < 500; ++i) garbage.push_back(static_cast<uint8_t>(i * 97 + 13));
    error.clear();
    EXPECT_FALSE(decodeImage(garbage, &error));
    EXPECT_FALSE(error.empty());

    error.clear();
    EXPECT_FALSE(decodeImage(f.make(kMaxImageSide + 1, 1), &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    for (size_t n = 0; n < good.size(); n += 5) {
      if (auto image = decodeImage(std::span(good.data(), n))) {
        EXPECT_EQ(image->width, 33);
        EXPECT_EQ(image->height, 21);
      }
    }
  }
  std::string error;
  const uint8_t text[] = "hello, not a picture";
  EXPECT_FALSE(decodeImage(text, &error));
  EXPECT_NE(error.find("not a PNG, JPEG or TIFF"), std::string::npos);
  EXPECT_FALSE(decodeImage({}, &error));
}

TEST(ImageCodec, MissingFileAndUnwritablePathFail) {
  test::LogCapture log;
  std::string error;
  EXPECT_FALSE(loadImageFile("/nonexistent/folder/a.png", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  EXPECT_FALSE(writePng(Image(2, 2), "/nonexistent/folder/a.png"));
  EXPECT_EQ(log.count(LogLevel::Error, "/nonexistent/folder/a.png"), 1);
}

}  // namespace
}  // namespace engine
