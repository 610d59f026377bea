#include "bridge/native_callbacks.h"

#include <jni.h>

#include <memory>

#include "bridge/jni_host.h"
#include "game/game_state.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace bridge {
namespace {

// The share of the height a banner can leave to the game.
bool isViewScale(float ratio) { return ratio > 0.0f && ratio <= 1.0f; }  // false for NaN

}  // namespace

void callSetRewardedVideoClosed(bool rewarded) {
  engine::log("reward ad closed call.");
  if (rewarded) setSavedBool(keys::kRewardedVideoAdStatus, true);
}

void callSetRewardedVideoCompleted(bool completed) {
  if (completed) setSavedBool(keys::kIsVideoCompleted, true);
}

void callSetRewardedInterstitialVideoClosed(bool rewarded) { callSetRewardedVideoClosed(rewarded); }

void callSetRewardedInterstitialVideoCompleted(bool completed) { callSetRewardedVideoCompleted(completed); }

void callScaleMyView(float ratio) {
  if (!isViewScale(ratio)) {
    // 0 would flatten the scene, a negative share turn it upside down, and NaN or an infinity
    // would reach the touch points and the saved key.
    engine::logWarning("callScaleMyView: refused the ratio %g; a banner leaves a share in (0, 1] of the height",
                       static_cast<double>(ratio));
    return;
  }
  setSavedBool(keys::kIsAdLoaded, true);
  setSavedFloat(keys::kAdScaleRatio, ratio);
  // Actions belong to the main thread; the host may be on any other. The task reads the key
  // back when it runs, so of several reports before a frame the last ratio wins.
  engine::Director::getInstance()->runOnMainThread([] {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    const float stored = getSavedFloat(keys::kAdScaleRatio);
    if (!isViewScale(stored)) return;  // only a key written some other way could be so
    scene->runAction(engine::ScaleTo::create(0.5, 1.0f, stored));
  });
}

}  // namespace bridge

// --- Java Native Interface exports --------------------------------------------------------------
// BW_JNI_PREFIX is made by the build from AppActivityClassName with the interface's mangling
// ("Java_", the class path with '_' written "_1" and '/' written "_", then "_").
#ifndef BW_JNI_PREFIX
#error "BW_JNI_PREFIX comes from the build"
#endif
#define BW_JNI_CONCAT2(a, b) a##b
#define BW_JNI_CONCAT(a, b) BW_JNI_CONCAT2(a, b)
#define BW_JNI_NAME(method) BW_JNI_CONCAT(BW_JNI_PREFIX, method)

extern "C" {

JNIEXPORT void JNICALL BW_JNI_NAME(callSetRewardedVideoClosed)(JNIEnv*, jobject, jboolean rewarded) {
  bridge::callSetRewardedVideoClosed(rewarded != JNI_FALSE);
}

JNIEXPORT void JNICALL BW_JNI_NAME(callSetRewardedVideoCompleted)(JNIEnv*, jobject, jboolean completed) {
  bridge::callSetRewardedVideoCompleted(completed != JNI_FALSE);
}

JNIEXPORT void JNICALL BW_JNI_NAME(callSetRewardedInterstitialVideoClosed)(JNIEnv*, jobject,
                                                                           jboolean rewarded) {
  bridge::callSetRewardedInterstitialVideoClosed(rewarded != JNI_FALSE);
}

JNIEXPORT void JNICALL BW_JNI_NAME(callSetRewardedInterstitialVideoCompleted)(JNIEnv*, jobject,
                                                                              jboolean completed) {
  bridge::callSetRewardedInterstitialVideoCompleted(completed != JNI_FALSE);
}

JNIEXPORT void JNICALL BW_JNI_NAME(callScaleMyView)(JNIEnv*, jobject, jfloat ratio) {
  bridge::callScaleMyView(ratio);
}

}  // extern "C"

// The library's entry on a device, beside the callbacks so that every Java entry point sits in
// one object file. The activity's System.loadLibrary runs it on a Java thread that sees the
// application's classes, so the host class is found and kept here.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  bridge::setHost(std::make_unique<bridge::JniHost>(vm));
  return JNI_VERSION_1_6;
}
