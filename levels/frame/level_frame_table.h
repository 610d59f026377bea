// The per-level frame table: for each of the 21 level scene classes, what its creation writes,
// how it gates touches, when it starts listening, where its next button leads and what that
// writes first, its banner calls and the small layout deviations of its chrome. LevelFrame reads
// its row by class name (level_frame_table.cpp holds the rows).
#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace engine {
class Scene;
}  // namespace engine

// What DisableTouch / EnableTouch switch.
enum class TouchGate {
  Listener,    // only the scene's own touch listener: the back key still arrives
  Dispatcher,  // the director's whole event dispatcher: touches and keys of every listener
};

// How the scene moves on when its level is done.
enum class NextKind {
  Button,     // the next button leads on (LevelFrame::onNextButton)
  Automatic,  // the scene hands over by itself (the level's own code); no next button in use
  EndOfGame,  // the last level returns to the level selection by itself; no next button in use
};

// One way on from a scene: what is written first and which scene follows.
struct NextStep {
  int whenLevel = 0;                  // taken while whichLevel equals this; 0 = in every other case
  int setsWhichLevel = 0;             // written to whichLevel first; 0 = left as it is
  int setsNandiMukhBoyOrGirl = 0;     // written to NandiMukhBoyOrGirl first; 0 = left as it is
  const char* destination = nullptr;  // class of the following scene ("LevelScreen" at the end)
  int destinationLevel = 0;           // the level that scene plays (0 for the level selection)
};

struct LevelFrameRow {
  const char* className = nullptr;
  int firstLevel = 0;  // levels the class plays: HaldiMaking 4 and 5, NandiMukhBoy 9 and 10
  int lastLevel = 0;
  int setsWhichLevel = 0;  // creation writes it to whichLevel; 0 = creation leaves whichLevel

  NextKind nextKind = NextKind::Button;
  // Tried in order: the first step whose whenLevel matches whichLevel (or is 0) is taken.
  NextStep next[2] = {};
  bool nextInterstitial = true;  // ShowInterstitialAd when leaving by the next button
  bool nextGatesTouches = true;  // false: the next leaving sequence adds the overlay only
  bool menuInterstitial = true;  // ShowInterstitialAd when leaving by the menu or back key

  bool bothBannerCalls = true;  // hide_banner_rect then showBanner; false: hide_banner_rect only
  TouchGate gate = TouchGate::Listener;
  float registerDelay = 2.0f;        // seconds from creation to setTouchRegister
  bool stopAllEffectsFirst = false;  // creation first stops every sound effect
  // Touch began is ignored while the menu button's opacity is not 255 (254 marks a scene being
  // left).
  bool ignoresTouchesWhileLeaving = false;

  int chromeZ = 100;              // z-order of the menu and next buttons
  float nextXLandscape = 964.0f;  // next button x; y is T + 678 / T + 934 like the menu's
  float nextXPortrait = 708.0f;
  bool nextHiddenByOpacity = false;  // the next button waits at opacity 0 instead of scale 0
  bool nextParked = false;           // the next button sits at (100000, 100000), out of reach

  bool playsLevel(int level) const { return level >= firstLevel && level <= lastLevel; }
  // The step the next button takes with `whichLevelNow`, or nullptr when none applies.
  const NextStep* nextStepFor(int whichLevelNow) const;
};

// All 21 rows, in the order of a play-through.
std::span<const LevelFrameRow> levelFrameTable();
// The row of `className`, or nullptr for a class without one.
const LevelFrameRow* findFrameRow(std::string_view className);

// Makes the scene of `className` playing `level`: the level table's scene when the class is the
// level's first scene, the class's own factory for the later scenes of a level, the level
// selection for "LevelScreen", and the stand-in scene of the level while its class is not built.
// The later scenes (Haldi, GirlHaldi, SubhoDrishtiPart2, ...) are listed with their factories in
// level_frame_table.cpp; a class that arrives replaces its null entry there.
std::unique_ptr<engine::Scene> createSceneOfClass(std::string_view className, int level);
