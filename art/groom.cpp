// The groom and his party at the gate, and the groom's closed eyes that blink over his face.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "art/painters.h"
#include "art/palette.h"
#include "engine/assets/shape_paint.h"

namespace art {

using namespace engine;
using namespace engine::paint;

namespace {

const Color4B kHair{34, 22, 18, 255};
const Color4B kWhite{250, 248, 240, 255};

// Eyes open (two dark dots) or closed (two short dark lines) on a face at `c` of radius r.
void eyes(Image& image, Vec2 c, float r, bool closed) {
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 at{c.x + side * 0.38f * r, c.y};
    fillShape(image, around(image, {at}, r), kHair, [&](Vec2 p) {
      return closed ? segmentDistance(p, {at.x - 0.2f * r, at.y}, {at.x + 0.2f * r, at.y}) - 0.06f * r - 0.5f
                    : circleDistance(p, at, 0.12f * r + 0.5f);
    });
  }
}

// A guest standing with feet at the bottom: body tapering from the shoulders, head, a turban or
// hair, the eyes open or closed.
void guest(Image& image, float cx, float top, float bottom, float width, Color3B outfit, bool turban,
           bool closed) {
  const float height = bottom - top, r = std::min(0.09f * height, 0.3f * width);
  const Vec2 head{cx, top + 1.6f * r};
  const float shoulders = head.y + 1.3f * r;
  const std::array<Vec2, 4> body{Vec2{cx - 0.38f * width, shoulders}, Vec2{cx + 0.38f * width, shoulders},
                                 Vec2{cx + 0.5f * width, bottom - 1}, Vec2{cx - 0.5f * width, bottom - 1}};
  const Extent all = around(image, {{cx, top}, {cx, bottom}}, width);
  fillShape(image, all, opaque(outfit), [&](Vec2 p) { return polygonDistance(p, body) - 2; });
  fillShape(image, all, kTrimGold,
            [&](Vec2 p) { return std::max(polygonDistance(p, body), std::abs(p.x - cx) - 0.04f * width); });
  fillShape(image, all, kSkinHoney, [&](Vec2 p) { return circleDistance(p, head, r); });
  const Color4B crown = turban ? opaque(mix(outfit, {255, 255, 255}, 0.4f)) : kHair;
  fillShape(image, all, crown, [&](Vec2 p) {
    return std::max(circleDistance(p, {head.x, head.y - 0.15f * r}, 1.08f * r), p.y - (head.y - 0.35f * r));
  });
  eyes(image, {head.x, head.y + 0.1f * r}, r, closed);
}

}  // namespace

// "Barat_MainCharacter.png", "Groom-Cut-Ribbon1/2.png": the groom in a cream panjabi and dhoti
// under the white topor, a garland round his neck; while cutting, his right hand holds the
// scissors at the ribbon (open in frame 1, closed in frame 2). His eyes are where "Barat_Eb.png"
// lies over them.
void paintGroom(Image& image, const std::string& name) {
  const int frame = name.find("Cut-Ribbon1") != std::string::npos   ? 1
                    : name.find("Cut-Ribbon2") != std::string::npos ? 2
                                                                    : 0;
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  const Vec2 head{0.477f * w, 0.165f * h};
  const float r = 0.1f * w, shoulders = head.y + 1.5f * r;
  const Color4B panjabi{238, 222, 180, 255}, dhoti{250, 246, 236, 255}, red{190, 30, 40, 255};
  // Dhoti to the feet, panjabi to the knees.
  fillShape(image, all, dhoti, [&](Vec2 p) {
    return boxDistance(p, head.x - 0.26f * w, 0.5f * h, head.x + 0.26f * w, 0.97f * h, 8);
  });
  fillShape(image, all, Color4B{120, 70, 40, 255}, [&](Vec2 p) {
    return std::min(ellipseDistance(p, {head.x - 0.12f * w, 0.975f * h}, {0.1f * w, 0.02f * h}),
                    ellipseDistance(p, {head.x + 0.12f * w, 0.975f * h}, {0.1f * w, 0.02f * h}));
  });
  const std::array<Vec2, 4> body{Vec2{head.x - 0.3f * w, shoulders}, Vec2{head.x + 0.3f * w, shoulders},
                                 Vec2{head.x + 0.36f * w, 0.64f * h}, Vec2{head.x - 0.36f * w, 0.64f * h}};
  fillShape(image, all, panjabi, [&](Vec2 p) { return polygonDistance(p, body) - 3; });
  for (int i = 0; i < 5; ++i) {
    const Vec2 button{head.x, shoulders + 0.04f * h * (i + 1)};
    fillShape(image, all, kTrimGold, [&](Vec2 p) { return circleDistance(p, button, 0.02f * w + 1); });
  }
  // Arms: the left hangs at his side; the right hangs too, or reaches the ribbon with the scissors.
  const Vec2 leftShoulder{head.x + 0.3f * w, shoulders + 0.02f * h};
  fillShape(image, all, panjabi, [&](Vec2 p) {
    return segmentDistance(p, leftShoulder, {head.x + 0.36f * w, 0.52f * h}) - 0.07f * w;
  });
  fillShape(image, all, kSkinHoney, [&](Vec2 p) {
    return circleDistance(p, {head.x + 0.36f * w, 0.54f * h}, 0.05f * w);
  });
  const Vec2 rightShoulder{head.x - 0.3f * w, shoulders + 0.02f * h};
  const Vec2 hand = frame ? Vec2{0.3f * w, 0.6f * h} : Vec2{head.x - 0.36f * w, 0.54f * h};
  const Vec2 elbow = frame ? Vec2{0.1f * w, 0.42f * h} : Vec2{head.x - 0.37f * w, 0.4f * h};
  fillShape(image, all, panjabi, [&](Vec2 p) {
    return std::min(segmentDistance(p, rightShoulder, elbow), segmentDistance(p, elbow, hand)) - 0.07f * w;
  });
  if (frame) {  // the scissors in his hand, blades towards the ribbon
    const float open = frame == 1 ? 0.07f * h : 0.01f * h;
    for (float side : {-1.0f, 1.0f}) {
      const Vec2 tip{hand.x + 0.22f * w, hand.y + side * open};
      fillShape(image, all, Color4B{200, 206, 216, 255},
                [&](Vec2 p) { return segmentDistance(p, hand, tip) - 0.025f * w; });
    }
  }
  fillShape(image, all, kSkinHoney, [&](Vec2 p) { return circleDistance(p, hand, 0.05f * w); });
  // The garland of white flowers, then the head under the topor.
  for (int i = 0; i < 13; ++i) {
    const float a = 0.15f + i * (3.14159f - 0.3f) / 12;
    const Vec2 at{head.x + 0.3f * w * std::cos(a), shoulders - 0.01f * h + 0.12f * h * std::sin(a)};
    fillShape(image, all, i % 2 ? kWhite : red, [&](Vec2 p) { return circleDistance(p, at, 0.045f * w); });
  }
  fillShape(image, all, kSkinHoney, [&](Vec2 p) {
    return boxDistance(p, head.x - 0.35f * r, head.y, head.x + 0.35f * r, shoulders + 1);
  });
  fillShape(image, all, kSkinHoney, [&](Vec2 p) { return circleDistance(p, head, r); });
  const std::array<Vec2, 3> topor{Vec2{head.x, 0.01f * h}, Vec2{head.x + 1.15f * r, head.y - 0.55f * r},
                                  Vec2{head.x - 1.15f * r, head.y - 0.55f * r}};
  fillShape(image, all, kWhite, [&](Vec2 p) { return polygonDistance(p, topor) - 2; });
  fillShape(image, all, kTrimGold,
            [&](Vec2 p) { return std::max(polygonDistance(p, topor), std::abs(p.y - 0.09f * h) - 3); });
  fillShape(image, all, red, [&](Vec2 p) {
    return boxDistance(p, head.x - 1.2f * r, head.y - 0.75f * r, head.x + 1.2f * r, head.y - 0.5f * r, 3);
  });
  eyes(image, head, r, false);
  fillShape(image, all, Color4B{150, 60, 60, 255}, [&](Vec2 p) {
    return ellipseDistance(p, {head.x, head.y + 0.5f * r}, {0.25f * r, 0.08f * r + 0.5f});
  });
  drawLabel(image, name, 0.8f * h);
}

// "baraat-Character.png", "Baraat-character-eb1/2.png": four guests of the groom's party, two at
// each side, the middle left free for the groom; in eb1 the left pair blink, in eb2 the right.
void paintParty(Image& image, const std::string& name) {
  const bool leftClosed = name.find("eb1") != std::string::npos,
             rightClosed = name.find("eb2") != std::string::npos;
  const float w = image.width, h = image.height;
  const std::array<float, 4> xs{0.13f, 0.26f, 0.74f, 0.87f};
  const std::array<Color3B, 4> outfits{Color3B{200, 60, 90}, Color3B{60, 110, 190}, Color3B{230, 160, 40},
                                       Color3B{120, 60, 160}};
  for (size_t i = 0; i < xs.size(); ++i) {
    const bool closed = i < 2 ? leftClosed : rightClosed;
    guest(image, xs[i] * w, (i % 2 ? 0.08f : 0.02f) * h, h - 1, 0.11f * w, outfits[i], i % 2 == 0, closed);
  }
  drawLabel(image, name, 0.9f * h);
}

// "Barat_Eb.png": the groom's eyes closed, two lids with their lashes, laid over his open eyes.
void paintEyelids(Image& image, const std::string& /*name*/) {
  const Extent all = wholeImage(image);
  const float w = image.width, h = image.height;
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 at{w / 2 + side * 0.26f * w, h / 2};
    fillShape(image, all, kSkinHoney, [&](Vec2 p) { return ellipseDistance(p, at, {0.2f * w, 0.42f * h}); });
    fillShape(image, all, kHair, [&](Vec2 p) {
      return std::max(std::abs(ellipseDistance(p, {at.x, at.y - 0.1f * h}, {0.16f * w, 0.3f * h})) - 1.0f,
                      at.y - 0.1f * h - p.y);
    });
  }
}

}  // namespace art
