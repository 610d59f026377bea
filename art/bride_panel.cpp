// The makeup level's panels: the twelve tools ("MV_panel_tools_<c>.png") and the thumbnails of
// the items ("MV_panelItem_<c>_<k>.png"). A thumbnail shows item k on a rose card, close up on
// the part of the bride it goes on (bride_face.h), so that it shows what touching it puts on her.
#include <array>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <tuple>

#include "art/bride_face.h"
#include "art/painters.h"

namespace art {

using namespace engine;
using namespace engine::paint;

namespace {

using bride::Canvas;
using bride::capsule;
using bride::kInk;

// What a category's thumbnails show: the layer point at their centre, the enlargement, the part
// drawn, and what of the bride is drawn under it.
enum class Under { Nothing, Face, FaceAndHair, Bust };
struct Closeup {
  Vec2 centre;
  float scale;
  void (*draw)(const Canvas&, int);
  Under under;
};
constexpr std::array<Closeup, 12> kCloseups{{
    {{372, 610}, 0.21f, &bride::drawHair, Under::Face},         // 1 hair: the whole head
    {{408, 598}, 1.25f, &bride::drawNoseRing, Under::Face},     // 2 nose ring
    {{372, 630}, 0.5f, &bride::drawBlush, Under::Face},         // 3 blush: the face
    {{254, 596}, 1.6f, &bride::drawEarrings, Under::Nothing},   // 4 earrings: the left one
    {{320, 684}, 2.0f, &bride::drawEyes, Under::Face},          // 5 eyes: one eye
    {{320, 688}, 1.9f, &bride::drawLashes, Under::Face},        // 6 eyelashes
    {{320, 690}, 1.9f, &bride::drawShadow, Under::Face},        // 7 eyeshadow
    {{372, 543}, 1.8f, &bride::drawLips, Under::Face},          // 8 lipstick
    {{372, 372}, 0.6f, &bride::drawNecklace, Under::Bust},      // 9 necklace
    {{374, 728}, 2.2f, &bride::drawBindi, Under::Face},         // 10 bindi
    {{372, 960}, 0.5f, &bride::drawCrown, Under::FaceAndHair},  // 11 crown
    {{372, 836}, 0.9f, &bride::drawTika, Under::FaceAndHair},   // 12 tika
}};

void drawUnder(const Canvas& c, Under under, int category) {
  if (under == Under::Nothing) return;
  if (under == Under::Bust) {
    bride::drawBody(c);
    bride::drawHead(c);
    bride::drawNeckline(c);
    return;
  }
  bride::drawHead(c);
  if (category != 5) bride::drawEyes(c, 0);
  if (category != 6) bride::drawLashes(c, 0);
  if (category != 8) bride::drawLips(c, 0);
  if (under == Under::FaceAndHair) bride::drawHair(c, 0);
}

void card(Image& image, Color4B face, float inset) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return boxDistance(p, 1, 1, w - 1, h - 1, 16); });
  fillShape(image, all, face, [&](Vec2 p) { return boxDistance(p, inset, inset, w - inset, h - inset, 12); });
}

// Draws what lies under the item of category c and, for the lashes and the shadow, the eye they
// go on: the same for every item of the category.
void drawBelow(const Canvas& c, int category, Under under) {
  drawUnder(c, under, category);
  if (category == 6 || category == 7) bride::drawEyes(c, 0);
}

Canvas closeupCanvas(Image& image, const Closeup& view, float scaleBy, float inset) {
  Canvas c(image, view.centre, view.scale * scaleBy);
  c.clipToCard(inset, 12);
  return c;
}

void closeupItem(const Canvas& c, int category, int k, const Closeup& view) {
  view.draw(c, k);
  if (category == 7) bride::drawLashes(c, 0);
}

int clampedCategory(int c) { return std::clamp(c, 1, 12); }

// --- The make-up tools --------------------------------------------------------------------------
void blushCompact(Image& image) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  const Vec2 pan{0.4f * w, 0.52f * h};
  fillShape(image, all, kTrimGold, [&](Vec2 p) { return circleDistance(p, pan, 0.3f * h); });
  fillShape(image, all, Color4B{240, 120, 140, 255},
            [&](Vec2 p) { return circleDistance(p, pan, 0.24f * h); });
  fillShape(image, all, Color4B{120, 70, 40, 255}, [&](Vec2 p) {
    return capsule(p, {0.62f * w, 0.8f * h}, {0.84f * w, 0.3f * h}, 0.04f * h);
  });
  fillShape(image, all, Color4B{250, 200, 200, 255}, [&](Vec2 p) {
    return ellipseDistance(p, {0.86f * w, 0.24f * h}, {0.06f * w, 0.12f * h});
  });
}
void mascara(Image& image) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, Color4B{40, 30, 60, 255}, [&](Vec2 p) {
    return capsule(p, {0.18f * w, 0.78f * h}, {0.5f * w, 0.46f * h}, 0.08f * h);
  });
  fillShape(image, all, kTrimGold, [&](Vec2 p) {
    return capsule(p, {0.47f * w, 0.49f * h}, {0.52f * w, 0.44f * h}, 0.09f * h);
  });
  fillShape(image, all, kInk, [&](Vec2 p) {
    return capsule(p, {0.52f * w, 0.44f * h}, {0.8f * w, 0.18f * h}, 0.05f * h);
  });
  for (int i = 0; i < 6; ++i) {  // the bristles
    const Vec2 at{(0.66f + 0.025f * i) * w, (0.32f - 0.028f * i) * h};
    fillShape(image, all, kInk, [&](Vec2 p) {
      return capsule(p, at + Vec2{-0.06f * h, -0.06f * h}, at + Vec2{0.06f * h, 0.06f * h}, 1.2f);
    });
  }
}
void palette(Image& image) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, Color4B{50, 40, 50, 255},
            [&](Vec2 p) { return boxDistance(p, 0.16f * w, 0.2f * h, 0.84f * w, 0.8f * h, 10); });
  constexpr Color4B kPans[6] = {{220, 170, 60, 255}, {236, 110, 160, 255}, {140, 70, 180, 255},
                                {40, 160, 160, 255}, {60, 100, 210, 255},  {200, 110, 60, 255}};
  for (int i = 0; i < 6; ++i) {
    const Vec2 at{(0.28f + 0.22f * (i % 3)) * w, (i < 3 ? 0.37f : 0.63f) * h};
    fillShape(image, all, kPans[i], [&](Vec2 p) { return circleDistance(p, at, 0.11f * h); });
  }
}
void lipstick(Image& image) {
  const float w = image.width, h = image.height;
  const Extent all = wholeImage(image);
  fillShape(image, all, kInk,
            [&](Vec2 p) { return boxDistance(p, 0.4f * w, 0.56f * h, 0.6f * w, 0.9f * h, 4); });
  fillShape(image, all, kTrimGold,
            [&](Vec2 p) { return boxDistance(p, 0.42f * w, 0.42f * h, 0.58f * w, 0.58f * h, 2); });
  const std::array<Vec2, 4> bullet{Vec2{0.44f * w, 0.43f * h}, Vec2{0.56f * w, 0.43f * h},
                                   Vec2{0.56f * w, 0.16f * h}, Vec2{0.44f * w, 0.24f * h}};
  fillShape(image, all, Color4B{204, 20, 40, 255}, [&](Vec2 p) { return polygonDistance(p, bullet) - 2; });
}

}  // namespace

// "MV_panelItem_<c>_<k>.png": item k of category c on its card. The card with what lies under
// the item is painted once per category and size and copied for its other items.
void paintMakeupThumb(Image& image, const std::string& name) {
  int c = 1, k = 1;
  std::sscanf(name.c_str(), "MV_panelItem_%d_%d", &c, &k);
  c = clampedCategory(c);
  const Closeup& view = kCloseups[static_cast<size_t>(c - 1)];
  constexpr float kInset = 6;
  const float scaleBy = image.width / 150.0f;
  // Only the last card is kept: a category's items are painted one after another, and a card for
  // every category and size would stay for the whole process (1.3 MB).
  static std::mutex mutex;
  static std::tuple<int, int, int> belowKey;
  static Image below;
  {
    const std::lock_guard lock(mutex);
    if (below.empty() || belowKey != std::tuple{c, image.width, image.height}) {
      below = Image(image.width, image.height);
      belowKey = {c, image.width, image.height};
      card(below, Color4B{255, 232, 236, 255}, kInset);
      drawBelow(closeupCanvas(below, view, scaleBy, kInset), c, view.under);
    }
    image.pixels = below.pixels;
  }
  closeupItem(closeupCanvas(image, view, scaleBy, kInset), c, k, view);
}

// "MV_panel_tools_<c>.png": the tool of category c, on a badge of its own colour: the make-up's
// compact, mascara, palette and lipstick, or a close-up of the part it changes.
void paintMakeupTool(Image& image, const std::string& name) {
  int c = 1;
  std::sscanf(name.c_str(), "MV_panel_tools_%d", &c);
  c = clampedCategory(c);
  card(image, opaque(hsv(static_cast<float>(c) * 30.0f, 0.25f, 1.0f)), 5);
  switch (c) {
    case 3:
      blushCompact(image);
      return;
    case 6:
      mascara(image);
      return;
    case 7:
      palette(image);
      return;
    case 8:
      lipstick(image);
      return;
    default:
      break;
  }
  constexpr std::array<int, 12> kShown{1, 1, 0, 1, 3, 0, 0, 0, 2, 7, 1, 1};  // the design on the tool
  Closeup view = kCloseups[static_cast<size_t>(c - 1)];
  if (c == 9 || c == 4) view.under = Under::Nothing;                          // jewellery alone on the badge
  if (c == 1) view = {{372, 690}, 1.5f * view.scale, view.draw, view.under};  // the head fills the badge
  const Canvas canvas = closeupCanvas(image, view, image.height / 180.0f, 5);
  drawBelow(canvas, c, view.under);
  closeupItem(canvas, c, kShown[static_cast<size_t>(c - 1)], view);
}

}  // namespace art
