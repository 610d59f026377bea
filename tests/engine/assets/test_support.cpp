/*
 * Gives the asset tests a scratch directory, a capture of log lines, and encoders that turn a
 * colour function into JPEG, TIFF or PNG bytes. The encoders call colourAt(x, y) row by row from
 * the top left, so a test can work out the expected pixels from the same function after decoding.
 * TempDir and LogCapture act in their constructors and destructors, so their effects last as long
 * as the scope that holds them.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>

namespace engine::test {

namespace fs = std::filesystem;

// The path is built from suite, test and process id, so test processes running side by side do not
// share one. A test should hold one TempDir at a time: a second would get the same path and empty
// it.
TempDir::TempDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("bw-assets-") + (info ? info->test_suite_name() : "x") + "-" +
                     (info ? info->name() : "x") + "-" + std::to_string(getpid());
  // Parameterised tests have slashes in their names, which would turn the name into nested
  // directories.
  for (char& c : name)
    if (c == '/') c = '_';
  path_ = fs::temp_directory_path() / name;
  // An earlier process with the same id may have left files here, so the directory is emptied
  // first.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the process.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  fs::path file = path_ / name;
  // The name may contain folders, such as ui/a.png, and they are created here. The stream closes
  // on return, so the caller can open the path at once.
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
  return write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

LogCapture::LogCapture() {
  setLogToStderr(false);
  // The sink keeps a pointer to this object, so it must not move until the destructor removes the
  // sink. The line arrives as a view and is copied, because it may not last beyond the call.
  id_ = addLogSink(
      [this](LogLevel level, std::string_view line) { lines_.emplace_back(level, std::string(line)); });
}

LogCapture::~LogCapture() {
  // The sink goes first, so no later line can reach lines_ once it is destroyed.
  removeLogSink(id_);
  setLogToStderr(true);
}

// The level must match exactly, and a line that contains the text twice still counts once.
int LogCapture::count(LogLevel level, const std::string& text) const {
  int n = 0;
  for (const auto& [l, line] : lines_)
    if (l == level && line.find(text) != std::string::npos) ++n;
  return n;
}

std::vector<uint8_t> makeJpeg(int width, int height, bool gray, Rgba (*colourAt)(int, int)) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The error manager has to be in place before jpeg_create_compress, which can already report
  // errors through it.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // The library allocates the buffer and may replace it as the output grows, so buffer and size
  // are final only after jpeg_finish_compress.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = gray ? 1 : 3;
  cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space and set a quality of their own, so this call
  // belongs between the two. Even at 95 the result is lossy, so decoded pixels need a tolerance.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // Sized for RGB; a gray image uses only the first width bytes, filled from the red channel.
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < width; ++x) {
      Rgba c = colourAt(x, y);
      if (gray)
        row[x] = c.r;
      else
        row[x * 3] = c.r, row[x * 3 + 1] = c.g, row[x * 3 + 2] = c.b;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out(buffer, buffer + size);
  // The buffer came from malloc inside libjpeg, so it is released with free once the bytes are
  // copied.
  std::free(buffer);
  return out;
}

// The alpha choice changes only the tag. Samples are stored just as colourAt returns them, so
// nothing is premultiplied here for the associated case.
std::vector<uint8_t> makeTiff(int width, int height, TiffAlpha alpha, bool lzw, Rgba (*colourAt)(int, int)) {
  // libtiff writes to a file; the test reads it back as bytes.
  char path[] = "/tmp/bw-assets-tiff-XXXXXX";
  // mkstemp fills in the X's and creates the file. Only the name is needed, since TIFFOpen opens
  // it again by path.
  int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  close(fd);
  TIFF* tif = TIFFOpen(path, "w");
  EXPECT_NE(tif, nullptr);
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, lzw ? COMPRESSION_LZW : COMPRESSION_NONE);
  // Four rows to a strip makes taller images span several strips: 10 rows give 3.
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 4);
  uint16_t extra[1] = {static_cast<uint16_t>(alpha == TiffAlpha::Associated ? EXTRASAMPLE_ASSOCALPHA
                                                                            : EXTRASAMPLE_UNASSALPHA)};
  TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Rgba c = colourAt(x, y);
      // Relies on Rgba being four bytes in the order r, g, b, a.
      std::memcpy(&row[x * 4], &c, 4);
    }
    TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0);
  }
  // Closing writes out the directory, so the file can be read back only after this.
  TIFFClose(tif);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path);
  return bytes;
}

// Builds the TIFF by hand to put the directory ahead of the pixels, where makeTiff gets it behind
// them. The extraSamples value goes into tag 338 as given.
std::vector<uint8_t> makeTiffDirectoryFirst(int width, int height, int extraSamples,
                                            Rgba (*colourAt)(int, int)) {
  std::vector<uint8_t> out;
  auto u16 = [&](uint32_t v) { out.push_back(v & 0xff), out.push_back((v >> 8) & 0xff); };
  auto u32 = [&](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
  // Header 8, entry count 2, ten entries of 12 and the next-directory link of 4 put the bit depths
  // at 134; their 8 bytes put the pixels at 142. kEntries must match the number of entry calls, or
  // both offsets are wrong.
  constexpr uint32_t kEntries = 10, kBitsOffset = 8 + 2 + kEntries * 12 + 4, kPixelsOffset = kBitsOffset + 8;
  const uint32_t pixelBytes = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
  out.insert(out.end(), {'I', 'I', 42, 0});
  u32(8);  // the directory follows the header
  u16(kEntries);
  auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
    u16(tag), u16(type), u32(count);
    if (type == 3 && count == 1)
      u16(value), u16(0);  // SHORT values sit left-justified
    else
      u32(value);
  };
  // TIFF wants the entries in ascending tag order, so a new one has to go in its place by number.
  entry(256, 4, 1, static_cast<uint32_t>(width));   // ImageWidth
  entry(257, 4, 1, static_cast<uint32_t>(height));  // ImageLength
  entry(258, 3, 4, kBitsOffset);                    // BitsPerSample: 8,8,8,8 stored after the directory
  entry(259, 3, 1, 1);                              // Compression: none
  entry(262, 3, 1, 2);                              // Photometric: RGB
  entry(273, 4, 1, kPixelsOffset);                  // StripOffsets
  entry(277, 3, 1, 4);                              // SamplesPerPixel
  entry(278, 4, 1, static_cast<uint32_t>(height));  // RowsPerStrip: one strip
  entry(279, 4, 1, pixelBytes);                     // StripByteCounts
  entry(338, 3, 1, static_cast<uint32_t>(extraSamples));
  u32(0);  // no next directory
  // Four 16-bit values fill the 8 bytes between kBitsOffset and kPixelsOffset.
  for (int i = 0; i < 4; ++i) u16(8);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Rgba c = colourAt(x, y);
      out.insert(out.end(), {c.r, c.g, c.b, c.a});
    }
  return out;
}

std::vector<uint8_t> makePng(int width, int height, Rgba (*colourAt)(int, int)) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Rgba c = colourAt(x, y);
      std::memcpy(&pixels[(static_cast<size_t>(y) * width + x) * 4], &c, 4);
    }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer given, this call only stores the needed byte count in size; the second call
  // does the real writing.
  png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::vector<uint8_t> out(size);
  // The struct is set up afresh so that nothing from the first call carries over into the second.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGBA;
  png_image_write_to_memory(&png, out.data(), &size, 0, pixels.data(), 0, nullptr);
  out.resize(size);
  return out;
}

}  // namespace engine::test
