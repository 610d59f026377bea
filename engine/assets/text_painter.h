// Names written on placeholder pictures, through FreeType with the DejaVu Sans font from Debian's
// fonts-dejavu-core. Without the font file the text is left out (one warning per process).
#pragma once

#include <string_view>

#include "engine/base/math.h"
#include "engine/render/image.h"

namespace engine::placeholder {

// A rectangle of image pixels, origin top-left.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
};

// Draws UTF-8 `text` centred in `box`, as large as fits up to `maxPixelSize` (em size in pixels).
// When one line does not fit, the text wraps after '_', '.', '-' or a space; at the smallest size
// it breaks anywhere and drops the lines that do not fit. Colour is straight alpha, composited
// over the premultiplied image. Returns false (drawing nothing) when no font is available.
bool drawFittedText(Image& image, std::string_view text, PixelBox box, Color4B color, int maxPixelSize);

}  // namespace engine::placeholder
