// Texture cache: pictures by file name, decoded once.
//
// Search order for a name: the override folder (drop-in real art), then the bundled asset folders,
// then the placeholder painter. A name that is found nowhere but is in the asset manifest gets a
// readable placeholder at its manifest size; a name found nowhere and in no manifest row, or a
// file that fails to decode, logs one warning and gets a small magenta placeholder. addImage never
// returns nullptr and never throws.
//
// A file that exists but fails to decode gets the magenta checker at its manifest size when it is
// listed (64 x 64 otherwise). Warnings are logged once per name for the life of the process.
// The manifest files of AssetPaths::manifests are read on the first addImage.
//
// Lifetime: the cache holds one reference to every picture it has handed out; sprites, running
// animations and layers' preload lists hold their own (std::shared_ptr). removeUnusedTextures()
// lets go of every picture nobody else holds; the director calls it at each scene hand-over, once
// the scene left behind is destroyed, so the cache keeps what the running scene uses and its
// footprint stays flat over a play-through. A picture in use is never freed, and asking for a
// name again after its release loads it again.
// Painting ahead: prepare(file) returns the picture's texture at once, still empty, and the
// picture goes to worker threads (PictureWorkers) with the next startPrepared(); the director
// adopts finished pictures at the start of each frame. Asking for a prepared picture (addImage, getTextureForKey) before it is adopted finishes
// it there and then: one no worker has started yet is painted on the calling thread, one a worker
// is painting is waited for (counted in counts().waits). The workers only run the pure half of a
// load (read the file or run the placeholder painter); warnings are logged when the picture is
// adopted, on the director's thread. A prepared picture nobody but the cache holds is dropped by
// removeUnusedTextures like any other, and its job with it if no worker has started it.
//
// With a disk cache (setDiskCache), a placeholder is read from the data folder when an entry of
// the same name, size, kind and painter version is there, and painted (then written there by a
// worker) otherwise.
//
// Not thread-safe: used from the thread that runs the director.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_paths.h"
#include "engine/assets/picture_workers.h"
#include "engine/render/texture.h"

namespace engine {

class AssetManifest;
class PictureDiskCache;
struct PictureKey;

class TextureCache {
 public:
  // Where the pictures of the cache were made, counted from its start.
  struct Counts {
    size_t madeHere = 0;   // never prepared: decoded or painted on the calling thread by addImage
    size_t takenOver = 0;  // prepared, but asked for before any worker started it: made on the
                           // calling thread then
    size_t madeAhead = 0;  // painted or decoded by the workers
    size_t waits = 0;      // prepared pictures asked for while a worker was still painting them
    double waitMs = 0;     // the wall-clock time those waits took
  };

  // `workerThreads` <= 0: as many as PictureWorkers::defaultThreadCount().
  explicit TextureCache(AssetPaths paths = {}, int workerThreads = 0);
  ~TextureCache();

  TexturePtr addImage(const std::string& file);
  // Caches a picture decoded elsewhere (a particle file's embedded texture) under `key`. The
  // first picture for a key wins: if `key` is cached already, that texture is returned and
  // `image` is dropped.
  TexturePtr addImage(const std::string& key, Image image);
  // The texture of `file`, ready or not: painted (or decoded) by the workers when it was not
  // cached, empty until it is adopted. Holding it keeps the picture through hand-overs (a layer's
  // preload list). nullptr for a name that would only give a warning and the checker (missing,
  // unsafe, a kind without a painter): that comes if the picture is really asked for.
  TexturePtr prepare(const std::string& file);
  // Moves every picture the workers have finished into its texture. The director calls it at
  // the start of each frame.
  void adoptPainted();
  // Prepared pictures wait in the cache until this hands them to the workers, in the order they
  // were prepared. The director calls it at the start of a frame once no scene left behind is
  // alive, so that a scene made while the one before it still runs does not paint its later
  // pictures on top of everything that scene holds: the memory of a hand-over stays the old
  // scene's plus what the new one shows at once.
  void startPrepared();
  // Paints `files` into the disk cache ahead of need without keeping them: a picture a scene may
  // show much later but need not hold meanwhile (the designs of a panel page not shown yet) is
  // then read back from the disk when it is prepared, in a few milliseconds, instead of being
  // painted then. The pictures go one at a time to the workers, after everything prepared so far,
  // with the next startPrepared(); a name already kept there, one that is a file, or one nothing
  // paints is skipped. Painting stops at the next picture once the returned token is let go (the
  // scene that asked is gone) or removeAllTextures() runs. Without a disk cache (or workers) it
  // does nothing.
  std::shared_ptr<const void> keepOnDiskAhead(const std::vector<std::string>& files);
  // Lets go of `file` at once if nobody but the cache holds it (a picture no longer shown nor
  // prepared), its job with it if no worker started it; returns the bytes let go. The caller
  // hands freed memory back (engine/base/memory.h) when it has let go of what it meant to.
  size_t release(const std::string& file);
  // True while a prepared picture of `file` is not adopted yet.
  bool isPending(const std::string& file) const { return pending_.count(file) != 0; }
  const Counts& counts() const { return counts_; }
  int workerThreads() const { return workers_.threadCount(); }

  // The cached texture (finished first if it was still being painted), or nullptr if `file`
  // was never loaded.
  TexturePtr getTextureForKey(const std::string& file);
  void removeAllTextures();
  // Drops every picture that only the cache holds; returns how many went. Ends the spares'
  // time (below).
  size_t removeUnusedTextures();
  // Between two scenes: the pictures only the cache holds and smaller than 1 MiB stay as spares,
  // so that making the next scene finds those it shows again (the loading cover and buttons
  // every scene has, thumbnails two scenes share) instead of painting them anew; the larger ones
  // go now. Each picture loaded from now on drops spares, the largest first, while the footprint
  // is above `limitBytes` (the director passes the footprint the scene left behind had, so that
  // making the next one holds no more than the larger of the two). Memory freed is handed back
  // to the system (engine/base/memory.h). removeUnusedTextures() ends it.
  void keepSparesWithin(size_t limitBytes);

  // Pictures held, and their decoded size in bytes (4 a pixel).
  size_t textureCount() const { return textures_.size(); }
  size_t footprintBytes() const;
  // The names held, in name order.
  std::vector<std::string> names() const;

  // Placeholders are looked for in `disk` before they are painted, and a picture painted afresh
  // is written there (by a worker); nullptr (the default) paints every placeholder.
  void setDiskCache(std::shared_ptr<const PictureDiskCache> disk);

  const AssetPaths& paths() const { return paths_; }
  // The manifest rows (read from paths().manifests on first use).
  const AssetManifest& manifest();

 private:
  struct Job;
  TexturePtr load(const std::string& file);
  // Waits for (or takes over) the prepared picture of `file` and puts it into `texture`.
  void finish(const std::string& file, const TexturePtr& texture);
  void adopt(Job& job, const TexturePtr& texture);
  void keepOnDisk(const PictureKey& key, TexturePtr texture);
  TexturePtr insert(const std::string& key, TexturePtr texture);
  void dropSparesAboveLimit();

  AssetPaths paths_;
  size_t sparesLimit_ = 0;  // while keepingSpares_
  bool keepingSpares_ = false;
  std::unordered_map<std::string, TexturePtr> textures_;
  std::unordered_map<std::string, std::shared_ptr<Job>> pending_;
  std::vector<std::shared_ptr<Job>> notStarted_;  // prepared, not yet handed to the workers
  struct DiskAhead;
  std::vector<std::shared_ptr<DiskAhead>> diskAheadNotStarted_;
  // Set by removeAllTextures: every painting ahead posted so far stops.
  std::shared_ptr<std::atomic<bool>> diskAheadStop_;
  struct Manifest;
  std::unique_ptr<Manifest> manifest_;
  std::shared_ptr<const PictureDiskCache> disk_;
  Counts counts_;
  // Last, so that it is destroyed first: its threads finish (the pictures they are painting, the
  // entries they are writing) before what their jobs read goes.
  PictureWorkers workers_;
};

}  // namespace engine
