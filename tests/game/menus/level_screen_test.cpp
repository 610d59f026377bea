// The level selection and its level table, headless.
#include "screens/level_screen.h"

#include <gtest/gtest.h>

#include <set>

#include "game/game_state.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "levels/frame/level_frame_table.h"
#include "screens/level_table.h"
#include "screens/loading_screen.h"
#include "tests/game/menus/menus_support.h"

namespace {

using engine::Vec2;
using game_test::HarnessOptions;
using menus_test::callsSince;
using menus_test::countOf;
using menus_test::MenuGame;
using menus_test::onScreen;
using menus_test::tapOn;
using Calls = std::vector<std::string>;

// The same seven levels that carry a lockKey in the LevelTable test at the end. A lock added to or
// taken from the level table has to change both lists.
const std::set<int> kLockedLevels = {4, 7, 9, 10, 14, 15, 17};

// The tests share whichLevel, a global that outlives the fixture. It decides which card the screen
// opens on, so it is set before createScene: 0 gives card 1, and 12 gives card 12 at index 11.
class LevelScreenTest : public testing::Test {
 protected:
  // The level selection as entered with whichLevel = `from`, with its listeners registered.
  LevelScreen* open(int from) {
    whichLevel = from;
    game.run(LevelScreen::createScene());
    screen = game.layerAs<LevelScreen>();
    // Just past the 2 s in which the screen registers no listeners. With a shorter step, the
    // touches that follow would be lost.
    game.step(2.05);
    return screen;
  }
  // Only the shown card has a size.
  int shownCards() const {
    // Compares with exactly zero, so a card still shrinking away counts too. Tests that turn pages
    // let the pop finish before they expect 1.
    int n = 0;
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level)
      n += screen->card(level)->getScaleX() != 0.0f;
    return n;
  }

  MenuGame game;
  // Points into the scene that game is running. After a restart or a new scene it must be fetched
  // again with layerAs.
  LevelScreen* screen = nullptr;
};

// Does not use open(), because its 2.05 s step would hide what is checked here: the state straight
// after creation and the moment the listeners appear.
TEST_F(LevelScreenTest, FromTheMainScreenItShowsCardOneWithTheLocksOfAFreshInstall) {
  whichLevel = 0;
  game.run(LevelScreen::createScene());
  screen = game.layerAs<LevelScreen>();
  EXPECT_EQ(game.host().calls(), (Calls{"hide_banner_rect", "showAd"}));
  EXPECT_FLOAT_EQ(screen->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(screen->background()->getScaleY(), 1.27f);
  EXPECT_EQ(screen->currentIndex(), 0);
  EXPECT_FLOAT_EQ(screen->card(1)->getScaleX(), 1.0f);
  EXPECT_EQ(shownCards(), 1);
  // The return animation is kept at scale zero when the player did not come from a level. The next
  // test sees it at full size.
  EXPECT_EQ(screen->returnAnimation()->getScaleX(), 0.0f);
  EXPECT_EQ(screen->previousArrow()->getOpacity(), 150);
  EXPECT_TRUE(screen->previousArrow()->isFlippedX());
  EXPECT_EQ(screen->nextArrow()->getOpacity(), 255);
  EXPECT_FALSE(screen->isPopupOpen());
  EXPECT_FALSE(game.logged("next"));
  for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    engine::Sprite* mark = screen->lockMark(level);
    EXPECT_EQ(mark->getParent(), screen->card(level));
    const engine::Size card = screen->card(level)->getContentSize();
    // The mark is a child of the card, so its position is in the card's own coordinates: half the
    // card's width and height is its middle, wherever the card stands.
    EXPECT_EQ(mark->getPosition(), (engine::Vec2{card.width / 2, card.height / 2}));
    EXPECT_EQ(mark->getOpacity(), kLockedLevels.count(level) ? 255 : 0);
  }
  // Deaf for 2 s.
  game.step(1.9);
  // At 1.9 s nothing listens; 0.15 s later, at 2.05 s, both listeners are there. The two checks
  // bracket the 2 s mark.
  EXPECT_EQ(game.director().getEventDispatcher().listenerCount(), 0u);
  game.step(0.15);
  EXPECT_EQ(game.director().getEventDispatcher().listenerCount(), 2u);
}

TEST_F(LevelScreenTest, ComingBackFromLevelTwelveShowsCardTwelveAtOnce) {
  whichLevel = 12;
  game.run(LevelScreen::createScene());
  screen = game.layerAs<LevelScreen>();
  EXPECT_EQ(screen->currentIndex(), 11);
  EXPECT_FLOAT_EQ(screen->card(12)->getScaleX(), 1.0f);  // no pop
  // No running action shows that the card was placed at full size, not caught at the end of a pop.
  EXPECT_EQ(screen->card(12)->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(shownCards(), 1);
  EXPECT_EQ(screen->previousArrow()->getOpacity(), 255);
  EXPECT_EQ(screen->nextArrow()->getOpacity(), 255);
  // The number in the log line is the zero-based index, so level 12 logs 11.
  EXPECT_TRUE(game.logged("next11"));
  // The return animation: 0.5 s, four pictures of 0.2 s, then it shrinks away over 1 s.
  EXPECT_FLOAT_EQ(screen->returnAnimation()->getScaleX(), 1.0f);
  // The pictures take 0.5 + 4 x 0.2 = 1.3 s and the shrinking 1 s, so the animation ends at 2.3 s.
  // The checks fall at 2.25 s and 2.35 s, one on either side.
  game.step(2.25);
  EXPECT_GT(screen->returnAnimation()->getScaleX(), 0.0f);
  game.step(0.1);
  EXPECT_EQ(screen->returnAnimation()->getScaleX(), 0.0f);
}

TEST_F(LevelScreenTest, ComingBackFromTheLastLevelDimsTheNextArrow) {
  open(18);
  EXPECT_EQ(screen->currentIndex(), 17);
  EXPECT_EQ(screen->nextArrow()->getOpacity(), 150);
  EXPECT_EQ(screen->previousArrow()->getOpacity(), 255);
}

TEST_F(LevelScreenTest, ArrowsWalkTheCardsAndStopAtOneAndEighteen) {
  open(0);
  // The next arrow answers even while it pulses: eighteen quick touches end on card 18. Each card
  // shown has its own picture (cards get theirs as they come near) and its lock mark at its middle.
  for (int i = 0; i < 18; ++i) {
    const int level = screen->currentIndex() + 1;
    engine::Sprite* card = screen->card(level);
    ASSERT_TRUE(card->getTexture()) << level;
    EXPECT_EQ(card->getTexture()->name(), "Level" + std::to_string(level) + ".png");
    EXPECT_EQ(screen->lockMark(level)->getPosition(),
              (engine::Vec2{card->getContentSize().width / 2, card->getContentSize().height / 2}));
    tapOn(game, screen->nextArrow());
    game.frames(2);
  }
  EXPECT_EQ(screen->currentIndex(), 17);
  EXPECT_EQ(screen->nextArrow()->getOpacity(), 150);
  game.step(1.2);  // the pop of card 18 is over
  EXPECT_FLOAT_EQ(screen->card(18)->getScaleX(), 1.0f);
  EXPECT_EQ(shownCards(), 1);
  tapOn(game, screen->nextArrow());
  EXPECT_EQ(screen->currentIndex(), 17);

  // The previous arrow needs its pulse to be over: touches 0.5 s apart.
  for (int i = 0; i < 18; ++i) {
    // A touch during the pulse would be ignored and the count would fall short. As on the way up,
    // 17 touches move and the last one finds card 1 already shown.
    tapOn(game, screen->previousArrow());
    game.step(0.5);
  }
  EXPECT_EQ(screen->currentIndex(), 0);
  EXPECT_EQ(screen->previousArrow()->getOpacity(), 150);
  EXPECT_EQ(screen->nextArrow()->getOpacity(), 255);
  game.step(1.0);
  EXPECT_FLOAT_EQ(screen->card(1)->getScaleX(), 1.0f);
  EXPECT_EQ(shownCards(), 1);
}

TEST_F(LevelScreenTest, ATouchWhileAnArrowPulsesAdvancesWithoutANewPulseButPreviousIgnoresIt) {
  open(5);
  engine::Sprite* next = screen->nextArrow();
  tapOn(game, next);
  EXPECT_EQ(screen->currentIndex(), 5);
  EXPECT_EQ(next->getNumberOfRunningActions(), 2u);  // wobble and pulse
  game.step(0.1);
  tapOn(game, next);
  EXPECT_EQ(screen->currentIndex(), 6);
  // Still two: the second touch moved the index but added no pulse. A second one on top would make
  // three actions, and could leave the arrow at a wrong size.
  EXPECT_EQ(next->getNumberOfRunningActions(), 2u);
  game.step(0.5);
  EXPECT_EQ(next->getNumberOfRunningActions(), 1u);
  EXPECT_FLOAT_EQ(next->getScaleX(), 1.0f);  // one pulse, back to where it started

  engine::Sprite* previous = screen->previousArrow();
  tapOn(game, previous);
  EXPECT_EQ(screen->currentIndex(), 5);
  game.step(0.1);
  tapOn(game, previous);
  EXPECT_EQ(screen->currentIndex(), 5);
  // Four touches, three clicks: as many as the touches that moved the index.
  EXPECT_EQ(countOf(game.effectsPlayed(), "TapButton63.mp3"), 3);
}

TEST_F(LevelScreenTest, ALockedCardOpensThePopupCloseKeepsTheLockWatchUnlocksForGood) {
  open(4);
  tapOn(game, screen->card(4));
  // whichLevel is set by the touch itself, before the lock is opened, so it already names the
  // level while the popup is up.
  EXPECT_EQ(whichLevel, 4);
  EXPECT_TRUE(screen->isPopupOpen());
  EXPECT_EQ(screen->getChildByTag(1), nullptr);  // not leaving
  EXPECT_FALSE(game.director().getEventDispatcher().isEnabled());
  // The dispatcher is off right after the popup opens, so the popup's buttons can be touched after
  // a wait, not at once.
  game.step(0.5);

  // Used again after the video: the later check also proves that closing the popup and opening it
  // a second time made no host call.
  const size_t before = game.host().calls().size();
  tapOn(game, screen->closeButton());
  EXPECT_FALSE(screen->isPopupOpen());
  EXPECT_FALSE(game.store().getBoolForKey("VideoLock_21", false));
  EXPECT_EQ(screen->lockMark(4)->getOpacity(), 255);
  EXPECT_TRUE(callsSince(game, before).empty());

  game.step(0.5);
  tapOn(game, screen->card(4));
  ASSERT_TRUE(screen->isPopupOpen());
  game.step(0.5);
  tapOn(game, screen->watchButton());
  EXPECT_FALSE(screen->isPopupOpen());
  EXPECT_EQ(callsSince(game, before), (Calls{"ShowRewardedVideo"}));
  EXPECT_TRUE(game.store().getBoolForKey("VideoLock_21", false));
  EXPECT_EQ(screen->lockMark(4)->getOpacity(), 0);
  EXPECT_EQ(screen->currentIndex(), 3);
  EXPECT_FLOAT_EQ(screen->card(4)->getScaleX(), 1.0f);  // still on screen
  EXPECT_EQ(game.sceneClass(), "LevelScreen");

  // A second process on the same data: the mark stays away, the other locks stay.
  game.restart();
  game.run(LevelScreen::createScene());
  screen = game.layerAs<LevelScreen>();
  for (int level : kLockedLevels)
    EXPECT_EQ(screen->lockMark(level)->getOpacity(), level == 4 ? 0 : 255) << level;
}

TEST_F(LevelScreenTest, AnUnlockedCardLeavesAfterSevenSecondsForItsLevel) {
  // Level 14's key, written before the screen is made, so the card counts as unlocked from the
  // start and no popup comes.
  game.store().setBoolForKey("VideoLock_25", true);
  open(14);
  // Later steps are measured from this moment, so any time the tap itself takes does not shift the
  // checks at 6.95 s and 7.1 s.
  const double touched = game.time();
  tapOn(game, screen->card(14));
  EXPECT_FALSE(screen->isPopupOpen());
  EXPECT_EQ(game.effectsPlayed().size(), 1u);  // the burst's sparkle
  EXPECT_NE(dynamic_cast<LoadingScreen*>(screen->getChildByTag(1)), nullptr);
  game.step(touched + 6.95 - game.time());
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  game.step(touched + 7.1 - game.time());
  EXPECT_EQ(game.sceneClass(), levelSceneClass(*findLevel(14)));
  EXPECT_TRUE(game.director().isInTransition());
  EXPECT_EQ(whichLevel, 14);
  // The whole list is compared, in order. It holds no ShowRewardedVideo, because the level was
  // unlocked beforehand.
  EXPECT_EQ(game.host().calls(), (Calls{"hide_banner_rect", "showAd",     // the level selection
                                        "hide_banner", "showAd_rect",     // its overlay
                                        "hide_banner_rect", "showAd",     // the card's callback
                                        "hide_banner_rect", "showAd",     // LevelRedirect
                                        "hide_banner_rect", "showAd"}));  // the level
  game.step(1.0);
  EXPECT_FALSE(game.director().isInTransition());
  EXPECT_TRUE(game.director().getEventDispatcher().isEnabled());
}

TEST_F(LevelScreenTest, HomeLeavesForTheMainScreenAfterEightSecondsAndTheBackKeyAtOnce) {
  open(3);
  EXPECT_FLOAT_EQ(onScreen(screen->home()).y, 678 + 130);
  const double touched = game.time();
  // Home sits across the top edge of a landscape screen: touch its visible part.
  game.tap({onScreen(screen->home()).x, 750});
  EXPECT_NE(screen->getChildByTag(1), nullptr);
  game.step(touched + 7.95 - game.time());
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  game.step(touched + 8.1 - game.time());
  EXPECT_EQ(game.sceneClass(), "MainScreen");
  // Leaving for the main screen clears the level, so the next level selection opens on card 1
  // without the return animation.
  EXPECT_EQ(whichLevel, 0);
  EXPECT_EQ(game.host().calls(), (Calls{"hide_banner_rect", "showAd", "hide_banner", "showAd_rect",
                                        "hide_banner_rect", "showAd"}));
}

// Home pressed, then in the same frame (a burst arrives between two frames) the card, home again
// and the back key: the home's leave is the only one, with one overlay.
TEST_F(LevelScreenTest, TouchesAndKeysInTheFrameHomeIsPressedStartNothingElse) {
  open(3);
  const double touched = game.time();
  const Vec2 home{onScreen(screen->home()).x, 750};
  game.down(home);
  game.up(home);
  for (Vec2 p : {onScreen(screen->card(3)), home}) {
    game.down(p);
    game.up(p);
  }
  game.back();
  game.frames(1);
  int overlays = 0;
  // Counted by type, not by tag: getChildByTag would return one overlay and hide a second.
  for (const auto& child : screen->getChildren()) overlays += dynamic_cast<LoadingScreen*>(child.get()) != nullptr;
  EXPECT_EQ(overlays, 1);
  EXPECT_EQ(game.sceneClass(), "LevelScreen") << "the back key did not get through";
  // A leave started by the card would take 7 s and home's takes 8 s, so 7.5 s is late enough to
  // expose the card's and too early for home's.
  game.step(touched + 7.5 - game.time());
  EXPECT_EQ(game.sceneClass(), "LevelScreen") << "the card did not start a leave of its own";
  game.step(touched + 8.1 - game.time());
  EXPECT_EQ(game.sceneClass(), "MainScreen");
  EXPECT_EQ(countOf(game.host().calls(), "showAd_rect"), 1) << "one overlay";
}

TEST_F(LevelScreenTest, BackKeyReturnsToTheMainScreenThroughAHalfSecondFade) {
  open(3);
  game.back();
  game.frames(1);
  EXPECT_EQ(game.sceneClass(), "MainScreen");
  EXPECT_TRUE(game.director().isInTransition());
  game.step(0.5);
  EXPECT_FALSE(game.director().isInTransition());
}

TEST(LevelScreenPortrait, PopupButtonsAndCardsCanBeReached) {
  MenuGame portrait(HarnessOptions{{768, 1024}});
  whichLevel = 7;
  portrait.run(LevelScreen::createScene());
  auto* tall = portrait.layerAs<LevelScreen>();
  EXPECT_FLOAT_EQ(tall->getScaleY(), 0.8f);
  EXPECT_EQ(tall->popupPicture()->getPosition(), (engine::Vec2{384, 512}));
  // Portrait squeezes the layer in y about its middle, 512. Home's 934 + 130 = 1064 lies 552 above
  // it; 552 x 0.8 = 441.6, so it shows at 953.6, inside the 1024 high screen.
  EXPECT_NEAR(onScreen(tall->home()).y, 512 + (934 + 130 - 512) * 0.8f, 0.01f);
  portrait.step(2.05);
  portrait.tap(onScreen(tall->card(7)));
  ASSERT_TRUE(tall->isPopupOpen());
  portrait.step(0.5);
  portrait.tap(onScreen(tall->watchButton()));
  EXPECT_TRUE(portrait.store().getBoolForKey("VideoLock_22", false));
}

// The level table: which class plays each level, its lock, and the Nandimukh variant.
TEST(LevelTable, EveryRowNamesItsClassLockAndVariant) {
  struct Row {
    int level;
    const char* lockKey;
    // Tells apart levels 9 and 10, which share one scene class: 2 for level 9, 1 for level 10, and
    // 0 for the other levels.
    int nandiMukh;
    const char* sceneClass;
  };
  const Row expected[] = {
      {1, nullptr, 0, "CardView"},
      {2, nullptr, 0, "HandMehandi"},
      {3, nullptr, 0, "LegMehandi"},
      {4, "VideoLock_21", 0, "HaldiMaking"},
      {5, nullptr, 0, "HaldiMaking"},
      {6, nullptr, 0, "MenSpa"},
      {7, "VideoLock_22", 0, "SpaView"},
      {8, nullptr, 0, "AiBudoBhatPart1"},
      {9, "VideoLock_23", 2, "NandiMukhBoy"},
      {10, "VideoLock_24", 1, "NandiMukhBoy"},
      {11, nullptr, 0, "MenDressup"},
      {12, nullptr, 0, "MakeupView"},
      {13, nullptr, 0, "DressupView"},
      {14, "VideoLock_25", 0, "BorBhran"},
      {15, "VideoLock_26", 0, "BaratSwagat"},
      {16, nullptr, 0, "SubhoDrishtiPart1"},
      {17, "VideoLock_27", 0, "Wedding"},
      {18, nullptr, 0, "Suhagrat"},
  };
  // Checked first, since the loop below walks the expected rows and would not notice an extra row
  // in the table.
  ASSERT_EQ(levelTable().size(), std::size(expected));
  for (const Row& row : expected) {
    SCOPED_TRACE(row.level);
    const LevelEntry* entry = findLevel(row.level);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->level, row.level);
    EXPECT_STREQ(levelSceneClass(*entry), row.sceneClass);
    EXPECT_EQ(entry->nandiMukhBoyOrGirl, row.nandiMukh);
    if (row.lockKey)
      EXPECT_STREQ(entry->lockKey, row.lockKey);
    else
      EXPECT_EQ(entry->lockKey, nullptr);
    // Compares the pointers, not the text: the lookup has to give the table's own key, or null for
    // a level without a lock.
    EXPECT_EQ(levelLockKey(row.level), entry->lockKey);
    ASSERT_NE(entry->row, nullptr);
  }
  EXPECT_EQ(findLevel(0), nullptr);
  EXPECT_EQ(findLevel(19), nullptr);
}

// Each row's scene is made, and LevelRedirect writes the variant, unlocks a level that is still
// locked (asking for a video) and stops every effect first.
TEST(LevelRedirect, OpensEachLevelThroughItsRow) {
  // One game serves all the levels, so unlocks stay in the store. That does no harm here, as no
  // two rows share a key.
  MenuGame game;
  game.run(engine::Scene::create());
  for (const LevelEntry& entry : levelTable()) {
    SCOPED_TRACE(entry.level);
    whichLevel = entry.level;
    // Reset for each level, so that the value left by level 9 cannot pass for the one level 10
    // should write.
    NandiMukhBoyOrGirl = 0;
    game.director().replaceScene(LevelScreen::createScene());
    game.frames(1);
    auto* screen = game.layerAs<LevelScreen>();
    ASSERT_NE(screen, nullptr);
    // A looping effect does not end by itself, so finding it stopped can be credited to
    // LevelRedirect.
    const uint32_t playing = game.audio().playEffect("loop.mp3", true);
    const size_t before = game.host().calls().size();
    // Called directly, which skips the popup and the 7 s wait behind the overlay.
    screen->LevelRedirect();
    EXPECT_EQ(game.audio().effectState(playing), engine::EffectState::Stopped);
    EXPECT_EQ(screen->lockMark(entry.level)->getOpacity(), 0);
    Calls expected{"hide_banner_rect", "showAd"};
    if (entry.lockKey) expected.push_back("ShowRewardedVideo");
    EXPECT_EQ(callsSince(game, before), expected);
    if (entry.lockKey) {
      EXPECT_TRUE(game.store().getBoolForKey(entry.lockKey, false));
    }
    EXPECT_EQ(NandiMukhBoyOrGirl, entry.nandiMukhBoyOrGirl);
    // The new scene is made at the hand-over, the next frame, with its frame's banner calls.
    game.frames(1);
    expected.push_back("hide_banner_rect");
    if (entry.row->bothBannerCalls) expected.push_back("showAd");
    EXPECT_EQ(callsSince(game, before), expected);
    EXPECT_EQ(game.sceneClass(), levelSceneClass(entry));
    EXPECT_TRUE(game.director().isInTransition());
    // Lets the transition finish before the next round replaces the scene again.
    game.step(1.0);
  }
}

TEST(LevelRedirect, DoesNothingMoreForALevelOutsideTheTable) {
  for (int level : {0, 19, -1}) {
    SCOPED_TRACE(level);
    MenuGame game;
    game.run(LevelScreen::createScene());
    whichLevel = level;
    // Drops the calls made while the level selection opened; the pair expected below is then
    // LevelRedirect's own.
    game.host().clearCalls();
    game.layerAs<LevelScreen>()->LevelRedirect();
    // A scene change would show on the next frame, so two frames are enough to see that none
    // comes.
    game.frames(2);
    EXPECT_EQ(game.sceneClass(), "LevelScreen");
    EXPECT_EQ(game.host().calls(), (Calls{"hide_banner_rect", "showAd"}));
  }
}

}  // namespace
