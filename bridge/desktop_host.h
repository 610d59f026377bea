// The window's host: it shows what the Android activity would show, drawn with engine nodes in
// the director's overlay (above every scene and fade, kept across scene changes, asked for input
// before the scene).
//
//   "showAd"              a banner strip along the bottom; kBannerLoadSeconds later it reports
//                         callScaleMyView with the share of the height left to the game (again
//                         at every "showAd", so each new scene makes room for it)
//   "showAd_rect"         a rectangular banner, centred above the strip
//   "hide_banner", "hide_banner_rect"   take them away (a pending report is dropped)
//   "ShowInterstitialAd"  an advert card over the whole window with a close button
//   "loadInterstitialAd"  nothing to show (the advert is always ready)
//   "ShowRewardedVideo"   a countdown card of kRewardedVideoSeconds over the whole window; at
//                         its end it reports completed(true); closing reports closed(true) after
//                         the end, closed(false) before it
//   "RateUs"              a thank-you card, closed by a touch or after kThankYouSeconds
//   "SharePicture(path)"  a copy of the picture saved into the pictures folder (the user's, or
//                         the one given at launch) under a name that replaces no file; in a
//                         browser (no folder given) a download of it under the same name; the
//                         game says where
//
// While a card is up every touch and every key goes to it and nothing reaches the scene; the
// close button or the back key closes it. One card at a time: a card asked for while another is
// up is not shown. Reports go through the same native callbacks a device's host calls
// (native_callbacks.h). All times are simulated seconds of the director's clock. Main thread
// only.
#pragma once

#include <string>

#include "bridge/host.h"
#include "engine/base/math.h"
#include "engine/scene/node.h"

namespace bridge {

class DesktopHost final : public Host {
 public:
  // `picturesFolder` "" = the user's pictures folder (userPicturesFolder), looked up at each share.
  explicit DesktopHost(std::string picturesFolder = {}) : picturesFolder_(std::move(picturesFolder)) {}
  bool callStaticVoid(const char* method) override;
  bool callStaticVoidString(const char* method, const std::string& argument, std::string* savedAs) override;

 private:
  std::string picturesFolder_;
};

// The overlay node the desktop host draws in. Installed as the director's overlay on first use
// (replacing any other overlay); a fresh director gets a fresh one.
class HostOverlay : public engine::Node {
 public:
  static constexpr double kBannerLoadSeconds = 0.25;
  static constexpr int kRewardedVideoSeconds = 5;
  static constexpr double kThankYouSeconds = 2.0;
  // The banner strip's height as a share of the design height; the game keeps the rest.
  static constexpr float kBannerShare = 3.0f / 32.0f;

  enum class Card { None, Interstitial, RewardedVideo, ThankYou };

  // The director's overlay if it is a HostOverlay, else a new one installed there.
  static HostOverlay* install();
  // The director's overlay if it is a HostOverlay, else nullptr.
  static HostOverlay* find();

  void showBanner();
  void hideBanner();
  void showRectBanner();
  void hideRectBanner();
  // Each returns false (showing nothing) while another card is up.
  bool showInterstitial();
  bool showRewardedVideo();
  bool showThankYou();
  // Closes the card that is up, as its close button does.
  void closeCard();

  bool isBannerShown() const { return banner_ != nullptr; }
  bool isRectBannerShown() const { return rectBanner_ != nullptr; }
  Card card() const { return card_; }
  // The close button of the card that is up, in design coordinates; empty when there is none.
  engine::Rect closeButtonRect() const;
  // The share of the height the game keeps while the banner is up.
  static float gameHeightShare() { return 1.0f - kBannerShare; }

  std::string className() const override { return "HostOverlay"; }

 private:
  engine::Node* makeCard(const std::string& title, engine::Color4B panelColor, bool fullWindow);
  void tickCountdown();
  void setCardLine(const std::string& text);

  engine::Node* banner_ = nullptr;
  engine::Node* rectBanner_ = nullptr;
  engine::Node* cardRoot_ = nullptr;
  engine::Node* cardPanel_ = nullptr;
  engine::Node* cardLine_ = nullptr;
  engine::Node* closeButton_ = nullptr;
  Card card_ = Card::None;
  int countdown_ = 0;
  bool rewardEarned_ = false;
};

}  // namespace bridge
