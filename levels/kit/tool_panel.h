// The tool panel every panel scene has, driven by a ToolPanelTable (panel_tables.h): its pictures
// (a board, tables, plates), the previous and next arrows, and the tools, a few a page. The card
// scenes (card_panels.h) and the wardrobe scenes (wardrobe_panels.h) build on it and say what a
// tool does; the tool panel only shows pages and finds the tool under a finger.
//
// The scene owns every node; the panel holds non-owning pointers to the sprites it makes. Points
// are in the scene layer's space. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "levels/kit/paged_panel.h"
#include "levels/kit/panel_tables.h"

namespace engine {
class ActionInterval;
class Node;
class Sprite;
}  // namespace engine
class TouchLayer;

class ToolPanel {
 public:
  // `scene` is the layer the panel is built on (its T); `table` must outlive the panel. The
  // pictures a page of its own swaps in are handed to the scene's preloads (painted ahead).
  ToolPanel(TouchLayer& scene, const ToolPanelTable& table);

  // Its pictures, the two arrows (in the tool layer with `arrowsInLayer`, so that they go where
  // it goes; otherwise children of the scene) and every tool at its home; tools beyond the first
  // page wait at scale 0.
  void create(bool arrowsInLayer);
  // Every tool stopped, at its home and at scale 0; the tools of the current page revealed; the
  // next arrow disabled on the last page, the previous arrow on the first; pictures with a page
  // of their own show the picture of the page.
  void showPage();
  // The arrows: the one that takes the point turns the page, which is then shown. True when one
  // acted.
  bool turnAt(engine::Vec2 point);
  // False while the panel's own layer is off y 0 (the scene moves it away).
  bool answers() const;
  // The first tool under the point that answers (running no action, scale above the table's
  // minimum, not dimmed where the table says so), or -1. Nothing is played.
  int toolAt(engine::Vec2 point) const;

  // A table place in the scene layer's space (T and the first picture's height H applied).
  engine::Vec2 resolve(const PanelPlace& at) const;

  engine::Node* layer() const { return layer_; }  // the scene itself without a layer of its own
  engine::Sprite* picture(int i) const { return pictures_[static_cast<size_t>(i)]; }
  engine::Sprite* previousArrow() const { return pages_.previousArrow(); }
  engine::Sprite* nextArrow() const { return pages_.nextArrow(); }
  engine::Sprite* tool(int i) const { return tools_[static_cast<size_t>(i)]; }
  int toolCount() const { return static_cast<int>(tools_.size()); }
  int page() const { return pages_.page(); }
  void setPage(int page) { pages_.setPage(page); }
  int pageCount() const { return static_cast<int>(table_.pages.size()); }

  // An arrow made from a table row, enabled as the row says; nullptr for a row without a file.
  engine::Sprite* makeArrow(engine::Node* parent, const PanelArrow& row) const;

 private:
  TouchLayer& scene_;
  const ToolPanelTable& table_;
  float panelHeight_ = 0.0f;
  engine::Node* layer_ = nullptr;
  std::vector<engine::Sprite*> pictures_;
  std::vector<engine::Sprite*> tools_;
  PagedPanel pages_;
};

// How an item or a tool is scaled in, and a panel layer's slide (the slide sound as it starts):
// shared by the panels built on the tool panel.
namespace panel_motion {
void reveal(engine::Node* node, const ScaleReveal& how);
// Stopped and at scale 0.
void hide(engine::Node* node);
std::unique_ptr<engine::ActionInterval> slide(double seconds, engine::Vec2 to, float period);
// A backing picture behind `sprite`, its child at its centre, so that it scales and hides with
// it (nothing for a null backing).
void addBacking(engine::Sprite* sprite, const char* backing);
inline constexpr const char* kBackingName = "PanelBacking";
}  // namespace panel_motion
