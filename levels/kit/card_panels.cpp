#include "levels/kit/card_panels.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/actions.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/memory.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/scene_helpers.h"
#include "ui/picture_names.h"
#include "ui/touch_layer.h"

namespace {

constexpr int kDesignCycle = 10;

// A tool's press: down to 0.8 and back to 1.0, 0.1 s each.
constexpr float kPressScale = 0.8f;
constexpr double kPressSeconds = 0.1;

}  // namespace

CardPanels::CardPanels(TouchLayer& scene, const CardPanelTable& table, engine::Sprite* const& praiseTimer,
                       engine::Sprite* const& nextButton)
    : scene_(scene),
      table_(table),
      tools_(scene, table.tools),
      progress_(scene, table.completion, praiseTimer, nextButton) {
  for (size_t i = 0; i < table.parts.size() && i < designs_.size(); ++i)
    designs_[i] = table.parts[i].startDesign;
  comingDesigns_.resize(std::min(table.parts.size(), designs_.size()));
  for (size_t i = 0; i < comingDesigns_.size(); ++i) prepareComingDesign(static_cast<int>(i));
}

int CardPanels::comingDesign(int part) const {
  // As a tool touch and showPart move it on.
  int design = designs_[static_cast<size_t>(part)] + 1;
  if (design > kDesignCycle) design = 1;
  return design > table_.parts[static_cast<size_t>(part)].designs ? 1 : design;
}

void CardPanels::prepareComingDesign(int part) {
  // Only the next design is painted ahead (all ten of every part would hold tens of megabytes);
  // the one shown stays with its sprite.
  comingDesigns_[static_cast<size_t>(part)] = engine::Director::getInstance()->getTextureCache().prepare(
      pictureFromPattern(table_.partPattern, part + 1, comingDesign(part)));
}

void CardPanels::CreateBottomPanel() { tools_.create(false); }

void CardPanels::CreateCard() {
  cardLayer_ = scene_.addChild(engine::Node::create());
  for (const CardPart& row : table_.parts) {
    engine::Sprite* part =
        createSprite(cardLayer_, row.startPicture, tools_.resolve(row.at), row.z, 1.0f, 1.0f);
    part->setVisible(row.visible);
    parts_.push_back(part);
  }
}

void CardPanels::BPNextPreviousManage() { tools_.showPage(); }

bool CardPanels::arrowTouch(engine::Vec2 point) { return tools_.turnAt(point); }

int CardPanels::toolTouch(engine::Vec2 point) {
  if (!tools_.answers()) return -1;
  const int i = tools_.toolAt(point);
  if (i < 0) return -1;
  TapButtonSound();
  current_ = i;
  tools_.tool(i)->runAction(engine::Sequence::create(engine::ScaleTo::create(kPressSeconds, kPressScale),
                                                     engine::ScaleTo::create(kPressSeconds, 1.0f)));
  int& design = designs_[static_cast<size_t>(i)];
  if (++design > kDesignCycle) design = 1;
  engine::log("whichThumb %d WhihNumber%d", i + 1, design);
  return i;
}

void CardPanels::showPart(int index) {
  assert(index >= 0 && static_cast<size_t>(index) < parts_.size());
  const CardPart& row = table_.parts[static_cast<size_t>(index)];
  int& design = designs_[static_cast<size_t>(index)];
  if (design > row.designs) design = 1;
  engine::Sprite* sprite = part(index);
  sprite->setVisible(true);
  const std::string shownBefore = sprite->getTexture() ? sprite->getTexture()->name() : std::string();
  sprite->setTexture(pictureFromPattern(table_.partPattern, index + 1, design));
  prepareComingDesign(index);
  // The design shown before goes at once unless another part shows it or it comes next: a
  // card's parts are full-screen pictures, and every design shown would stay to the hand-over.
  if (!shownBefore.empty() && engine::Director::getInstance()->getTextureCache().release(shownBefore) > 0)
    engine::returnFreedMemory();
  setParticle(&scene_, scene_.convertToNodeSpace(cardLayer_->convertToWorldSpace(sprite->getPosition())),
              false);
}
