// A panel of pages turned by two arrows: the tool pages and item pages of the panel scenes, the
// spa's tool pages and the mehandi design pages. The scene makes the arrows and shows what a page
// holds; the paged panel keeps the page, answers the arrows and dims them at the ends.
//
// An arrow takes a touch when its box holds the point, it is enabled (opacity 255; a panel whose
// pages wrap never dims its arrows and does not look) and, where the row says so, it runs no
// action. It then pulses, clicks and turns the page: one back or on, clamped to the pages, or
// round past either end where the pages wrap. The scene then shows the new page, and calls
// showArrows (clamped pages) so that the previous arrow is dimmed (opacity 150) on the first page
// and the next arrow on the last.
//
//   constexpr PagedPanelRow kDesignPages{.pages = 5};
//   PagedPanel pages_{*this, kDesignPages};
//   pages_.setArrows(back, forward);
//   if (pages_.turnAt(point) != 0) showPage();   // showPage calls pages_.showArrows()
//
// Arrows are non-owning pointers (either may be null: a panel without it). Main thread only.
#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// How an arrow answers a touch: ScaleInOutEffectOnce (a pulse from its scale of the moment), or
// a scale to 1.1 over 0.2 s and back to 1.0 over 0.2 s.
enum class ArrowPulse { ScaleInOutOnce, ToOnePointOne };

struct PagedPanelRow {
  int pages = 1;
  bool wraps = false;  // past the last page comes the first, and before the first the last
  ArrowPulse pulse = ArrowPulse::ScaleInOutOnce;
  bool arrowsWaitForActions = true;  // an arrow that still runs an action (its pulse) is deaf
};

class PagedPanel {
 public:
  static constexpr uint8_t kEnabled = 255;
  static constexpr uint8_t kDisabled = 150;

  // `scene` is the layer whose space touch points are given in; it must outlive the panel.
  PagedPanel(const engine::Node& scene, const PagedPanelRow& row) : scene_(scene), row_(row) {}

  void setArrows(engine::Sprite* previous, engine::Sprite* next);
  engine::Sprite* previousArrow() const { return previous_; }
  engine::Sprite* nextArrow() const { return next_; }

  int page() const { return page_; }
  void setPage(int page) { page_ = page; }
  int pageCount() const { return row_.pages; }
  // A panel whose number of pages follows what it shows (the items of a category); at least 1.
  void setPageCount(int pages);
  // The page into 0 .. pageCount - 1.
  void clampPage();

  // The previous, then the next arrow: the first that takes the point pulses, clicks and turns
  // the page. Returns the turn (-1 or +1), or 0 when neither took the point.
  int turnAt(engine::Vec2 point);
  // The previous arrow enabled unless on the first page, the next unless on the last.
  void showArrows();

  static void setEnabled(engine::Sprite* arrow, bool enabled);

 private:
  bool takes(engine::Sprite* arrow, engine::Vec2 point) const;
  void pulse(engine::Sprite* arrow) const;

  const engine::Node& scene_;
  PagedPanelRow row_;
  engine::Sprite* previous_ = nullptr;
  engine::Sprite* next_ = nullptr;
  int page_ = 0;
};
