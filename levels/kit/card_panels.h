// The panels of the card scenes (the wedding card, the groom's welcome), driven by a
// CardPanelTable (panel_tables.h): the tool panel (tool_panel.h) with one tool per part of the
// card. A touch of a tool moves its part's design number on by one (1..10 in a cycle), and the
// scene shows the part with that design (showPart), in the order its level gives:
//
//   creation      CreateCard and CreateBottomPanel (a card place that counts H needs the tool
//                 panel made first), BPNextPreviousManage where the level shows a page again;
//   touch began   arrowTouch, then toolTouch; with the tool taken, the scene's own steps among
//                 progress().praise / markUsed / checkCompletion and showPart.
//
// The design each part's next tool touch shows is painted ahead (TextureCache::prepare): one a
// part, since a part moves on one design a touch.
//
// The scene owns every node; the panels hold non-owning pointers. Points are in the scene
// layer's space. Main thread only.
#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "levels/kit/panel_progress.h"
#include "levels/kit/panel_tables.h"
#include "levels/kit/tool_panel.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class TouchLayer;

class CardPanels {
 public:
  // `scene` is the layer the panels are built on; `praiseTimer` and `nextButton` as for
  // PanelProgress. `table` must outlive the panels.
  CardPanels(TouchLayer& scene, const CardPanelTable& table, engine::Sprite* const& praiseTimer,
             engine::Sprite* const& nextButton);

  // The tool panel (see ToolPanel::create; the arrows are the scene's children).
  void CreateBottomPanel();
  // A plain layer at (0, 0) of the scene holding the part sprites, each with its start picture,
  // place and z, hidden unless the table shows it.
  void CreateCard();
  // The tool page shown again (ToolPanel::showPage).
  void BPNextPreviousManage();

  // The tool arrows: the one under the point turns the page. True when one acted.
  bool arrowTouch(engine::Vec2 point);
  // The tool under the point, while the tool layer rests: it clicks and presses (0.8 and back),
  // becomes the current part, and its design moves on ("whichThumb %d WhihNumber%d"). Returns
  // the tool's index (0-based), or -1.
  int toolTouch(engine::Vec2 point);
  // Part `part` (0-based) visible, showing its current design (a design above the part's count
  // becomes 1), with the small burst at its place.
  void showPart(int part);

  int currentPart() const { return current_; }  // 0-based; -1 before the first tool touch
  int design(int part) const { return designs_[static_cast<size_t>(part)]; }
  engine::Node* cardLayer() const { return cardLayer_; }
  engine::Sprite* part(int i) const { return parts_[static_cast<size_t>(i)]; }

  ToolPanel& tools() { return tools_; }
  const ToolPanel& tools() const { return tools_; }
  PanelProgress& progress() { return progress_; }
  const PanelProgress& progress() const { return progress_; }

 private:
  // The design the next touch of `part`'s tool shows, and its picture prepared.
  int comingDesign(int part) const;
  void prepareComingDesign(int part);

  TouchLayer& scene_;
  const CardPanelTable& table_;
  ToolPanel tools_;
  PanelProgress progress_;
  engine::Node* cardLayer_ = nullptr;
  std::vector<engine::Sprite*> parts_;
  int current_ = -1;
  std::array<int, PanelProgress::kUsedFlags> designs_{};
  std::vector<engine::TexturePtr> comingDesigns_;  // held until the next touch shows it
};
