/*
 * Holds the globals that scenes share and resets them as a group, and reaches the director's
 * key-value store for saved flags and numbers. The video-lock functions build on the saved-bool
 * pair, so an unlock is flushed like other writes.
 */
#include "game/game_state.h"

#include "engine/scene/director.h"
#include "engine/store/key_value_store.h"

#ifndef BW_APP_ACTIVITY_CLASS
#error "BW_APP_ACTIVITY_CLASS (the host activity's slash-separated class path) comes from the build"
#endif

int whichLevel = 0;
bool isIphone5 = false;
int Music = 1;
uint32_t SFX = 0;
int NandiMukhBoyOrGirl = 0;
int WhichDressTouch = 0, WhichHairTouch = 0, WhichBindiTouch = 0, WhichBlushTouch = 0,
    WhichEyeShadowTouch = 0, WhichEyeLashTouch = 0, WhichLipstickTouch = 0, WhichEyeBallTouch = 0,
    WhichEyeBrowTouch = 0, WhichEaringTouch = 0, WhichNecklaceTouch = 0, WhichNoseRingTouch = 0,
    WhichCoatTouch = 0, WhichTikaTouch = 0;
const char* AppActivityClassName = BW_APP_ACTIVITY_CLASS;

// The start values are repeated by hand and must match the initialisers above. Saved keys are left
// alone.
void resetGameState() {
  whichLevel = 0;
  isIphone5 = false;
  Music = 1;
  SFX = 0;
  NandiMukhBoyOrGirl = 0;
  // WhichCrownTouch needs no entry: it refers to WhichEyeBrowTouch and is cleared with it.
  for (int* item :
       {&WhichDressTouch, &WhichHairTouch, &WhichBindiTouch, &WhichBlushTouch, &WhichEyeShadowTouch,
        &WhichEyeLashTouch, &WhichLipstickTouch, &WhichEyeBallTouch, &WhichEyeBrowTouch, &WhichEaringTouch,
        &WhichNecklaceTouch, &WhichNoseRingTouch, &WhichCoatTouch, &WhichTikaTouch})
    *item = 0;
}

namespace {
// Looked up on every call; no reference is cached here.
engine::KeyValueStore& store() { return engine::Director::getInstance()->getStore(); }
}  // namespace

bool getSavedBool(const char* key, bool defaultValue) { return store().getBoolForKey(key, defaultValue); }

float getSavedFloat(const char* key, float defaultValue) { return store().getFloatForKey(key, defaultValue); }

void setSavedBool(const char* key, bool value) {
  engine::KeyValueStore& s = store();
  s.setBoolForKey(key, value);
  s.flush();
}

void setSavedFloat(const char* key, float value) {
  engine::KeyValueStore& s = store();
  s.setFloatForKey(key, value);
  s.flush();
}

// Lock 3 gives "VideoLock_3"; the number is not range-checked.
std::string videoLockKey(int lockNumber) { return "VideoLock_" + std::to_string(lockNumber); }

// The temporary key string lives until the call returns, so its c_str() stays valid. A lock never
// stored reads as locked.
bool isVideoUnlocked(int lockNumber) { return getSavedBool(videoLockKey(lockNumber).c_str(), false); }

void storeVideoUnlock(int lockNumber) { setSavedBool(videoLockKey(lockNumber).c_str(), true); }
