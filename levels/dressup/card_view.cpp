#include "levels/dressup/card_view.h"

#include "engine/base/log.h"

namespace {

// clang-format off
// The tool panel at the bottom: its board (anchored at its bottom edge), the arrows 50 above its
// top edge, tools 1-3 on the first page and tool 4 alone on the second.
constexpr PanelPicture kBoard[] = {
    {.file = "panel.png", .at = placeBy(512, 384, -200, -1), .anchorBottom = true},
};
constexpr ToolRow kTools[] = {
    {"Card_PanelTool_1.png", place(140, 185, -1)},
    {"Card_PanelTool_2.png", place(398, 232, -1)},
    {"Card_PanelTool_3.png", place(630, 232, -1)},
    {"Card_PanelTool_4.png", place(384, 232, -1)},
};
// Both ends are included and count from 1, so {4, 4} is a page holding a single tool.
constexpr ToolPage kPages[] = {{1, 3}, {4, 4}};

// The card: part 1 shows from the start; the others appear with their tool's first touch.
constexpr CardPart kParts[CardView::kParts] = {
    {.startPicture = "Card_Use_1_Item_1.png", .at = place(392, 609), .z = 1, .visible = true, .startDesign = 1},
    {.startPicture = "Card_Use_2_Item_10.png", .at = place(449, 612), .z = 3},
    {.startPicture = "Card_Use_3_Item_1.png", .at = place(406, 608), .z = 3},
    {.startPicture = "Card_Use_4_Item_1.png", .at = place(531, 434), .z = 3},
};
constexpr CardPanelTable kPanels{
    .tools = {.ownLayer = true,
              .pictures = kBoard,
              .previous = {.file = "Next.png", .at = {50, 50, 50, -2, 1}, .z = 8, .mirrored = true},
              .next = {.file = "Next.png", .at = {974, 718, 50, -2, 1}, .z = 8},
              .arrowPulse = ArrowPulse::ToOnePointOne,
              .arrowsWaitForActions = false,
              .tools = kTools,
              .pages = kPages,
              .reveal = {.ease = Ease::ElasticOut, .period = 0.5f, .scale = 1.0f, .seconds = 0.5},
              .toolMinScale = 0.0f},
    .partPattern = "Card_Use_%d_Item_%d.png",
    .parts = kParts,
    .completion = {.usedCount = CardView::kParts, .praise = Praise::TimerAndVoice},
};
// clang-format on

}  // namespace

CardView::CardView() : LevelFrame(rows::CardView), panels_(*this, kPanels, background_, nextButton_) {}

std::unique_ptr<engine::Scene> CardView::createScene() { return createSceneHolding<CardView>(); }

bool CardView::createLevel() {
  createBackground("Card_Bg.jpg");
  panels_.CreateCard();
  panels_.CreateBottomPanel();
  return true;
}

void CardView::levelTouchBegan(engine::Vec2 point, Chrome chrome) {
  if (chrome == Chrome::None) panels_.arrowTouch(point);
  // Tools are tested whatever the chrome value, unlike the arrows. Only a negative result means
  // that no tool was hit; 0 is a hit.
  if (panels_.toolTouch(point) >= 0) ChangeCharacterItem();
}

void CardView::ChangeCharacterItem() {
  const int part = panels_.currentPart();
  panels_.progress().praise();
  panels_.progress().markUsed(part);
  panels_.showPart(part);
  int sum = 0;
  for (int i = 0; i < PanelProgress::kUsedFlags; ++i) {
    sum += panels_.progress().isUsed(i) ? 1 : 0;
    engine::log("X%d", sum);
  }
  panels_.progress().checkCompletion();
}
