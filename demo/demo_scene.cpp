#include "demo/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/store/key_value_store.h"

namespace demo {

using namespace engine;

namespace {

constexpr Color4B kBackground{96, 16, 30, 255};  // sindoor red
constexpr Color4B kGold{214, 164, 48, 255};
constexpr Color4B kPanel{255, 236, 200, 28};
constexpr Color4B kIvory{250, 238, 214, 255};
constexpr float kBrushDiameter = 64.0f;  // design units
constexpr float kBurstInterval = 2.5f;   // seconds between the bursts that go off by themselves
constexpr int kZParticles = 20;
constexpr float kBurstScale = 1.8f;  // the game's burst, larger for the demo
constexpr int kCardWidth = 450;      // the scratch card, in design units and render-texture pixels
constexpr int kCardHeight = 384;

// A strip of colour, placed by its lower-left corner.
void addStrip(Node& parent, Color4B color, Rect rect, int z = 0) {
  auto strip = LayerColor::create(color, rect.size.width, rect.size.height);
  strip->setPosition(rect.origin);
  parent.addChild(std::move(strip), z);
}

}  // namespace

DemoScene::DemoScene() = default;
DemoScene::~DemoScene() = default;

std::unique_ptr<Scene> DemoScene::createScene() { return Scene::createWith(create()); }

std::unique_ptr<DemoScene> DemoScene::create() { return createNode<DemoScene>(); }

bool DemoScene::init() {
  if (!Layer::init()) return false;
  Size win = Director::getInstance()->getWinSize();
  bool portrait = win.height > win.width;

  addStrip(*this, kBackground, {0, 0, win.width, win.height}, -10);
  addStrip(*this, kGold, {0, win.height - 14, win.width, 6}, -9);
  addStrip(*this, kGold, {0, 8, win.width, 6}, -9);
  addBorderDots(win);

  if (portrait) {
    buildStage({win.width * 0.5f, win.height * 0.70f}, win.width * 0.8f);
    buildScratchCard({win.width * 0.5f, win.height * 0.25f});
  } else {
    buildStage({win.width * 0.25f, win.height * 0.5f}, win.width * 0.38f);
    buildScratchCard({win.width * 0.70f, win.height * 0.5f});
  }
  listen();

  schedule([this](float) { burst({cardRect_.midX(), cardRect_.maxY() + 40.0f}); }, kBurstInterval, "burst");
  return true;
}

// Rows of small gold dots inside the gold lines, like an alpana border.
void DemoScene::addBorderDots(Size win) {
  constexpr float kSpacing = 32.0f;
  int count = static_cast<int>(win.width / kSpacing);
  float start = (win.width - (count - 1) * kSpacing) * 0.5f;
  for (float y : {30.0f, win.height - 30.0f}) {
    for (int i = 0; i < count; ++i) {
      auto dot = Sprite::create("brush.png");
      dot->setScale((i % 2 ? 10.0f : 16.0f) / std::max(1.0f, dot->getContentSize().width));
      dot->setColor({240, 196, 90});
      dot->setPosition(start + i * kSpacing, y);
      addChild(std::move(dot), -8);
    }
  }
}

void DemoScene::buildStage(Vec2 centre, float width) {
  float half = width * 0.5f;
  addStrip(*this, kPanel, {centre.x - half, centre.y - 200, width, 400}, -5);
  addStrip(*this, kGold, {centre.x - half + 20, centre.y - 150, width - 40, 4}, -4);

  // The card: two double hops across the floor, spinning, with a fade at each end, where it is
  // re-textured with the next of the three cards.
  Vec2 left{centre.x - half + 100, centre.y - 80};
  Vec2 right{centre.x + half - 100, centre.y - 80};
  auto card = Sprite::create("demo_card_1.png");
  card->setPosition(left);
  Sprite* cardNode = addChild(std::move(card), 2);
  auto shown = std::make_shared<int>(1);  // shared by the copies an action may make of the callback
  auto nextCard = [cardNode, shown] {
    *shown = *shown % 3 + 1;
    cardNode->setTexture("demo_card_" + std::to_string(*shown) + ".png");
  };
  cardNode->runAction(RepeatForever::create(
      Sequence::create(Spawn::create(JumpTo::create(1.4, right, 90, 2), RotateTo::create(1.4, 360)),
                       FadeTo::create(0.3, 40), CallFunc::create(nextCard), FadeTo::create(0.3, 255),
                       Spawn::create(JumpTo::create(1.4, left, 90, 2), RotateTo::create(1.4, 0)),
                       FadeTo::create(0.3, 40), CallFunc::create(nextCard), FadeTo::create(0.3, 255))));

  // The medallion: an elastic pulse, then a rest.
  auto medallion = Sprite::create("demo_button.png");
  medallion->setPosition(centre.x, centre.y + 110);
  Sprite* medallionNode = addChild(std::move(medallion), 1);
  medallionNode->runAction(RepeatForever::create(
      Sequence::create(EaseElasticOut::create(ScaleTo::create(0.9, 1.25f), 0.3f),
                       EaseElasticOut::create(ScaleTo::create(0.9, 1.0f), 0.3f), DelayTime::create(0.6))));
}

void DemoScene::buildScratchCard(Vec2 centre) {
  // The card is as large as its pictures (assets/demo/manifest.txt), so they draw unscaled.
  // Whole-pixel edges keep the pictures on the renderer's unfiltered path.
  centre = {std::round(centre.x), std::round(centre.y)};
  const int w = kCardWidth, h = kCardHeight;
  cardRect_ = Rect{centre.x - w * 0.5f, centre.y - h * 0.5f, static_cast<float>(w), static_cast<float>(h)};
  addStrip(*this, kIvory, {cardRect_.minX() - 8, cardRect_.minY() - 8, w + 16.0f, h + 16.0f}, -3);

  // The picture under the cover (stretched to the card), with the three cards fanned out on it.
  auto hidden = Sprite::create("demo_reveal.png");
  hidden->setContentSize(cardRect_.size);
  hidden->setPosition(centre);
  Node* hiddenNode = addChild(std::move(hidden), -2);
  for (int i = 0; i < 3; ++i) {
    auto card = Sprite::create("demo_card_" + std::to_string(i + 1) + ".png");
    card->setPosition(w * 0.5f + (i - 1) * 120.0f, h * 0.5f - std::abs(i - 1) * 16.0f);
    card->setRotation((i - 1) * 14.0f);
    hiddenNode->addChild(std::move(card), i == 1 ? 1 : 0);
  }

  // The cover, drawn once into the render texture that the brush erases: the cover picture under
  // a gold wash, like the foil of a scratch card.
  auto cover = RenderTexture::create(w, h);
  cover->setPosition(centre);
  cover_ = addChild(std::move(cover), -1);
  auto coverPicture = Sprite::create("demo_cover.png");
  coverPicture->setContentSize(cardRect_.size);
  coverPicture->setPosition(centre);
  auto foil = LayerColor::create(Color4B{226, 178, 64, 215}, static_cast<float>(w), static_cast<float>(h));
  foil->setPosition(cardRect_.origin);
  cover_->clear(0, 0, 0, 0);
  cover_->begin();
  cover_->visitInto(*coverPicture);
  cover_->visitInto(*foil);
  // A lattice of light dots on the foil.
  auto dot = Sprite::create("brush.png");
  dot->setScale(7.0f / std::max(1.0f, dot->getContentSize().width));
  dot->setColor({255, 236, 170});
  dot->setOpacity(170);
  for (int row = 0; row * 24 < h + 24; ++row)
    for (int col = 0; col * 32 < w + 32; ++col) {
      dot->setPosition(cardRect_.minX() + col * 32 + (row % 2) * 16, cardRect_.minY() + row * 24);
      cover_->visitInto(*dot);
    }
  cover_->end();

  brush_ = Sprite::create("brush.png");
  brush_->setBlendFunc(BlendFunc::eraseByColor());
  float brushWidth = std::max(1.0f, brush_->getContentSize().width);
  brush_->setScale(kBrushDiameter / brushWidth);
}

void DemoScene::listen() {
  auto touches = EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [this](Touch* touch) {
    stroking_ = false;
    burst(touch->getLocation());
    stamp(touch->getLocation(), touch->getLocation());
    return true;
  };
  touches->onTouchMoved = [this](Touch* touch) { stamp(touch->getPreviousLocation(), touch->getLocation()); };
  touches->onTouchEnded = [this](Touch* touch) {
    stamp(touch->getPreviousLocation(), touch->getLocation());
    if (!stroking_) return;
    stroking_ = false;
    float revealed = std::round(revealedFraction() * 100.0f);
    log("demo: stroke ended, %d%% revealed", static_cast<int>(revealed));
    KeyValueStore& store = Director::getInstance()->getStore();
    store.setBoolForKey("DemoStroked", true);
    store.setFloatForKey("DemoRevealed", revealed);
    store.flush();
  };
  Director::getInstance()->getEventDispatcher().addListener(std::move(touches), this);

  auto keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [](KeyCode key) {
    if (key != KeyCode::Back) return;
    log("demo: back key, the program ends");
    Director::getInstance()->end();
  };
  Director::getInstance()->getEventDispatcher().addListener(std::move(keys), this);
}

void DemoScene::burst(Vec2 at) {
  auto particles = ParticleSystem::create("ToolCompleteParticle.plist");
  log("demo: burst");
  // A burst that could not load is inert and would stay for good: nothing to add.
  if (!particles->isLoaded()) return;
  particles->setPosition(at);
  particles->setScale(kBurstScale);
  addChild(std::move(particles), kZParticles);
}

void DemoScene::stamp(Vec2 from, Vec2 to) {
  if (!cover_ || !brush_) return;
  // Only segments that come near the card paint; the render texture clips the rest.
  float r = kBrushDiameter * 0.5f;
  Rect reach{cardRect_.minX() - r, cardRect_.minY() - r, cardRect_.size.width + 2 * r,
             cardRect_.size.height + 2 * r};
  if (!reach.containsPoint(from) && !reach.containsPoint(to)) return;
  if (!stroking_) {
    stroking_ = true;
    log("demo: stroke began");
  }
  // Stamps a quarter of the brush apart, so a fast drag still leaves a solid line.
  float spacing = kBrushDiameter * 0.25f;
  int n = std::max(1, static_cast<int>(std::ceil(from.distance(to) / spacing)));
  cover_->begin();
  for (int i = 1; i <= n; ++i) {
    brush_->setPosition(Vec2::lerp(from, to, static_cast<float>(i) / n));
    cover_->visitInto(*brush_);
  }
  cover_->end();
}

float DemoScene::revealedFraction() const {
  if (!cover_) return 0.0f;
  const Image& image = cover_->image();
  if (image.empty()) return 0.0f;
  size_t clear = 0, total = static_cast<size_t>(image.width) * image.height;
  for (size_t i = 0; i < total; ++i)
    if (image.pixels[i * 4 + 3] < 128) ++clear;
  return static_cast<float>(clear) / static_cast<float>(total);
}

}  // namespace demo
