// The window's host: banners and their placement report, and the advert, rewarded-video and
// thank-you cards that take all input while they are up.
#include "bridge/desktop_host.h"

#include <gtest/gtest.h>

#include "bridge/bridge_class.h"
#include "game/game_state.h"
#include "tests/game/shell/shell_fixtures.h"
#include "tests/game/support/game_harness.h"

namespace {

using bridge::HostOverlay;
using game_test::GameHarness;
using shell_test::ProbeLayer;

class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The harness member is built before SetUp runs, so this replaces whatever host is in place by
    // then. It also has to come before any BridgeClass call, because those calls go to the
    // installed host.
    bridge::setHost(std::make_unique<bridge::DesktopHost>());
    game.run(ProbeLayer::createScene());
    probe = game.layerAs<ProbeLayer>();
  }

  HostOverlay* overlay() { return HostOverlay::find(); }
  // A missing overlay counts as no card, so a test may ask at any time. closeButton() has no such
  // guard and needs an overlay that already exists.
  HostOverlay::Card card() { return overlay() ? overlay()->card() : HostOverlay::Card::None; }
  engine::Vec2 closeButton() {
    const engine::Rect r = overlay()->closeButtonRect();
    return {r.midX(), r.midY()};
  }

  GameHarness game;
  ProbeLayer* probe = nullptr;
};

TEST_F(DesktopHostTest, TheBannerReportsItsPlacementAndTheSceneMakesRoomForIt) {
  BridgeClass::showBanner();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(overlay()->isBannerShown());
  EXPECT_FALSE(getSavedBool("isAdLoaded"));

  // The report comes only once the load time has passed, and the extra 0.02 s carries the clock
  // just beyond it. The key was still false before this step, so the change to true belongs to the
  // load and not to the request.
  game.step(HostOverlay::kBannerLoadSeconds + 0.02);
  const float share = HostOverlay::gameHeightShare();
  EXPECT_TRUE(getSavedBool("isAdLoaded"));
  EXPECT_FLOAT_EQ(getSavedFloat("AdScaleRatio"), share);
  // The scene shrinks over time, hence a second wait before its scale is read. Only the height
  // gives way to the banner; the width stays at 1.
  game.step(0.55);
  EXPECT_FLOAT_EQ(game.director().getRunningScene()->getScaleY(), share);
  EXPECT_FLOAT_EQ(game.director().getRunningScene()->getScaleX(), 1.0f);
  game.shot("desktop-banner");

  BridgeClass::hide_banner();
  EXPECT_FALSE(overlay()->isBannerShown());
}

TEST_F(DesktopHostTest, ABannerHiddenBeforeItLoadedReportsNothing) {
  BridgeClass::showBanner();
  game.frames(2);
  BridgeClass::hide_banner();
  // This second gives a load that is still pending the chance to report, which would show as a
  // saved key or a squeezed scene.
  game.step(1.0);
  EXPECT_FALSE(getSavedBool("isAdLoaded"));
  EXPECT_FLOAT_EQ(game.director().getRunningScene()->getScaleY(), 1.0f);
}

TEST_F(DesktopHostTest, TheRectangularBannerComesAndGoesOnItsOwn) {
  BridgeClass::showBanner_rect();
  EXPECT_TRUE(overlay()->isRectBannerShown());
  EXPECT_FALSE(overlay()->isBannerShown());
  // One banner is shown while the other is hidden, so state shared between the two would make one
  // of the next checks fail.
  BridgeClass::showBanner();
  BridgeClass::hide_banner_rect();
  EXPECT_FALSE(overlay()->isRectBannerShown());
  EXPECT_TRUE(overlay()->isBannerShown());
  // A touch still reaches the scene: banners take no input.
  game.tap({512, 20});
  EXPECT_EQ(probe->touchesEnded, 1);
}

TEST_F(DesktopHostTest, TheInterstitialTakesEveryTouchAndKeyUntilItsCloseButton) {
  BridgeClass::ShowInterstitialAd();
  game.frames(1);
  EXPECT_EQ(card(), HostOverlay::Card::Interstitial);
  game.shot("desktop-interstitial");

  // One tap in the middle and one near a corner: neither may close the card or reach the layer
  // below.
  game.tap({512, 384});
  game.tap({10, 10});
  EXPECT_EQ(probe->touchesEnded, 0);
  EXPECT_EQ(card(), HostOverlay::Card::Interstitial);

  game.tap(closeButton());
  EXPECT_EQ(card(), HostOverlay::Card::None);
  // The tap that closes the card is used up by it. Only the next tap, at a spot that was swallowed
  // before, raises the count to 1.
  EXPECT_EQ(probe->touchesEnded, 0);
  game.tap({512, 384});
  EXPECT_EQ(probe->touchesEnded, 1);
}

TEST_F(DesktopHostTest, TheBackKeyClosesACardWithoutReachingTheScene) {
  BridgeClass::ShowInterstitialAd();
  game.back();
  EXPECT_EQ(card(), HostOverlay::Card::None);
  EXPECT_EQ(probe->keysReleased, 0);
  game.back();
  EXPECT_EQ(probe->keysReleased, 1);
}

TEST_F(DesktopHostTest, TheCardStaysOverTheNextScene) {
  BridgeClass::ShowInterstitialAd();
  game.director().replaceSceneWithFade(ProbeLayer::createScene(), 1.0f);
  game.step(1.1);
  // The layer has to be fetched again after the fade, because probe still holds the address of the
  // old scene's layer. From here on that pointer is compared and not followed.
  ProbeLayer* next = game.layerAs<ProbeLayer>();
  ASSERT_NE(next, probe);
  EXPECT_EQ(card(), HostOverlay::Card::Interstitial);
  game.tap({512, 384});
  EXPECT_EQ(next->touchesEnded, 0);
  game.tap(closeButton());
  game.tap({512, 384});
  EXPECT_EQ(next->touchesEnded, 1);
}

TEST_F(DesktopHostTest, ARewardedVideoWatchedToItsEndReportsCompletedThenClosed) {
  setSavedBool("RewardedVideoAdStatus", true);
  BridgeClass::ShowRewardedVideo();
  EXPECT_EQ(card(), HostOverlay::Card::RewardedVideo);
  // The key was set to true above and the fallback is true as well, so reading false proves that
  // the request itself stored false.
  EXPECT_FALSE(getSavedBool("RewardedVideoAdStatus", true));
  game.step(1.5);
  game.shot("desktop-rewarded");

  // With the 1.5 s already played this comes to half a second past the end: 1.5 + (length - 1.0) =
  // length + 0.5.
  game.step(HostOverlay::kRewardedVideoSeconds - 1.0);
  EXPECT_TRUE(getSavedBool("isVideoCompleted"));
  EXPECT_FALSE(getSavedBool("RewardedVideoAdStatus"));
  EXPECT_FALSE(game.logged("reward ad closed call."));
  EXPECT_EQ(card(), HostOverlay::Card::RewardedVideo);  // stays until closed

  game.tap(closeButton());
  EXPECT_EQ(card(), HostOverlay::Card::None);
  EXPECT_EQ(game.countLogged("reward ad closed call."), 1);
  // The status turns true only with the closing tap; completion alone left it false above.
  EXPECT_TRUE(getSavedBool("RewardedVideoAdStatus"));
  EXPECT_EQ(probe->touchesEnded, 0);
}

TEST_F(DesktopHostTest, ARewardedVideoClosedEarlyReportsClosedWithoutAReward) {
  BridgeClass::ShowRewardedVideo();
  game.step(1.0);
  game.tap(closeButton());
  EXPECT_EQ(card(), HostOverlay::Card::None);
  EXPECT_EQ(game.countLogged("reward ad closed call."), 1);
  // A whole video length passes after the early close, so a countdown left running would show up
  // as a completed video.
  game.step(HostOverlay::kRewardedVideoSeconds);
  EXPECT_FALSE(getSavedBool("RewardedVideoAdStatus"));
  EXPECT_FALSE(getSavedBool("isVideoCompleted"));
}

TEST_F(DesktopHostTest, TheThankYouCardClosesByItselfOrAtATouch) {
  BridgeClass::RateUs();
  EXPECT_EQ(card(), HostOverlay::Card::ThankYou);
  game.frames(1);
  game.shot("desktop-thank-you");
  game.step(HostOverlay::kThankYouSeconds + 0.1);
  EXPECT_EQ(card(), HostOverlay::Card::None);

  BridgeClass::RateUs();
  // Any point will do for this card, so the tap is deliberately not aimed at a close button.
  game.tap({100, 100});
  EXPECT_EQ(card(), HostOverlay::Card::None);
  EXPECT_EQ(probe->touchesEnded, 0);
}

TEST_F(DesktopHostTest, OneCardAtATime) {
  BridgeClass::ShowRewardedVideo();
  BridgeClass::ShowInterstitialAd();
  BridgeClass::RateUs();
  // The card that came first holds its place against both later requests. Once it is closed, a new
  // request gets its card again.
  EXPECT_EQ(card(), HostOverlay::Card::RewardedVideo);
  game.tap(closeButton());
  BridgeClass::ShowInterstitialAd();
  EXPECT_EQ(card(), HostOverlay::Card::Interstitial);
}

}  // namespace
