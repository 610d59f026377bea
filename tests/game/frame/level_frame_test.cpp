// The level frame, driven headless: a small fixture level made on the frame (any row of the
// frame table, or a row of its own), and the real first scene of level 8.
#include "levels/frame/level_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "engine/actions/actions.h"
#include "engine/audio/null/null_audio.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/render/renderer.h"
#include "engine/replay/replay_soak.h"
#include "engine/scene/sprite.h"
#include "levels/aiburobhat/aiburobhat_part1.h"
#include "registry/play_through.h"
#include "screens/level_screen.h"
#include "screens/loading_screen.h"
#include "tests/game/support/game_harness.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;
using Chrome = LevelFrame::Chrome;

// These tests read the node tree, the log, the keys and the host calls: no frames are drawn.
class Game : public GameHarness {
 public:
  // Taking the renderer away in the constructor means that it is gone before the first scene runs,
  // so no test has to remember to call noDrawing itself.
  explicit Game(game_test::HarnessOptions options = {}) : GameHarness(options) { noDrawing(); }
  void noDrawing() { director().setRenderer(nullptr); }
};

// Waits close to a deadline are written in frames of this length. A test stops a few frames before
// the moment it checks and then steps across it, so both sides of the deadline are seen.
constexpr double kFrame = GameHarness::kFrame;

// A level with nothing of its own but a background; it records what reaches its own steps.
class FixtureLevel : public LevelFrame {
 public:
  explicit FixtureLevel(const LevelFrameRow& row) : LevelFrame(row) {}
  static std::unique_ptr<engine::Scene> createScene(const LevelFrameRow& row) {
    return engine::Scene::createWith(engine::createNode<FixtureLevel>(row));
  }
  // The factory of a fixture row R.
  template <const LevelFrameRow* R>
  static std::unique_ptr<engine::Scene> make() {
    return createScene(*R);
  }
  std::string className() const override { return "FixtureLevel"; }
  using LevelFrame::handOver;

  // One entry per touch that got past the frame, in order, with the chrome button it hit or
  // Chrome::None. An empty vector thus means that the frame held the touch back, and comparing the
  // whole vector checks count, order and kind together.
  std::vector<Chrome> began;
  int moved = 0;
  int ended = 0;
  int cancelled = 0;

 protected:
  // The background is needed even in an empty level: the back key uses the actions running on it
  // as its guard, and the layout tests measure its scale and position.
  bool createLevel() override {
    createBackground("ABB_Bg.jpg");
    return true;
  }
  void levelTouchBegan(Vec2, Chrome chrome) override { began.push_back(chrome); }
  void levelTouchMoved(Vec2) override { ++moved; }
  void levelTouchEnded(Vec2) override { ++ended; }
  void levelTouchCancelled(Vec2) override { ++cancelled; }
};

// Creating a level on this row writes 8 to whichLevel, and that is the card the leaving tests then
// expect. It names no scene factory, so it is used through FixtureLevel::createScene and not
// through makeScene.
const LevelFrameRow kLevel8Row{
    .className = "FixtureLevel", .firstLevel = 8, .lastLevel = 8, .setsWhichLevel = 8};

// An unknown name is recorded as a failure and the level 8 row is returned in its place, so the
// caller never binds a reference to null. EXPECT is used because ASSERT cannot return from a
// function that has a value to return.
const LevelFrameRow& row(const char* className) {
  const LevelFrameRow* found = findFrameRow(className);
  EXPECT_NE(found, nullptr) << className;
  return found ? *found : kLevel8Row;
}

// Where a child of the running layer is on the screen (design coordinates).
Vec2 onScreen(const engine::Node* node) {
  // A node's position is in its parent's space, and the level's layer is scaled, so it has to be
  // converted before a tap. On the default tall screen the menu button at layer x 60 is at 512 +
  // (60 - 512) * 0.8 = 150.4 on the screen. The node must have a parent.
  return node->getParent()->convertToWorldSpace(node->getPosition());
}

// Loading overlays on the level (levels mark their own sprites with tag 1 too).
int overlays(const engine::Node* level) {
  int n = 0;
  for (const auto& child : level->getChildren()) n += dynamic_cast<const LoadingScreen*>(child.get()) != nullptr;
  return n;
}

// Whole names are compared, so counting "hide_banner" does not pick up "hide_banner_rect", a
// different call.
int count(const std::vector<std::string>& calls, const std::string& name) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

// The level selection that a level left for, opened on the card of `level`.
void expectLevelSelectionOn(GameHarness& game, int level) {
  // Holds as soon as the scene has been replaced, even while the fade still runs, because
  // sceneClass() already gives the incoming scene. The ASSERTs leave this helper only; the calling
  // test goes on.
  ASSERT_EQ(game.sceneClass(), "LevelScreen");
  auto* screen = game.layerAs<LevelScreen>();
  ASSERT_NE(screen, nullptr);
  // The index counts from 0 and levels from 1: level 8 is the card at index 7.
  EXPECT_EQ(screen->currentIndex() + 1, level);
}

// --- Leaving by the menu button and the back key -------------------------------------------------

enum class Way { Menu, Back };
struct LeaveCase {
  // Becomes the end of the test's name, so it must be unique in the list and made of letters,
  // digits or underscores.
  const char* name;
  bool realLevel8;  // AiBudoBhatPart1 instead of the fixture
  Way way;
};

class LeaveToLevelSelection : public testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveToLevelSelection, OpensOnTheLevelsCard) {
  Game game;
  game.run(GetParam().realLevel8 ? AiBudoBhatPart1::createScene() : FixtureLevel::createScene(kLevel8Row));
  auto* level = game.layerAs<LevelFrame>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(whichLevel, 8);
  // Goes past the 2 s in which the level has no listeners yet; a tap or back key sent earlier
  // would be lost.
  game.step(2.1);
  if (GetParam().way == Way::Menu) {
    game.tap(onScreen(level->menuButton()));
    // One step below full opacity cannot be seen, but it marks the button as used. Rows with the
    // busy gate read this value to drop later touches.
    EXPECT_EQ(level->menuButton()->getOpacity(), 254);
    EXPECT_EQ(game.effectsPlayed().back(), "TapButton63.mp3");
  } else {
    game.back();
  }
  game.frames(1);
  EXPECT_NE(level->getChildByTag(1), nullptr) << "the loading overlay comes at once";
  // Covers the overlay's 8 s and the 1 s fade, with a little to spare.
  game.step(9.1);
  expectLevelSelectionOn(game, 8);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveToLevelSelection,
                         testing::Values(LeaveCase{"FixtureMenu", false, Way::Menu},
                                         LeaveCase{"FixtureBack", false, Way::Back},
                                         LeaveCase{"Level8Menu", true, Way::Menu},
                                         LeaveCase{"Level8Back", true, Way::Back}),
                         [](const auto& info) { return std::string(info.param.name); });

// The presses fall at 0, 0.5, 2.5 and 7.5 s. The first starts the leaving sequence, and the later
// ones must add neither an overlay nor a second scene change, even once the guard on the
// background has run out.
TEST(LevelFrameBackKey, PressedRepeatedlyWithinTenSecondsLeavesOnce) {
  Game game;
  game.run(FixtureLevel::createScene(kLevel8Row));
  auto* level = game.layerAs<FixtureLevel>();
  game.step(2.1);
  // Creating the level makes banner calls of its own; clearing them lets the counts below start at
  // the first press.
  game.host().clearCalls();
  game.back();
  // Again during the 2 s guard, after it, and late in the overlay's 8 s.
  for (double wait : {0.5, 2.0, 5.0}) {
    game.step(wait);
    ASSERT_EQ(game.sceneClass(), "FixtureLevel");
    game.back();
  }
  int overlays = 0;
  // The children are read while the level is still the running scene, because the test holds only
  // a plain pointer to it and the scene change comes soon after.
  for (const auto& child : level->getChildren())
    overlays += dynamic_cast<LoadingScreen*>(child.get()) != nullptr;
  EXPECT_EQ(overlays, 1);
  game.step(1.0);  // 8.5 s after the first press: replaced, fading
  expectLevelSelectionOn(game, 8);
  // The clock now stands at 10.5 s. A second sequence begun by the press at 0.5 s would have
  // reached its own end at 8.5 s, so its interstitial would be among the calls counted here.
  game.step(2.0);
  const auto& calls = game.host().calls();
  EXPECT_EQ(count(calls, "hide_banner"), 1) << "one loading overlay";
  EXPECT_EQ(count(calls, "ShowInterstitialAd"), 1);
}

// Leaving by the menu, then pressing back while the overlay is up: one leaving sequence, and at
// its end the overlay goes, not a sprite of the level that also carries tag 1 (levels mark their
// steps with tags 1 and 2).
TEST(LevelFrameLeaving, BackAfterTheMenuAddsNothingAndTheEndRemovesOnlyTheOverlay) {
  Game game;
  game.run(FixtureLevel::createScene(kLevel8Row));
  auto* level = game.layerAs<FixtureLevel>();
  auto marker = engine::Node::create();
  marker->setTag(1);
  engine::Node* step = level->addChild(std::move(marker), 5);
  game.step(2.1);
  game.host().clearCalls();
  game.tap(onScreen(level->menuButton()));
  game.step(1.0);
  game.back();
  // Frame by frame until the fade starts, 8 s after the menu: the level as it was left, in the
  // frame that removed the overlay and asked for the level selection (the fade's first frame
  // destroys it).
  int overlays = 0;
  bool markerKept = false;
  for (int frame = 0; !game.director().isInTransition() && frame < 8 * 60; ++frame) {
    overlays = 0;
    markerKept = false;
    for (const auto& child : level->getChildren()) {
      overlays += dynamic_cast<LoadingScreen*>(child.get()) != nullptr;
      markerKept |= child.get() == step;
    }
    game.frames(1);
  }
  ASSERT_TRUE(game.director().isInTransition());
  EXPECT_NEAR(game.time(), 2.1 + 8.0 + kFrame, 0.05);
  EXPECT_EQ(overlays, 0);
  EXPECT_TRUE(markerKept);
  EXPECT_EQ(count(game.host().calls(), "hide_banner"), 1) << "one loading overlay";
  game.step(1.0);
  expectLevelSelectionOn(game, 8);
}

// The harness's back() sends one particular key, so another key has to be built by hand and given
// to the dispatcher. No action on the background shows that the handler did not even start its
// guard, and no child with tag 1 shows that no overlay was added.
TEST(LevelFrameBackKey, OtherKeysDoNothing) {
  Game game;
  game.run(FixtureLevel::createScene(kLevel8Row));
  auto* level = game.layerAs<FixtureLevel>();
  game.step(2.1);
  engine::InputEvent key;
  key.kind = engine::InputEvent::Kind::KeyReleased;
  key.key = engine::KeyCode::Enter;
  game.director().getEventDispatcher().dispatch(key);
  game.frames(1);
  EXPECT_EQ(level->background()->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(level->getChildByTag(1), nullptr);
}

// The guard is not tied to the back key's own action: whatever runs on the background blocks the
// key. A plain DelayTime is enough to show it, and once its 3 s are over the same key works.
TEST(LevelFrameBackKey, IgnoredWhileTheBackgroundRunsAnAction) {
  Game game;
  game.run(FixtureLevel::createScene(kLevel8Row));
  auto* level = game.layerAs<FixtureLevel>();
  game.step(2.1);
  level->background()->runAction(engine::DelayTime::create(3.0));
  game.back();
  game.frames(1);
  EXPECT_EQ(level->getChildByTag(1), nullptr);
  game.step(3.0);
  game.back();
  game.frames(1);
  EXPECT_NE(level->getChildByTag(1), nullptr);
}

// --- The deaf start --------------------------------------------------------------------------------

struct DeafCase {
  const char* className;
  // Seconds from creation until the row's listeners exist. The three cases cover the delays in
  // use: 2.0, 1.0 and 0.2 s.
  double registerDelay;
};

class DeafStart : public testing::TestWithParam<DeafCase> {};

TEST_P(DeafStart, TouchesAndKeysBeforeRegistrationAreIgnored) {
  Game game;
  game.run(FixtureLevel::createScene(row(GetParam().className)));
  auto* level = game.layerAs<FixtureLevel>();
  // Stops three frames short of registration, leaving room for the tap, the back key and the frame
  // that follows them to fall within the deaf time.
  game.step(GetParam().registerDelay - 3 * kFrame);
  game.tap(onScreen(level->menuButton()));
  game.back();
  game.frames(1);
  EXPECT_TRUE(level->began.empty());
  EXPECT_EQ(level->menuButton()->getOpacity(), 255);
  EXPECT_EQ(level->getChildByTag(1), nullptr);
  // The log also runs for touches that a gate turns away later, so its absence shows that no
  // listener heard the tap at all. The first tap after registration is then numbered 0, which
  // shows that the early one was not counted either.
  EXPECT_FALSE(game.logged("pos[0]"));

  game.step(3 * kFrame);
  game.tap({512, 300});
  EXPECT_EQ(level->began, std::vector<Chrome>{Chrome::None});
  EXPECT_TRUE(game.logged("pos[0]"));
}

INSTANTIATE_TEST_SUITE_P(Delays, DeafStart,
                         testing::Values(DeafCase{"AiBudoBhatPart1", 2.0}, DeafCase{"CardView", 1.0},
                                         DeafCase{"HandMehandi", 0.2}),
                         [](const auto& info) { return std::string(info.param.className); });

// --- The two touch gates ---------------------------------------------------------------------------

struct GateCase {
  const char* className;
  // True for a row that gates its touch listener, where keys still get through during a hold.
  // False for a row that gates the whole dispatcher, where the back key is held along with the
  // touches.
  bool backKeyArrives;
};

class TouchGateKinds : public testing::TestWithParam<GateCase> {};

TEST_P(TouchGateKinds, HeldTouchesAndTheBackKey) {
  Game game;
  game.run(FixtureLevel::createScene(row(GetParam().className)));
  auto* level = game.layerAs<FixtureLevel>();
  game.step(2.1);
  level->HoldTouchOFF(3.0f);
  game.tap({512, 300});
  EXPECT_TRUE(level->began.empty()) << "touches are held";
  game.back();
  game.frames(1);
  // With the listener gate the overlay is already up here, although touches are held. With the
  // dispatcher gate the key is lost and not kept for later, so it has to be pressed again after
  // the hold.
  EXPECT_EQ(level->getChildByTag(1) != nullptr, GetParam().backKeyArrives);

  // Only the dispatcher case goes on, since in the other the level is already leaving and a
  // further tap would say nothing about the hold's end.
  if (!GetParam().backKeyArrives) {
    game.step(3.0);  // the hold ends
    game.tap({512, 300});
    EXPECT_EQ(level->began.size(), 1u);
    game.back();
    game.frames(1);
    EXPECT_NE(level->getChildByTag(1), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TouchGateKinds,
                         testing::Values(GateCase{"AiBudoBhatPart1", true}, GateCase{"MenSpa", false}),
                         [](const auto& info) { return std::string(info.param.className); });

// The first hold would end at 0.5 s and the second, set at 0.2 s, ends at 2.2 s. The tap at 1.2 s
// must still be dropped, which fails if the first hold's enabling is left pending; the tap after
// 2.2 s gets through.
TEST(LevelFrameGate, HoldTouchOFFReplacesAPendingEnable) {
  Game game;
  game.run(FixtureLevel::createScene(kLevel8Row));
  auto* level = game.layerAs<FixtureLevel>();
  game.step(2.1);
  level->HoldTouchOFF(0.5f);
  game.step(0.2);
  level->HoldTouchOFF(2.0f);
  game.step(1.0);  // the first hold's end has passed
  game.tap({512, 300});
  EXPECT_TRUE(level->began.empty());
  game.step(1.0);
  game.tap({512, 300});
  EXPECT_EQ(level->began.size(), 1u);
}

// The hold is set before there is a listener to switch off, so the gate must be remembered and
// applied on registration. The hold runs to 3 s: the tap at 2.1 s is dropped, the one at 3.1 s
// arrives.
TEST(LevelFrameGate, AGateSwitchedBeforeRegistrationHolds) {
  Game game;
  game.run(FixtureLevel::createScene(kLevel8Row));
  auto* level = game.layerAs<FixtureLevel>();
  level->HoldTouchOFF(3.0f);
  game.step(2.1);
  // Without this the empty record below could simply mean that nothing was listening yet.
  ASSERT_NE(level->touchListener(), nullptr);
  game.tap({512, 300});
  EXPECT_TRUE(level->began.empty());
  game.step(1.0);
  game.tap({512, 300});
  EXPECT_EQ(level->began.size(), 1u);
}

// --- Touch conversion, the chrome and the position log ------------------------------------------

TEST(LevelFrameTouches, ConvertedIntoTheLayerAndLoggedAtEveryEnd) {
  Game game;
  game.run(FixtureLevel::createScene(kLevel8Row));
  auto* level = game.layerAs<FixtureLevel>();
  game.step(2.1);
  // The layer is drawn at 0.8 of its width about the centre: screen x 112 is layer x 12.
  game.down({112, 300});
  // The conversion divides by the 0.8 scale, which does not come out exactly in floats, hence the
  // tolerance.
  EXPECT_NEAR(level->touchPoint().x, 12.0f, 1e-3);
  EXPECT_FLOAT_EQ(level->touchPoint().y, 300.0f);
  game.move({512, 400});
  EXPECT_EQ(level->moved, 1);
  EXPECT_FLOAT_EQ(level->touchPoint().x, 512.0f);
  game.up({912, 400});
  EXPECT_EQ(level->ended, 1);
  // The log holds layer coordinates, not screen ones: 512 + (912 - 512) / 0.8 = 1012. That is
  // still inside the layer, which is wider than what the screen's middle shows unscaled.
  EXPECT_TRUE(game.logged("pos[0]=Vec2(1012.00,400.00);"));

  // A cancel is built by hand and dispatched. Its location is given in view coordinates, hence
  // convertToUI, and a touch must already be down for the cancel to end it.
  engine::InputEvent cancel;
  cancel.kind = engine::InputEvent::Kind::Touch;
  game.down({512, 100});
  cancel.phase = engine::TouchPhase::Cancelled;
  cancel.viewLocation = game.director().convertToUI({512, 100});
  game.director().getEventDispatcher().dispatch(cancel);
  EXPECT_EQ(level->cancelled, 1);
  // The number in brackets goes up with every end, by lifting or by cancelling, so this second
  // touch is 1 and the count afterwards is 2.
  EXPECT_TRUE(game.logged("pos[1]=Vec2(512.00,100.00);"));
  EXPECT_EQ(level->touchEndCount(), 2u);
}

TEST(LevelFrameTouches, ChromeTouchGoesOnToTheLevelsOwnSteps) {
  Game game;
  game.run(FixtureLevel::createScene(row("BorBhran")));
  auto* level = game.layerAs<FixtureLevel>();
  game.step(2.1);
  // The next button at scale 0 has an empty box: a touch there is the level's own.
  game.tap(onScreen(level->nextButton()));
  // The order matters: the touch on the empty box comes first, because the one on the visible
  // button starts the leaving sequence, after which further touches are held.
  level->nextButton()->setScale(1.0f);
  game.tap(onScreen(level->nextButton()));
  EXPECT_EQ(level->began, (std::vector<Chrome>{Chrome::None, Chrome::Next}));
  // The next button leaves its mark on the menu button too, so the busy gate has one value to read
  // whichever button was used.
  EXPECT_EQ(level->menuButton()->getOpacity(), 254);
}

TEST(LevelFrameTouches, BusyGateDropsTouchesWhileTheMenuIsNot255) {
  for (const char* className : {"CardView", "BaratSwagat", "BorBhran"}) {
    SCOPED_TRACE(className);
    Game game;
    game.run(FixtureLevel::createScene(row(className)));
    auto* level = game.layerAs<FixtureLevel>();
    game.step(2.1);
    // Sets the mark without a real press, so no leaving sequence starts and touches are not held
    // for another reason. CardView and BaratSwagat then drop the touch, while BorBhran lets it
    // through.
    level->menuButton()->setOpacity(254);
    game.tap({512, 300});
    EXPECT_EQ(level->began.empty(), row(className).ignoresTouchesWhileLeaving);
    EXPECT_TRUE(game.logged("pos[0]")) << "the position log still runs";
  }
}

// --- The leaving sequence ----------------------------------------------------------------------------

struct SequenceCase {
  const char* className;
  bool interstitial;
};

class LeavingSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(LeavingSequence, OverlayAtOnceReplacedAfterEightSecondsThroughAOneSecondFade) {
  Game game;
  game.run(FixtureLevel::createScene(row(GetParam().className)));
  // Written after creation, because a row may set whichLevel while the level is made:
  // AiBudoBhatPart1 writes 8. The selection must open on the value current when the player leaves,
  // here 5.
  whichLevel = 5;
  auto* level = game.layerAs<FixtureLevel>();
  game.step(2.1);
  game.host().clearCalls();
  game.tap(onScreen(level->menuButton()));

  engine::Node* overlay = level->getChildByTag(1);
  ASSERT_NE(dynamic_cast<LoadingScreen*>(overlay), nullptr);
  EXPECT_EQ(overlay->getLocalZOrder(), 100);
  // The whole list is compared: these two calls, in this order, come with the overlay, and the
  // interstitial has to wait for the scene change.
  EXPECT_EQ(game.host().calls(), (std::vector<std::string>{"hide_banner", "showAd_rect"}));
  // Touches are off for the whole wait.
  game.step(4.0);
  game.tap({512, 300});
  // The one entry is the menu touch itself, which goes on to the level's own steps; the tap made
  // during the wait adds nothing.
  EXPECT_EQ(level->began.size(), 1u);

  // Brings the wait to just under 8 s, where the level must still be running without an
  // interstitial; the four frames that follow cross the mark.
  game.step(8.0 - 4.0 - 3 * kFrame);
  EXPECT_EQ(game.sceneClass(), "FixtureLevel");
  EXPECT_EQ(count(game.host().calls(), "ShowInterstitialAd"), 0);
  game.step(4 * kFrame);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  EXPECT_TRUE(game.director().isInTransition());
  const auto& calls = game.host().calls();
  EXPECT_EQ(count(calls, "ShowInterstitialAd"), GetParam().interstitial ? 1 : 0);
  EXPECT_EQ(game.logged("full ad"), GetParam().interstitial);
  // The interstitial comes before the level selection makes its own banner calls.
  const auto interstitial = std::find(calls.begin(), calls.end(), "ShowInterstitialAd");
  // If the calls from the interstitial onwards hold as many "hide_banner_rect" as the whole list,
  // none came before it. Without an interstitial the search gives the end of the list, so there is
  // nothing to compare.
  if (GetParam().interstitial) {
    EXPECT_EQ(std::count(interstitial, calls.end(), "hide_banner_rect"), count(calls, "hide_banner_rect"));
  }
  game.step(1.0);
  EXPECT_FALSE(game.director().isInTransition());
  expectLevelSelectionOn(game, 5);
}

INSTANTIATE_TEST_SUITE_P(Interstitial, LeavingSequence,
                         testing::Values(SequenceCase{"AiBudoBhatPart1", true},
                                         SequenceCase{"HaldiMaking", false},
                                         SequenceCase{"GirlHaldi", false}),
                         [](const auto& info) { return std::string(info.param.className); });

// --- The next button ----------------------------------------------------------------------------------

// Every step of the play-through, taken by the frame: the fixture on the scene's row, with the
// globals the play-through has there, leaves by its next button (or hands over, for a scene that
// moves on by itself); the scene that follows is the next scene's real class on its own row, with
// the globals and the level the step names, after the row's interstitial (none for a hand-over).
struct WalkStep {
  size_t index;  // in playThrough().scenes
  PlayThroughScene scene;
};

void PrintTo(const WalkStep& c, std::ostream* out) { *out << c.scene.row->className << " at level " << c.scene.level; }

class PlayThroughStep : public testing::TestWithParam<WalkStep> {};

TEST_P(PlayThroughStep, LeadsToTheFollowingSceneWithItsGlobals) {
  const PlayThrough walk = playThrough();
  ASSERT_TRUE(walk.endsAtLevelSelection);
  const PlayThroughScene& here = walk.scenes[GetParam().index];
  const bool last = GetParam().index + 1 == walk.scenes.size();
  const LevelFrameRow& r = *here.row;
  Game game;
  whichLevel = here.level;
  NandiMukhBoyOrGirl = here.nandiMukhBoyOrGirl;
  game.run(FixtureLevel::createScene(r));
  auto* level = game.layerAs<FixtureLevel>();
  ASSERT_EQ(whichLevel, here.level);
  game.step(2.1);
  game.host().clearCalls();
  const NextStep* step = r.nextStepFor(whichLevel);
  ASSERT_NE(step, nullptr);
  if (r.nextKind == NextKind::Button) {
    level->nextButton()->setScale(1.0f);
    level->nextButton()->setOpacity(255);
    level->nextButton()->setPosition({r.nextXLandscape, level->tallOffset() + 678});
    game.tap(onScreen(level->nextButton()));
    ASSERT_EQ(level->began, std::vector<Chrome>{Chrome::Next});
    EXPECT_NE(level->getChildByTag(1), nullptr) << "the loading overlay";
    game.step(8.1);
  } else {
    level->handOver(0.5, 1.0f);
    game.step(0.6);
  }
  EXPECT_EQ(count(game.host().calls(), "ShowInterstitialAd"),
            r.nextKind == NextKind::Button && r.nextInterstitial ? 1 : 0);
  if (last) {
    EXPECT_TRUE(step->toLevelSelection);
    EXPECT_EQ(game.sceneClass(), "LevelScreen");
    return;
  }
  const PlayThroughScene& following = walk.scenes[GetParam().index + 1];
  ASSERT_EQ(game.sceneClass(), following.row->className);
  auto* next = game.layerAs<LevelFrame>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(&next->frameRow(), following.row);
  EXPECT_EQ(whichLevel, following.level);
  EXPECT_EQ(step->destinationLevel, following.level);
  EXPECT_EQ(NandiMukhBoyOrGirl, following.nandiMukhBoyOrGirl);
}

std::vector<WalkStep> walkSteps() {
  std::vector<WalkStep> steps;
  const PlayThrough walk = playThrough();
  for (size_t i = 0; i < walk.scenes.size(); ++i) steps.push_back({i, walk.scenes[i]});
  return steps;
}

INSTANTIATE_TEST_SUITE_P(Table, PlayThroughStep, testing::ValuesIn(walkSteps()),
                         [](const testing::TestParamInfo<WalkStep>& info) {
                           return std::string(info.param.scene.row->className) + "_" +
                                  std::to_string(info.param.scene.level);
                         });

TEST(LevelFrameNext, ScenesThatMoveOnByThemselvesIgnoreTheNextButton) {
  for (const char* className : {"AiBudoBhatPart1", "AiBudoBhatPart2", "SubhoDrishtiPart1", "Suhagrat"}) {
    SCOPED_TRACE(className);
    Game game;
    game.run(FixtureLevel::createScene(row(className)));
    auto* level = game.layerAs<FixtureLevel>();
    game.step(2.1);
    level->nextButton()->setScale(1.0f);
    // Suhagrat parks its button far off the screen, so it is brought back to the usual place. A
    // touch on the shown button must then still count as Chrome::None.
    level->nextButton()->setPosition({964, level->tallOffset() + 678});
    game.tap(onScreen(level->nextButton()));
    EXPECT_EQ(level->began, std::vector<Chrome>{Chrome::None});
    EXPECT_EQ(level->getChildByTag(1), nullptr);
  }
}

// This class has a next step for levels 9 and 10 only. At 3 the touch finds none, so neither the
// global nor the scene may change.
TEST(LevelFrameNext, NandiMukhBoyOutsideItsLevelsGoesNowhere) {
  Game game;
  game.run(FixtureLevel::createScene(row("NandiMukhBoy")));
  whichLevel = 3;
  auto* level = game.layerAs<FixtureLevel>();
  game.step(2.1);
  level->nextButton()->setScale(1.0f);
  game.tap(onScreen(level->nextButton()));
  EXPECT_EQ(whichLevel, 3);
  EXPECT_EQ(level->getChildByTag(1), nullptr);
}

// The gate stays on, so touches still arrive; the frame keeps them from the level (and logs them).
TEST(LevelFrameNext, WeddingLeavesWithoutGatingTouches) {
  Game game;
  game.run(FixtureLevel::createScene(row("Wedding")));
  auto* level = game.layerAs<FixtureLevel>();
  game.step(2.1);
  level->nextButton()->setScale(1.0f);
  game.tap(onScreen(level->nextButton()));
  game.step(1.0);
  EXPECT_TRUE(level->isTouchGateOn());
  game.clearLog();
  game.tap({512, 300});
  EXPECT_EQ(level->began, (std::vector<Chrome>{Chrome::Next}));
  EXPECT_EQ(level->ended, 0);
  EXPECT_TRUE(game.logged("=Vec2(512.00,300.00);"));
}

// Next, then menu and back on a level whose next leaving sequence leaves touches on: one leaving
// sequence (one overlay, one interstitial), to the next button's destination.
TEST(LevelFrameNext, OnceLeavingNeitherTheChromeNorTheBackKeyLeavesAgain) {
  Game game;
  game.run(FixtureLevel::createScene(rows::Wedding));
  auto* level = game.layerAs<FixtureLevel>();
  game.step(2.1);
  level->nextButton()->setScale(1.0f);
  game.host().clearCalls();
  game.tap(onScreen(level->nextButton()));
  game.step(0.5);
  game.tap(onScreen(level->menuButton()));
  game.step(0.5);
  game.back();
  game.step(3.0);  // past the back key's 2 s guard
  game.back();
  game.tap(onScreen(level->nextButton()));
  EXPECT_EQ(level->began, (std::vector<Chrome>{Chrome::Next})) << "the later touches stop at the frame";
  EXPECT_EQ(overlays(level), 1);
  game.step(5.0);
  ASSERT_EQ(game.sceneClass(), "Suhagrat");
  EXPECT_EQ(&game.layerAs<LevelFrame>()->frameRow(), &rows::Suhagrat);
  game.step(9.0);
  EXPECT_EQ(game.sceneClass(), "Suhagrat") << "no second sequence to the level selection";
  const auto& calls = game.host().calls();
  EXPECT_EQ(count(calls, "hide_banner"), 1) << "one loading overlay";
  EXPECT_EQ(count(calls, "ShowInterstitialAd"), 1);
}

// --- Hand-overs -------------------------------------------------------------------------------------

// A later scene of the fixture's level.
class FixtureLater : public FixtureLevel {
 public:
  using FixtureLevel::FixtureLevel;
  template <const LevelFrameRow* R>
  static std::unique_ptr<engine::Scene> make() {
    return engine::Scene::createWith(engine::createNode<FixtureLater>(*R));
  }
  std::string className() const override { return "FixtureLater"; }
};

// A scene that moves on by itself, to a later scene of its level whose preparation writes a global
// from the level it is made for.
const LevelFrameRow kLaterRow{.className = "FixtureLater",
                              .createScene = &FixtureLater::make<&kLaterRow>,
                              .prepare = [](int level) { NandiMukhBoyOrGirl = level - 15; },
                              .firstLevel = 16,
                              .lastLevel = 16};
const LevelFrameRow kHandingOverRow{
    .className = "FixtureLevel", .createScene = &FixtureLevel::make<&kHandingOverRow>, .firstLevel = 16,
    .lastLevel = 16, .nextKind = NextKind::Automatic,
    .next = {{.destination = &kLaterRow, .destinationLevel = 16}}};

TEST(LevelFrameHandOver, TakesTheRowsStepAfterItsDelayThroughAFadeWithoutOverlayOrAdvert) {
  Game game;
  game.run(FixtureLevel::createScene(kHandingOverRow));
  auto* level = game.layerAs<FixtureLevel>();
  game.step(2.1);
  game.host().clearCalls();
  level->handOver(0.5, 1.0f);
  EXPECT_TRUE(level->isLeaving());
  // The global is written by the call itself and not when the delay ends, so it is already in
  // place when the next scene is created.
  EXPECT_EQ(NandiMukhBoyOrGirl, 1);
  // Once handing over, the chrome and the back key start nothing.
  game.tap(onScreen(level->menuButton()));
  game.back();
  // A second hand-over without delay would replace the scene in the next frame. Finding the
  // fixture still there 0.4 s later shows that it was ignored and that the first delay of 0.5 s
  // stands.
  level->handOver(0.0, 1.0f);
  game.step(0.4);
  EXPECT_EQ(game.sceneClass(), "FixtureLevel");
  EXPECT_EQ(level->getChildByTag(1), nullptr);
  game.step(0.2);
  ASSERT_EQ(game.sceneClass(), "FixtureLater");
  EXPECT_EQ(&game.layerAs<FixtureLater>()->frameRow(), &kLaterRow);
  EXPECT_TRUE(game.director().isInTransition());
  // Outlasts the 8 s of a leaving sequence, so one started by the menu tap or the back key would
  // have replaced this scene by now.
  game.step(10.0);
  EXPECT_EQ(game.sceneClass(), "FixtureLater");
  EXPECT_EQ(count(game.host().calls(), "ShowInterstitialAd"), 0);
  EXPECT_EQ(count(game.host().calls(), "showAd_rect"), 0);
}

TEST(LevelFrameHandOver, WithoutDelayReplacesTheSceneInTheNextFrame) {
  Game game;
  game.run(FixtureLevel::createScene(kHandingOverRow));
  // Called before any listener is registered: a hand-over does not depend on the level's deaf
  // time.
  game.layerAs<FixtureLevel>()->handOver(0.0, 1.0f);
  game.frames(1);
  EXPECT_EQ(game.sceneClass(), "FixtureLater");
}

// --- Touches while leaving ---------------------------------------------------------------------------

enum class Leave { Back, Menu, Next, HandOver };
struct TouchWhileLeavingCase {
  const char* name;
  Leave leave;
  const LevelFrameRow* row;
  // What the level's began hook saw: the touch that pressed a chrome button still reaches it,
  // marked with that button.
  std::vector<Chrome> began;
};

void PrintTo(const TouchWhileLeavingCase& c, std::ostream* out) { *out << c.name << " on " << c.row->className; }

// Starts `leave` in the current frame (no frame is stepped).
void startLeave(GameHarness& game, FixtureLevel& level, Leave leave) {
  switch (leave) {
    case Leave::Back:
      game.back();
      break;
    case Leave::Menu:
      game.down(onScreen(level.menuButton()));
      game.up(onScreen(level.menuButton()));
      break;
    case Leave::Next:
      level.nextButton()->setScale(1.0f);
      level.nextButton()->setOpacity(255);
      game.down(onScreen(level.nextButton()));
      game.up(onScreen(level.nextButton()));
      break;
    case Leave::HandOver:
      level.handOver(0.5, 1.0f);
      break;
  }
}

class TouchWhileLeaving : public testing::TestWithParam<TouchWhileLeavingCase> {};

// From the moment a leave starts, in that very frame and in every frame after it, the level's own
// steps take no touch (the position log, the frame's own, still runs); and the level stopping
// every action of its background and its buttons does not stop the leave.
TEST_P(TouchWhileLeaving, TheLevelTakesNoTouchAndCannotStopTheLeave) {
  const TouchWhileLeavingCase& c = GetParam();
  Game game;
  whichLevel = c.row->firstLevel;
  game.run(FixtureLevel::createScene(*c.row));
  auto* level = game.layerAs<FixtureLevel>();
  game.step(2.1);
  const unsigned endsBefore = level->touchEndCount();
  startLeave(game, *level, c.leave);
  EXPECT_TRUE(level->isLeaving());
  const unsigned chromeEnds = level->touchEndCount() - endsBefore;
  // The same frame: a tap, a drag, a cancelled touch.
  game.down({512, 300});
  game.up({512, 300});
  game.down({300, 300});
  game.move({400, 350});
  game.up({400, 350});
  game.down({200, 200});
  game.cancel({200, 200});
  game.frames(1);
  for (engine::Node* n : {static_cast<engine::Node*>(level->background()),
                          static_cast<engine::Node*>(level->menuButton()),
                          static_cast<engine::Node*>(level->nextButton())})
    n->stopAllActions();
  // Later frames (a leave that gates touches shuts them anyway).
  game.tap({512, 400});
  game.drag({300, 500}, {500, 500}, 3);
  EXPECT_EQ(level->began, c.began);
  EXPECT_EQ(level->moved, 0);
  EXPECT_EQ(level->ended, 0);
  EXPECT_EQ(level->cancelled, 0);
  EXPECT_GE(level->touchEndCount() - endsBefore, chromeEnds + 3) << "the position log runs for the same-frame ends";
  game.step(9.5);
  EXPECT_NE(game.sceneClass(), "FixtureLevel") << "the leave ran to its end";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TouchWhileLeaving,
    testing::Values(TouchWhileLeavingCase{"Back", Leave::Back, &kLevel8Row, {}},
                    TouchWhileLeavingCase{"BackListenerGateRow", Leave::Back, &rows::HandMehandi, {}},
                    TouchWhileLeavingCase{"BackDispatcherGateRow", Leave::Back, &rows::MenSpa, {}},
                    TouchWhileLeavingCase{"Menu", Leave::Menu, &kLevel8Row, {Chrome::Menu}},
                    TouchWhileLeavingCase{"Next", Leave::Next, &rows::BorBhran, {Chrome::Next}},
                    TouchWhileLeavingCase{"NextWithoutGate", Leave::Next, &rows::Wedding, {Chrome::Next}},
                    TouchWhileLeavingCase{"HandOver", Leave::HandOver, &kHandingOverRow, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Every registered class -------------------------------------------------------------------------

// The scene a row makes plays on that very row: each class hands the frame its own row.
TEST(LevelRegistry, EveryRowMakesASceneOnItsOwnRow) {
  for (const LevelFrameRow* entry : levelFrameTable()) {
    SCOPED_TRACE(entry->className);
    Game game;
    whichLevel = entry->firstLevel;
    game.run(entry->makeScene());
    auto* level = game.layerAs<LevelFrame>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(&level->frameRow(), entry);
    EXPECT_EQ(game.sceneClass(), entry->className);
  }
}

struct RegisteredCase {
  const LevelFrameRow* row;
  Way way;
};

// GoogleTest finds this through the type's namespace and uses it in failure messages; without it
// the case would be printed as raw bytes.
void PrintTo(const RegisteredCase& c, std::ostream* out) {
  *out << c.row->className << (c.way == Way::Menu ? " by menu" : " by back key");
}

class EveryRegisteredClass : public testing::TestWithParam<RegisteredCase> {};

// Each registered class leaves by the menu button and by the back key for
// the level selection, opened on its level's card, with the row's interstitial.
TEST_P(EveryRegisteredClass, LeavesForTheLevelSelection) {
  const LevelFrameRow& entry = *GetParam().row;
  Game game;
  whichLevel = entry.firstLevel;
  game.run(entry.makeScene());
  auto* level = game.layerAs<LevelFrame>();
  ASSERT_NE(level, nullptr);
  game.step(entry.registerDelay + 0.1);
  game.host().clearCalls();
  if (GetParam().way == Way::Menu)
    game.tap(onScreen(level->menuButton()));
  else
    game.back();
  game.frames(1);
  EXPECT_EQ(overlays(level), 1);
  game.step(9.1);
  // A row whose menu button writes whichLevel (Haldi's, to 5) opens the selection on that card.
  const bool menuWrites = GetParam().way == Way::Menu && entry.menuSetsWhichLevel != 0;
  expectLevelSelectionOn(game, menuWrites ? entry.menuSetsWhichLevel : entry.firstLevel);
  EXPECT_EQ(count(game.host().calls(), "ShowInterstitialAd"), entry.menuInterstitial ? 1 : 0);
}

// Two cases for each row, so the 21 classes give 42 tests, and a class added to the table is
// tested without a change here.
std::vector<RegisteredCase> registeredCases() {
  std::vector<RegisteredCase> cases;
  for (const LevelFrameRow* entry : levelFrameTable())
    for (Way way : {Way::Menu, Way::Back}) cases.push_back({entry, way});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryRegisteredClass, testing::ValuesIn(registeredCases()),
                         [](const testing::TestParamInfo<RegisteredCase>& info) {
                           return std::string(info.param.row->className) +
                                  (info.param.way == Way::Menu ? "ByMenu" : "ByBack");
                         });

enum class SameFrame { BackThenTouches, DownThenBack };

struct SameFrameCase {
  const LevelFrameRow* row;
  SameFrame order;
};

void PrintTo(const SameFrameCase& c, std::ostream* out) {
  *out << c.row->className << (c.order == SameFrame::BackThenTouches ? " back first" : " down first");
}

class EveryRegisteredClassSameFrame : public testing::TestWithParam<SameFrameCase> {};

// The back key and touches in one frame on every registered class: a tap at the centre of the
// screen (its down before or after the key) and at the centre of everything the scene shows, each
// down and up before the frame runs (as a quick tap or a burst arrives between two frames). Whatever the
// level does with them, the back key's leave runs to the level selection.
TEST_P(EveryRegisteredClassSameFrame, BackKeyWithTouchesStillReachesTheLevelSelection) {
  const LevelFrameRow& entry = *GetParam().row;
  Game game;
  whichLevel = entry.firstLevel;
  game.run(entry.makeScene());
  auto* level = game.layerAs<LevelFrame>();
  ASSERT_NE(level, nullptr);
  game.step(entry.registerDelay + 0.1);
  const engine::Size design = game.director().getWinSize();
  std::vector<Vec2> points{{design.width / 2, design.height / 2}};
  for (Vec2 p : engine::soakTargets(game.director().getRunningScene(), design))
    // Not the chrome: a touch on the menu starts a leave of its own.
    if (!level->menuButton()->getBoundingBox().containsPoint(level->convertToNodeSpace(p))) points.push_back(p);
  if (GetParam().order == SameFrame::BackThenTouches) {
    game.back();
    game.down(points[0]);
  } else {
    game.down(points[0]);
    game.back();
  }
  game.up(points[0]);
  for (size_t i = 1; i < points.size(); ++i) {
    game.down(points[i]);
    game.up(points[i]);
  }
  ASSERT_TRUE(level->isLeaving());
  game.step(9.1);
  expectLevelSelectionOn(game, entry.firstLevel);
}

std::vector<SameFrameCase> sameFrameCases() {
  std::vector<SameFrameCase> cases;
  for (const LevelFrameRow* entry : levelFrameTable())
    for (SameFrame order : {SameFrame::BackThenTouches, SameFrame::DownThenBack}) cases.push_back({entry, order});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryRegisteredClassSameFrame, testing::ValuesIn(sameFrameCases()),
                         [](const testing::TestParamInfo<SameFrameCase>& info) {
                           return std::string(info.param.row->className) +
                                  (info.param.order == SameFrame::BackThenTouches ? "BackFirst" : "DownFirst");
                         });

// --- Each row of the frame table, as the frame builds it ----------------------------------------

std::string rowName(const testing::TestParamInfo<const LevelFrameRow*>& info) { return info.param->className; }

TEST(LevelFrameTable, RowsAreFoundByTheirClassInPlayThroughOrder) {
  std::vector<const LevelFrameRow*> firstMet;
  for (const PlayThroughScene& scene : playThrough().scenes)
    if (std::find(firstMet.begin(), firstMet.end(), scene.row) == firstMet.end()) firstMet.push_back(scene.row);
  const auto table = levelFrameTable();
  EXPECT_EQ(std::vector<const LevelFrameRow*>(table.begin(), table.end()), firstMet);
  for (const LevelFrameRow* entry : table) EXPECT_EQ(findFrameRow(entry->className), entry);
  EXPECT_EQ(findFrameRow("LevelScreen"), nullptr);
  EXPECT_EQ(findFrameRow(""), nullptr);
}

class FrameRowCreation : public testing::TestWithParam<const LevelFrameRow*> {};

// The fixture on each row: creation writes, calls and places what the row says.
TEST_P(FrameRowCreation, BuildsTheFrameAsTheRowSays) {
  const LevelFrameRow& r = *GetParam();
  Game game;
  whichLevel = 77;
  game.audio().playEffect("sparkle.mp3");
  game.run(FixtureLevel::createScene(r));
  auto* level = game.layerAs<FixtureLevel>();
  ASSERT_NE(level, nullptr);

  EXPECT_EQ(whichLevel, r.setsWhichLevel == 0 ? 77 : r.setsWhichLevel);
  EXPECT_EQ(game.host().calls(), r.bothBannerCalls ? (std::vector<std::string>{"hide_banner_rect", "showAd"})
                                                   : (std::vector<std::string>{"hide_banner_rect"}));
  int stops = 0;
  for (const engine::AudioCall& call : game.audio().calls()) stops += call.name == "stopAllEffects";
  EXPECT_EQ(stops, r.stopAllEffectsFirst ? 1 : 0);

  // Tall-screen fit.
  EXPECT_FLOAT_EQ(level->tallOffset(), 130.0f);
  EXPECT_FLOAT_EQ(level->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(level->getScaleY(), 1.0f);
  EXPECT_FLOAT_EQ(level->background()->getScaleY(), r.stretchesBackground ? 1.27f : 1.0f);
  EXPECT_EQ(level->background()->getPosition(), (Vec2{512, 384}));
  EXPECT_EQ(level->background()->getLocalZOrder(), 0);

  // Chrome.
  EXPECT_EQ(level->menuButton()->getPosition(), (Vec2{60, 130 + 678}));
  EXPECT_EQ(level->menuButton()->getLocalZOrder(), r.chromeZ);
  EXPECT_EQ(level->menuButton()->getOpacity(), 255);
  EXPECT_EQ(level->nextButton()->getLocalZOrder(), r.chromeZ);
  if (r.nextParked) {
    EXPECT_EQ(level->nextButton()->getPosition(), (Vec2{100000, 100000}));
    EXPECT_EQ(level->nextButton()->getScale(), 0.0f);
  } else if (r.nextHiddenByOpacity) {
    EXPECT_EQ(level->nextButton()->getPosition(), (Vec2{r.nextXLandscape, 130 + 678}));
    EXPECT_EQ(level->nextButton()->getScale(), 1.0f);
    EXPECT_EQ(level->nextButton()->getOpacity(), 0);
  } else {
    EXPECT_EQ(level->nextButton()->getPosition(), (Vec2{r.nextXLandscape, 130 + 678}));
    EXPECT_EQ(level->nextButton()->getScale(), 0.0f);
  }

  // Listeners come after the row's delay (the scene ran one frame already).
  game.step(r.registerDelay - 2 * kFrame);
  EXPECT_EQ(level->touchListener(), nullptr);
  game.step(2 * kFrame);
  EXPECT_NE(level->touchListener(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, FrameRowCreation, testing::ValuesIn(levelFrameTable()), rowName);

// Each row's own scene, made by the row's factory for each level the class plays (whichLevel
// written first, as the level selection does): it is the row's class on that row, plays that
// level, makes the row's banner calls and starts listening after the row's delay.
struct RowLevel {
  const LevelFrameRow* row;
  int level;
};

void PrintTo(const RowLevel& c, std::ostream* out) { *out << c.row->className << " at level " << c.level; }

class RowScene : public testing::TestWithParam<RowLevel> {};

TEST_P(RowScene, IsTheRowsClassPlayingTheLevel) {
  const LevelFrameRow& r = *GetParam().row;
  Game game;
  whichLevel = GetParam().level;
  game.run(r.makeScene());
  ASSERT_EQ(game.sceneClass(), r.className);
  auto* level = game.layerAs<LevelFrame>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(&level->frameRow(), &r);
  EXPECT_EQ(whichLevel, GetParam().level);
  const std::vector<std::string> banners = r.bothBannerCalls ? std::vector<std::string>{"hide_banner_rect", "showAd"}
                                                             : std::vector<std::string>{"hide_banner_rect"};
  const auto& calls = game.host().calls();
  ASSERT_GE(calls.size(), banners.size());
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + banners.size()), banners);
  EXPECT_EQ(count(calls, "showAd"), r.bothBannerCalls ? 1 : 0);
  game.step(r.registerDelay - 2 * kFrame);
  EXPECT_EQ(level->touchListener(), nullptr);
  game.step(2 * kFrame);
  EXPECT_NE(level->touchListener(), nullptr);
}

std::vector<RowLevel> rowLevels() {
  std::vector<RowLevel> cases;
  for (const LevelFrameRow* entry : levelFrameTable())
    for (int level = entry->firstLevel; level <= entry->lastLevel; ++level) cases.push_back({entry, level});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, RowScene, testing::ValuesIn(rowLevels()),
                         [](const testing::TestParamInfo<RowLevel>& info) {
                           return std::string(info.param.row->className) + "_" + std::to_string(info.param.level);
                         });

// --- Orientation and the tall-screen flag -------------------------------------------------------

TEST(LevelFrameLayout, PortraitPlacesTheChromeByTheTallDesign) {
  // In portrait the layer is squeezed in height instead of width. The menu button's layer y of
  // 1064 would be above the 1024 high screen, but it lands at 512 + (1064 - 512) * 0.8 = 953.6.
  // The next button keeps its 100 from the right edge: 924 of 1024 in landscape, 668 of 768 here.
  Game game({.frame = {768, 1024}});
  game.run(FixtureLevel::createScene(row("HandMehandi")));
  auto* level = game.layerAs<FixtureLevel>();
  EXPECT_FLOAT_EQ(level->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(level->getScaleY(), 0.8f);
  EXPECT_EQ(level->background()->getPosition(), (Vec2{384, 512}));
  EXPECT_EQ(level->menuButton()->getPosition(), (Vec2{60, 130 + 934}));
  EXPECT_EQ(level->nextButton()->getPosition(), (Vec2{668, 130 + 934}));
}

// The flag drives both the 130 offset and the scaling. Without it the chrome sits at its plain
// height, 678 instead of 808, and layer and screen coordinates are the same.
TEST(LevelFrameLayout, WithoutTheTallScreenFlagNothingIsShifted) {
  Game game({.iphone5 = false});
  game.run(FixtureLevel::createScene(row("BorBhran")));
  auto* level = game.layerAs<FixtureLevel>();
  EXPECT_FLOAT_EQ(level->tallOffset(), 0.0f);
  EXPECT_FLOAT_EQ(level->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(level->background()->getScaleY(), 1.0f);
  EXPECT_EQ(level->menuButton()->getPosition(), (Vec2{60, 678}));
  EXPECT_EQ(level->nextButton()->getPosition(), (Vec2{964, 678}));
}

// --- What the chrome buttons do of their own, by row ----------------------------------------------

// The menu button is pressed on the class's real scene, the next button on the fixture with the
// class's row (a real scene reveals it only at its end). Right after the touch began, before the
// leave's own gate, a held press has shut the gate; 0.2 s on, a pulsing button stands at 1.1;
// a press that stops the effects leaves none playing, the tap click included.
struct PressCase {
  const char* className;
  int level;
  bool menuPulses, menuHolds, menuStopsEffects;
  bool nextPulses, nextHolds;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.className; }

class ChromePresses : public testing::TestWithParam<PressCase> {};

void expectPress(Game& game, TouchLayer& layer, engine::Sprite* button, bool pulses, bool holds,
                 bool stopsEffects, const char* which) {
  SCOPED_TRACE(which);
  game.audio().clearCalls();
  game.down(onScreen(button));
  EXPECT_EQ(!layer.isTouchGateOn(), holds);
  EXPECT_EQ(game.audio().activeEffectCount() == 0, stopsEffects);
  EXPECT_EQ(game.effectsPlayed().back(), "TapButton63.mp3");
  game.step(0.2);
  game.up(onScreen(button));
  EXPECT_NEAR(button->getScale(), pulses ? 1.1f : 1.0f, 0.01f);
}

TEST_P(ChromePresses, FollowTheRow) {
  const PressCase& c = GetParam();
  {
    Game game;
    whichLevel = c.level;
    game.run(row(c.className).makeScene());
    auto* level = game.layerAs<LevelFrame>();
    ASSERT_NE(level, nullptr);
    game.step(2.1);
    expectPress(game, *level, level->menuButton(), c.menuPulses, c.menuHolds, c.menuStopsEffects, "menu");
    EXPECT_EQ(level->menuButton()->getOpacity(), 254);
    EXPECT_TRUE(level->isLeaving());
  }
  {
    Game game;
    game.run(FixtureLevel::createScene(row(c.className)));
    whichLevel = c.level;
    auto* level = game.layerAs<FixtureLevel>();
    game.step(2.1);
    level->nextButton()->setScale(1.0f);
    level->nextButton()->setOpacity(255);
    expectPress(game, *level, level->nextButton(), c.nextPulses, c.nextHolds, false, "next");
    EXPECT_EQ(level->menuButton()->getOpacity(), 254);
    ASSERT_EQ(level->began, std::vector<Chrome>{Chrome::Next});
    EXPECT_TRUE(level->isLeaving());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChromePresses,
    testing::Values(
        // class           level  menu: pulse hold  stops   next: pulse hold
        PressCase{"CardView", 1, false, false, false, false, false},
        PressCase{"HandMehandi", 2, false, false, false, false, false},
        PressCase{"LegMehandi", 3, false, false, false, true, true},
        PressCase{"Haldi", 4, true, false, false, true, false},
        PressCase{"GirlHaldi", 5, true, false, false, true, false},
        PressCase{"SpaView", 7, false, false, false, false, false},
        PressCase{"MakeupView", 12, true, true, false, false, false},
        PressCase{"DressupView", 13, true, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.className); });

}  // namespace
