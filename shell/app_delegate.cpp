#include "shell/app_delegate.h"

#include "art/placeholder_art.h"
#include "bridge/bridge_class.h"
#include "bridge/desktop_host.h"
#include "bridge/host.h"
#include "bridge/recording_host.h"
#include "game/album.h"
#include "game/game_state.h"
#include "engine/assets/shape_paint.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/platform/services.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

void installHost(const engine::LaunchOptions& options) {
  if (bridge::getHost()) return;
  if (options.noAds) {
    bridge::setHost(std::make_unique<bridge::NoAdsHost>());
  } else if (options.headless || !options.replayFile.empty()) {
    // A script plays the same in the window as headless: no advert cards take its touches.
    auto host = std::make_unique<bridge::RecordingHost>();
    host->setLogCalls(true);
    host->setPicturesFolder(options.picturesDir);
    bridge::setHost(std::move(host));
  } else {
    bridge::setHost(std::make_unique<bridge::DesktopHost>(options.picturesDir));
  }
}

}  // namespace

AppDelegate::AppDelegate(SceneFactory firstScene) : firstScene_(firstScene) {}

// The platform usually shuts the director down first (its audio with it); a director still
// running at this point has its audio engine ended here.
AppDelegate::~AppDelegate() {
  if (engine::Director* director = engine::Director::existingInstance()) director->getAudio().end();
}

void AppDelegate::initGLContextAttrs() {
  // Red, green, blue, alpha, depth, stencil bits and multisampling count. The CPU renderer
  // always draws RGBA8 and keeps the record for a GPU renderer.
  setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8, 0});
}

bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  // The platform has made the view (window or headless frame) before launching, and the CPU
  // renderer has no statistics display and only the 2D projection, so those steps are no-ops.
  isIphone5 = true;
  director->setAnimationInterval(1.0 / 60.0);

  // Chosen once, on the window's shape; a square window counts as taller than wide. Exact fit
  // stretches the design rectangle over the whole window.
  const engine::Size frame = director->getFrameSize();
  director->setDesignResolutionSize(frame.width > frame.height ? engine::Size{1024, 768}
                                                               : engine::Size{768, 1024});

  setSavedFloat(keys::kAdScaleRatio, 1.0f);
  setSavedBool(keys::kIsAdLoaded, false);

  installHost(getLaunchOptions());
  // The album keeps its pictures beside the saved keys.
  album::setDataFolder(engine::resolveDataFolder(getLaunchOptions()));
  BridgeClass::RequestFullScreenAd();

  director->getAudio().playBackgroundMusic("new.mp3", true);
  engine::paint::setNameLabels(getLaunchOptions().artNames);
  art::registerPlaceholderArt();
  director->runWithScene(engine::Director::SceneMaker(firstScene_));
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director* director = engine::Director::getInstance();
  engine::AudioEngine& audio = director->getAudio();
  director->pause();
  audio.pauseBackgroundMusic();
  audio.pauseAllEffects();
  audio.setBackgroundMusicVolume(kBackgroundVolume);
  audio.setEffectsVolume(kBackgroundVolume);
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director* director = engine::Director::getInstance();
  engine::AudioEngine& audio = director->getAudio();
  director->resume();
  audio.resumeBackgroundMusic();
  audio.resumeAllEffects();
  // With the sound switched off the volumes stay at the background value: silent.
  if (Music == 1) {
    audio.setBackgroundMusicVolume(1.0f);
    audio.setEffectsVolume(1.0f);
  }
}
