// Layout is done in font units from unhinted advances, so the width of a line at any size is one
// multiplication; glyphs are then rendered unhinted at the chosen size so they land where the
// layout put them.
#include "engine/assets/text_painter.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"

namespace engine::placeholder {
namespace {

constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr int kMinPixelSize = 6;

// A rendered glyph: its coverage bitmap and where it sits from the pen on the baseline.
struct Glyph {
  int left = 0, top = 0, width = 0, rows = 0;
  std::vector<uint8_t> coverage;  // rows x width
};

// One FreeType face for the process, used under its mutex (FreeType faces are not thread-safe),
// and the glyphs rendered so far: names share most of their letters, and rendering dominates the
// cost of a placeholder.
struct Font {
  static constexpr size_t kMaxGlyphs = 4096;

  std::mutex mutex;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  bool tried = false;
  std::unordered_map<uint64_t, Glyph> glyphs;  // by pixel size << 32 | code point

  // The glyph of `c` at the face's current `pixelSize`; nullptr when it cannot be rendered.
  const Glyph* glyph(char32_t c, int pixelSize) {
    const uint64_t key = static_cast<uint64_t>(pixelSize) << 32 | c;
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
      return nullptr;
    if (glyphs.size() >= kMaxGlyphs) glyphs.clear();
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Glyph g{face->glyph->bitmap_left,
            face->glyph->bitmap_top,
            static_cast<int>(bitmap.width),
            static_cast<int>(bitmap.rows),
            {}};
    g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
    for (int row = 0; row < g.rows; ++row) {
      const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
      std::copy(src, src + g.width, g.coverage.begin() + static_cast<ptrdiff_t>(row) * g.width);
    }
    return &glyphs.emplace(key, std::move(g)).first->second;
  }

  FT_Face get() {
    if (tried) return face;
    tried = true;
    if (FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      logWarningOnce("placeholder-font", "FreeType did not start; placeholders are drawn without names");
      return nullptr;
    }
    for (const char* path : kFontFiles)
      if (FT_New_Face(library, path, 0, &face) == 0) return face;
    face = nullptr;
    logWarningOnce("placeholder-font", "font %s not found; placeholders are drawn without names",
                   kFontFiles[0]);
    return nullptr;
  }
  ~Font() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

Font& font() {
  static Font f;
  return f;
}

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || s.size() - i <= static_cast<size_t>(extra)) {  // bad lead byte or cut short
      out += U'?';
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    out += ok ? cp : U'?';
    i += ok ? extra + 1 : 1;
  }
  return out;
}

bool isBreakAfter(char32_t c) { return c == U'_' || c == U'.' || c == U'-' || c == U' '; }

struct Layout {
  int pixelSize = 0;
  std::vector<std::u32string> lines;
};

// Greedy wrapping into lines no wider than `maxWidth` font units. With `anywhere`, a piece that
// alone is too wide is split between characters; otherwise such a piece makes the layout fail.
bool wrap(const std::u32string& text, const std::vector<long>& advance, double maxWidth, bool anywhere,
          std::vector<std::u32string>& lines) {
  lines.clear();
  std::u32string line;
  double lineWidth = 0;
  size_t i = 0;
  while (i < text.size()) {
    // The next piece runs up to and including a break character.
    size_t end = i;
    double pieceWidth = 0;
    while (end < text.size()) {
      pieceWidth += advance[end];
      if (isBreakAfter(text[end++])) break;
    }
    if (lineWidth + pieceWidth <= maxWidth) {
      line.append(text, i, end - i);
      lineWidth += pieceWidth;
      i = end;
      continue;
    }
    if (!line.empty()) {
      lines.push_back(std::move(line));
      line.clear();
      lineWidth = 0;
      continue;
    }
    if (!anywhere) return false;
    // The piece alone is too wide: take as many characters as fit (at least one).
    size_t k = i;
    while (k < end && (k == i || lineWidth + advance[k] <= maxWidth)) lineWidth += advance[k++];
    lines.push_back(text.substr(i, k - i));
    lineWidth = 0;
    i = k;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return true;
}

void blendGlyph(Image& image, const Glyph& glyph, int left, int top, Color4B color, const PixelBox& clip) {
  for (int row = 0; row < glyph.rows; ++row) {
    int y = top + row;
    if (y < std::max(0, clip.y) || y >= std::min(image.height, clip.y + clip.height)) continue;
    const uint8_t* src = glyph.coverage.data() + static_cast<ptrdiff_t>(row) * glyph.width;
    for (int col = 0; col < glyph.width; ++col) {
      int x = left + col;
      if (x < std::max(0, clip.x) || x >= std::min(image.width, clip.x + clip.width)) continue;
      float a = src[col] / 255.0f * color.a / 255.0f;
      if (a <= 0) continue;
      uint8_t* p = image.at(x, y);
      p[0] = static_cast<uint8_t>(std::lround(color.r * a + p[0] * (1 - a)));
      p[1] = static_cast<uint8_t>(std::lround(color.g * a + p[1] * (1 - a)));
      p[2] = static_cast<uint8_t>(std::lround(color.b * a + p[2] * (1 - a)));
      p[3] = static_cast<uint8_t>(std::lround(255 * a + p[3] * (1 - a)));
    }
  }
}

}  // namespace

bool drawFittedText(Image& image, std::string_view utf8, PixelBox box, Color4B color, int maxPixelSize) {
  Font& f = font();
  std::lock_guard lock(f.mutex);
  FT_Face face = f.get();
  if (!face || box.width <= 0 || box.height <= 0 || utf8.empty()) return face != nullptr;

  const std::u32string text = decodeUtf8(utf8);
  std::vector<long> advance(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    FT_Fixed a = 0;
    FT_Get_Advance(face, FT_Get_Char_Index(face, text[i]), FT_LOAD_NO_SCALE, &a);
    advance[i] = a;
  }
  const double unitsPerEm = face->units_per_EM;
  const double lineUnits = face->height > 0 ? face->height : unitsPerEm * 1.17;

  // The largest size whose lines fit the box, wrapping only at break characters; failing that,
  // breaking anywhere; failing that, the smallest size with the lines that fit.
  Layout layout;
  for (bool anywhere : {false, true}) {
    for (int size = std::max(maxPixelSize, kMinPixelSize); size >= kMinPixelSize && !layout.pixelSize;
         --size) {
      const double scale = size / unitsPerEm;
      if (!wrap(text, advance, box.width / scale, anywhere, layout.lines)) continue;
      const size_t fitting = static_cast<size_t>(box.height / (lineUnits * scale));
      const bool last = anywhere && size == kMinPixelSize;
      if (layout.lines.size() <= fitting || last) {
        layout.pixelSize = size;
        layout.lines.resize(std::max<size_t>(1, std::min(layout.lines.size(), fitting)));
      }
    }
  }
  if (layout.pixelSize == 0) return true;

  const double scale = layout.pixelSize / unitsPerEm;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(layout.pixelSize));
  const double lineHeight = lineUnits * scale;
  const double ascender = face->ascender * scale;
  const double textHeight = lineHeight * layout.lines.size();
  double baseline = box.y + (box.height - textHeight) / 2 +
                    (lineHeight - (face->ascender - face->descender) * scale) / 2 + ascender;
  size_t index = 0;
  for (const auto& line : layout.lines) {
    double width = 0;
    for (size_t k = 0; k < line.size(); ++k) width += advance[index + k] * scale;
    double pen = box.x + (box.width - width) / 2;
    for (size_t k = 0; k < line.size(); ++k) {
      if (const Glyph* glyph = f.glyph(line[k], layout.pixelSize))
        blendGlyph(image, *glyph, static_cast<int>(std::lround(pen)) + glyph->left,
                   static_cast<int>(std::lround(baseline)) - glyph->top, color, box);
      pen += advance[index + k] * scale;
    }
    index += line.size();
    baseline += lineHeight;
  }
  return true;
}

}  // namespace engine::placeholder
