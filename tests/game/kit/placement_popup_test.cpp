// The placement popup, driven by touches through a small fixture level: the random order of the
// pieces on their slots, dragging each onto its own outline (and not onto another's), letting go
// short of it, and the look that offers the pieces one after another from one shared slot.
#include "levels/kit/placement_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "engine/base/random.h"
#include "engine/events/event_listener.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/touch_layer.h"
#include "tests/game/support/game_harness.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

constexpr float kLift = 100.0f;

// Three motifs with outlines close together (80 apart, the pieces 80 wide).
constexpr PopupPiece kPieces[] = {
    {"S_PopUpItems1.png", {300, 600}}, {"S_PopUpItems2.png", {380, 600}}, {"S_PopUpItems3.png", {460, 640}}};
constexpr Vec2 kSlots[] = {{200, 200}, {400, 200}, {600, 200}};
constexpr PopupDecoration kDecorations[] = {{"SD_PopUp1.png", {382, 654}}};
constexpr PopupLook kShuffled{.background = "SD_PopupBg.jpg",
                              .decorations = kDecorations,
                              .homes = kSlots,
                              .shuffled = true,
                              .openSeconds = 0.5};
constexpr Vec2 kOneSlot[] = {{368, 149}};
constexpr PopupLook kInOrder{.homes = kOneSlot, .inOrder = true, .openSeconds = 0.5};
// Pieces that show another picture once picked, with a ghost on the target while carried.
constexpr PopupPiece kCarriedPieces[] = {{"S_PopUpItems1.png", {300, 600}, "S_PopUpItems4.png"},
                                         {"S_PopUpItems2.png", {460, 640}, "S_PopUpItems5.png"}};
constexpr PopupLook kGhosts{
    .homes = kOneSlot, .inOrder = true, .pulseOnPick = false, .ghostOpacity = 150, .openSeconds = 0.5};

// A level with nothing but the popup, open from the start.
class PopupLevel : public TouchLayer {
 public:
  PopupLevel(const PopupLook& look, std::span<const PopupPiece> pieces)
      : TouchLayer(TouchGate::Listener), look_(look), pieces_(pieces) {}
  static std::unique_ptr<engine::Scene> createScene(const PopupLook& look,
                                                    std::span<const PopupPiece> pieces) {
    return engine::Scene::createWith(engine::createNode<PopupLevel>(look, pieces));
  }
  bool init() override {
    if (!TouchLayer::init()) return false;
    popup.build(*this, look_, pieces_);
    popup.open();
    setTouchRegister();
    return true;
  }

  PlacementPopup popup;
  std::vector<int> placed;

 protected:
  void onTouchBegan(engine::Touch& touch) override {
    const Vec2 point = storeTouchPoint(touch);
    if (popup.isOpen()) popup.pick(point);
  }
  void onTouchMoved(engine::Touch& touch) override {
    if (const int k = popup.carry(storeTouchPoint(touch)); k >= 0) placed.push_back(k);
  }
  void onTouchEnded(engine::Touch& touch) override {
    TouchLayer::onTouchEnded(touch);
    popup.letGo();
  }

 private:
  PopupLook look_;
  std::span<const PopupPiece> pieces_;
};

class PopupTest : public ::testing::Test {
 protected:
  // A fresh game (a new process) running the level, the popup open.
  PopupLevel* start(const PopupLook& look, uint64_t seed = 1, std::span<const PopupPiece> pieces = kPieces) {
    harness_.reset();
    harness_ = std::make_unique<GameHarness>();
    engine::seedRandom(seed);
    game().director().setRenderer(nullptr);
    game().run(PopupLevel::createScene(look, pieces));
    auto* level = game().layerAs<PopupLevel>();
    game().step(0.6);
    return level;
  }
  // Drags piece k from where it lies until the finger is 100 below `to`.
  void dragPiece(PopupLevel* level, int k, Vec2 to) {
    game().drag(level->popup.piece(k)->getPosition(), to - Vec2{0, kLift});
  }

  std::unique_ptr<GameHarness> harness_ = std::make_unique<GameHarness>();
  GameHarness& game() { return *harness_; }
};

TEST_F(PopupTest, EachBuildLaysThePiecesOnTheSlotsInAFreshOrder) {
  PopupLevel* level = start(kShuffled);
  std::set<std::vector<int>> orders;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    engine::seedRandom(seed);
    level->popup.GenerateRandomNumber();
    std::vector<int> order;
    std::set<Vec2, decltype([](Vec2 a, Vec2 b) { return a.x < b.x; })> slots;
    for (int j = 0; j < level->popup.count(); ++j) {
      const int k = level->popup.order(j);
      order.push_back(k);
      EXPECT_EQ(level->popup.home(k), kSlots[j]);
      EXPECT_EQ(level->popup.piece(k)->getPosition(), kSlots[j]);
      slots.insert(level->popup.home(k));
    }
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), std::vector<int>{0, 1, 2}.begin()));
    EXPECT_EQ(slots.size(), 3u);
    orders.insert(order);
  }
  // Forty draws of a uniform order of three all but surely show every one of the six.
  EXPECT_EQ(orders.size(), 6u);
  EXPECT_TRUE(game().logged("Random NO 0=>"));
  EXPECT_TRUE(game().logged("Random NO 2=>"));
}

TEST_F(PopupTest, EveryOrderIsCompletedByDraggingEachPieceOntoItsOutline) {
  for (uint64_t seed : {3u, 4u, 5u, 6u, 7u, 8u}) {
    PopupLevel* level = start(kShuffled, seed);
    // Slot by slot, left to right: whichever piece lies there goes to its own outline.
    for (int j = 0; j < level->popup.count(); ++j) {
      const int k = level->popup.order(j);
      dragPiece(level, k, kPieces[k].target);
      EXPECT_TRUE(level->popup.isPlaced(k)) << "seed " << seed << " piece " << k;
      EXPECT_EQ(level->popup.piece(k)->getPosition(), kPieces[k].target);
      game().step(0.1);
    }
    EXPECT_TRUE(level->popup.allPlaced());
    EXPECT_EQ(level->placed.size(), 3u);
  }
}

TEST_F(PopupTest, APieceSnapsOnlyOntoItsOwnOutlineAndGoesHomeWhenLetGo) {
  PopupLevel* level = start(kShuffled, 9);
  const Vec2 home = level->popup.home(0);
  // Piece 0 over piece 1's outline (80 to the right of its own, just outside its box).
  dragPiece(level, 0, kPieces[1].target);
  EXPECT_FALSE(level->popup.isPlaced(0));
  EXPECT_FALSE(level->popup.isPlaced(1));
  EXPECT_EQ(level->popup.placedCount(), 0);
  EXPECT_FALSE(level->touchListener()->isEnabled());  // held while it flies home
  game().step(0.25);
  EXPECT_EQ(level->popup.piece(0)->getPosition(), home);
  game().step(0.3);
  EXPECT_TRUE(level->touchListener()->isEnabled());
  // Now onto its own, then it stays put: a touch there picks nothing.
  dragPiece(level, 0, kPieces[0].target);
  ASSERT_TRUE(level->popup.isPlaced(0));
  game().drag(kPieces[0].target, home);
  EXPECT_EQ(level->popup.piece(0)->getPosition(), kPieces[0].target);
  EXPECT_EQ(level->popup.selection(), -1);
}

TEST_F(PopupTest, InOrderOffersOnlyTheNextPieceFromTheSharedSlot) {
  PopupLevel* level = start(kInOrder);
  auto offered = [&] {
    std::vector<int> shown;
    for (int k = 0; k < level->popup.count(); ++k)
      if (!level->popup.isPlaced(k) && !level->popup.piece(k)->getBoundingBox().isEmpty()) shown.push_back(k);
    return shown;
  };
  for (int k = 0; k < level->popup.count(); ++k) {
    EXPECT_EQ(level->popup.home(k), kOneSlot[0]);
    EXPECT_EQ(offered(), std::vector<int>{k});
    dragPiece(level, k, kPieces[k].target);
    EXPECT_TRUE(level->popup.isPlaced(k));
    game().step(0.1);
  }
  EXPECT_TRUE(offered().empty());
  EXPECT_TRUE(level->popup.allPlaced());
}

TEST_F(PopupTest, ACarriedPieceShowsItsPlacedPictureAndItsGhostBlinksOnTheTarget) {
  PopupLevel* level = start(kGhosts, 1, kCarriedPieces);
  const PlacementPopup& popup = level->popup;
  ASSERT_NE(popup.ghost(0), nullptr);
  EXPECT_EQ(popup.ghost(0)->getPosition(), kCarriedPieces[0].target);
  EXPECT_EQ(popup.ghost(0)->getOpacity(), 0);
  // Picked, carried short and let go: the ghost blinks meanwhile and goes with the let-go; home,
  // the piece shows its home picture again.
  game().down(kOneSlot[0]);
  EXPECT_EQ(popup.piece(0)->getTexture()->name(), "S_PopUpItems4.png");
  EXPECT_EQ(popup.piece(0)->getScale(), 1.0f);  // no pulse
  game().move({384, 400});
  game().step(0.5);
  EXPECT_GT(popup.ghost(0)->getOpacity(), 100);
  game().up({384, 400});
  EXPECT_EQ(popup.ghost(0)->getOpacity(), 0);
  game().step(0.6);
  EXPECT_EQ(popup.piece(0)->getPosition(), kOneSlot[0]);
  EXPECT_EQ(popup.piece(0)->getTexture()->name(), "S_PopUpItems1.png");
  // Carried onto its target it stays there in its placed picture, the ghost gone.
  dragPiece(level, 0, kCarriedPieces[0].target);
  EXPECT_TRUE(popup.isPlaced(0));
  EXPECT_EQ(popup.piece(0)->getTexture()->name(), "S_PopUpItems4.png");
  EXPECT_EQ(popup.ghost(0)->getOpacity(), 0);
  EXPECT_EQ(popup.ghost(0)->getNumberOfRunningActions(), 0u);
}

TEST_F(PopupTest, NothingIsPickedWhileThePopupOpensOrCloses) {
  PopupLevel* level = start(kShuffled);
  level->popup.close();
  game().step(0.3);
  EXPECT_FALSE(level->popup.isOpen());
  EXPECT_FALSE(level->popup.isClosed());
  game().down(level->popup.piece(0)->getParent()->convertToWorldSpace(level->popup.home(0)));
  EXPECT_EQ(level->popup.selection(), -1);
  game().up({0, 0});
  game().step(1.0);
  EXPECT_TRUE(level->popup.isClosed());
}

}  // namespace
