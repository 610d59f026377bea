// The host bridge with a recording host: the eight outgoing calls, the rewarded-video keys, and
// the five callbacks the host answers with, also from another thread.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "bridge/bridge_class.h"
#include "bridge/native_callbacks.h"
#include "game/game_state.h"
#include "tests/game/shell/shell_fixtures.h"
#include "tests/game/support/game_harness.h"

namespace {

using game_test::GameHarness;
using shell_test::JournalStore;
using shell_test::ProbeLayer;

// The names differ between the two sides: showBanner arrives as showAd and RequestFullScreenAd as
// loadInterstitialAd. showBanner is called a second time at the end to show that a repeated call
// is passed on and not merged with the first.
TEST(Bridge, EachCallReachesItsHostMethodInOrder) {
  GameHarness game;
  BridgeClass::showBanner();
  BridgeClass::showBanner_rect();
  BridgeClass::hide_banner();
  BridgeClass::hide_banner_rect();
  BridgeClass::ShowInterstitialAd();
  BridgeClass::RequestFullScreenAd();
  BridgeClass::ShowRewardedVideo();
  BridgeClass::RateUs();
  BridgeClass::showBanner();
  EXPECT_EQ(game.host().calls(),
            (std::vector<std::string>{"showAd", "showAd_rect", "hide_banner", "hide_banner_rect",
                                      "ShowInterstitialAd", "loadInterstitialAd", "ShowRewardedVideo",
                                      "RateUs", "showAd"}));
  EXPECT_EQ(game.countLogged("full ad"), 1);
}

// A host that notes, at each call, what the game had done before it.
class SnoopingHost final : public bridge::Host {
 public:
  // The function is kept and run at every later call, so whatever it captures by reference must
  // live as long as the host is in use.
  explicit SnoopingHost(std::function<std::string()> look) : look_(std::move(look)) {}
  bool callStaticVoid(const char* method) override {
    // look_ runs during the call itself, so the note shows the state at that moment and not the
    // one at the end of the test.
    seen.push_back(std::string(method) + ": " + look_());
    return true;
  }
  std::vector<std::string> seen;

 private:
  std::function<std::string()> look_;
};

TEST(Bridge, TheInterstitialLogLineComesBeforeTheCall) {
  GameHarness game;
  auto host =
      std::make_unique<SnoopingHost>([&] { return game.logged("full ad") ? "logged" : "not logged"; });
  // Taken before the move. Moving the unique_ptr leaves the object where it is, so the reference
  // holds for as long as the bridge keeps this host.
  SnoopingHost& snoop = *host;
  bridge::setHost(std::move(host));
  BridgeClass::ShowInterstitialAd();
  // The text was chosen inside the host call; a line logged after the call would have given "not
  // logged".
  EXPECT_EQ(snoop.seen, std::vector<std::string>{"ShowInterstitialAd: logged"});
}

TEST(Bridge, RewardedVideoClearsBothKeysWithFlushesBeforeAskingTheHost) {
  GameHarness game;
  JournalStore& store = JournalStore::install();
  auto host =
      std::make_unique<SnoopingHost>([&] { return std::to_string(store.journal().size()) + " store steps"; });
  SnoopingHost& snoop = *host;
  bridge::setHost(std::move(host));
  // Both keys start as true so that clearing them is a real change. The journal is then emptied,
  // which leaves only the steps of ShowRewardedVideo to compare.
  setSavedBool("RewardedVideoAdStatus", true);
  setSavedBool("isVideoCompleted", true);
  store.clearJournal();

  BridgeClass::ShowRewardedVideo();
  EXPECT_EQ(store.journal(), (std::vector<std::string>{"set RewardedVideoAdStatus=false", "flush",
                                                       "set isVideoCompleted=false", "flush"}));
  // Four steps, two writes and two flushes, were done when the host was asked. Were the keys
  // cleared after the request, an answer that came during the call would be wiped out.
  EXPECT_EQ(snoop.seen, std::vector<std::string>{"ShowRewardedVideo: 4 store steps"});
}

TEST(Bridge, RewardedVideoClearsBothKeysEvenWhenTheHostLacksTheMethod) {
  // The host is given as a function because setHost takes ownership, so each case needs a new one
  // made when its turn comes.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<bridge::Host>()> host;
  };
  const Case cases[] = {
      {"host without the method",
       [] { return std::make_unique<bridge::RecordingHost>(std::set<std::string>{"showAd"}); }},
      {"--no-ads host", [] { return std::make_unique<bridge::NoAdsHost>(); }},
      {"no host at all", [] { return std::unique_ptr<bridge::Host>(); }},
  };
  for (const Case& c : cases) {
    GameHarness game;
    // The last case passes a null pointer, which leaves the bridge with no host.
    bridge::setHost(c.host());
    setSavedBool("RewardedVideoAdStatus", true);
    setSavedBool("isVideoCompleted", true);
    BridgeClass::ShowRewardedVideo();
    // The fallback is true, so false can only come from a stored value; a key that was merely
    // missing would fail here.
    EXPECT_FALSE(getSavedBool("RewardedVideoAdStatus", true)) << c.name;
    EXPECT_FALSE(getSavedBool("isVideoCompleted", true)) << c.name;
    // The other calls are no-ops too, and nothing breaks.
    BridgeClass::RateUs();
    BridgeClass::ShowInterstitialAd();
  }
}

TEST(Bridge, AMissingMethodIsANoOpThatDoesNotReachTheHost) {
  GameHarness game;
  // Only showAd exists on this host. The RateUs calls before and after showBanner must leave no
  // trace, and the first must not stop the later showBanner from arriving.
  game.host().setMethods({"showAd"});
  BridgeClass::RateUs();
  BridgeClass::showBanner();
  BridgeClass::RateUs();
  EXPECT_EQ(game.host().calls(), std::vector<std::string>{"showAd"});
}

// --- The callbacks -------------------------------------------------------------------------------

struct CallbackCase {
  const char* name;
  // The four callbacks in the table share this signature, so one loop can run them.
  void (*callback)(bool);
  bool argument;
  // Compared exactly, so an empty list means that the store is not touched: false is not written
  // as a value.
  std::vector<std::string> journal;  // the store's steps
  int closedLines;                   // "reward ad closed call." lines
};

// Only true writes a key, with a flush after it. The closed callbacks log their line for either
// argument, the completed ones log nothing, and the interstitial pair uses the same two keys as
// the rewarded pair.
TEST(Callbacks, WriteTheirKeysAndLogLinesAsTheArgumentSays) {
  const CallbackCase cases[] = {
      {"closed(false)", bridge::callSetRewardedVideoClosed, false, {}, 1},
      {"closed(true)",
       bridge::callSetRewardedVideoClosed,
       true,
       {"set RewardedVideoAdStatus=true", "flush"},
       1},
      {"completed(false)", bridge::callSetRewardedVideoCompleted, false, {}, 0},
      {"completed(true)",
       bridge::callSetRewardedVideoCompleted,
       true,
       {"set isVideoCompleted=true", "flush"},
       0},
      {"interstitial closed(false)", bridge::callSetRewardedInterstitialVideoClosed, false, {}, 1},
      {"interstitial closed(true)",
       bridge::callSetRewardedInterstitialVideoClosed,
       true,
       {"set RewardedVideoAdStatus=true", "flush"},
       1},
      {"interstitial completed(false)", bridge::callSetRewardedInterstitialVideoCompleted, false, {}, 0},
      {"interstitial completed(true)",
       bridge::callSetRewardedInterstitialVideoCompleted,
       true,
       {"set isVideoCompleted=true", "flush"},
       0},
  };
  for (const CallbackCase& c : cases) {
    GameHarness game;
    JournalStore& store = JournalStore::install();
    // Drops the lines logged while the game was set up, since the size of the whole log is
    // compared below.
    game.clearLog();
    c.callback(c.argument);
    EXPECT_EQ(store.journal(), c.journal) << c.name;
    EXPECT_EQ(game.countLogged("reward ad closed call."), c.closedLines) << c.name;
    EXPECT_EQ(game.log().size(), static_cast<size_t>(c.closedLines)) << c.name << ": no other line";
  }
}

TEST(Callbacks, ScaleMyViewStoresTheKeysAndShrinksTheRunningSceneVerticallyOverHalfASecond) {
  GameHarness game;
  game.run(ProbeLayer::createScene());
  JournalStore& store = JournalStore::install();
  engine::Scene* scene = game.director().getRunningScene();

  bridge::callScaleMyView(0.9f);
  // Checked before any frame has run: both keys are written and flushed during the call, while the
  // scene changes over the following frames.
  EXPECT_EQ(store.journal(),
            (std::vector<std::string>{"set isAdLoaded=true", "flush", "set AdScaleRatio=0.9", "flush"}));
  // Halfway through, only the bounds are checked, so the test does not depend on the curve of the
  // motion.
  game.step(0.25);
  EXPECT_GT(scene->getScaleY(), 0.9f);
  EXPECT_LT(scene->getScaleY(), 1.0f);
  // 0.25 + 0.3 = 0.55 s, just past the half second.
  game.step(0.3);
  EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);
  EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
  EXPECT_TRUE(getSavedBool("isAdLoaded"));
  EXPECT_FLOAT_EQ(getSavedFloat("AdScaleRatio"), 0.9f);

  // A scene made afterwards starts at its normal scale.
  game.director().replaceScene(ProbeLayer::createScene());
  game.frames(2);
  // The shrinking belongs to the scene that was running at the time of the call; the stored ratio
  // is not applied to a new one.
  EXPECT_FLOAT_EQ(game.director().getRunningScene()->getScaleY(), 1.0f);
}

TEST(Callbacks, ScaleMyViewFromAnotherThreadStartsItsActionOnTheMainThreadAtTheNextFrame) {
  GameHarness game;
  game.run(ProbeLayer::createScene());
  engine::Scene* scene = game.director().getRunningScene();

  std::thread network([] { bridge::callScaleMyView(0.9f); });
  // Joined before anything is read, so the call has finished and the checks do not race with it.
  network.join();
  // The keys are written at once; the scene is not touched off the main thread.
  EXPECT_TRUE(getSavedBool("isAdLoaded"));
  EXPECT_FLOAT_EQ(getSavedFloat("AdScaleRatio"), 0.9f);
  // The action is still waiting for the main thread, which starts it in the next frame.
  EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);

  game.frames(1);
  EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
  game.step(0.5);
  EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);
  EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
}

// Four threads with 50 rounds each make 200 calls of every callback while the main thread runs
// frames, so the log, the store and the hand-over to the main thread are used at the same time.
TEST(Callbacks, ManyCallbacksFromSeveralThreadsAtOnceLoseNothing) {
  GameHarness game;
  game.run(ProbeLayer::createScene());
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([] {
      for (int n = 0; n < 50; ++n) {
        bridge::callSetRewardedVideoCompleted(true);
        bridge::callSetRewardedVideoClosed(true);
        bridge::callScaleMyView(0.8f);
      }
    });
  }
  // The main thread goes on with its frames meanwhile.
  for (int i = 0; i < 20; ++i) game.frames(1);
  // The threads must be joined before the results are read, and also before the vector is
  // destroyed, because destroying a joinable std::thread ends the program.
  for (std::thread& t : threads) t.join();
  // Leaves time for a scale request queued last to start and to run its half second.
  game.step(0.6);
  EXPECT_EQ(game.countLogged("reward ad closed call."), 200);
  EXPECT_TRUE(getSavedBool("RewardedVideoAdStatus"));
  EXPECT_TRUE(getSavedBool("isVideoCompleted"));
  // 200 requests for 0.8 still end at 0.8: the ratio is a target, not a factor applied again by
  // each call.
  EXPECT_FLOAT_EQ(game.director().getRunningScene()->getScaleY(), 0.8f);
}

// No scene is ever run here. The two frames give anything queued by the call its turn, and it has
// to cope with a null running scene.
TEST(Callbacks, ScaleMyViewWithNoRunningSceneOnlyStoresTheKeys) {
  GameHarness game;
  bridge::callScaleMyView(0.75f);
  game.frames(2);
  EXPECT_EQ(game.director().getRunningScene(), nullptr);
  EXPECT_TRUE(getSavedBool("isAdLoaded"));
  EXPECT_FLOAT_EQ(getSavedFloat("AdScaleRatio"), 0.75f);
}

}  // namespace
