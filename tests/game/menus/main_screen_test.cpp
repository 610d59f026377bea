// The main screen, headless: entry, play, the sound switch, share, title and the back key.
#include "screens/main_screen.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/sprite.h"
#include "screens/loading_screen.h"
#include "tests/game/menus/menus_support.h"

namespace {

using game_test::HarnessOptions;
using menus_test::callsSince;
using menus_test::countOf;
using menus_test::MenuGame;
using menus_test::onScreen;
using menus_test::tapOn;
using Calls = std::vector<std::string>;

// Every test here gets its own game in the default frame, and the main screen is created only when
// the test calls open(), so globals such as Music can be set first. Time limits are checked from
// both sides, with one look shortly before the limit and one shortly after.
class MainScreenTest : public testing::Test {
 protected:
  MainScreen* open() {
    game.run(MainScreen::createScene());
    return game.layerAs<MainScreen>();
  }
  bool dispatcherOn() { return game.director().getEventDispatcher().isEnabled(); }

  MenuGame game;
};

TEST_F(MainScreenTest, EntersDeafForTwoSecondsWithTheButtonsJumpingIntoPlace) {
  // A leftover level other than 0, so the 0 read after open() shows that the screen reset it.
  whichLevel = 12;
  MainScreen* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(whichLevel, 0);
  EXPECT_FLOAT_EQ(screen->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(screen->background()->getScaleY(), 1.27f);
  EXPECT_EQ(screen->soundButton()->getTexture()->name(), "Sound-On.png");
  EXPECT_TRUE(game.host().calls().empty());

  // The touch lands where play will be; nobody listens yet.
  game.step(1.0);
  EXPECT_EQ(game.director().getEventDispatcher().listenerCount(), 0u);
  // {366, 219} is in the layer's own coordinates and the layer is scaled by 0.8 in x, so the point
  // must be converted before it can serve as a touch.
  game.tap(screen->convertToWorldSpace({366, 219}));
  EXPECT_TRUE(game.effectsPlayed().empty());

  // 1.0 + 1.1 s takes the clock past the 2 s mark: the listeners are in place and the jumps have
  // ended.
  game.step(1.1);
  EXPECT_EQ(game.director().getEventDispatcher().listenerCount(), 2u);
  EXPECT_EQ(screen->title()->getPosition(), (engine::Vec2{384, 924}));
  EXPECT_EQ(screen->playButton()->getPosition(), (engine::Vec2{366, 219}));
}

TEST_F(MainScreenTest, PlayLeadsThroughTheOverlayToTheLevelSelectionAndASecondPlayIsNotDelivered) {
  MainScreen* screen = open();
  game.step(2.1);
  // Taken before the tap. Later waits are computed as touched + after - game.time(), so the frames
  // that the taps use up do not shift the checkpoints.
  const double touched = game.time();
  tapOn(game, screen->playButton());
  ASSERT_GE(game.effectsPlayed().size(), 2u);
  EXPECT_EQ(game.effectsPlayed()[0], "sparkle.mp3");
  EXPECT_FALSE(dispatcherOn());
  game.frames(1);
  EXPECT_NE(dynamic_cast<LoadingScreen*>(screen->getChildByTag(1)), nullptr);
  EXPECT_EQ(screen->getChildByTag(1)->getLocalZOrder(), 100);

  // Past the 2 s hold as well: the dispatcher stays off until the scene is gone.
  const size_t effects = game.effectsPlayed().size();
  for (double after : {1.0, 3.0, 7.5}) {
    game.step(touched + after - game.time());
    tapOn(game, screen->playButton());
    // An unchanged number of effects is the sign that the touch was not delivered, since a play
    // touch adds at least two.
    EXPECT_EQ(game.effectsPlayed().size(), effects) << after << " s after play";
  }

  // The scene changes between 7.95 and 8.1 s after the touch, and the transition is over by 9.1 s.
  game.step(touched + 7.95 - game.time());
  EXPECT_EQ(game.sceneClass(), "MainScreen");
  game.step(touched + 8.1 - game.time());
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  EXPECT_TRUE(game.director().isInTransition());
  game.step(touched + 9.1 - game.time());
  EXPECT_FALSE(game.director().isInTransition());
  EXPECT_TRUE(dispatcherOn());
  // The overlay went with its scene before its 8 s were up: no banner switch of its own.
  EXPECT_EQ(game.host().calls(), (Calls{"hide_banner", "showAd_rect", "hide_banner_rect", "showAd"}));
}

TEST_F(MainScreenTest, SoundSwitchTogglesOnceForTwoQuickTouchesAndAnswersAgainAfterHalfASecond) {
  MainScreen* screen = open();
  game.step(2.1);
  engine::Sprite* sound = screen->soundButton();

  tapOn(game, sound);  // one frame since the touch
  EXPECT_EQ(Music, 0);
  EXPECT_EQ(sound->getTexture()->name(), "Sound-OFF.png");
  EXPECT_EQ(game.audio().getBackgroundMusicVolume(), 0.0f);
  EXPECT_EQ(game.audio().getEffectsVolume(), 0.0f);
  // The opacity tells the lock's state: 254 while touches are ignored, 255 once the button answers
  // again.
  EXPECT_EQ(sound->getOpacity(), 254);
  EXPECT_EQ(countOf(game.effectsPlayed(), "TapButton63.mp3"), 1);

  game.frames(10);
  tapOn(game, sound);  // 0.2 s: locked
  EXPECT_EQ(Music, 0);
  EXPECT_EQ(countOf(game.effectsPlayed(), "TapButton63.mp3"), 1);

  // A tap runs one frame itself, so the count is 1 + 10 + 1 + 17 = 29. The next touch still falls
  // inside the lock, and its own frame is the 30th, which is 0.5 s at 60 frames a second.
  game.frames(17);  // 29 frames after the first touch: still locked
  tapOn(game, sound);
  EXPECT_EQ(Music, 0);
  EXPECT_EQ(sound->getOpacity(), 255);  // 30 frames: the lock is over

  tapOn(game, sound);
  EXPECT_EQ(Music, 1);
  EXPECT_EQ(sound->getTexture()->name(), "Sound-On.png");
  EXPECT_EQ(game.audio().getBackgroundMusicVolume(), 1.0f);
  EXPECT_EQ(game.audio().getEffectsVolume(), 1.0f);
  EXPECT_EQ(countOf(game.effectsPlayed(), "TapButton63.mp3"), 2);
}

TEST_F(MainScreenTest, WithSoundOffAtCreationTheScreenIsSilentAndShowsSoundOff) {
  // Must be set before open(), because the picture and both volumes are checked straight after the
  // screen is created.
  Music = 0;
  MainScreen* screen = open();
  EXPECT_EQ(screen->soundButton()->getTexture()->name(), "Sound-OFF.png");
  EXPECT_EQ(game.audio().getBackgroundMusicVolume(), 0.0f);
  EXPECT_EQ(game.audio().getEffectsVolume(), 0.0f);

  game.step(2.1);
  tapOn(game, screen->shareButton());
  EXPECT_EQ(countOf(game.effectsPlayed(), "TapButton63.mp3"), 1);  // played, at volume 0
  EXPECT_EQ(game.audio().getEffectsVolume(), 0.0f);
}

TEST_F(MainScreenTest, ShareAsksTheHostToRateAndHoldsTouchesForHalfASecond) {
  MainScreen* screen = open();
  game.step(2.1);
  tapOn(game, screen->shareButton());
  EXPECT_EQ(game.host().calls(), (Calls{"RateUs"}));
  EXPECT_FALSE(dispatcherOn());
  // With the tap's own frame this makes 29, one short of half a second; the two frames below make
  // 31.
  game.frames(28);
  EXPECT_FALSE(dispatcherOn());
  game.frames(2);
  EXPECT_TRUE(dispatcherOn());
}

TEST_F(MainScreenTest, BackKeyDoesNothingInTheFirstTwoSecondsAndEndsTheProgramAfter) {
  open();
  game.step(1.0);
  game.back();
  game.frames(1);
  EXPECT_FALSE(game.director().hasEnded());
  game.step(1.1);
  game.back();
  EXPECT_TRUE(game.director().hasEnded());
}

// The title is only on screen in a portrait design space (it lands above a landscape one).
TEST(MainScreenPortrait, TitleWobblesAndAnswersAgainAfterTwoSeconds) {
  // Builds its own game, as the fixture's game has the default landscape frame.
  MenuGame game(HarnessOptions{{768, 1024}});
  game.run(MainScreen::createScene());
  MainScreen* screen = game.layerAs<MainScreen>();
  EXPECT_FLOAT_EQ(screen->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(screen->getScaleY(), 0.8f);
  game.step(2.1);
  const engine::Vec2 title = onScreen(screen->title());
  // The layer shrinks towards its middle at y = 512: 512 + 412 * 0.8 = 841.6, which is inside the
  // 1024 high frame.
  EXPECT_NEAR(title.y, 512 + (924 - 512) * 0.8f, 0.01f);

  game.tap(title);
  EXPECT_EQ(screen->title()->getOpacity(), 254);
  EXPECT_EQ(countOf(game.effectsPlayed(), "Sparkle86.mp3"), 1);
  game.step(1.8);
  game.tap(title);
  EXPECT_EQ(countOf(game.effectsPlayed(), "Sparkle86.mp3"), 1);
  // 1.8 + 0.2 s plus the frames of the two taps is just over 2 s, so the next touch counts.
  game.step(0.2);
  EXPECT_EQ(screen->title()->getOpacity(), 255);
  game.tap(title);
  EXPECT_EQ(countOf(game.effectsPlayed(), "Sparkle86.mp3"), 2);
}

}  // namespace
