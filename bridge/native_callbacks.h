// What the host reports back: the five native callbacks of the host activity. Each is exported
// for the Java Native Interface as Java_<class path with '/' as '_'>_<name> for the class named
// by AppActivityClassName (JNIEnv*, jobject, then a jboolean or a jfloat), and each export
// forwards to the function of the same name here, which the desktop and recording hosts call
// directly.
//
// Any thread may call these. They write saved keys (the store is thread-safe) and log; the one
// effect on the scene graph, callScaleMyView's scale action, is handed to the main thread and
// starts at the start of the next frame.
#pragma once

#include <array>

namespace bridge {

// A native method of the host activity that the library exports: its name and its signature in
// the Java Native Interface's notation. The Android activity (android/) declares exactly these
// as `static native`; a test compares the two and the library's exported names.
struct NativeCallback {
  const char* name;
  const char* signature;
};
inline constexpr std::array<NativeCallback, 5> kNativeCallbacks = {{
    {"callSetRewardedVideoClosed", "(Z)V"},
    {"callSetRewardedVideoCompleted", "(Z)V"},
    {"callSetRewardedInterstitialVideoClosed", "(Z)V"},
    {"callSetRewardedInterstitialVideoCompleted", "(Z)V"},
    {"callScaleMyView", "(F)V"},
}};

// Logs "reward ad closed call."; with `rewarded`, stores "RewardedVideoAdStatus" = true.
void callSetRewardedVideoClosed(bool rewarded);
// With `completed`, stores "isVideoCompleted" = true; otherwise does nothing.
void callSetRewardedVideoCompleted(bool completed);
// The same two for a rewarded interstitial.
void callSetRewardedInterstitialVideoClosed(bool rewarded);
void callSetRewardedInterstitialVideoCompleted(bool completed);
// A banner was placed and leaves `ratio` of the height to the game: stores "isAdLoaded" = true
// and "AdScaleRatio" = ratio, then (next frame, main thread) scales the running scene, if any,
// to (1.0, stored ratio) over 0.5 s. A ratio outside (0, 1], NaN among them, is refused with one
// warning and changes nothing.
void callScaleMyView(float ratio);

}  // namespace bridge
