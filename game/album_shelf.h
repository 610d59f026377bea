// The album's pages made ahead: the album screen shows one page at a time, and the pages beside it
// are made on a worker thread while it shows (the kept picture decoded, the page's labels
// painted), so that turning a page finds it ready instead of decoding a PNG of the whole screen
// on the frame that shows it.
//
//   album::PageShelf shelf(paintLabels);              // labels: a pure painter, any thread
//   shelf.centreOn(level);                            // the neighbours go to the worker
//   const album::Page& shown = shelf.page(level);     // ready, or made now (the first page)
//
// The shelf holds at most three pages: the one shown and its two neighbours. centreOn lets go of
// every other one (and drops waiting jobs for them). The worker only decodes and paints; the
// pixels become textures on the director's thread, at the start of a frame
// (Director::runOnMainThread), or in page() when a page is asked for before that. A page asked
// for while the worker makes it waits for that rather than making it twice; one not started yet
// is made at once. A picture that cannot be read is logged once (album::loadPicture) and the
// page shows as not finished, as before.
//
// Built without threads (a browser page without pthreads), nothing is decoded ahead: picture()
// decodes the page that shows it, as the album's writer writes in place there.
//
// Main thread only (the thread that runs the director), except the worker inside.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace album {

// One page as the shelf hands it over.
struct Page {
  engine::TexturePtr picture;  // the level's kept picture; nullptr: not finished (or unreadable)
  std::vector<engine::TexturePtr> labels;  // what the label painter gave, in its order
};

class PageShelf {
 public:
  // At most this many pages are held.
  static constexpr size_t kHeld = 3;
  // The labels of a page: (texture name, pixels) pairs. Called on the worker: a pure function.
  using LabelPainter = std::function<std::vector<std::pair<std::string, engine::Image>>(int level, bool finished)>;

  explicit PageShelf(LabelPainter labels = nullptr);
  // Waits for a decode in progress; pictures it gives go nowhere.
  ~PageShelf();
  PageShelf(const PageShelf&) = delete;
  PageShelf& operator=(const PageShelf&) = delete;

  // The page of `level` (1 to 18): the one made ahead, or made now. Valid until the next call.
  const Page& page(int level);
  // Keeps `level` and its neighbours, lets go of every other picture, and gives the neighbours
  // not held yet to the worker (nearest first: the next page, then the previous).
  void centreOn(int level);

  // The levels whose pages are held, in level order (tests, benchmarks).
  std::vector<int> heldLevels() const;
  // Blocks until the worker has nothing to decode and moves what it decoded onto the shelf
  // (tests, replays). Returns at once without threads.
  void waitForWorker();

 private:
  struct State;
  // Moves what the worker has decoded onto the shelf: kept if its page is still wanted.
  void adoptDecoded();

  std::shared_ptr<State> state_;
};

}  // namespace album
