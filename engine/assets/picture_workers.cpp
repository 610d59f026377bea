#include "engine/assets/picture_workers.h"

#include <sched.h>

#include <algorithm>

namespace engine {
namespace {

// A browser build without threads paints nothing ahead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

}  // namespace

int PictureWorkers::defaultThreadCount() {
  if (!kHasThreads) return 0;
#if !defined(__EMSCRIPTEN__)
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#else
  int cores = static_cast<int>(std::thread::hardware_concurrency());
#endif
  return std::clamp(cores - 1, 1, kMaxThreads);
}

PictureWorkers::PictureWorkers(int threads)
    : threadCount_(!kHasThreads ? 0 : threads > 0 ? std::min(threads, kMaxThreads) : defaultThreadCount()) {}

PictureWorkers::~PictureWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void PictureWorkers::post(std::function<void()> job) {
  if (threadCount_ == 0) return;  // nothing runs ahead (see the header)
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    // Threads start with the first job: a cache that never paints ahead never starts one.
    if (threads_.empty())
      for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { work(); });
  }
  wake_.notify_one();
}

void PictureWorkers::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job();
  }
}

}  // namespace engine
