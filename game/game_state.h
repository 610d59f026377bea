// The game's process-wide state: plain globals read and written on the main thread, and the
// names of the saved keys. Every write of a saved key is followed by a flush of the store.
#pragma once

#include <cstdint>
#include <string>

// Number of the level being played or last chosen, 1 to 18; 0 = none chosen since the main
// screen was shown.
extern int whichLevel;
// Tall-screen adjustment: set at every launch; scenes scale their layer by 0.8 along the long
// axis and use the offset T = 130.
extern bool isIphone5;
// Sound switch: 1 = music and effects audible, 0 = silent. Not saved.
extern int Music;
// Id of the last effect started through the scene helpers; StopSFX stops exactly this one.
extern uint32_t SFX;
// Nandimukh variant: 2 = the bride's (level 9), 1 = the groom's (level 10).
extern int NandiMukhBoyOrGirl;
// The bride's chosen items, carried from the makeup level to the dress-up level (0 = none).
extern int WhichDressTouch, WhichHairTouch, WhichBindiTouch, WhichBlushTouch, WhichEyeShadowTouch,
    WhichEyeLashTouch, WhichLipstickTouch, WhichEyeBallTouch, WhichEyeBrowTouch, WhichEaringTouch,
    WhichNecklaceTouch, WhichNoseRingTouch, WhichCoatTouch, WhichTikaTouch;
// The chosen crown lives in WhichEyeBrowTouch (the makeup level's eleventh tool was the eyebrows
// before it became the crown, and the global kept its name): read and write it by this name.
inline constexpr int& WhichCrownTouch = WhichEyeBrowTouch;
// The host activity's class path, slash-separated (the build setting BW_APP_ACTIVITY_CLASS).
extern const char* AppActivityClassName;

// Puts every global back to its start value (tests that run several "processes" in one).
// AppActivityClassName is a constant and stays.
void resetGameState();

namespace keys {
inline constexpr const char* kAdScaleRatio = "AdScaleRatio";
inline constexpr const char* kIsAdLoaded = "isAdLoaded";
inline constexpr const char* kRewardedVideoAdStatus = "RewardedVideoAdStatus";
inline constexpr const char* kIsVideoCompleted = "isVideoCompleted";
}  // namespace keys

// Saved-key access through the director's store; each set flushes. The store is thread-safe, so
// these may be called from the host's threads too (the native callbacks do).
bool getSavedBool(const char* key, bool defaultValue = false);
float getSavedFloat(const char* key, float defaultValue = 0.0f);
void setSavedBool(const char* key, bool value);
void setSavedFloat(const char* key, float value);
// "VideoLock_<n>": true once unlocked. A lock only ever goes from false to true.
std::string videoLockKey(int lockNumber);
bool isVideoUnlocked(int lockNumber);
void storeVideoUnlock(int lockNumber);
