/*
 * Forwards ad, rating and sharing requests from the game to the installed host by method name; the
 * name strings must match the host's, which sometimes differ from the C++ ones.
 */
#include "bridge/bridge_class.h"

#include "bridge/host.h"
#include "game/game_state.h"
#include "engine/base/log.h"

namespace {

// A host without the method turns the call into a no-op; the miss is logged once per method.
void callHost(const char* method) {
  bridge::Host* host = bridge::getHost();
  // No host and a host that returns false both fall through to the warning.
  if (host && host->callStaticVoid(method)) return;
  engine::logWarningOnce(std::string("host method ") + method,
                         "host: no static method %s()V; the call does nothing", method);
}

}  // namespace

void BridgeClass::showBanner() { callHost("showAd"); }

void BridgeClass::showBanner_rect() { callHost("showAd_rect"); }

void BridgeClass::hide_banner() { callHost("hide_banner"); }

void BridgeClass::hide_banner_rect() { callHost("hide_banner_rect"); }

void BridgeClass::ShowInterstitialAd() {
  engine::log("full ad");
  callHost("ShowInterstitialAd");
}

void BridgeClass::RequestFullScreenAd() { callHost("loadInterstitialAd"); }

void BridgeClass::ShowRewardedVideo() {
  // Both flags are cleared before the call, so an earlier video's values are gone and anything the
  // host saves during the call survives.
  setSavedBool(keys::kRewardedVideoAdStatus, false);
  setSavedBool(keys::kIsVideoCompleted, false);
  callHost("ShowRewardedVideo");
}

void BridgeClass::RateUs() { callHost("RateUs"); }

std::string BridgeClass::SharePicture(const std::string& path) {
  constexpr const char* kMethod = "SharePicture";
  std::string savedAs;
  bridge::Host* host = bridge::getHost();
  if (host && host->callStaticVoidString(kMethod, path, &savedAs)) return savedAs;
  engine::logWarningOnce(std::string("host method ") + kMethod,
                         "host: no static method %s(Ljava/lang/String;)V; the call does nothing", kMethod);
  // Callers can't tell this from a host that left savedAs empty.
  return {};
}
