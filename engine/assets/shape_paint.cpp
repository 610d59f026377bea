/*
 * Paints anti-aliased boxes, ellipses and name labels into premultiplied images, and derives
 * repeatable colours from names. Extent helpers turn a shape's bounds into a clipped pixel range,
 * which fillShape walks while reading a signed distance. The box and ellipse fills write interior
 * spans directly and turn to coverage or distances along the outline. A name's hash picks hue,
 * saturation and value, which become colour bytes. Labels are rendered into a scratch image first,
 * then composited, if an atomic switch shared between threads is on.
 */
#include "engine/assets/shape_paint.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/assets/text_painter.h"

namespace engine::paint {

// Keeps the smallest squared distance to an edge, so one square root at the end is enough. With no
// corners the result is far outside, so a fill paints nothing.
float polygonDistance(Vec2 p, std::span<const Vec2> v) {
  if (v.empty()) return 1e9f;
  float d = (p - v[0]).dot(p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const float len2 = e.dot(e);
    // A repeated corner makes an edge of length zero; the distance to that corner is used instead
    // of dividing by zero.
    const Vec2 b = len2 > 0 ? w - e * std::clamp(w.dot(e) / len2, 0.0f, 1.0f) : w;
    d = std::min(d, b.dot(b));
    // Crossings of a ray to the right decide inside or out.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // All three true is an edge crossed in one direction, all three false in the other, so winding
    // does not matter. Pairing >= with < counts a corner shared by two edges once and ignores
    // horizontal edges.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

// The edges must differ, since their difference is the divisor. smoothstep(0, 1, 0.25) gives
// 0.0625 * 2.5 = 0.156.
float smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A box entirely off the image yields x1 <= x0 or y1 <= y0, which the fill loops treat as empty.
Extent boxExtent(const Image& image, Vec2 centre, Vec2 half) {
  return {std::max(0, static_cast<int>(std::floor(centre.x - half.x - 1))),
          std::max(0, static_cast<int>(std::floor(centre.y - half.y - 1))),
          std::min(image.width, static_cast<int>(std::ceil(centre.x + half.x + 1))),
          std::min(image.height, static_cast<int>(std::ceil(centre.y + half.y + 1)))};
}

Extent wholeImage(const Image& image) { return {0, 0, image.width, image.height}; }

Extent around(const Image& image, std::initializer_list<Vec2> points, float pad) {
  // `points` must hold at least one point, as the first is read unconditionally.
  Vec2 lo = *points.begin(), hi = lo;
  for (Vec2 p : points)
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  return boxExtent(image, (lo + hi) / 2, (hi - lo) / 2 + Vec2{pad, pad});
}

namespace {

// Writes `count` opaque pixels of colour `packed` from `p` on, 64 at a time.
void writeRun(uint8_t* p, int count, uint32_t packed) {
  uint32_t run[64];
  std::fill(std::begin(run), std::end(run), packed);
  // The last copy is cut to what remains: 150 pixels go as 64, 64 and 22. A count of zero writes
  // nothing.
  for (; count > 0; count -= 64, p += 64 * 4) std::memcpy(p, run, static_cast<size_t>(std::min(count, 64)) * 4);
}

}  // namespace

// The corners and the three bands do not overlap, so a translucent colour is blended once per
// pixel.
void fillBox(Image& image, float x0, float y0, float x1, float y1, float radius, Color4B c) {
  if (x1 <= x0 || y1 <= y0) return;
  radius = std::clamp(radius, 0.0f, std::min(x1 - x0, y1 - y0) / 2);
  // The corners' squares, whole pixels, painted from the distance; the rest by coverage.
  const int cx0 = std::max(0, static_cast<int>(std::floor(x0))), cy0 = std::max(0, static_cast<int>(std::floor(y0)));
  const int cx1 = std::min(image.width, static_cast<int>(std::ceil(x1))), cy1 = std::min(image.height, static_cast<int>(std::ceil(y1)));
  if (cx1 <= cx0 || cy1 <= cy0) return;
  const int r = static_cast<int>(std::ceil(radius));
  // ix1 never falls below ix0, so the corners of a narrow box cannot overlap. For x from 0 to 5
  // and radius 2.5, r is 3 and both become 3: three columns go left, two right.
  const int ix0 = std::min(cx0 + r, cx1), ix1 = std::max(cx1 - r, ix0);
  const int iy0 = std::min(cy0 + r, cy1), iy1 = std::max(cy1 - r, iy0);
  auto distance = [&](Vec2 p) { return boxDistance(p, x0, y0, x1, y1, radius); };
  if (r > 0)
    for (const Extent& corner : {Extent{cx0, cy0, ix0, iy0}, Extent{ix1, cy0, cx1, iy0}, Extent{cx0, iy1, ix0, cy1},
                                 Extent{ix1, iy1, cx1, cy1}})
      if (corner.x1 > corner.x0 && corner.y1 > corner.y0) fillShape(image, corner, c, distance);
  // A pixel's share of [lo, hi] along one axis.
  auto share = [](int pixel, float lo, float hi) {
    // For pixel 3 and the range [3.25, 10] this is 4 - 3.25 = 0.75; a pixel outside the range
    // comes out negative and is clamped to 0.
    return std::clamp(std::min(hi, pixel + 1.0f) - std::max(lo, static_cast<float>(pixel)), 0.0f, 1.0f);
  };
  uint32_t packed;
  const uint8_t bytes[4] = {c.r, c.g, c.b, 255};
  // Copying bytes keeps the r, g, b, a order in memory whatever the machine's endianness.
  std::memcpy(&packed, bytes, 4);
  auto rows = [&](int ya, int yb, int xa, int xb) {
    // Whole pixels of the row run from fx0 to fx1; the ends are covered in part.
    const int fx0 = std::clamp(static_cast<int>(std::ceil(x0)), xa, xb), fx1 = std::clamp(static_cast<int>(std::floor(x1)), fx0, xb);
    for (int y = ya; y < yb; ++y) {
      const float cover = share(y, y0, y1);
      if (cover <= 0.0f) continue;
      // A box within one pixel column, say 3.2 to 3.7, has fx0 = fx1 = 4, so this loop alone
      // paints it, with share 0.5.
      for (int x = xa; x < fx0; ++x) blendPixel(image.at(x, y), c, cover * share(x, x0, x1));
      for (int x = fx1; x < xb; ++x) blendPixel(image.at(x, y), c, cover * share(x, x0, x1));
      uint8_t* p = image.at(fx0, y);
      if (cover >= 1.0f && c.a == 255) {
        writeRun(p, fx1 - fx0, packed);
      } else {
        for (int x = fx0; x < fx1; ++x, p += 4) blendPixel(p, c, cover);
      }
    }
  };
  rows(cy0, iy0, ix0, ix1);  // between the top corners
  rows(iy0, iy1, cx0, cx1);  // the full-width middle
  rows(iy1, cy1, ix0, ix1);  // between the bottom corners
}

void fillEllipse(Image& image, Vec2 c, Vec2 r, Color4B colour) {
  // Keeps the divisions by the radii below finite for a flat or empty ellipse.
  r = {std::max(r.x, 0.01f), std::max(r.y, 0.01f)};
  // The ellipse's half-width at height y, negative above and below it.
  auto halfWidth = [&](float y) {
    const float t = (y - c.y) / r.y;
    return t * t >= 1.0f ? -1.0f : r.x * std::sqrt(1.0f - t * t);
  };
  uint32_t packed;
  const uint8_t bytes[4] = {colour.r, colour.g, colour.b, 255};
  std::memcpy(&packed, bytes, 4);
  const int ya = std::max(0, static_cast<int>(std::floor(c.y - r.y - 1)));
  const int yb = std::min(image.height, static_cast<int>(std::ceil(c.y + r.y + 1)));
  for (int y = ya; y < yb; ++y) {
    // Over the pixel row [y, y + 1] the ellipse is widest at the height nearest its centre and
    // narrowest at one of the row's edges.
    const float outer = halfWidth(std::clamp(c.y, static_cast<float>(y), y + 1.0f));
    // With c.y = 10 and r.y = 5, row 4 only touches the top at height 5 and is skipped; row 5
    // reaches height 6 and is painted, but has no inner run because its upper edge has no width.
    if (outer < 0.0f) continue;
    const float inner = std::min(halfWidth(static_cast<float>(y)), halfWidth(y + 1.0f));
    const int xa = std::max(0, static_cast<int>(std::floor(c.x - outer - 1)));
    const int xb = std::min(image.width, static_cast<int>(std::ceil(c.x + outer + 1)));
    // Starting both at xb makes the first edge() call cover the whole row when there is no inner
    // run.
    int ia = xb, ib = xb;  // the pixels wholly inside
    if (inner > 0.5f) {
      // The half pixel keeps the run clear of the soft outline: c.x = 20 and inner = 6.2 give
      // pixels 15 to 24.
      ia = std::clamp(static_cast<int>(std::ceil(c.x - inner + 0.5f)), xa, xb);
      ib = std::clamp(static_cast<int>(std::floor(c.x + inner - 0.5f)), ia, xb);
    }
    auto edge = [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        const float coverage = std::clamp(0.5f - ellipseDistance({x + 0.5f, y + 0.5f}, c, r), 0.0f, 1.0f);
        if (coverage > 0.0f) blendPixel(image.at(x, y), colour, coverage);
      }
    };
    edge(xa, ia);
    edge(ib, xb);
    uint8_t* p = image.at(ia, y);
    if (colour.a == 255)
      writeRun(p, ib - ia, packed);
    else
      for (int x = ia; x < ib; ++x, p += 4) blendPixel(p, colour, 1.0f);
  }
}

Color3B hsv(float hueDegrees, float s, float v) {
  // c is the spread between the strongest and weakest channel, x the middle one, and hp the sixth
  // of the colour wheel. Hue 120, s 0.5, v 0.8 gives c = 0.4, x = 0, m = 0.4, hence (102, 204,
  // 102).
  const float c = v * s, hp = hueDegrees / 60.0f, x = c * (1 - std::abs(std::fmod(hp, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  if (hp < 1)
    r = c, g = x;
  else if (hp < 2)
    r = x, g = c;
  else if (hp < 3)
    g = c, b = x;
  else if (hp < 4)
    g = x, b = c;
  else if (hp < 5)
    r = x, b = c;
  else
    r = c, b = x;
  const float m = v - c;
  auto to8 = [m](float f) { return static_cast<uint8_t>(std::lround((f + m) * 255)); };
  return {to8(r), to8(g), to8(b)};
}

Color3B mix(Color3B a, Color3B b, float t) {
  // The subtraction is done in int, so falling channels work: 200 to 100 at t = 0.25 gives 175.
  // Keep t within 0..1, as nothing clamps it.
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Color4B opaque(Color3B c, float shade) {
  // Clamping comes before the narrowing cast, so 200 * 1.5 = 300 becomes 255 instead of wrapping.
  auto s = [shade](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * shade), 0l, 255l)); };
  return {s(c.r), s(c.g), s(c.b), 255};
}

Color4B textColorOn(Color3B c) {
  const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return luminance > 150 ? Color4B{25, 25, 35, 255} : Color4B{255, 255, 255, 255};
}

uint32_t hashName(std::string_view name) {
  uint32_t h = 2166136261u;
  // The multiplication wraps modulo 2^32 by design. Changing this hash would change the colours
  // picked from names.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

Color3B colorFromName(std::string_view name, ColorRange range) {
  const uint32_t h = hashName(name);
  // The floor of 1 avoids a modulo by zero; a span of 0 or 1 always gives hueFrom.
  const float hue = range.hueFrom + static_cast<float>(h % static_cast<uint32_t>(std::max(range.hueSpan, 1)));
  // Higher hash bits are used here so that saturation and value do not simply follow the hue. Each
  // reaches at most 0.99 of its span.
  return hsv(hue, range.satFrom + range.satSpan * ((h >> 9) % 100) / 100.0f,
             range.valFrom + range.valSpan * ((h >> 17) % 100) / 100.0f);
}

std::string frameStem(const std::string& name) {
  const size_t dot = name.rfind('.');
  // Without a dot the name ends at its last character. Only digits directly before `end` go:
  // "a12b34.png" becomes "a12b.png".
  size_t end = dot == std::string::npos ? name.size() : dot, start = end;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
  return name.substr(0, start) + name.substr(end);
}

namespace {
// Relaxed order suffices because the flag guards no other data.
std::atomic<bool> nameLabels{false};
}  // namespace

void setNameLabels(bool shown) { nameLabels.store(shown, std::memory_order_relaxed); }
bool nameLabelsShown() { return nameLabels.load(std::memory_order_relaxed); }

void drawLabel(Image& image, const std::string& name, float centreY) {
  if (!nameLabelsShown()) return;
  const int w = image.width, h = image.height;
  const int textSize = std::clamp(std::min(w, h) / 8, 9, 16);
  const int boxW = w * 9 / 10, boxH = textSize * 3;  // room for the name wrapped onto two lines
  // Each of two lines needs about 4.5 pixels a letter to stay legible; smaller pictures show the
  // shape alone.
  if (h < 24 || boxW < static_cast<int>((name.size() + 1) / 2 * 4.5f)) return;
  // The backing needs the size of the drawn letters yet must be painted beneath them, so the text
  // is rendered aside and measured first.
  Image text(boxW, boxH);
  if (!placeholder::drawFittedText(text, name, {0, 0, boxW, boxH}, {255, 255, 255, 255}, textSize)) return;
  int minX = boxW, minY = boxH, maxX = -1, maxY = -1;
  for (int y = 0; y < boxH; ++y)
    for (int x = 0; x < boxW; ++x)
      if (text.at(x, y)[3] > 0)
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
        maxY = std::max(maxY, y);
  if (maxX < 0) return;
  const int bx = (w - boxW) / 2;
  // The inner max keeps the clamp's bounds in order when the box is taller than the picture: at h
  // = 24, boxH is 27 and the upper bound would be -5.
  const int by = std::clamp(static_cast<int>(centreY) - boxH / 2, 2, std::max(2, h - boxH - 2));
  const float pad = std::max(2.0f, textSize / 4.0f);
  const float x0 = bx + minX - pad, x1 = bx + maxX + 1 + pad, y0 = by + minY - pad, y1 = by + maxY + 1 + pad;
  fillShape(image, boxExtent(image, {(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}),
            {20, 20, 30, 170}, [&](Vec2 p) { return boxDistance(p, x0, y0, x1, y1, (y1 - y0) / 2); });
  for (int y = 0; y < boxH && by + y < h; ++y)
    for (int x = 0; x < boxW && bx + x < w; ++x) {
      const uint8_t* s = text.at(x, y);
      if (s[3] == 0) continue;
      uint8_t* d = image.at(bx + x, by + y);
      const float keep = 1 - s[3] / 255.0f;
      // The text is already premultiplied, so its colour is added without another multiplication
      // by alpha.
      for (int k = 0; k < 4; ++k) d[k] = static_cast<uint8_t>(s[k] + d[k] * keep + 0.5f);
    }
}

}  // namespace engine::paint
