// The tables that configure the panel scenes: the tool panel every one of them has (ToolPanel,
// tool_panel.h), the card of the card scenes (CardPanels, card_panels.h), the item panel of the
// wardrobe scenes (WardrobePanels, wardrobe_panels.h), and how a choice is praised and the level
// completed (PanelProgress, panel_progress.h). A scene writes one `constexpr CardPanelTable` or
// `constexpr WardrobeTable` whose rows read like its layout:
//
//   constexpr ToolRow kTools[] = {{"Card_PanelTool_1.png", place(140, 185, -1)}, ...};
//   constexpr ToolPage kPages[] = {{1, 3}, {4, 4}};
//   constexpr CardPanelTable kPanels{.tools = {.tools = kTools, .pages = kPages, ...}, .parts = kParts};
//
// Places are design units in the scene layer's space (origin bottom left); T is the tall-screen
// offset (130 with isIphone5, else 0) and H the content height of the tool panel's first picture,
// so a place written "(50, H + 50 - 2T)" is {.x = 50, .y = 50, .perT = -2, .perPanelHeight = 1}.
#pragma once

#include <array>
#include <span>

#include "engine/base/math.h"
#include "levels/kit/paged_panel.h"

struct LevelFrameRow;

// --- Places and looks ----------------------------------------------------------------------------

struct PanelPlace {
  float xLandscape = 0.0f;
  float xPortrait = 0.0f;  // the x in a portrait design space (768 x 1024)
  float y = 0.0f;
  float perT = 0.0f;            // y += perT * T
  float perPanelHeight = 0.0f;  // y += perPanelHeight * H
};
// (x, y + perT * T), the same in both orientations.
constexpr PanelPlace place(float x, float y, float perT = 0.0f) { return {x, x, y, perT, 0.0f}; }
// (xLandscape / xPortrait, y + perT * T).
constexpr PanelPlace placeBy(float xLandscape, float xPortrait, float y, float perT = 0.0f) {
  return {xLandscape, xPortrait, y, perT, 0.0f};
}

// How a sprite is scaled in: an eased scale to `scale` over `seconds`.
enum class Ease { ElasticIn, ElasticOut };
struct ScaleReveal {
  Ease ease = Ease::ElasticIn;
  float period = 0.2f;
  float scale = 1.0f;
  double seconds = 0.2;
};

// A fixed picture of a panel (its board, a table, a plate).
struct PanelPicture {
  const char* file = nullptr;
  PanelPlace at;
  int z = 0;
  bool anchorBottom = false;  // anchor (0.5, 0) instead of the centre
  bool mirrored = false;      // flipped horizontally
  // On tool page `swapPage` the picture shows `swapFile` instead.
  int swapPage = -1;
  const char* swapFile = nullptr;
};

// An arrow: enabled at opacity 255, disabled at 150.
struct PanelArrow {
  const char* file = nullptr;
  PanelPlace at;
  int z = 0;
  bool mirrored = false;
  float rotation = 0.0f;  // degrees, clockwise
  bool startsEnabled = true;
};

// --- The tool panel (every panel scene) ----------------------------------------------------------

struct ToolRow {
  const char* file = nullptr;
  PanelPlace home;
};
// Tools `first` to `last` (1-based) make one page.
struct ToolPage {
  int first = 1;
  int last = 1;
};

struct ToolPanelTable {
  // The pictures and tools go into a plain layer of their own at (0, 0), and a tool answers only
  // while that layer rests at y 0; otherwise they are children of the scene.
  bool ownLayer = false;
  std::span<const PanelPicture> pictures;  // the first one is the panel picture H is read from
  PanelArrow previous;                     // arrows are children of the scene
  PanelArrow next;
  ArrowPulse arrowPulse = ArrowPulse::ScaleInOutOnce;  // the item arrows' too
  // An arrow that still runs an action ignores touches too (the card scenes test its opacity
  // only).
  bool arrowsWaitForActions = true;
  std::span<const ToolRow> tools;
  int toolZ = 0;
  const char* backing = nullptr;  // a picture behind each tool (its child), or none
  std::span<const ToolPage> pages;
  ScaleReveal reveal;  // a paged-in tool
  // A tool answers while its scale is above this, and, with `dimmedToolsDeaf`, its opacity is
  // above 150 (tools the scene unlocks one after the other).
  float toolMinScale = 0.5f;
  bool dimmedToolsDeaf = false;
};

// --- Praise and completion (every panel scene) ---------------------------------------------------

// What a choice gives: the praise timer on the background (3 to 8 s) with or without a voice.
enum class Praise { TimerAndVoice, TimerOnly, None };
// How the next button comes on at completion: it pulses forever (scale to `peak` and back to 1
// over `halfSeconds` each), or, waiting at opacity 0, becomes opaque.
struct NextReveal {
  bool byOpacity = false;
  float peak = 0.9f;
  double halfSeconds = 0.2;
};
struct CompletionTable {
  int usedCount = 0;  // used flags that complete the level
  Praise praise = Praise::TimerAndVoice;
  NextReveal next;
};

// --- The card scenes -----------------------------------------------------------------------------

// One part of the card per tool; each touch of the tool moves the part to its next design, 1 to
// 10 in a cycle.
struct CardPart {
  const char* startPicture = nullptr;
  PanelPlace at;
  int z = 0;
  bool visible = false;
  int startDesign = 0;  // the first touch shows startDesign + 1
  int designs = 10;     // a design above this shows as design 1
};
struct CardPanelTable {
  ToolPanelTable tools;
  const char* partPattern = nullptr;  // "%d" filled with (part, design), both 1-based
  std::span<const CardPart> parts;
  CompletionTable completion;
};

// --- The wardrobe scenes -------------------------------------------------------------------------

// One category per tool; its items on the item panel, three a page.
struct ItemCategory {
  // The thumbnail and the character part picture: each "%d" filled in order with
  // (fileCategory, item); a pattern with one "%d" takes the item only.
  const char* itemPattern = nullptr;
  int fileCategory = 0;
  int items = 10;
  const char* partPattern = nullptr;
  int* remembered = nullptr;  // the Which...Touch global that keeps the choice, or nullptr
  // Where the small burst of a choice plays; a second one where `burst2` is set (x > 0).
  engine::Vec2 burst;
  engine::Vec2 burst2;
};
// A remembered choice the character shows although this panel has no category for it (a look
// chosen in another scene): InitMaintain shows its sprite (setKeptParts) with `partPattern`
// filled with the remembered number.
struct KeptLook {
  const char* partPattern = nullptr;
  int* remembered = nullptr;
};
// The tools give their place to the items: the tool panel's own layer (with its arrows) slides to
// (toolsAwayX, 0) as the item panel slides in, and the item panel's close button sends the item
// panel to (closedX, 0) and the tools back to (0, 0), both elastic over `closeSeconds` with the
// slide sound. Tools and tool arrows answer only while the tool layer rests at (0, 0); items, item
// arrows and the close button only while the item panel rests at (0, 0) with the tools away.
struct PanelSwap {
  float toolsAwayX = -1000.0f;
  PanelPicture close;  // the close button, in the item panel's layer
  float closedX = -1500.0f;
  double closeSeconds = 0.5;
  float closePeriod = 0.5f;
};
struct ItemPanelTable {
  const LevelFrameRow* lockScene = nullptr;  // the scene whose rows of the item lock table apply
  float parkedX = -1300.0f;                  // the panel layer waits at (parkedX, 0) until first used
  PanelPicture board;
  PanelArrow up;  // starts disabled
  PanelArrow down;
  std::array<engine::Vec2, 3> slots;  // items 1, 2, 3 of a page
  int itemZ = 0;
  const char* backing = nullptr;  // a picture behind each item (its child), or none
  ScaleReveal reveal;
  std::span<const ItemCategory> categories;
  std::span<const KeptLook> kept;
  const PanelSwap* swap = nullptr;  // the tools make room for the items, or stay
  bool logItemPage = false;         // each item page shown logs "SPNextPreviousCount<page>"
  bool itemClicks = true;           // an item's touch plays the tap click
};
struct WardrobeTable {
  ToolPanelTable tools;
  ItemPanelTable items;
  CompletionTable completion;
};
