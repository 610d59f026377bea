#include "game/album_shelf.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/scene/director.h"
#include "game/album.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define BW_ALBUM_SHELF_THREADS 0
#else
#define BW_ALBUM_SHELF_THREADS 1
#endif

namespace album {

namespace {

// A page's pixels, as made off the director's thread.
struct PageImages {
  std::optional<engine::Image> picture;
  std::vector<std::pair<std::string, engine::Image>> labels;
};

PageImages makeImages(int level, const PageShelf::LabelPainter& paintLabels) {
  PageImages images;
  images.picture = loadPicture(level);
  if (paintLabels) images.labels = paintLabels(level, images.picture.has_value());
  return images;
}

Page pageOf(int level, PageImages images) {
  Page page;
  if (images.picture)
    page.picture = std::make_shared<engine::Texture>("album: " + pictureName(level), std::move(*images.picture));
  for (auto& [name, image] : images.labels)
    page.labels.push_back(std::make_shared<engine::Texture>(name, std::move(image)));
  return page;
}

}  // namespace

// What the worker shares with the shelf. Tasks on the director's queue hold it weakly: one that
// runs after the shelf is gone does nothing.
struct PageShelf::State {
  LabelPainter paintLabels;  // set before the worker starts, then only read

  // Director's thread only.
  std::map<int, Page> held;
  int centre = 0;

  std::mutex mutex;
  std::condition_variable wake;  // the worker: a job or the end
  std::condition_variable done;  // the shelf: a page finished
  std::deque<int> queue;         // levels to make, in order
  int making = 0;                // the level the worker makes now, 0 for none
  std::map<int, PageImages> made;  // finished, not yet on the shelf
  bool stopping = false;
  std::thread worker;
  std::weak_ptr<State> weakSelf;

  bool wanted(int level) const { return centre == 0 || (level >= centre - 1 && level <= centre + 1); }

  void letGoOfUnwanted() {
    for (auto it = held.begin(); it != held.end();) it = wanted(it->first) ? std::next(it) : held.erase(it);
  }

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !queue.empty(); });
      if (stopping) return;
      const int level = queue.front();
      queue.pop_front();
      making = level;
      lock.unlock();
      PageImages images = makeImages(level, paintLabels);
      lock.lock();
      making = 0;
      made[level] = std::move(images);
      done.notify_all();
      // Onto the shelf at the start of the next frame, unless the shelf takes it first.
      engine::Director* director = engine::Director::existingInstance();
      if (director && !stopping) {
        lock.unlock();
        director->runOnMainThread([weak = weakSelf] {
          if (auto self = weak.lock()) self->adopt();
        });
        lock.lock();
      }
    }
  }

  // Director's thread.
  void adopt() {
    std::map<int, PageImages> finished;
    {
      std::lock_guard lock(mutex);
      finished.swap(made);
    }
    for (auto& [level, images] : finished)
      if (wanted(level) && !held.count(level)) held[level] = pageOf(level, std::move(images));
  }
};

PageShelf::PageShelf(LabelPainter labels) : state_(std::make_shared<State>()) {
  state_->paintLabels = std::move(labels);
  state_->weakSelf = state_;
}

PageShelf::~PageShelf() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->queue.clear();
  }
  state_->wake.notify_all();
  if (state_->worker.joinable()) state_->worker.join();
}

void PageShelf::adoptDecoded() { state_->adopt(); }

const Page& PageShelf::page(int level) {
  State& s = *state_;
  adoptDecoded();
  if (!s.wanted(level)) {
    // A jump: the pages of the old place go first, so that no more than three are held.
    s.centre = level;
    s.letGoOfUnwanted();
  }
  if (auto it = s.held.find(level); it != s.held.end()) return it->second;
  std::optional<PageImages> images;
  {
    std::unique_lock lock(s.mutex);
    // Half made: waiting is shorter than making it again.
    if (s.making == level) s.done.wait(lock, [&] { return s.making != level; });
    if (auto it = s.made.find(level); it != s.made.end()) {
      images = std::move(it->second);
      s.made.erase(it);
    }
    s.queue.erase(std::remove(s.queue.begin(), s.queue.end(), level), s.queue.end());
  }
  if (!images) images = makeImages(level, s.paintLabels);
  return s.held[level] = pageOf(level, std::move(*images));
}

void PageShelf::centreOn(int level) {
  State& s = *state_;
  s.centre = level;
  s.letGoOfUnwanted();
#if BW_ALBUM_SHELF_THREADS
  {
    std::lock_guard lock(s.mutex);
    s.queue.clear();
    for (int neighbour : {level + 1, level - 1}) {
      if (neighbour < 1 || neighbour > kLevels || s.held.count(neighbour) || s.making == neighbour ||
          s.made.count(neighbour))
        continue;
      s.queue.push_back(neighbour);
    }
    if (s.queue.empty()) return;
    // Started by the first page to make ahead: a shelf that never turns has no thread.
    if (!s.worker.joinable()) s.worker = std::thread([&s] { s.run(); });
  }
  s.wake.notify_one();
#endif
}

std::vector<int> PageShelf::heldLevels() const {
  std::vector<int> levels;
  for (const auto& [level, page] : state_->held) levels.push_back(level);
  return levels;
}

void PageShelf::waitForWorker() {
  {
    std::unique_lock lock(state_->mutex);
    state_->done.wait(lock, [this] { return state_->queue.empty() && state_->making == 0; });
  }
  adoptDecoded();
}

}  // namespace album
