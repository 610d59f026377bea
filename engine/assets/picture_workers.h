// Worker threads that paint and decode pictures for the texture cache while the game runs.
//
// A job is a plain function run on one of the threads, in the order posted. The threads start
// on the first post and stop when the workers are destroyed, once every job posted has run (a
// job that is no longer wanted should find that out itself and return at once). The jobs must not touch the scene graph, the director
// or the texture cache: they only compute (see TextureCache::prepare for what they paint).
//
// The number of threads follows the cores this process may run on (its CPU affinity, so
// `taskset -c 3-6` counts four): one less than the cores, so the thread that runs the game
// keeps one, and at least one. kMaxThreads keeps a many-core desktop from holding dozens of
// half-painted pictures at once.
//
// A build without threads (the browser build, which has no pthreads) has none: post() drops the
// job, so a prepared picture is made by the game's thread when it is first asked for (see
// TextureCache::prepare) and no painted picture is written to the disk cache.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class PictureWorkers {
 public:
  static constexpr int kMaxThreads = 7;

  // `threads` <= 0: as many as defaultThreadCount().
  explicit PictureWorkers(int threads = 0);
  ~PictureWorkers();
  PictureWorkers(const PictureWorkers&) = delete;
  PictureWorkers& operator=(const PictureWorkers&) = delete;

  void post(std::function<void()> job);
  int threadCount() const { return threadCount_; }

  // Cores this process may run on, minus one; between 1 and kMaxThreads (0 without threads).
  static int defaultThreadCount();

 private:
  void work();

  int threadCount_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
