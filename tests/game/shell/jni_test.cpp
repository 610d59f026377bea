// The bridge through the Java Native Interface, against a real Java VM started in this process:
// the bridge reaches the host class's static methods, missing methods and classes are no-ops,
// and Java calling the five native callbacks reaches the functions the game exports.
//
// The host classes (java/*.java.in) are compiled at build time and named after the build's
// activity class path. The test program itself plays the game's library: it is a built-in
// library "bwgame" (JNI_OnLoad_bwgame below), which the activity loads in its static block, so the
// VM finds the callbacks by their exported names. One VM per process: every case is here.
#include <gtest/gtest.h>
#include <jni.h>

#include <limits>
#include <string>
#include <vector>

#include "bridge/bridge_class.h"
#include "bridge/jni_host.h"
#include "game/game_state.h"
#include "tests/game/shell/shell_fixtures.h"
#include "tests/game/support/game_harness.h"

#if defined(__SANITIZE_ADDRESS__)
// The VM handles SEGV signals itself (null checks, safepoints) and keeps memory the leak checker
// would report; ctest sets the same through ASAN_OPTIONS.
extern "C" const char* __asan_default_options() { return BW_JVM_ASAN_OPTIONS; }
#endif

// The game's library entry, as the activity's System.loadLibrary runs it on a device. A built-in
// library must ask for version 1.8 or later.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_bwgame(JavaVM* vm, void* reserved) {
  return JNI_OnLoad(vm, reserved) >= JNI_VERSION_1_6 ? JNI_VERSION_1_8 : JNI_ERR;
}

namespace {

using game_test::GameHarness;
using shell_test::ProbeLayer;

// "org/example/AppActivity" -> "org/example/" + name.
std::string siblingClass(const std::string& name) {
  const std::string activity = AppActivityClassName;
  const size_t slash = activity.rfind('/');
  return (slash == std::string::npos ? "" : activity.substr(0, slash + 1)) + name;
}

class Jni : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (vm_) return;
    std::string classPath = std::string("-Djava.class.path=") + BW_JAVA_CLASSES;
    std::vector<std::string> texts = {classPath, "-Xrs", "-Xmx64m", "-XX:+UseSerialGC", "-XX:-UsePerfData"};
    std::vector<JavaVMOption> options;
    for (std::string& text : texts) options.push_back({text.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    ASSERT_EQ(JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env_), &args), JNI_OK);

    // Initialising the activity class loads the library, whose entry installs the host.
    activity_ = static_cast<jclass>(env_->NewGlobalRef(env_->FindClass(AppActivityClassName)));
    ASSERT_NE(activity_, nullptr) << AppActivityClassName << " is not on " << BW_JAVA_CLASSES;
    takeCalls_ = env_->GetStaticMethodID(activity_, "takeCalls", "()Ljava/lang/String;");
    ASSERT_NE(takeCalls_, nullptr);
    auto* host = dynamic_cast<bridge::JniHost*>(bridge::getHost());
    entryInstalledHost_ = host && host->hasCachedClass();
  }

  void SetUp() override { ASSERT_NE(activity_, nullptr) << "no Java VM"; }

  void TearDown() override {
    EXPECT_FALSE(env_->ExceptionCheck()) << "a Java exception was left pending";
    env_->ExceptionClear();
  }

  // The methods the activity saw since the last look.
  static std::string takeCalls() {
    auto text = static_cast<jstring>(env_->CallStaticObjectMethod(activity_, takeCalls_));
    const char* chars = env_->GetStringUTFChars(text, nullptr);
    std::string calls = chars;
    env_->ReleaseStringUTFChars(text, chars);
    env_->DeleteLocalRef(text);
    return calls;
  }

  // Java calling one of its methods, as the activity's own code would.
  static void callJava(jclass cls, const char* method, const char* signature, jvalue argument) {
    jmethodID id = env_->GetStaticMethodID(cls, method, signature);
    ASSERT_NE(id, nullptr) << method;
    env_->CallStaticVoidMethodA(cls, id, &argument);
    ASSERT_FALSE(env_->ExceptionCheck()) << method << " threw";
  }
  static jvalue z(bool b) {
    jvalue v;
    v.z = b ? JNI_TRUE : JNI_FALSE;
    return v;
  }
  static jvalue f(float x) {
    jvalue v;
    v.f = x;
    return v;
  }

  static void useHost(const char* className = nullptr) {
    bridge::setHost(std::make_unique<bridge::JniHost>(vm_, className));
  }

  static inline JavaVM* vm_ = nullptr;
  static inline JNIEnv* env_ = nullptr;
  static inline jclass activity_ = nullptr;
  static inline jmethodID takeCalls_ = nullptr;
  static inline bool entryInstalledHost_ = false;

  GameHarness game;
};

TEST_F(Jni, LoadingTheLibraryInstallsAHostForTheActivityClass) { EXPECT_TRUE(entryInstalledHost_); }

TEST_F(Jni, EveryBridgeCallReachesItsStaticMethodInOrder) {
  useHost();
  takeCalls();
  BridgeClass::RequestFullScreenAd();
  BridgeClass::showBanner_rect();
  BridgeClass::hide_banner();
  BridgeClass::showBanner();
  BridgeClass::hide_banner_rect();
  BridgeClass::ShowInterstitialAd();
  BridgeClass::ShowRewardedVideo();
  BridgeClass::RateUs();
  // The one method with an argument gets the path as a Java string, letters beyond ASCII too;
  // the device's share sheet keeps no copy here.
  EXPECT_EQ(BridgeClass::SharePicture("/data/album/level-01.png"), "");
  BridgeClass::SharePicture("/sdcard/বিয়ে/level-18.png");
  EXPECT_EQ(takeCalls(),
            "loadInterstitialAd,showAd_rect,hide_banner,showAd,hide_banner_rect,ShowInterstitialAd,"
            "ShowRewardedVideo,"
            "RateUs,SharePicture(/data/album/level-01.png),SharePicture(/sdcard/বিয়ে/level-18.png)");
  EXPECT_TRUE(game.logged("full ad"));
}

TEST_F(Jni, MissingMethodsAreNoOpsAndAThrowingMethodLeavesNoPendingException) {
  const std::string partial = siblingClass("PartialActivity");
  useHost(partial.c_str());
  jclass cls = env_->FindClass(partial.c_str());
  ASSERT_NE(cls, nullptr);
  jmethodID shown = env_->GetStaticMethodID(cls, "bannersShown", "()I");

  setSavedBool("RewardedVideoAdStatus", true);
  setSavedBool("isVideoCompleted", true);
  BridgeClass::ShowRewardedVideo();  // not there
  EXPECT_FALSE(env_->ExceptionCheck());
  EXPECT_FALSE(getSavedBool("RewardedVideoAdStatus", true));
  EXPECT_FALSE(getSavedBool("isVideoCompleted", true));
  BridgeClass::RateUs();
  BridgeClass::showBanner_rect();
  EXPECT_FALSE(env_->ExceptionCheck());

  BridgeClass::showBanner();
  EXPECT_EQ(env_->CallStaticIntMethod(cls, shown), 1);
  BridgeClass::hide_banner();  // throws in Java
  EXPECT_FALSE(env_->ExceptionCheck());
  BridgeClass::showBanner();
  EXPECT_EQ(env_->CallStaticIntMethod(cls, shown), 2);
  // A SharePicture of another signature is not the bridge's method: no call, no exception.
  EXPECT_EQ(BridgeClass::SharePicture("/data/album/level-01.png"), "");
  EXPECT_FALSE(env_->ExceptionCheck());
  EXPECT_EQ(env_->CallStaticIntMethod(cls, shown), 2);
  EXPECT_TRUE(game.logged("no static method SharePicture(Ljava/lang/String;)V"));
  env_->DeleteLocalRef(cls);

  // The full activity saw none of it.
  EXPECT_EQ(takeCalls(), "");
}

TEST_F(Jni, AMissingClassMakesEveryCallANoOp) {
  const std::string missing = siblingClass("NoSuchActivity");
  auto host = std::make_unique<bridge::JniHost>(vm_, missing.c_str());
  EXPECT_FALSE(host->hasCachedClass());
  EXPECT_FALSE(env_->ExceptionCheck());
  bridge::setHost(std::move(host));
  for (const bridge::HostMethod& method : bridge::kHostMethods) {
    EXPECT_FALSE(bridge::getHost()->callStaticVoid(method.name)) << method.name;
    EXPECT_FALSE(env_->ExceptionCheck()) << method.name;
  }
  for (const bridge::HostMethod& method : bridge::kHostStringMethods) {
    EXPECT_FALSE(bridge::getHost()->callStaticVoidString(method.name, "/data/album/level-01.png", nullptr))
        << method.name;
    EXPECT_FALSE(env_->ExceptionCheck()) << method.name;
  }
  BridgeClass::ShowRewardedVideo();
  EXPECT_FALSE(getSavedBool("RewardedVideoAdStatus", true));
}

TEST_F(Jni, JavaCallingTheRewardCallbacksReachesTheGame) {
  struct Case {
    const char* method;
    bool argument;
    bool status, completed;  // the keys afterwards
    int closedLines;
  };
  const Case cases[] = {
      {"callSetRewardedVideoClosed", false, false, false, 1},
      {"callSetRewardedVideoClosed", true, true, false, 1},
      {"callSetRewardedVideoCompleted", false, false, false, 0},
      {"callSetRewardedVideoCompleted", true, false, true, 0},
      {"callSetRewardedInterstitialVideoClosed", false, false, false, 1},
      {"callSetRewardedInterstitialVideoClosed", true, true, false, 1},
      {"callSetRewardedInterstitialVideoCompleted", false, false, false, 0},
      {"callSetRewardedInterstitialVideoCompleted", true, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + (c.argument ? "(true)" : "(false)"));
    BridgeClass::ShowRewardedVideo();  // both keys false
    game.clearLog();
    callJava(activity_, c.method, "(Z)V", z(c.argument));
    EXPECT_EQ(getSavedBool("RewardedVideoAdStatus"), c.status);
    EXPECT_EQ(getSavedBool("isVideoCompleted"), c.completed);
    EXPECT_EQ(game.countLogged("reward ad closed call."), c.closedLines);
  }

  // A host's whole report after a watched video.
  BridgeClass::ShowRewardedVideo();
  callJava(activity_, "rewardedVideoFinished", "(Z)V", z(true));
  EXPECT_TRUE(getSavedBool("RewardedVideoAdStatus"));
  EXPECT_TRUE(getSavedBool("isVideoCompleted"));
}

TEST_F(Jni, JavaPlacingABannerShrinksTheRunningScene) {
  game.run(ProbeLayer::createScene());
  engine::Scene* scene = game.director().getRunningScene();
  callJava(activity_, "callScaleMyView", "(F)V", f(0.9f));
  EXPECT_TRUE(getSavedBool("isAdLoaded"));
  EXPECT_FLOAT_EQ(getSavedFloat("AdScaleRatio"), 0.9f);
  game.frames(1);
  game.step(0.5);
  EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);
  EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
}

// A host that reports nonsense (no banner share at all, a negative one, an overflow, NaN) must
// leave the scene, its touch points and the saved keys as they were.
TEST_F(Jni, JavaReportingABannerShareOutsideZeroToOneIsRefusedWithOneLineAndChangesNothing) {
  game.run(ProbeLayer::createScene());
  engine::Scene* scene = game.director().getRunningScene();
  const float inf = std::numeric_limits<float>::infinity();
  const float refused[] = {0.0f, -0.0f, -1.0f, 1.0000001f, 1e30f, inf, -inf,
                           std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::denorm_min() * -1.0f};
  game.store().setFloatForKey("AdScaleRatio", 0.85f);
  game.store().setBoolForKey("isAdLoaded", false);
  for (float ratio : refused) {
    SCOPED_TRACE(ratio);
    const int linesBefore = game.countLogged("callScaleMyView: refused");
    callJava(activity_, "callScaleMyView", "(F)V", f(ratio));
    EXPECT_EQ(game.countLogged("callScaleMyView: refused"), linesBefore + 1);
    game.frames(1);
    game.step(0.6);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_EQ(scene->getScaleX(), 1.0f);
    EXPECT_EQ(getSavedFloat("AdScaleRatio"), 0.85f);
    EXPECT_FALSE(getSavedBool("isAdLoaded"));
  }

  // The edges of the range are a banner's shares and still work after the refusals.
  for (float ratio : {1.0f, 0.5f}) {
    SCOPED_TRACE(ratio);
    callJava(activity_, "callScaleMyView", "(F)V", f(ratio));
    game.frames(1);
    game.step(0.6);
    EXPECT_EQ(getSavedFloat("AdScaleRatio"), ratio);
    EXPECT_FLOAT_EQ(scene->getScaleY(), ratio);
    EXPECT_TRUE(getSavedBool("isAdLoaded"));
  }
}

TEST_F(Jni, ABannerPlacedOnAJavaThreadScalesTheSceneOnTheMainThread) {
  game.run(ProbeLayer::createScene());
  engine::Scene* scene = game.director().getRunningScene();
  callJava(activity_, "bannerPlacedOnOtherThread", "(F)V", f(0.8f));  // returns once that thread ended
  EXPECT_FLOAT_EQ(getSavedFloat("AdScaleRatio"), 0.8f);
  EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
  game.frames(1);
  EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
  game.step(0.5);
  EXPECT_FLOAT_EQ(scene->getScaleY(), 0.8f);
}

}  // namespace
