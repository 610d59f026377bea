// The registry of the level scenes: every level class is named here once, in its row of the frame
// table with its factory, and this is the only file that includes every level header. The level
// table of the level selection names the rows that open its levels.
//
// Adding a level class: levels/kit/README.md has the steps. Here: include its header, define its
// row with the factory &::Class::createScene (the `::` because the row has the class's name), put
// it in kFrameRows in play order, and, for a new level number, give it its kLevels entry.
#include "levels/frame/level_frame_table.h"

#include <array>

#include "engine/scene/scene.h"
#include "levels/aiburobhat/aiburobhat_part1.h"
#include "levels/aiburobhat/aiburobhat_part2.h"
#include "levels/aiburobhat/aiburobhat_part3.h"
#include "levels/care/haldi_making.h"
#include "levels/care/girl_haldi.h"
#include "levels/care/haldi.h"
#include "levels/care/hand_mehandi.h"
#include "levels/care/leg_mehandi.h"
#include "levels/care/men_spa.h"
#include "levels/care/spa_view.h"
#include "levels/ceremony/subho_drishti_part1.h"
#include "levels/ceremony/subho_drishti_part2.h"
#include "levels/ceremony/suhagrat.h"
#include "levels/ceremony/wedding.h"
#include "levels/dressup/barat_swagat.h"
#include "levels/dressup/card_view.h"
#include "levels/dressup/dressup_view.h"
#include "levels/ceremony/bor_bhran.h"
#include "levels/ceremony/nandi_mukh_boy.h"
#include "levels/dressup/makeup_view.h"
#include "levels/dressup/men_dressup.h"
#include "screens/level_table.h"

// Leaving by the menu button or the back key shows an interstitial except where a row says
// menuInterstitial = false; leaving by the next button likewise with nextInterstitial.
// clang-format off
constexpr LevelFrameRow rows::CardView{
    .className = "CardView", .createScene = &::CardView::createScene, .firstLevel = 1, .lastLevel = 1,
    .next = {{.destination = &rows::HandMehandi, .destinationLevel = 2}},
    .registerDelay = 1.0f, .stopAllEffectsFirst = true, .ignoresTouchesWhileLeaving = true};
// The step points to a row defined further down. That compiles because the header already declares
// the rows and their addresses are constants, so the order of the definitions here is free.
// Designated initialisers, however, must follow the order in which LevelFrameRow declares its
// fields, or the build fails.
constexpr LevelFrameRow rows::HandMehandi{
    .className = "HandMehandi", .createScene = &::HandMehandi::createScene, .firstLevel = 2, .lastLevel = 2, .setsWhichLevel = 2,
    .next = {{.destination = &rows::LegMehandi, .destinationLevel = 3}},
    .registerDelay = 0.2f, .chromeZ = 10, .nextXLandscape = 924.0f, .nextXPortrait = 668.0f,
    .nextHiddenByOpacity = true};
// The step writes whichLevel = 4 because HaldiMaking plays two levels and has no setsWhichLevel of
// its own. Without it whichLevel would still be 3 there, and HaldiMaking would take its fallback
// step to GirlHaldi, leaving Haldi out of the play-through.
constexpr LevelFrameRow rows::LegMehandi{
    .className = "LegMehandi", .createScene = &::LegMehandi::createScene, .firstLevel = 3, .lastLevel = 3, .setsWhichLevel = 3,
    .next = {{.setsWhichLevel = 4, .destination = &rows::HaldiMaking, .destinationLevel = 4}},
    .registerDelay = 0.2f, .chromeZ = 12, .nextXLandscape = 924.0f, .nextXPortrait = 668.0f,
    .nextHiddenByOpacity = true, .nextPress = {.holdsTouches = 2.0f, .pulses = true}};
// One scene serves levels 4 and 5, and whichLevel decides where it leads: 4 goes to Haldi,
// anything else falls through to GirlHaldi. The step with whenLevel must stay first, since
// nextStepFor returns the first match and a step without a condition matches every level.
constexpr LevelFrameRow rows::HaldiMaking{
    .className = "HaldiMaking", .createScene = &::HaldiMaking::createScene, .firstLevel = 4, .lastLevel = 5,
    .next = {{.whenLevel = 4, .destination = &rows::Haldi, .destinationLevel = 4},
             {.destination = &rows::GirlHaldi, .destinationLevel = 5}},
    .nextInterstitial = false, .menuInterstitial = false, .bothBannerCalls = false};
// Leads back to HaldiMaking for its second round. Writing 5 on the way out makes that round choose
// GirlHaldi; with 4 left in place the two rows would lead to each other without end. Leaving by
// the menu stores the same 5.
constexpr LevelFrameRow rows::Haldi{
    .className = "Haldi", .createScene = &::Haldi::createScene, .firstLevel = 4, .lastLevel = 4,
    .next = {{.setsWhichLevel = 5, .destination = &rows::HaldiMaking, .destinationLevel = 5}},
    .nextInterstitial = false, .menuInterstitial = false, .bothBannerCalls = false,
    .menuSetsWhichLevel = 5, .menuPress = {.pulses = true}, .nextPress = {.pulses = true}};
// Reached with whichLevel already 5, so the row writes nothing. Its step needs no level either,
// because MenSpa writes 6 itself when it is created.
constexpr LevelFrameRow rows::GirlHaldi{
    .className = "GirlHaldi", .createScene = &::GirlHaldi::createScene, .firstLevel = 5, .lastLevel = 5,
    .next = {{.destination = &rows::MenSpa, .destinationLevel = 6}},
    .nextInterstitial = false, .menuInterstitial = false, .bothBannerCalls = false,
    .menuPress = {.pulses = true}, .nextPress = {.pulses = true}};
constexpr LevelFrameRow rows::MenSpa{
    .className = "MenSpa", .createScene = &::MenSpa::createScene, .firstLevel = 6, .lastLevel = 6, .setsWhichLevel = 6,
    .next = {{.destination = &rows::SpaView, .destinationLevel = 7}},
    .gate = TouchGate::Dispatcher, .stopAllEffectsFirst = true};
constexpr LevelFrameRow rows::SpaView{
    .className = "SpaView", .createScene = &::SpaView::createScene, .firstLevel = 7, .lastLevel = 7, .setsWhichLevel = 7,
    .next = {{.destination = &rows::AiBudoBhatPart1, .destinationLevel = 8}},
    .gate = TouchGate::Dispatcher, .stopAllEffectsFirst = true};
// Level 8 runs through three rows. This one opens it and writes whichLevel; the two parts after it
// keep the 8 they inherit. An Automatic row still needs its next step, as playThrough follows the
// same list for every kind of row.
constexpr LevelFrameRow rows::AiBudoBhatPart1{
    .className = "AiBudoBhatPart1", .createScene = &::AiBudoBhatPart1::createScene, .firstLevel = 8, .lastLevel = 8, .setsWhichLevel = 8,
    .nextKind = NextKind::Automatic,
    .next = {{.destination = &rows::AiBudoBhatPart2, .destinationLevel = 8}}};
constexpr LevelFrameRow rows::AiBudoBhatPart2{
    .className = "AiBudoBhatPart2", .createScene = &::AiBudoBhatPart2::createScene, .firstLevel = 8, .lastLevel = 8,
    .nextKind = NextKind::Automatic,
    .next = {{.destination = &rows::AiBudoBhatPart3, .destinationLevel = 8}},
    .firstTouchLogNumber = 1};
// Level 8 ends here, so the step writes 9: NandiMukhBoy covers two levels and relies on whoever
// leads to it for the number.
constexpr LevelFrameRow rows::AiBudoBhatPart3{
    .className = "AiBudoBhatPart3", .createScene = &::AiBudoBhatPart3::createScene, .firstLevel = 8, .lastLevel = 8,
    .next = {{.setsWhichLevel = 9, .destination = &rows::NandiMukhBoy,
              .destinationLevel = 9}}};
// The row follows itself once: at 9 it writes 10 and opens the same class again, at 10 it writes
// 11 and goes on to MenDressup. Both steps are conditional and there is no fallback, so with any
// other whichLevel nextStepFor returns null. In playThrough, prepare runs with the destination's
// level (9, then 10) before each of the two scenes is recorded.
constexpr LevelFrameRow rows::NandiMukhBoy{
    .className = "NandiMukhBoy", .createScene = &::NandiMukhBoy::createScene,
    .prepare = &::NandiMukhBoy::chooseWorship, .firstLevel = 9, .lastLevel = 10,
    .next = {{.whenLevel = 9, .setsWhichLevel = 10, .destination = &rows::NandiMukhBoy, .destinationLevel = 10},
             {.whenLevel = 10, .setsWhichLevel = 11, .destination = &rows::MenDressup, .destinationLevel = 11}}};
constexpr LevelFrameRow rows::MenDressup{
    .className = "MenDressup", .createScene = &::MenDressup::createScene, .firstLevel = 11, .lastLevel = 11, .setsWhichLevel = 11,
    .next = {{.setsWhichLevel = 12, .destination = &rows::MakeupView, .destinationLevel = 12}}};
constexpr LevelFrameRow rows::MakeupView{
    .className = "MakeupView", .createScene = &::MakeupView::createScene, .firstLevel = 12, .lastLevel = 12, .setsWhichLevel = 12,
    .next = {{.destination = &rows::DressupView, .destinationLevel = 13}},
    .registerDelay = 1.0f, .stopAllEffectsFirst = true, .nextHiddenByOpacity = true,
    .menuPress = {.holdsTouches = 0.5f, .pulses = true}};
constexpr LevelFrameRow rows::DressupView{
    .className = "DressupView", .createScene = &::DressupView::createScene, .firstLevel = 13, .lastLevel = 13, .setsWhichLevel = 13,
    .next = {{.destination = &rows::BorBhran, .destinationLevel = 14}},
    .stopAllEffectsFirst = true, .menuPress = {.pulses = true, .stopsEffects = true}};
constexpr LevelFrameRow rows::BorBhran{
    .className = "BorBhran", .createScene = &::BorBhran::createScene, .firstLevel = 14, .lastLevel = 14, .setsWhichLevel = 14,
    .next = {{.destination = &rows::BaratSwagat, .destinationLevel = 15}}};
constexpr LevelFrameRow rows::BaratSwagat{
    .className = "BaratSwagat", .createScene = &::BaratSwagat::createScene, .firstLevel = 15, .lastLevel = 15, .setsWhichLevel = 15,
    .next = {{.destination = &rows::SubhoDrishtiPart1, .destinationLevel = 16}},
    .registerDelay = 1.0f, .stopAllEffectsFirst = true, .ignoresTouchesWhileLeaving = true};
constexpr LevelFrameRow rows::SubhoDrishtiPart1{
    .className = "SubhoDrishtiPart1", .createScene = &::SubhoDrishtiPart1::createScene, .firstLevel = 16, .lastLevel = 16, .setsWhichLevel = 16,
    .nextKind = NextKind::Automatic,
    .next = {{.destination = &rows::SubhoDrishtiPart2, .destinationLevel = 16}},
    .firstTouchLogNumber = 1};
// Second half of level 16, with whichLevel kept from the first part. The level selection opens
// level 16 at the first part, so this row is not in kLevels.
constexpr LevelFrameRow rows::SubhoDrishtiPart2{
    .className = "SubhoDrishtiPart2", .createScene = &::SubhoDrishtiPart2::createScene, .firstLevel = 16, .lastLevel = 16,
    .next = {{.destination = &rows::Wedding, .destinationLevel = 17}},
    .stretchesBackground = false};
constexpr LevelFrameRow rows::Wedding{
    .className = "Wedding", .createScene = &::Wedding::createScene, .firstLevel = 17, .lastLevel = 17, .setsWhichLevel = 17,
    .next = {{.destination = &rows::Suhagrat, .destinationLevel = 18}},
    .nextGatesTouches = false};
// The chain ends here: the step has no destination, only toLevelSelection, which playThrough
// reports as endsAtLevelSelection. It is the 23rd scene of the walk, 21 rows with HaldiMaking and
// NandiMukhBoy played twice, which is exactly the limit playThrough derives from the rows' level
// ranges.
constexpr LevelFrameRow rows::Suhagrat{
    .className = "Suhagrat", .createScene = &::Suhagrat::createScene, .firstLevel = 18, .lastLevel = 18, .setsWhichLevel = 18,
    .nextKind = NextKind::EndOfGame,
    .next = {{.toLevelSelection = true}},
    .nextInterstitial = false, .nextParked = true};
// clang-format on

namespace {

// In the order of a play-through.
constexpr std::array kFrameRows{
    &rows::CardView,
    &rows::HandMehandi,
    &rows::LegMehandi,
    &rows::HaldiMaking,
    &rows::Haldi,
    &rows::GirlHaldi,
    &rows::MenSpa,
    &rows::SpaView,
    &rows::AiBudoBhatPart1,
    &rows::AiBudoBhatPart2,
    &rows::AiBudoBhatPart3,
    &rows::NandiMukhBoy,
    &rows::MenDressup,
    &rows::MakeupView,
    &rows::DressupView,
    &rows::BorBhran,
    &rows::BaratSwagat,
    &rows::SubhoDrishtiPart1,
    &rows::SubhoDrishtiPart2,
    &rows::Wedding,
    &rows::Suhagrat,
};

// The level selection's table: lock key, what is written first, and the row of the scene that
// opens the level.
constexpr std::array kLevels{
    // level  lock key        NandiMukh  row
    LevelEntry{1, nullptr, 0, &rows::CardView},
    LevelEntry{2, nullptr, 0, &rows::HandMehandi},
    LevelEntry{3, nullptr, 0, &rows::LegMehandi},
    LevelEntry{4, "VideoLock_21", 0, &rows::HaldiMaking},
    LevelEntry{5, nullptr, 0, &rows::HaldiMaking},
    LevelEntry{6, nullptr, 0, &rows::MenSpa},
    LevelEntry{7, "VideoLock_22", 0, &rows::SpaView},
    LevelEntry{8, nullptr, 0, &rows::AiBudoBhatPart1},
    LevelEntry{9, "VideoLock_23", 2, &rows::NandiMukhBoy},
    LevelEntry{10, "VideoLock_24", 1, &rows::NandiMukhBoy},
    LevelEntry{11, nullptr, 0, &rows::MenDressup},
    LevelEntry{12, nullptr, 0, &rows::MakeupView},
    LevelEntry{13, nullptr, 0, &rows::DressupView},
    LevelEntry{14, "VideoLock_25", 0, &rows::BorBhran},
    LevelEntry{15, "VideoLock_26", 0, &rows::BaratSwagat},
    LevelEntry{16, nullptr, 0, &rows::SubhoDrishtiPart1},
    LevelEntry{17, "VideoLock_27", 0, &rows::Wedding},
    LevelEntry{18, nullptr, 0, &rows::Suhagrat},
};

// Every level is opened by a row that plays it, in order.
constexpr bool levelsAreWhole() {
  // Position and number are tied: index i holds level i + 1, so an entry swapped or left out in
  // the middle fails at the first one out of place.
  for (size_t i = 0; i < kLevels.size(); ++i) {
    const LevelEntry& entry = kLevels[i];
    // The null test has to come before the next line, which reads through the row.
    if (entry.level != static_cast<int>(i) + 1 || !entry.row) return false;
    // The level must lie in its row's range. Level 5 passes with HaldiMaking (4 to 5), but would
    // fail with Haldi (4 to 4).
    if (entry.level < entry.row->firstLevel || entry.level > entry.row->lastLevel) return false;
  }
  return true;
}
// Checked while compiling, which works because the rows above are constexpr and already defined.
// The steps between rows are not covered; only the level table is.
static_assert(levelsAreWhole());

}  // namespace

// Picks the way on from this row for the current whichLevel. The order of the steps matters, as
// the first that fits wins, and the caller must handle null when none does.
const NextStep* LevelFrameRow::nextStepFor(int whichLevelNow) const {
  for (const NextStep& step : next) {
    // A step that leads nowhere is passed over before its level is looked at; otherwise its
    // whenLevel of 0 would match everything.
    if (!step.leads()) continue;
    if (step.whenLevel == 0 || step.whenLevel == whichLevelNow) return &step;
  }
  return nullptr;
}

// The span views a constant array with static storage, so it and the row pointers in it stay valid
// for the whole run.
std::span<const LevelFrameRow* const> levelFrameTable() { return kFrameRows; }

// Compares names by content, exactly and with case. A row missing from kFrameRows is not found
// here, even if other rows lead to it. An unknown name gives null.
const LevelFrameRow* findFrameRow(std::string_view className) {
  for (const LevelFrameRow* row : kFrameRows)
    if (className == row->className) return row;
  return nullptr;
}

std::span<const LevelEntry> levelTable() { return kLevels; }

// Reads the row without a null test; the static_assert above guarantees one for the entries of
// kLevels.
const char* levelSceneClass(const LevelEntry& entry) { return entry.row->className; }

// Only the row is used: neither the entry's level nor its NandiMukh value is passed on. For levels
// 4, 5, 9 and 10, whose rows do not write whichLevel themselves, the number has to be set outside
// this call.
std::unique_ptr<engine::Scene> makeSceneOpeningLevel(const LevelEntry& entry) {
  return entry.row->makeScene();
}
