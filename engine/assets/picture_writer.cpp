#include "engine/assets/picture_writer.h"

#include "engine/assets/image_codec.h"
#include "engine/base/log.h"
#include "engine/store/atomic_file.h"

namespace engine {

PictureWriter::PictureWriter(StoreFileSystem& fs) : fs_(fs) {}

PictureWriter::~PictureWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void PictureWriter::writeOne(Job& job) {
  std::string error;
  bool written = false;
  // The job's picture is not needed after this: it is made straight in place, not copied.
  const std::vector<uint8_t> png = encodePng(std::move(job.image), &error);
  if (png.empty())
    logWarning("picture %s not written: %s", job.path.c_str(), error.empty() ? "cannot encode" : error.c_str());
  else if (!writeFileAtomically(fs_, job.path, png, &error))
    logWarning("picture %s not written: %s", job.path.c_str(), error.c_str());
  else
    written = true;
  if (job.done) job.done(written);
}

void PictureWriter::write(Image image, std::string path, std::function<void(bool)> done) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A page built without threads has no worker to give it to: the picture is written here.
  Job now{std::move(image), std::move(path), std::move(done)};
  writeOne(now);
  return;
#endif
  {
    std::lock_guard lock(mutex_);
    // The worker is started by the first picture, so a program that saves none has no thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    Job job{std::move(image), std::move(path), std::move(done)};
    bool replaced = false;
    for (Job& waiting : queue_) {
      if (waiting.path != job.path) continue;
      if (waiting.done) waiting.done(false);
      waiting = std::move(job);
      replaced = true;
      break;
    }
    if (!replaced) queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void PictureWriter::waitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

size_t PictureWriter::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + (busy_ ? 1 : 0);
}

void PictureWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to write
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();

    writeOne(job);

    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

PictureWriter& pictureWriter() {
  static PictureWriter writer;
  return writer;
}

}  // namespace engine
