// The store a browser copies to IndexedDB after each flush: the copy follows every flush that
// reached the files, never one that failed, and the keys still read what was set.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "engine/store/file_store.h"
#include "engine/store/synced_store.h"
#include "tests/engine/store/fault_file_system.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using test::FaultyFileSystem;
using test::LogCapture;
using test::TempDir;

TEST(SyncedStore, CopiesAfterEveryFlushThatReachedTheFilesAndNeverAfterAFailedOne) {
  TempDir dir;
  FaultyFileSystem fs;
  LogCapture log;
  int copies = 0;
  {
    auto store = makeSyncedStore(std::make_unique<FileStore>(dir.path(), "store.kv", fs), [&] { ++copies; });
    store->setBoolForKey("VideoLock_2", true);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(copies, 1);

    // A flush that cannot write: no copy, the value stays readable.
    fs.failEvery(FaultyFileSystem::Op::Write, dir.path() + "/store.kv.tmp", ENOSPC);
    store->setBoolForKey("VideoLock_3", true);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(store->getBoolForKey("VideoLock_3"));

    // The disk has room again: the next flush writes both and is copied.
    fs.clearFaults();
    store->setFloatForKey("Music", 0.0f);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(copies, 2);
  }
  // Going away flushes once more and passes that on too.
  EXPECT_EQ(copies, 3);
  FileStore reopened(dir.path(), "store.kv", fs);
  EXPECT_TRUE(reopened.getBoolForKey("VideoLock_2"));
  EXPECT_TRUE(reopened.getBoolForKey("VideoLock_3"));
  EXPECT_EQ(reopened.getFloatForKey("Music", 1.0f), 0.0f);
}

}  // namespace
}  // namespace engine
