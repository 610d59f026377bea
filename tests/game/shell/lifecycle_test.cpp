// Start-up and the application's life cycle: what launch sets, the volumes in the background and
// back in the foreground, and which host a launch installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>

#include "shell/app_delegate.h"
#include "bridge/desktop_host.h"
#include "bridge/host.h"
#include "bridge/recording_host.h"
#include "game/game_state.h"
#include "engine/actions/actions.h"
#include "tests/game/shell/shell_fixtures.h"
#include "tests/game/support/game_harness.h"

namespace {

using game_test::GameHarness;
using game_test::HarnessOptions;
using shell_test::JournalStore;
using shell_test::ProbeLayer;

// Reduces the log to the call names in the order they were made, so that whole sequences can be
// compared or counted without their arguments.
std::vector<std::string> audioCallNames(const engine::NullAudioEngine& audio) {
  std::vector<std::string> names;
  for (const engine::AudioCall& call : audio.calls()) names.push_back(call.name);
  return names;
}

TEST(Launch, AsksForTheContextAttributes) {
  AppDelegate app(&ProbeLayer::createScene);
  app.initGLContextAttrs();
  // The attributes are read back through a static function of Application, so this case needs
  // neither a harness nor a launch.
  const engine::GLContextAttrs a = engine::Application::getGLContextAttrs();
  EXPECT_EQ((std::array{a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits, a.stencilBits,
                        a.multisamplingCount}),
            (std::array{8, 8, 8, 8, 24, 8, 0}));
}

TEST(Launch, ChoosesTheDesignSpaceFromTheWindowShape) {
  struct Case {
    engine::Size window;
    engine::Size design;
  };
  // Only the shape of the window decides, not its size: 1920 by 1080 is wider than tall and gives
  // 1024 by 768, while 600 by 1300 gives 768 by 1024.
  const Case cases[] = {
      {{1024, 768}, {1024, 768}}, {{1920, 1080}, {1024, 768}}, {{768, 1024}, {768, 1024}},
      {{600, 1300}, {768, 1024}}, {{800, 800}, {768, 1024}},  // square counts as taller than wide
  };
  for (const Case& c : cases) {
    GameHarness game(HarnessOptions{.frame = c.window});
    // Puts in a size that no case expects, so a match afterwards can only come from the launch.
    game.director().setDesignResolutionSize({1, 1});
    AppDelegate app(&ProbeLayer::createScene);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    const engine::Size design = game.director().getWinSize();
    EXPECT_EQ(design.width, c.design.width) << c.window.width << "x" << c.window.height;
    EXPECT_EQ(design.height, c.design.height) << c.window.width << "x" << c.window.height;
  }
}

TEST(Launch, SetsTheStartStateAsksForAnInterstitialStartsTheMusicAndRunsTheFirstScene) {
  // The flag starts as false so that the later check for true shows the launch setting it.
  GameHarness game(HarnessOptions{.iphone5 = false});
  // The journal store has to be in place before the old values are written and the launch runs, or
  // neither would go through it.
  JournalStore& store = JournalStore::install();
  // What an earlier run left behind.
  store.setFloatForKey("AdScaleRatio", 0.85f);
  store.setBoolForKey("isAdLoaded", true);
  // Drops the two writes made just above, so the journal holds only what the launch itself stores.
  store.clearJournal();

  AppDelegate app(&ProbeLayer::createScene);
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  game.frames(1);

  EXPECT_TRUE(isIphone5);
  EXPECT_DOUBLE_EQ(game.director().getAnimationInterval(), 1.0 / 60.0);
  // The whole journal is compared, so the order counts too: each key is flushed before the next
  // one is written, and no other key is touched.
  EXPECT_EQ(store.journal(),
            (std::vector<std::string>{"set AdScaleRatio=1", "flush", "set isAdLoaded=false", "flush"}));
  EXPECT_EQ(game.host().calls(), std::vector<std::string>{"loadInterstitialAd"});
  EXPECT_EQ(game.audio().backgroundMusicFile(), "new.mp3");
  EXPECT_TRUE(game.audio().backgroundMusicLoops());
  EXPECT_TRUE(game.audio().isBackgroundMusicPlaying());
  EXPECT_EQ(game.sceneClass(), "ProbeLayer");
}

TEST(Launch, ResetsTheAdvertisingKeysInEveryProcessAndKeepsTheUnlocks) {
  GameHarness game;
  {
    AppDelegate app(&ProbeLayer::createScene);
    app.applicationDidFinishLaunching();
    setSavedFloat("AdScaleRatio", 0.9f);
    setSavedBool("isAdLoaded", true);
    storeVideoUnlock(25);
    Music = 0;
  }
  // The inner block has already destroyed the first application, as at the end of a process. What
  // holds after this point was either saved or set by the second launch.
  game.restart();
  AppDelegate app(&ProbeLayer::createScene);
  app.applicationDidFinishLaunching();
  EXPECT_FLOAT_EQ(getSavedFloat("AdScaleRatio"), 1.0f);
  // The fallback is true, so false here means that the key was really stored and is not merely
  // absent.
  EXPECT_FALSE(getSavedBool("isAdLoaded", true));
  EXPECT_TRUE(isVideoUnlocked(25));
  // The neighbouring number stays locked, which shows that an unlock is kept for each video
  // separately.
  EXPECT_FALSE(isVideoUnlocked(24));
  EXPECT_EQ(Music, 1);  // the sound switch is not saved
}

TEST(Launch, OpensOnTheSplashScreen) {
  GameHarness game;
  // No scene function is passed here, unlike in the other cases, so the application falls back on
  // its own first scene.
  AppDelegate app;
  app.applicationDidFinishLaunching();
  game.frames(1);
  EXPECT_EQ(game.sceneClass(), "SplashScreen");
}

// Music on or off, a trip to the background and back.
class BackgroundAndForeground : public ::testing::TestWithParam<int> {};

TEST_P(BackgroundAndForeground, PauseEverythingSilenceItAndRestoreTheVolumesOnlyWithMusicOn) {
  GameHarness game;
  AppDelegate app(&ProbeLayer::createScene);
  app.applicationDidFinishLaunching();
  game.frames(1);
  Music = GetParam();
  engine::NullAudioEngine& audio = game.audio();
  const uint32_t effect = audio.playEffect("sparkle.mp3");
  // Forgets the calls made by the launch, including the one that started the music. Otherwise the
  // count of playBackgroundMusic at the end would not be 0.
  audio.clearCalls();

  app.applicationDidEnterBackground();
  EXPECT_TRUE(game.director().isPaused());
  EXPECT_TRUE(audio.isBackgroundMusicPaused());
  EXPECT_EQ(audio.effectState(effect), engine::EffectState::Paused);
  // The smallest positive normal float, not 0.
  EXPECT_EQ(audio.getBackgroundMusicVolume(), FLT_MIN);
  EXPECT_EQ(audio.getEffectsVolume(), FLT_MIN);
  // Comparing exactly is fine here, because the literal rounds to the very float that FLT_MIN
  // stands for.
  EXPECT_EQ(AppDelegate::kBackgroundVolume, 1.17549435e-38f);

  app.applicationWillEnterForeground();
  EXPECT_FALSE(game.director().isPaused());
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.effectState(effect), engine::EffectState::Playing);
  // Playback resumes in both cases and only the loudness differs. With Music at 0 both volumes
  // stay at the tiny background value, so the resumed sounds remain inaudible.
  const float expected = GetParam() == 1 ? 1.0f : FLT_MIN;
  EXPECT_EQ(audio.getBackgroundMusicVolume(), expected);
  EXPECT_EQ(audio.getEffectsVolume(), expected);

  // The music keeps its place: it is resumed, never started again.
  std::vector<std::string> calls = audioCallNames(audio);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "playBackgroundMusic"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "resumeBackgroundMusic"), 1);
}

TEST_P(BackgroundAndForeground, TimeStandsStillInTheBackground) {
  GameHarness game;
  AppDelegate app(&ProbeLayer::createScene);
  app.applicationDidFinishLaunching();
  game.frames(1);
  Music = GetParam();
  engine::Node* layer = game.layer();
  layer->runAction(engine::MoveBy::create(1.0, {100, 0}));

  app.applicationDidEnterBackground();
  // Twice the length of the move passes here, so if actions still advanced while paused the layer
  // would already be at 100.
  game.step(2.0);
  EXPECT_FLOAT_EQ(layer->getPositionX(), 0.0f);
  app.applicationWillEnterForeground();
  game.step(1.1);
  EXPECT_FLOAT_EQ(layer->getPositionX(), 100.0f);
}

// Each case above runs twice, with Music at 0 and at 1, and the last argument gives the runs
// readable names in the test output.
INSTANTIATE_TEST_SUITE_P(Music, BackgroundAndForeground, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 1 ? "MusicOn" : "MusicOff"; });

TEST(Shutdown, TheApplicationEndsTheAudioEngine) {
  GameHarness game;
  {
    AppDelegate app(&ProbeLayer::createScene);
    app.applicationDidFinishLaunching();
    // Being the last statement of the block, this leaves only the calls made by the application's
    // destructor in the log.
    game.audio().clearCalls();
  }
  EXPECT_EQ(audioCallNames(game.audio()), std::vector<std::string>{"end"});
}

// At process end the platform has already shut the director down; the application must not make
// a new one just to end its audio.
TEST(Shutdown, AfterThePlatformShutDownNoDirectorIsMadeAgain) {
  GameHarness game;
  {
    AppDelegate app(&ProbeLayer::createScene);
    app.applicationDidFinishLaunching();
    // The director goes away while the application is still alive, so the destructor at the end of
    // the block runs without one. The check after the block would find a director that the
    // destructor had created.
    engine::Director::resetInstance();
    engine::Director::existingInstance();  // nothing made by reading
    ASSERT_EQ(engine::Director::existingInstance(), nullptr);
  }
  EXPECT_EQ(engine::Director::existingInstance(), nullptr);
}

TEST(Launch, InstallsTheHostTheOptionsAskForAndKeepsOneAlreadyInstalled) {
  struct Case {
    const char* name;
    bool headless, noAds;
    std::string replay;
    bool (*isExpected)(bridge::Host*);
  };
  // The lambdas capture nothing and so convert to the plain function pointer in Case. A null host
  // makes the cast give null, so a launch that installed nothing fails the check.
  auto isNoAds = [](bridge::Host* h) { return dynamic_cast<bridge::NoAdsHost*>(h) != nullptr; };
  auto isRecording = [](bridge::Host* h) { return dynamic_cast<bridge::RecordingHost*>(h) != nullptr; };
  auto isDesktop = [](bridge::Host* h) { return dynamic_cast<bridge::DesktopHost*>(h) != nullptr; };
  // The rows fix the precedence: noAds wins even over a replay file, a replay file gives the
  // recording host with or without a window, and a plain window gets the desktop host.
  const Case cases[] = {
      {"window", false, false, "", isDesktop},
      {"window --no-ads", false, true, "", isNoAds},
      {"window --replay", false, false, "a.txt", isRecording},
      {"--headless --replay", true, false, "a.txt", isRecording},
      {"--headless --replay --no-ads", true, true, "a.txt", isNoAds},
  };
  for (const Case& c : cases) {
    GameHarness game;
    // The harness comes with a host of its own, and a launch keeps a host that it finds. Without
    // this line the options would have no effect.
    bridge::setHost(nullptr);
    AppDelegate app(&ProbeLayer::createScene);
    engine::LaunchOptions options;
    options.headless = c.headless;
    options.noAds = c.noAds;
    options.replayFile = c.replay;
    app.setLaunchOptions(options);
    app.applicationDidFinishLaunching();
    EXPECT_TRUE(c.isExpected(bridge::getHost())) << c.name;
  }

  // A host set up before launch (a device's library entry, a test) stays.
  GameHarness game;
  // This time the harness's host is left in place and remembered by address. The noAds option
  // below would ask for a different one, so an unwanted replacement would show in the comparison.
  bridge::Host* installed = bridge::getHost();
  AppDelegate app(&ProbeLayer::createScene);
  engine::LaunchOptions options;
  options.noAds = true;
  app.setLaunchOptions(options);
  app.applicationDidFinishLaunching();
  EXPECT_EQ(bridge::getHost(), installed);
}

}  // namespace
