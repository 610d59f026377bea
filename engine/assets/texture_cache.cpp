#include "engine/assets/texture_cache.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>

#include "engine/assets/image_codec.h"
#include "engine/assets/manifest.h"
#include "engine/assets/picture_disk_cache.h"
#include "engine/assets/placeholder.h"
#include "engine/assets/shape_paint.h"
#include "engine/base/log.h"
#include "engine/base/memory.h"

namespace engine {
namespace {

// What loading a name gives, before it becomes a texture: computed without touching the cache,
// so that a worker thread can do it. The warning is logged (once per key) by the thread that
// adopts the picture.
struct Made {
  Image image;
  bool placeholder = false;
  std::string warningKey;
  std::string warning;
  std::optional<PictureKey> toKeep;  // painted afresh: worth writing to the disk cache under this key
};

// The disk cache's key of a placeholder painted for `row`, or nothing when its kind has no painter.
std::optional<PictureKey> keyOf(const std::string& file, const ManifestEntry& row) {
  const uint32_t version = placeholderPainterVersion(row.kind);
  if (version == 0) return std::nullopt;
  // Pictures painted with their names written on them (--art-names) are kept apart.
  return PictureKey{file, row.width, row.height, row.kind, version * 2 + (paint::nameLabelsShown() ? 1 : 0)};
}

Made make(const std::string& file, const AssetPaths& paths, const ManifestEntry* row,
          const PictureDiskCache* disk) {
  // Names come from data files; one that tries to leave the asset folders is not looked up at all.
  if (!AssetPaths::isSafeName(file))
    return {paintMissingPlaceholder(), true, "missing picture " + file,
            "missing picture " + file + " (absolute names and '..' are not allowed)"};
  if (auto path = paths.resolve(file)) {
    std::string error;
    if (auto image = loadImageFile(*path, &error)) return {std::move(*image), false, {}, {}};
    // Broken art shows as broken, but keeps its listed size so layouts and hit tests still hold.
    return {row ? paintMissingPlaceholder(row->width, row->height) : paintMissingPlaceholder(), true,
            "bad picture " + file, "corrupt picture " + file + " (" + *path + "): " + error};
  }
  if (row) {
    std::optional<PictureKey> key = disk ? keyOf(file, *row) : std::nullopt;
    if (key)
      if (std::optional<Image> kept = disk->read(*key)) return {std::move(*kept), true, {}, {}, std::nullopt};
    return {paintPlaceholder(file, row->width, row->height, row->kind), true, {}, {}, std::move(key)};
  }
  return {paintMissingPlaceholder(), true, "missing picture " + file,
          "missing picture " + file + " (not in the asset folders nor in any manifest)"};
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// A prepared picture. Whoever moves `state` from Queued to Running makes it (a worker, or the
// cache's thread when it is asked for first); Done publishes `made` to the cache's thread.
struct TextureCache::Job {
  enum State : int { Queued, Running, Done, Cancelled };

  Job(std::string f, std::optional<ManifestEntry> r) : file(std::move(f)), row(std::move(r)) {}

  bool claim() {
    int expected = Queued;
    return state.compare_exchange_strong(expected, Running, std::memory_order_acq_rel);
  }
  // On a worker a fresh picture is also written to the disk cache; `keepHere` false leaves that
  // to the caller.
  void run(const AssetPaths& paths, const PictureDiskCache* disk, bool keepHere) {
    made = make(file, paths, row ? &*row : nullptr, disk);
    if (keepHere && made.toKeep) {
      disk->write(*made.toKeep, made.image);
      made.toKeep.reset();
    }
    state.store(Done, std::memory_order_release);
    state.notify_all();
  }

  const std::string file;
  const std::optional<ManifestEntry> row;
  std::atomic<int> state{Queued};
  Made made;
};

// Pictures painted into the disk cache one after another: each step paints one and posts the
// next, so that pictures prepared meanwhile are not kept behind the whole list.
struct TextureCache::DiskAhead {
  std::vector<PictureKey> keys;
  size_t next = 0;
  std::weak_ptr<const void> owner;
  std::shared_ptr<std::atomic<bool>> stop;
  std::shared_ptr<const PictureDiskCache> disk;
  PictureWorkers* workers = nullptr;

  bool stopped() const { return owner.expired() || stop->load(std::memory_order_acquire); }
  static void step(const std::shared_ptr<DiskAhead>& self) {
    while (self->next < self->keys.size()) {
      if (self->stopped()) return;
      const PictureKey& key = self->keys[self->next++];
      if (self->disk->has(key)) continue;
      self->disk->write(key, paintPlaceholder(key.name, key.width, key.height, key.kind));
      break;
    }
    if (self->next < self->keys.size() && !self->stopped()) self->workers->post([self] { step(self); });
  }
};

struct TextureCache::Manifest {
  AssetManifest rows;
  bool loaded = false;
};

TextureCache::TextureCache(AssetPaths paths, int workerThreads)
    : paths_(std::move(paths)),
      diskAheadStop_(std::make_shared<std::atomic<bool>>(false)),
      manifest_(std::make_unique<Manifest>()),
      workers_(workerThreads) {}

TextureCache::~TextureCache() {
  // Pictures not started are not painted any more; the workers then finish what is running and
  // the entries still to be written to the disk cache.
  removeAllTextures();
}

const AssetManifest& TextureCache::manifest() {
  if (!manifest_->loaded) {
    // Set before reading, so the lists are gone through once even if one of them yields nothing.
    manifest_->loaded = true;
    for (const std::string& file : paths_.manifests) manifest_->rows.loadFile(file);
  }
  return manifest_->rows;
}

namespace {

// Pictures of this size or more (a quarter of a portrait screen) are not kept as spares.
constexpr size_t kLargestSpareBytes = size_t{1} << 20;

size_t bytesOf(const Texture& texture) {
  return static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4;
}

}  // namespace

TexturePtr TextureCache::addImage(const std::string& file) {
  if (auto it = textures_.find(file); it != textures_.end()) {
    if (!pending_.empty() && pending_.count(file)) finish(file, it->second);
    return it->second;
  }
  return insert(file, load(file));
}

TexturePtr TextureCache::addImage(const std::string& key, Image image) {
  if (auto it = textures_.find(key); it != textures_.end()) {
    if (!pending_.empty() && pending_.count(key)) finish(key, it->second);
    return it->second;
  }
  return insert(key, std::make_shared<Texture>(key, std::move(image)));
}

TexturePtr TextureCache::insert(const std::string& key, TexturePtr texture) {
  textures_.emplace(key, texture);
  if (keepingSpares_) dropSparesAboveLimit();
  return texture;
}

void TextureCache::keepSparesWithin(size_t limitBytes) {
  keepingSpares_ = true;
  sparesLimit_ = limitBytes;
  // A large picture is seldom shown by two scenes in a row: it goes now.
  std::erase_if(textures_, [](const auto& entry) {
    return entry.second.use_count() == 1 && bytesOf(*entry.second) >= kLargestSpareBytes;
  });
  dropSparesAboveLimit();
  returnFreedMemory();
}

void TextureCache::dropSparesAboveLimit() {
  size_t bytes = footprintBytes();
  bool dropped = false;
  while (bytes > sparesLimit_) {
    // The largest spare (ties by name, so that a run repeats).
    auto largest = textures_.end();
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
      // A prepared picture not adopted yet holds no pixels: dropping it would gain nothing.
      if (it->second.use_count() != 1 || bytesOf(*it->second) == 0) continue;
      if (largest == textures_.end() || bytesOf(*it->second) > bytesOf(*largest->second) ||
          (bytesOf(*it->second) == bytesOf(*largest->second) && it->first < largest->first))
        largest = it;
    }
    if (largest == textures_.end()) break;
    bytes -= bytesOf(*largest->second);
    textures_.erase(largest);
    dropped = true;
  }
  // Handed back at once: the allocator would not reliably reuse the blocks for pictures of other
  // sizes, and the scene being made would then hold the two at once.
  if (dropped) returnFreedMemory();
}

TexturePtr TextureCache::prepare(const std::string& file) {
  if (auto it = textures_.find(file); it != textures_.end()) return it->second;
  // The rows are read here, on this thread, before any worker looks at one.
  const ManifestEntry* row = manifest().find(file);
  // A name that would only give a warning and the checker is not made ahead: the warning comes
  // if the picture is really asked for.
  const bool paintable = row && hasPlaceholderPainter(row->kind);
  if (!AssetPaths::isSafeName(file) || (!paintable && !paths_.resolve(file))) return nullptr;

  auto texture = std::make_shared<Texture>(file, Image{});
  auto job = std::make_shared<Job>(file, row ? std::optional<ManifestEntry>(*row) : std::nullopt);
  textures_.emplace(file, texture);
  pending_.emplace(file, job);
  notStarted_.push_back(std::move(job));
  return texture;
}

std::shared_ptr<const void> TextureCache::keepOnDiskAhead(const std::vector<std::string>& files) {
  auto token = std::make_shared<int>(0);
  if (!disk_ || workers_.threadCount() == 0) return token;
  auto ahead = std::make_shared<DiskAhead>();
  for (const std::string& file : files) {
    if (!AssetPaths::isSafeName(file) || textures_.count(file) || paths_.resolve(file)) continue;
    const ManifestEntry* row = manifest().find(file);
    if (!row || !hasPlaceholderPainter(row->kind)) continue;
    if (std::optional<PictureKey> key = keyOf(file, *row)) ahead->keys.push_back(std::move(*key));
  }
  if (ahead->keys.empty()) return token;
  ahead->owner = token;
  ahead->stop = diskAheadStop_;
  ahead->disk = disk_;
  ahead->workers = &workers_;
  diskAheadNotStarted_.push_back(std::move(ahead));
  return token;
}

size_t TextureCache::release(const std::string& file) {
  auto it = textures_.find(file);
  if (it == textures_.end() || it->second.use_count() != 1) return 0;
  if (auto job = pending_.find(file); job != pending_.end()) {
    int expected = Job::Queued;
    job->second->state.compare_exchange_strong(expected, Job::Cancelled);
    pending_.erase(job);
  }
  const size_t bytes = bytesOf(*it->second);
  textures_.erase(it);
  return bytes;
}

void TextureCache::startPrepared() {
  for (std::shared_ptr<Job>& job : notStarted_) {
    // Taken over, or dropped with its texture, meanwhile.
    if (job->state.load(std::memory_order_acquire) != Job::Queued) continue;
    workers_.post([job = std::move(job), paths = &paths_, disk = disk_] {
      if (job->claim()) job->run(*paths, disk.get(), true);
    });
  }
  notStarted_.clear();
  for (std::shared_ptr<DiskAhead>& ahead : diskAheadNotStarted_)
    if (!ahead->stopped()) workers_.post([ahead = std::move(ahead)] { DiskAhead::step(ahead); });
  diskAheadNotStarted_.clear();
}

void TextureCache::adoptPainted() {
  for (auto it = pending_.begin(); it != pending_.end();) {
    Job& job = *it->second;
    if (job.state.load(std::memory_order_acquire) != Job::Done) {
      ++it;
      continue;
    }
    if (auto texture = textures_.find(it->first); texture != textures_.end()) adopt(job, texture->second);
    ++counts_.madeAhead;
    it = pending_.erase(it);
  }
}

void TextureCache::finish(const std::string& file, const TexturePtr& texture) {
  auto it = pending_.find(file);
  Job& job = *it->second;
  if (job.claim()) {
    job.run(paths_, disk_.get(), false);
    ++counts_.takenOver;
  } else {
    int state = job.state.load(std::memory_order_acquire);
    if (state != Job::Done) {
      const auto start = std::chrono::steady_clock::now();
      while ((state = job.state.load(std::memory_order_acquire)) != Job::Done) job.state.wait(state);
      ++counts_.waits;
      counts_.waitMs += millisecondsSince(start);
    }
    ++counts_.madeAhead;
  }
  adopt(job, texture);
  pending_.erase(it);
}

void TextureCache::adopt(Job& job, const TexturePtr& texture) {
  if (!job.made.warning.empty()) logWarningOnce(job.made.warningKey, "%s", job.made.warning.c_str());
  texture->mutableImage() = std::move(job.made.image);
  texture->setPlaceholder(job.made.placeholder);
  if (job.made.toKeep) keepOnDisk(*job.made.toKeep, texture);
}

void TextureCache::keepOnDisk(const PictureKey& key, TexturePtr texture) {
  // Compressing and writing is left to a worker; the texture is only read there, and held
  // until the entry is written.
  workers_.post([disk = disk_, key, texture = std::move(texture)] { disk->write(key, texture->image()); });
}

void TextureCache::setDiskCache(std::shared_ptr<const PictureDiskCache> disk) { disk_ = std::move(disk); }

TexturePtr TextureCache::load(const std::string& file) {
  ++counts_.madeHere;
  const ManifestEntry* row = AssetPaths::isSafeName(file) ? manifest().find(file) : nullptr;
  Made made = make(file, paths_, row, disk_.get());
  if (!made.warning.empty()) logWarningOnce(made.warningKey, "%s", made.warning.c_str());
  auto texture = std::make_shared<Texture>(file, std::move(made.image));
  texture->setPlaceholder(made.placeholder);
  if (made.toKeep) keepOnDisk(*made.toKeep, texture);
  return texture;
}

TexturePtr TextureCache::getTextureForKey(const std::string& file) {
  auto it = textures_.find(file);
  if (it == textures_.end()) return nullptr;
  if (!pending_.empty() && pending_.count(file)) finish(file, it->second);
  return it->second;
}

void TextureCache::removeAllTextures() {
  for (auto& [file, job] : pending_) {
    int expected = Job::Queued;
    job->state.compare_exchange_strong(expected, Job::Cancelled);
  }
  pending_.clear();
  notStarted_.clear();
  diskAheadNotStarted_.clear();
  diskAheadStop_->store(true, std::memory_order_release);
  diskAheadStop_ = std::make_shared<std::atomic<bool>>(false);
  textures_.clear();
  keepingSpares_ = false;
}

size_t TextureCache::removeUnusedTextures() {
  keepingSpares_ = false;
  return std::erase_if(textures_, [this](const auto& entry) {
    if (entry.second.use_count() != 1) return false;
    if (auto job = pending_.find(entry.first); job != pending_.end()) {
      // A job no worker has started is not started any more; a running one ends unread.
      int expected = Job::Queued;
      job->second->state.compare_exchange_strong(expected, Job::Cancelled);
      pending_.erase(job);
    }
    return true;
  });
}

std::vector<std::string> TextureCache::names() const {
  std::vector<std::string> names;
  names.reserve(textures_.size());
  for (const auto& entry : textures_) names.push_back(entry.first);
  std::sort(names.begin(), names.end());
  return names;
}

size_t TextureCache::footprintBytes() const {
  size_t bytes = 0;
  for (const auto& [name, texture] : textures_) bytes += bytesOf(*texture);
  return bytes;
}

}  // namespace engine
