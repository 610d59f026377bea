#include "engine/assets/image_codec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <atomic>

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

// A 6 x 4 picture of mixedAlpha's colours, premultiplied as Image holds them.
Image premultipliedMixedPicture() {
  Image picture(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      Rgba c = mixedAlpha(x, y);
      uint8_t* p = picture.at(x, y);
      p[0] = static_cast<uint8_t>(c.r * c.a / 255), p[1] = static_cast<uint8_t>(c.g * c.a / 255),
      p[2] = static_cast<uint8_t>(c.b * c.a / 255), p[3] = c.a;
    }
  return picture;
}

TEST(ImageCodec, PngRoundTripKeepsPremultipliedPixels) {
  Image original = premultipliedMixedPicture();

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

// A picture handed over to the encoder gives the bytes of one lent to it (translucent and clear
// pixels included), and the lent one is left as it was.
TEST(ImageCodec, PngOfAPictureHandedOverIsThePngOfOneLent) {
  Image original = premultipliedMixedPicture();
  const Image kept = original;
  const std::vector<uint8_t> lent = encodePng(original);
  ASSERT_FALSE(lent.empty());
  EXPECT_EQ(original.pixels, kept.pixels);
  Image handed = original;
  EXPECT_EQ(encodePng(std::move(handed)), lent);
  std::string error;
  EXPECT_TRUE(encodePng(Image{}, &error).empty());
  EXPECT_FALSE(error.empty());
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

// PNG bytes by libpng's row writer, for the layouts its simplified writer does not make: `raw`
// holds the rows as stored; `palette` (RGB triples) and `alphas` fill PLTE and tRNS.
std::vector<uint8_t> rowWrittenPng(int width, int height, int colourType, int bitDepth, bool interlaced,
                                   const std::vector<uint8_t>& raw,
                                   const std::vector<png_color>& palette = {},
                                   const std::vector<uint8_t>& alphas = {}) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        bytes->insert(bytes->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, width, height, bitDepth, colourType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  png_write_info(png, info);
  const size_t stride = raw.size() / height;
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(raw.data() + y * stride);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Every PNG layout comes out as premultiplied 8-bit RGBA, interlaced ones too.
TEST(ImageCodec, PngLayoutsDecodeToRgba) {
  struct Case {
    const char* name;
    int colourType, bitDepth;
    std::vector<uint8_t> pixel;  // one pixel as stored, repeated over a 3 x 2 picture
    Rgba expected;               // premultiplied
    std::vector<png_color> palette = {};
    std::vector<uint8_t> alphas = {};
  };
  const Case cases[] = {
      {"gray", PNG_COLOR_TYPE_GRAY, 8, {200}, {200, 200, 200, 255}},
      {"gray, 1 bit", PNG_COLOR_TYPE_GRAY, 1, {0xff}, {255, 255, 255, 255}},
      {"gray and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 128}, {100, 100, 100, 128}},
      {"rgb", PNG_COLOR_TYPE_RGB, 8, {10, 20, 30}, {10, 20, 30, 255}},
      {"rgba, 16 bits",
       PNG_COLOR_TYPE_RGBA,
       16,
       {0x80, 0x80, 0, 0, 0xff, 0xff, 0xff, 0xff},
       {128, 0, 255, 255}},
      {"palette with transparency",
       PNG_COLOR_TYPE_PALETTE,
       8,
       {1},
       {128, 0, 0, 128},
       {{0, 0, 0}, {255, 0, 0}},
       {255, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> raw;
    const int bytesPerRow = c.bitDepth < 8 ? 1 : 3 * static_cast<int>(c.pixel.size());
    for (int y = 0; y < 2; ++y)
      for (int i = 0; i < (c.bitDepth < 8 ? 1 : 3); ++i)
        raw.insert(raw.end(), c.pixel.begin(), c.pixel.end());
    ASSERT_EQ(raw.size(), size_t(2 * bytesPerRow));
    std::string error;
    auto image =
        decodeImage(rowWrittenPng(3, 2, c.colourType, c.bitDepth, false, raw, c.palette, c.alphas), &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 3);
    ASSERT_EQ(image->height, 2);
    for (int i = 0; i < 6; ++i) {
      const uint8_t* p = image->at(i % 3, i / 3);
      EXPECT_NEAR(p[0], c.expected.r, 1);
      EXPECT_NEAR(p[1], c.expected.g, 1);
      EXPECT_NEAR(p[2], c.expected.b, 1);
      EXPECT_EQ(p[3], c.expected.a);
    }
  }

  std::vector<uint8_t> raw;
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 10; ++x) raw.insert(raw.end(), {uint8_t(x * 20), uint8_t(y * 20), 7, 255});
  const std::vector<uint8_t> interlaced = rowWrittenPng(10, 11, PNG_COLOR_TYPE_RGBA, 8, true, raw);
  auto image = decodeImage(interlaced);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 10);
  ASSERT_EQ(image->height, 11);
  EXPECT_EQ(image->pixels, raw);
  std::string error;
  EXPECT_FALSE(decodeImage(std::span(interlaced.data(), interlaced.size() - 30), &error));
  EXPECT_FALSE(error.empty());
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

// What the heap holds at most while a call runs, beyond what it held when the call began. It
// counts every allocation, the C libraries' too, through the address sanitizer's allocator hooks;
// nothing when the build has no address sanitizer.
#if defined(__SANITIZE_ADDRESS__)
#define BW_HEAP_PEAK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BW_HEAP_PEAK 1
#endif
#endif
#ifdef BW_HEAP_PEAK
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void*);

std::atomic<bool> gCounting{false};
std::atomic<int64_t> gLive{0}, gPeak{0};

void onMalloc(const volatile void*, size_t size) {
  if (!gCounting) return;
  int64_t live = gLive += static_cast<int64_t>(size);
  for (int64_t peak = gPeak; live > peak && !gPeak.compare_exchange_weak(peak, live);) {
  }
}
void onFree(const volatile void* p) {
  if (gCounting && p) gLive -= static_cast<int64_t>(__sanitizer_get_allocated_size(p));
}

template <typename F>
std::optional<int64_t> heapPeakDuring(F&& f) {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
  if (!installed) return std::nullopt;
  gLive = 0, gPeak = 0, gCounting = true;
  f();
  gCounting = false;
  return gPeak.load();
}
#else
template <typename F>
std::optional<int64_t> heapPeakDuring(F&&) {
  return std::nullopt;
}
#endif

void putBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * (size - 1 - i)));
}

// A small good PNG whose header claims width x height (its CRC mended): the data runs out early.
std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height,
                                 std::vector<uint8_t> bytes = test::makePng(4, 4, gradient)) {
  putBigEndian(bytes, 16, width, 4);  // IHDR data starts after the signature, length and type
  putBigEndian(bytes, 20, height, 4);
  putBigEndian(bytes, 29, static_cast<uint32_t>(crc32(0, &bytes[12], 17)), 4);
  return bytes;
}

// A small good JPEG whose frame header claims width x height; `progressive` turns the frame
// into a progressive one whose first scan holds the DC coefficients.
std::vector<uint8_t> jpegClaiming(uint16_t width, uint16_t height, bool progressive, bool gray = false) {
  std::vector<uint8_t> bytes = test::makeJpeg(16, 16, gray, gradient);
  for (size_t i = 2; i + 4 < bytes.size();) {
    EXPECT_EQ(bytes[i], 0xff);
    const uint8_t marker = bytes[i + 1];
    const size_t length = size_t{bytes[i + 2]} << 8 | bytes[i + 3];
    if (marker == 0xc0) {
      putBigEndian(bytes, i + 5, height, 2);
      putBigEndian(bytes, i + 7, width, 2);
      if (progressive) bytes[i + 1] = 0xc2;
    }
    if (marker == 0xda) {
      if (progressive) bytes[i + 2 + length - 2] = 0;  // spectral selection 0..0: DC only
      break;
    }
    i += 2 + length;
  }
  return bytes;
}

// A progressive gray 16 x 16 JPEG of `scans` scans: the DC scan, then AC scans that each say
// "nothing more" for the four blocks (the standard table's end-of-band code 1010, four times).
// Repeating a band is an odd progression that decoders accept with a warning.
std::vector<uint8_t> jpegOfScans(int scans) {
  std::vector<uint8_t> bytes = jpegClaiming(16, 16, true, true);
  const std::vector<uint8_t> acScan = {0xff, 0xda, 0, 8, 1, 1, 0x00, 1, 63, 0, 0xaa, 0xaa};
  for (int i = 1; i < scans; ++i) bytes.insert(bytes.end() - 2, acScan.begin(), acScan.end());
  return bytes;
}

// A hand-built uncompressed TIFF whose directory claims width x height and a strip to match,
// which lies beyond the end of the file.
std::vector<uint8_t> tiffClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> bytes = test::makeTiffDirectoryFirst(1, 1, 2, gradient);
  auto patch = [&](int entry, uint32_t value) {
    const size_t at = 8 + 2 + entry * 12 + 8;
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  patch(0, width);
  patch(1, height);
  patch(7, height);  // RowsPerStrip
  patch(8, width * height * 4);
  return bytes;
}

// A file that claims a big picture but is too short to hold it fails without the heap growing
// towards the claimed size: pictures over the size limit allocate nothing for their pixels, and
// a cut-short file allocates in step with the data it has, not with the size in its header.
TEST(ImageCodec, ShortFilesClaimingBigPicturesCostLittleMemory) {
  if (!heapPeakDuring([] {})) GTEST_SKIP() << "needs the address sanitizer's allocator to measure";
  Rgba (*wide)(int, int) = [](int x, int y) {
    return Rgba{uint8_t(x * 31 ^ y), uint8_t(y * 3), uint8_t(x), 255};
  };
  const std::vector<uint8_t> bigPng = test::makePng(2048, 1024, wide);
  const std::vector<uint8_t> bigJpeg = test::makeJpeg(2048, 1024, false, wide);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"png claiming 4000x4000", pngClaiming(4000, 4000)},
      {"png claiming 8192x8192", pngClaiming(8192, 8192)},
      {"png claiming 4000x1", pngClaiming(4000, 1)},
      {"interlaced png claiming 4000x4000",
       pngClaiming(4000, 4000, rowWrittenPng(1, 1, PNG_COLOR_TYPE_RGBA, 8, true, {1, 2, 3, 4}))},
      {"jpeg claiming 4000x4000", jpegClaiming(4000, 4000, false)},
      {"progressive jpeg claiming 4000x4000", jpegClaiming(4000, 4000, true)},
      {"jpeg claiming 8192x8192", jpegClaiming(8192, 8192, false)},
      {"tiff claiming 4000x4000", tiffClaiming(4000, 4000)},
      {"tiff claiming 8192x8192", tiffClaiming(8192, 8192)},
      {"png 2048x1024 cut to a sixteenth", {bigPng.begin(), bigPng.begin() + bigPng.size() / 16}},
      {"jpeg 2048x1024 cut to a sixteenth", {bigJpeg.begin(), bigJpeg.begin() + bigJpeg.size() / 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.bytes.size()) + " bytes");
    std::string error;
    std::optional<Image> image;
    auto peak = heapPeakDuring([&] { image = decodeImage(c.bytes, &error); });
    EXPECT_FALSE(image);
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(peak);
    EXPECT_LT(*peak, 2 << 20);  // the claimed pictures need 4 to 256 MB
  }
  // Over the limit a picture is refused by its size, whatever its data.
  for (const auto& bytes : {pngClaiming(4097, 10), jpegClaiming(10, 4097, false), tiffClaiming(4097, 4097)}) {
    std::string error;
    EXPECT_FALSE(decodeImage(bytes, &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
  }
}

// Every scan is another pass over the whole picture: a small file of many scans would take
// minutes at the largest size, so files of more scans than encoders write are refused.
TEST(ImageCodec, JpegOfTooManyScansIsRefused) {
  std::string error;
  auto image = decodeImage(jpegOfScans(100), &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 16);
  EXPECT_FALSE(decodeImage(jpegOfScans(101), &error));
  EXPECT_NE(error.find("more than 100 scans"), std::string::npos) << error;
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
