// Pictures saved off the main thread: write() takes a copy of the pixels and returns at once; one
// worker thread encodes the PNG and writes the file atomically (engine/store/atomic_file.h), so
// that a kill at any moment leaves the old file or the new one, never a torn one. Jobs run in the
// order they were given; a later job for the same path replaces an earlier one still waiting.
//
// A failed write logs one warning with the path and the reason and leaves the old file. The
// process-wide writer finishes its queue before the process ends.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/render/image.h"
#include "engine/store/store_file_system.h"

namespace engine {

class PictureWriter {
 public:
  // Every file is reached through `fs`, which must outlive the writer.
  explicit PictureWriter(StoreFileSystem& fs = systemFileSystem());
  // Finishes the queue, then stops the worker.
  ~PictureWriter();
  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  // Queues `image` (premultiplied, as drawn) to be written to `path` as a PNG. `done`, if given,
  // is called on the worker thread with whether the file was written.
  void write(Image image, std::string path, std::function<void(bool written)> done = nullptr);
  // Blocks until every queued picture is written (or has failed).
  void waitIdle();
  // Pictures queued or being written.
  size_t pending() const;

 private:
  struct Job {
    Image image;
    std::string path;
    std::function<void(bool)> done;
  };
  void writeOne(Job& job);
  void run();

  StoreFileSystem& fs_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

// The process-wide writer (real file system).
PictureWriter& pictureWriter();

}  // namespace engine
