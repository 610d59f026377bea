// The game's only way to reach the host activity (advertising, rating, sharing). Every call
// returns at once; a host without the method makes the call a no-op.
#pragma once

#include <string>

class BridgeClass {
 public:
  BridgeClass() = delete;

  static void showBanner();           // "showAd"
  static void showBanner_rect();      // "showAd_rect"
  static void hide_banner();          // "hide_banner"
  static void hide_banner_rect();     // "hide_banner_rect"
  static void ShowInterstitialAd();   // "ShowInterstitialAd", after the log line "full ad"
  static void RequestFullScreenAd();  // "loadInterstitialAd"
  static void ShowRewardedVideo();    // "ShowRewardedVideo", after clearing the two result keys
  static void RateUs();               // "RateUs"
  // "SharePicture(path)": the activity opens the system's share sheet for the picture file. A
  // host that saves a copy on this machine instead (the desktop) returns the copy's path; ""
  // otherwise (the host took the picture elsewhere, or has no such method).
  static std::string SharePicture(const std::string& path);
};
