// The key-value store kept in a file, and where that file lives.
//
// Files in the store's folder, for a file name N (default "store.kv"):
//   N             the current generation
//   N.prev        the generation before it (a hard link to the old current where links work)
//   N.tmp         the next generation while a flush writes it
//   N.corrupt-K   bad files set aside for inspection, K increasing; the newest few are kept
//
// A flush writes N.tmp and fsyncs it, makes the current file the previous one, renames N.tmp
// over N and fsyncs the folder, so at every instant a valid generation is on disk and a crash
// leaves the old or the new contents, never a torn file. N.prev is replaced only while N holds a
// good generation. Where the file system has no hard links the newest saved generation is only
// N.prev for a moment, and a flush that fails there leaves it so until the next one succeeds.
//
// Loading falls back from a bad current file (one that was read and failed its checks) to N.prev
// with one warning, never silently to an empty store. A file that cannot be read at all (no
// permission, an I/O error) is no bad file: it is reported once and left alone, and the session
// saves nothing, so that nothing is written over what it may hold.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "engine/store/locked_entries.h"
#include "engine/store/store_file_system.h"

namespace engine {

// mkdir -p: creates `path` and any missing parents. True if it is a folder afterwards.
bool makeDirectories(const std::string& path);
bool makeDirectories(StoreFileSystem& fs, const std::string& path);

// The user's data folder for `game`: $XDG_DATA_HOME/<game> when that variable holds an absolute
// path, else $HOME/.local/share/<game> (HOME from the environment, else the password database).
// Creates the folder if missing; if that fails it logs a warning and still returns the path (the
// store then reports each failed flush).
std::string defaultDataFolder(const std::string& game);

class FileStore final : public KeyValueStore {
 public:
  // How the constructor found the file.
  enum class LoadOutcome {
    Fresh,     // no file yet: every key reads its default
    Current,   // the current generation loaded
    Previous,  // the current file was bad or missing; the previous generation loaded
    Empty,     // every file there was bad (set aside); started empty
    // A generation that was needed could not be read (permission, I/O error...). Nothing is
    // touched: the keys read the previous generation if that one reads good, else their
    // defaults, and every flush of this session is refused so that no file is replaced.
    Unreadable,
  };

  // Loads <folder>/<fileName> (falling back as described above). Creates the folder if missing.
  // Never fails: problems are logged and the store starts from what could be read.
  // Every file is reached through `fs`, which must outlive the store.
  explicit FileStore(std::string folder, std::string fileName = "store.kv",
                     StoreFileSystem& fs = systemFileSystem());
  // Flushes what is not yet written (a failure is logged like any other).
  ~FileStore() override;

  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;

  bool getBoolForKey(const std::string& key, bool defaultValue = false) const override;
  float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const override;
  void setBoolForKey(const std::string& key, bool value) override;
  void setFloatForKey(const std::string& key, float value) override;
  // Writes only when something changed since the last successful flush. A failure logs one
  // error per kind of failure (until a flush succeeds again), keeps every value in memory and
  // leaves the files on disk as they were.
  bool flush() override;

  LoadOutcome loadOutcome() const { return loadOutcome_; }
  const std::string& path() const { return currentPath_; }

 private:
  void load();
  // The session saves nothing: `problem` and what the keys read instead go to the log.
  void startReadOnly(const char* problem, const char* keys);
  // Renames a bad file to a fresh N.corrupt-K; 0 or the errno of the failure.
  int setAside(const std::string& path, std::string& keptAs);
  bool setAsidePending();
  bool writeGeneration(const std::string& bytes);
  // Whether the current name holds a generation now, asked of the file system.
  bool currentOnDisk();
  void reportFailure(const char* step, const std::string& path, int error);

  StoreFileSystem& fs_;
  std::string folder_;
  std::string fileName_;
  std::string currentPath_;
  std::string previousPath_;
  std::string tempPath_;

  store_detail::LockedEntries entries_;
  LoadOutcome loadOutcome_ = LoadOutcome::Fresh;
  bool readOnly_ = false;  // set while loading only

  // Guarded by flushMutex_: one flush at a time touches the files.
  std::mutex flushMutex_;
  uint64_t flushedVersion_ = 0;
  bool mustWrite_ = false;                 // the files on disk do not yet hold a current generation
  bool currentIsGood_ = false;  // the file at currentPath_ is a valid generation, so N.prev may go
  std::vector<std::string> pendingAside_;  // bad files that could not yet be set aside
  std::string lastFailure_;                // the failure last logged, so repeats stay quiet
};

std::unique_ptr<FileStore> openFileStore(const std::string& folder, std::string fileName = "store.kv");

}  // namespace engine
