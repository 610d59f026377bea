/*
 * Builds a panel of pictures, arrows and tools from a table, shows the tools one page at a time
 * and finds the tool under a point. The constructor queues the swap pictures for preloading;
 * create must run before the other calls, because it makes the layer and sprites they use. A
 * turned arrow changes the page kept in pages_, and showPage then hides the whole set and scales
 * the current page in. Page ranges in the table count tools from 1, while tools_ and toolAt count
 * from 0.
 */
#include "levels/kit/tool_panel.h"

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "game/scene_helpers.h"
#include "ui/layout.h"
#include "ui/touch_layer.h"

namespace {

using engine::Vec2;

const char* const kSlideSound = "object in.mp3";

}  // namespace

namespace panel_motion {

// An ease other than ElasticOut plays as ElasticIn. While the scaling runs, the node has a running
// action, so toolAt passes over it.
void reveal(engine::Node* node, const ScaleReveal& how) {
  auto scale = engine::ScaleTo::create(how.seconds, how.scale);
  if (how.ease == Ease::ElasticOut)
    node->runAction(engine::EaseElasticOut::create(std::move(scale), how.period));
  else
    node->runAction(engine::EaseElasticIn::create(std::move(scale), how.period));
}

// The actions stop first, since a scaling still running would overwrite the 0 on its next step.
void hide(engine::Node* node) {
  node->stopAllActions();
  node->setScale(0.0f);
}

std::unique_ptr<engine::ActionInterval> slide(double seconds, Vec2 to, float period) {
  return engine::Spawn::create(engine::EaseElasticInOut::create(engine::MoveTo::create(seconds, to), period),
                               engine::CallFunc::create([] { PlaySound(kSlideSound); }));
}

// The centre is half the content size because a child's position counts from its parent's lower
// left corner; z -1 draws it behind the parent's own picture.
void addBacking(engine::Sprite* sprite, const char* backing) {
  if (!backing) return;
  const engine::Size size = sprite->getContentSize();
  createSprite(sprite, backing, {size.width * 0.5f, size.height * 0.5f}, -1, 1.0f, 1.0f)
      ->setName(kBackingName);
}

}  // namespace panel_motion

ToolPanel::ToolPanel(TouchLayer& scene, const ToolPanelTable& table)
    : scene_(scene),
      table_(table),
      pages_(scene, {.pages = static_cast<int>(table.pages.size()),
                     .pulse = table.arrowPulse,
                     .arrowsWaitForActions = table.arrowsWaitForActions}) {
  // A page of its own swaps a picture in when the page is shown: painted ahead.
  for (const PanelPicture& picture : table.pictures)
    if (picture.swapFile) scene.preloadTexture(picture.swapFile);
}

// For example, y 100 with perT 1, perPanelHeight 0.5, T 50 and a first picture 200 high gives 100
// + 50 + 100 = 250. Until create has measured that picture the height counts as 0.
Vec2 ToolPanel::resolve(const PanelPlace& at) const {
  return {byOrientation(at.xLandscape, at.xPortrait),
          at.y + at.perT * scene_.tallOffset() + at.perPanelHeight * panelHeight_};
}

engine::Sprite* ToolPanel::makeArrow(engine::Node* parent, const PanelArrow& row) const {
  if (!row.file) return nullptr;
  engine::Sprite* arrow = createSprite(parent, row.file, resolve(row.at), row.z, 1.0f, 1.0f);
  arrow->setFlippedX(row.mirrored);
  arrow->setRotation(row.rotation);
  PagedPanel::setEnabled(arrow, row.startsEnabled);
  return arrow;
}

void ToolPanel::create(bool arrowsInLayer) {
  layer_ = table_.ownLayer ? scene_.addChild(engine::Node::create()) : &scene_;
  for (const PanelPicture& picture : table_.pictures) {
    engine::Sprite* sprite = createSprite(layer_, picture.file, {}, picture.z, 1.0f, 1.0f);
    if (picture.anchorBottom) sprite->setAnchorPoint({0.5f, 0.0f});
    sprite->setFlippedX(picture.mirrored);
    // Measured before the first picture is placed, so that its own place, and those of the arrows
    // and tools made later, can depend on the height.
    if (pictures_.empty()) panelHeight_ = sprite->getContentSize().height;
    sprite->setPosition(resolve(picture.at));
    pictures_.push_back(sprite);
  }
  engine::Node* arrowParent = arrowsInLayer ? layer_ : &scene_;
  engine::Sprite* previous = makeArrow(arrowParent, table_.previous);
  pages_.setArrows(previous, makeArrow(arrowParent, table_.next));

  const auto& rows = table_.tools;
  // A table without pages counts as one page of all its tools, so none starts hidden. With a first
  // page of 1 to 3, tools 4 and up start at scale 0.
  const ToolPage first = table_.pages.empty() ? ToolPage{1, static_cast<int>(rows.size())} : table_.pages[0];
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::Sprite* tool =
        createSprite(layer_, rows[i].file, resolve(rows[i].home), table_.toolZ, 1.0f, 1.0f);
    const int number = static_cast<int>(i) + 1;
    if (number < first.first || number > first.last) tool->setScale(0.0f);
    panel_motion::addBacking(tool, table_.backing);
    tools_.push_back(tool);
  }
}

void ToolPanel::showPage() {
  // A tool stopped on its way home (scissors let go a moment before the page turned) is put
  // there, so that it shows at its home when its page comes back.
  for (size_t i = 0; i < tools_.size(); ++i) {
    panel_motion::hide(tools_[i]);
    tools_[i]->setPosition(resolve(table_.tools[i].home));
  }
  // setPage hands its number on unchecked, so the page is clamped before the arrows, the pictures
  // and the index into the table's pages use it.
  pages_.clampPage();
  pages_.showArrows();
  const int shown = pages_.page();
  for (size_t i = 0; i < table_.pictures.size(); ++i) {
    const PanelPicture& picture = table_.pictures[i];
    // A negative swapPage means the picture never changes. Otherwise leaving that page puts the
    // ordinary file back.
    if (picture.swapPage >= 0)
      pictures_[i]->setTexture(shown == picture.swapPage ? picture.swapFile : picture.file);
  }
  if (table_.pages.empty()) return;
  const ToolPage page = table_.pages[static_cast<size_t>(shown)];
  // A page may name more tools than there are: 7 to 9 with 8 tools reveals 7 and 8.
  for (int number = page.first; number <= page.last && number <= toolCount(); ++number)
    panel_motion::reveal(tools_[static_cast<size_t>(number - 1)], table_.reveal);
}

bool ToolPanel::turnAt(Vec2 point) {
  if (pages_.turnAt(point) == 0) return false;
  showPage();
  return true;
}

// The comparison is exact, so the tools stay deaf until the layer is back at y 0, not merely near
// it.
bool ToolPanel::answers() const { return !table_.ownLayer || layer_->getPositionY() == 0.0f; }

// Where tools overlap, the earlier one in the table wins. Tools of other pages sit at scale 0 and
// fail the scale test as long as the table's minimum is not negative.
int ToolPanel::toolAt(Vec2 point) const {
  for (int i = 0; i < toolCount(); ++i) {
    const engine::Sprite* tool = tools_[static_cast<size_t>(i)];
    if (tool->getNumberOfRunningActions() != 0 || tool->getScale() <= table_.toolMinScale) continue;
    if (table_.dimmedToolsDeaf && tool->getOpacity() <= PagedPanel::kDisabled) continue;
    if (touches(scene_, *tool, point)) return i;
  }
  return -1;
}
