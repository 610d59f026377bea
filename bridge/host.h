// The host activity as the game sees it: two calls, "run your static method NAME()V" and "run
// your static method NAME(String)V with this text", made by BridgeClass. Which host answers is
// chosen once at start-up:
//
//   JniHost        the Android activity, through the Java Native Interface (jni_host.h)
//   DesktopHost    the window: banners and advert cards drawn in the director's overlay
//   RecordingHost  tests and headless runs: writes down the calls
//   NoAdsHost      a host with none of the methods (--no-ads): every call is a no-op
//
// The host answers the game through the five native callbacks (native_callbacks.h), from any
// thread. Outgoing calls are made on the main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

namespace bridge {

class Host {
 public:
  virtual ~Host() = default;
  // Runs the host's static method `method` (no arguments, no result). Returns false when the
  // host has no such method; the call then did nothing.
  virtual bool callStaticVoid(const char* method) = 0;
  // Runs the host's static method `method` with one string argument (JNI signature
  // "(Ljava/lang/String;)V"). Returns false when the host has no such method. A host that keeps a
  // copy of a shared file on this machine (the desktop) puts the copy's path into *savedAs.
  virtual bool callStaticVoidString(const char* /*method*/, const std::string& /*argument*/,
                                    std::string* /*savedAs*/) {
    return false;
  }
};

// A static method of the host activity that the bridge looks up: its name and its signature in
// the Java Native Interface's notation.
struct HostMethod {
  const char* name;
  const char* signature;
};

// The signature callStaticVoid looks a method up with: no arguments, no result.
inline constexpr const char kNoArgumentsSignature[] = "()V";

// The eight methods BridgeClass calls, in the order of its declaration. The Android activity
// (android/) must have each as `public static` with this signature; a test compares the two.
inline constexpr std::array<HostMethod, 8> kHostMethods = {{
    {"showAd", kNoArgumentsSignature},
    {"showAd_rect", kNoArgumentsSignature},
    {"hide_banner", kNoArgumentsSignature},
    {"hide_banner_rect", kNoArgumentsSignature},
    {"ShowInterstitialAd", kNoArgumentsSignature},
    {"loadInterstitialAd", kNoArgumentsSignature},
    {"ShowRewardedVideo", kNoArgumentsSignature},
    {"RateUs", kNoArgumentsSignature},
}};

// The signature callStaticVoidString looks a method up with: one string, no result.
inline constexpr const char kStringArgumentSignature[] = "(Ljava/lang/String;)V";

// The methods that take one string, in the order of BridgeClass's declaration; the activity must
// have them too.
inline constexpr std::array<HostMethod, 1> kHostStringMethods = {{
    {"SharePicture", kStringArgumentSignature},
}};

class NoAdsHost final : public Host {
 public:
  bool callStaticVoid(const char*) override { return false; }
};

// Installs the host (nullptr: none; calls are no-ops until one is set) and destroys the old one.
void setHost(std::unique_ptr<Host> host);
// The installed host, or nullptr.
Host* getHost();

}  // namespace bridge
