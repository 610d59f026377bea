// Shared fixtures of the assets tests: a scratch folder, captured log lines, and pictures made
// with the real encoders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/image.h"

namespace engine::test {

// A fresh folder under the system temp folder, removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to path()/name (creating sub-folders) and returns the full path.
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;
  std::string write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// Collects log lines while alive; keeps stderr quiet.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  // Lines of `level` containing `text`.
  int count(LogLevel level, const std::string& text) const;
  const std::vector<std::pair<LogLevel, std::string>>& lines() const { return lines_; }

 private:
  int id_;
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

// A straight-alpha RGBA picture in which pixel (x, y) is colourAt(x, y).
struct Rgba {
  uint8_t r, g, b, a;
};

// JPEG bytes of an opaque RGB (or grayscale) picture, by libjpeg.
std::vector<uint8_t> makeJpeg(int width, int height, bool gray, Rgba (*colourAt)(int, int));

enum class TiffAlpha { Associated, Unassociated };
// TIFF bytes of an RGBA picture by libtiff; `colourAt` gives the stored samples as they are
// written (already premultiplied for Associated).
std::vector<uint8_t> makeTiff(int width, int height, TiffAlpha alpha, bool lzw, Rgba (*colourAt)(int, int));

// An uncompressed RGBA TIFF built by hand with its directory first and the pixels after it, as
// picture exporters often write them; `extraSamples` is the ExtraSamples value (0 unspecified,
// 1 associated, 2 unassociated alpha).
std::vector<uint8_t> makeTiffDirectoryFirst(int width, int height, int extraSamples,
                                            Rgba (*colourAt)(int, int));

// PNG bytes of a straight-alpha picture by libpng.
std::vector<uint8_t> makePng(int width, int height, Rgba (*colourAt)(int, int));

}  // namespace engine::test
