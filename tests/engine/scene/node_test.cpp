/*
 * Checks the geometry, draw order and lifetime of scene nodes. Conversions and bounding boxes are
 * compared, within a small tolerance, with values worked out by hand. Draw order is recorded by
 * probe nodes visited with a renderer that does nothing, so no pixels are involved. Parents own
 * their children, so a test that removes one keeps a raw pointer, good only until the frame after
 * the removal has run.
 */
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

class NodeTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::resetInstance(); }
  void TearDown() override { Director::resetInstance(); }

  static std::unique_ptr<Node> box(float w, float h) {
    auto node = Node::create();
    node->setContentSize({w, h});
    return node;
  }
};

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void expectRectNear(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3f);
  EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3f);
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

TEST_F(NodeTest, ConversionThroughALayerScaledAboutItsCentre) {
  // A level layer scaled by 0.8 horizontally, as on tall screens: it shrinks towards x = 512.
  auto layer = Layer::create();
  layer->setScaleX(0.8f);
  Node* child = layer->addChild(box(10, 10));
  child->setPosition(100, 200);

  // World x is 512 + (x - 512) * 0.8, so 0 lands on 102.4 and the centre stays put. Backwards, 592
  // is 80 from the centre and 80 / 0.8 = 100, giving 612; y is not scaled.
  expectNear(layer->convertToWorldSpace({0, 0}), {102.4f, 0});
  expectNear(layer->convertToWorldSpace({512, 384}), {512, 384});
  expectNear(layer->convertToNodeSpace({512 + 80, 100}), {612, 100});
  // Round trip through a child with its own anchor, scale and rotation.
  child->setAnchorPoint({0.5f, 0.5f});
  child->setScale(2.0f);
  child->setRotation(30);
  // The point is compared only with itself, which shows that the two conversions undo each other
  // through child and layer, not where the point lands.
  Vec2 world = child->convertToWorldSpace({3, 7});
  expectNear(child->convertToNodeSpace(world), {3, 7});
}

TEST_F(NodeTest, BoundingBoxes) {
  struct Case {
    const char* what;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
  };
  // The anchor stays at (100, 200) while the box changes around it. Upper right at scale 2: 80 by
  // 80 ending there, so it begins at (20, 120). Turned by 45 degrees, it spans the diagonal, 40 *
  // 1.41421 = 56.5685, half on either side. A negative scale must still give a positive width.
  const Case cases[] = {
      {"anchor centre", {0.5f, 0.5f}, 1, 1, 0, {80, 180, 40, 40}},
      {"anchor lower left", {0, 0}, 1, 1, 0, {100, 200, 40, 40}},
      {"anchor upper right, scale 2", {1, 1}, 2, 2, 0, {20, 120, 80, 80}},
      {"per-axis scale", {0.5f, 0.5f}, 0.5f, 2, 0, {90, 160, 20, 80}},
      {"rotated 90 keeps square", {0.5f, 0.5f}, 1, 1, 90, {80, 180, 40, 40}},
      {"rotated 45 grows", {0.5f, 0.5f}, 1, 1, 45, {100 - 28.2843f, 200 - 28.2843f, 56.5685f, 56.5685f}},
      {"negative scale flips in place", {0.5f, 0.5f}, -1, 1, 0, {80, 180, 40, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto node = box(40, 40);
    node->setAnchorPoint(c.anchor);
    node->setPosition(100, 200);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    expectRectNear(node->getBoundingBox(), c.expected);
  }
}

TEST_F(NodeTest, ScaleZeroBoxIsEmptyAndMatchesNothing) {
  auto node = box(40, 40);
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(100, 200);
  node->setScale(0);
  Rect boxAtZero = node->getBoundingBox();
  EXPECT_TRUE(boxAtZero.isEmpty());
  // (100, 200) is the very point the box shrinks to, which an inclusive edge test would accept; an
  // empty box must reject it.
  EXPECT_FALSE(boxAtZero.containsPoint({100, 200}));
  EXPECT_FALSE(boxAtZero.intersectsRect(Rect{0, 0, 1000, 1000}));
  // Zero on one axis is enough: the box is still 40 high but has no width.
  node->setScale(0, 1);
  EXPECT_FALSE(node->getBoundingBox().containsPoint({100, 200}));
}

TEST_F(NodeTest, DrawOrderIsZThenArrivalWithNegativeZBehindParent) {
  // Record the order in which nodes draw.
  static std::vector<std::string>* drawn = nullptr;
  // A local struct cannot use the automatic variables of its function, so the probes write through
  // the static pointer, which must be aimed at a list before the first visit.
  struct Probe : Node {
    void draw(Renderer&, const AffineTransform&) override { drawn->push_back(getName()); }
  };
  std::vector<std::string> order;
  drawn = &order;
  auto root = std::make_unique<Probe>();
  root->setName("parent");
  auto add = [&](const char* name, int z) {
    auto p = std::make_unique<Probe>();
    p->setName(name);
    root->addChild(std::move(p), z);
  };
  add("a z1", 1);
  add("b z-1", -1);
  add("c z0", 0);
  add("d z1", 1);
  add("e z-15", -15);
  struct NullRenderer : Renderer {
    void pushTarget(Image*) override {}
    void popTarget() override {}
    Image* currentTarget() override { return nullptr; }
    void clear(Color4B) override {}
    void drawQuad(const DrawQuad&) override {}
    void fillRect(Size, const AffineTransform&, Color4B, BlendFunc) override {}
  } renderer;
  root->visit(renderer, AffineTransform::identity());
  // Negative z comes first in rising order, then the parent itself, then zero and up; a and d
  // share z 1 and keep the order they were added in.
  EXPECT_EQ(order, (std::vector<std::string>{"e z-15", "b z-1", "parent", "c z0", "a z1", "d z1"}));

  // Changing z re-sorts; invisible nodes draw neither themselves nor their children.
  order.clear();
  // Names are only labels: "a z1" now has z -20 and so leads, ahead of e at -15.
  root->getChildByName("a z1")->setLocalZOrder(-20);
  root->getChildByName("c z0")->setVisible(false);
  root->visit(renderer, AffineTransform::identity());
  EXPECT_EQ(order, (std::vector<std::string>{"a z1", "e z-15", "b z-1", "parent", "d z1"}));
  // The list dies with this test while the static pointer lives on, so it must not keep the
  // address.
  drawn = nullptr;
}

TEST_F(NodeTest, RemovalIsDeferredAndFindsNothing) {
  auto scene = Scene::create();
  Scene* s = scene.get();
  Director::getInstance()->runWithScene(std::move(scene));
  struct Watched : Node {
    bool* destroyed;
    explicit Watched(bool* d) : destroyed(d) {}
    ~Watched() override { *destroyed = true; }
  };
  bool destroyed = false;
  Node* child = s->addChild(std::make_unique<Watched>(&destroyed), 0, 7);
  // No frame has run yet: the first scene given to runWithScene is running at once, and a child
  // added to it joins in immediately.
  ASSERT_TRUE(child->isRunning());
  s->removeChildByTag(7);
  EXPECT_EQ(s->getChildByTag(7), nullptr);
  // Removal detaches at once but destroys later, so child can still be read here; after the
  // mainLoop below it dangles.
  EXPECT_FALSE(child->isRunning());
  EXPECT_FALSE(destroyed) << "a removed node lives until the end of the frame";
  Director::getInstance()->mainLoop(1.0 / 60);
  EXPECT_TRUE(destroyed);
}

TEST_F(NodeTest, SpriteTakesThePictureSizeAndCentreAnchor) {
  auto sprite = Sprite::create("no-such-picture-anywhere.png");
  EXPECT_EQ(sprite->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
  ASSERT_NE(sprite->getTexture(), nullptr) << "a missing picture still gives a placeholder";
  EXPECT_EQ(sprite->getContentSize(), sprite->getTexture()->size());
  // The two sizes would also agree if both were zero, so the placeholder must be shown to have a
  // real width.
  EXPECT_GT(sprite->getContentSize().width, 0);
}

}  // namespace
}  // namespace engine
