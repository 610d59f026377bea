// The per-level frame table: for each of the 21 level scene classes, how its scene is made, what
// its creation writes, how it gates touches, when it starts listening, where its next button (or
// its own hand-over) leads and what that writes first, its banner calls and the small deviations
// of its creation and chrome.
//
// Each row is a named constant, rows::<Class>; a level class hands its row to LevelFrame by
// reference, so a class without a row does not build. level_registry.cpp defines the rows with
// their factories and is the only file that includes every level header.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/scene/scene.h"
#include "ui/touch_layer.h"

struct LevelFrameRow;
// Makes a new scene of a row's class (the class reads the level it plays from whichLevel).
using SceneFactory = std::unique_ptr<engine::Scene> (*)();
// Writes what a row's class reads at creation besides whichLevel, as a next step is about to make
// its scene to play `level`.
using ScenePreparation = void (*)(int level);

// How the scene moves on when its level is done.
enum class NextKind {
  Button,     // the next button leads on (LevelFrame::onNextButton)
  Automatic,  // the scene hands over by itself (LevelFrame::handOver); no next button in use
  EndOfGame,  // the last level returns to the level selection by itself; no next button in use
};

// One way on from a scene: what is written first and which scene follows.
struct NextStep {
  int whenLevel = 0;                  // taken while whichLevel equals this; 0 = in every other case
  int setsWhichLevel = 0;             // written to whichLevel first; 0 = left as it is
  const LevelFrameRow* destination = nullptr;  // the following scene's row
  int destinationLevel = 0;                    // the level that scene plays
  bool toLevelSelection = false;               // the level selection follows (the end of the game)

  constexpr bool leads() const { return destination != nullptr || toLevelSelection; }
};

// What a chrome button of a level does besides the frame's own click, leaving mark (the menu
// button at opacity 254) and leave.
struct ChromePress {
  float holdsTouches = 0.0f;  // seconds HoldTouchOFF keeps touches off as it is pressed; 0 = none
  bool pulses = false;        // the button pulses once (ScaleInOutEffectOnce)
  bool stopsEffects = false;  // every sound effect stops once the leave has started
};

struct LevelFrameRow {
  const char* className = nullptr;
  SceneFactory createScene = nullptr;
  // Called by a next step that leads to this row, after the step's writes (nullptr: nothing);
  // the level selection writes the same from its own table.
  ScenePreparation prepare = nullptr;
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
  unsigned firstTouchLogNumber = 0;  // the position log's first number
  // Touch began is ignored while the menu button's opacity is not 255 (254 marks a scene being
  // left).
  bool ignoresTouchesWhileLeaving = false;

  int chromeZ = 100;              // z-order of the menu and next buttons
  float nextXLandscape = 964.0f;  // next button x; y is T + 678 / T + 934 like the menu's
  float nextXPortrait = 708.0f;
  bool nextHiddenByOpacity = false;  // the next button waits at opacity 0 instead of scale 0
  bool nextParked = false;           // the next button sits at (100000, 100000), out of reach
  int menuSetsWhichLevel = 0;  // the menu button writes it to whichLevel first; 0 = left as it is
  bool stretchesBackground = true;   // the background gets its 1.27 height on tall screens
  ChromePress menuPress;  // the menu button's own deviations
  ChromePress nextPress;  // the next button's

  bool playsLevel(int level) const { return level >= firstLevel && level <= lastLevel; }
  // The step the next button (or the hand-over) takes with `whichLevelNow`, or nullptr.
  const NextStep* nextStepFor(int whichLevelNow) const;
  // A new scene of this row's class.
  std::unique_ptr<engine::Scene> makeScene() const { return createScene(); }
};

namespace rows {
extern const LevelFrameRow CardView;
extern const LevelFrameRow HandMehandi;
extern const LevelFrameRow LegMehandi;
extern const LevelFrameRow HaldiMaking;
extern const LevelFrameRow Haldi;
extern const LevelFrameRow GirlHaldi;
extern const LevelFrameRow MenSpa;
extern const LevelFrameRow SpaView;
extern const LevelFrameRow AiBudoBhatPart1;
extern const LevelFrameRow AiBudoBhatPart2;
extern const LevelFrameRow AiBudoBhatPart3;
extern const LevelFrameRow NandiMukhBoy;
extern const LevelFrameRow MenDressup;
extern const LevelFrameRow MakeupView;
extern const LevelFrameRow DressupView;
extern const LevelFrameRow BorBhran;
extern const LevelFrameRow BaratSwagat;
extern const LevelFrameRow SubhoDrishtiPart1;
extern const LevelFrameRow SubhoDrishtiPart2;
extern const LevelFrameRow Wedding;
extern const LevelFrameRow Suhagrat;
}  // namespace rows

// All 21 rows, in the order of a play-through.
std::span<const LevelFrameRow* const> levelFrameTable();
// The row of `className`, or nullptr for a class without one.
const LevelFrameRow* findFrameRow(std::string_view className);
