// Each call a flush makes is failed in turn, refused or done-but-reported, on a file system with
// and without hard links; after each failure the files on disk must still start a store with the
// newest generation that was saved, and the next flush must recover.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/file_store.h"
#include "tests/engine/store/fault_file_system.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::FaultyFileSystem;
using test::LogCapture;
using test::TempDir;
using Op = FaultyFileSystem::Op;
using Failure = FaultyFileSystem::Failure;

// Generation g sets "generation" = g and unlocks "unlock.g"; a store that loaded g must hold
// every unlock up to g and none after.
void setGeneration(KeyValueStore& store, int g) {
  store.setFloatForKey("generation", static_cast<float>(g));
  store.setBoolForKey("unlock." + std::to_string(g), true);
}

struct Reopened {
  int generation = 0;
  FileStore::LoadOutcome outcome = FileStore::LoadOutcome::Fresh;
  bool consistent = false;  // every unlock of the generations up to the loaded one, and no later one
  size_t corruptFiles = 0;
};

// What the next start would load, read from a copy of the folder so the store under test is
// left exactly as it is.
Reopened reopen(const std::string& folder, int highestWritten) {
  TempDir copy;
  fs::copy(folder, copy.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  Reopened r;
  for (const auto& entry : fs::directory_iterator(copy.path())) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++r.corruptFiles;
  }
  FileStore store(copy.path());
  r.outcome = store.loadOutcome();
  r.generation = static_cast<int>(store.getFloatForKey("generation"));
  r.consistent = true;
  for (int g = 1; g <= highestWritten; ++g) {
    if (store.getBoolForKey("unlock." + std::to_string(g)) != (g <= r.generation)) r.consistent = false;
  }
  return r;
}

std::string describe(const FaultyFileSystem::Call& call) {
  std::string s = std::string(opName(call.op)) + " <dir>" + call.path;
  if (!call.to.empty()) s += " -> <dir>" + call.to;
  return s;
}

// The error a call of this kind most plausibly fails with.
int errorFor(Op op) {
  switch (op) {
    case Op::Write: return ENOSPC;
    case Op::Link: return EMLINK;
    case Op::Rename: return EBUSY;
    default: return EIO;
  }
}

struct Setting {
  const char* name;
  bool withoutLinks;
  Failure how;
  bool restored;  // the flush writes back a previous generation loaded for a lost current file
};
void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

const Setting kSettings[] = {
    {"Refused", false, Failure::Refused, false},
    {"DoneButReported", false, Failure::DoneButReported, false},
    {"RefusedWithoutLinks", true, Failure::Refused, false},
    {"DoneButReportedWithoutLinks", true, Failure::DoneButReported, false},
    {"RefusedWritingBack", false, Failure::Refused, true},
    {"DoneButReportedWritingBackWithoutLinks", true, Failure::DoneButReported, true},
};

class FlushFault : public testing::TestWithParam<Setting> {};

// Brings `dir` to the state the flush under test starts from and opens the store on `files`:
// generations 1 and 2 saved, or (restored) the current file lost and generation 1 loaded from
// the previous one. `saved` is the newest generation a start would load.
std::unique_ptr<FileStore> prepare(const TempDir& dir, FaultyFileSystem& files, bool restored, int& saved) {
  auto store = std::make_unique<FileStore>(dir.path(), "store.kv", files);
  setGeneration(*store, 1);
  EXPECT_TRUE(store->flush());
  setGeneration(*store, 2);
  EXPECT_TRUE(store->flush());
  saved = 2;
  if (restored) {
    store.reset();
    fs::remove(dir / "store.kv");
    store = std::make_unique<FileStore>(dir.path(), "store.kv", files);
    EXPECT_EQ(store->loadOutcome(), FileStore::LoadOutcome::Previous);
    saved = 1;
    setGeneration(*store, 2);  // set again, so that every later generation holds all before it
  }
  files.clearCalls();
  return store;
}

// The calls of the flush under test, their paths relative to the store's folder.
std::vector<FaultyFileSystem::Call> traceOfAFlush(const Setting& setting) {
  TempDir dir;
  FaultyFileSystem files(setting.withoutLinks);
  int saved = 0;
  auto store = prepare(dir, files, setting.restored, saved);
  setGeneration(*store, 3);
  EXPECT_TRUE(store->flush());
  std::vector<FaultyFileSystem::Call> calls = files.calls();
  for (auto& call : calls) {
    for (std::string* p : {&call.path, &call.to}) {
      if (p->rfind(dir.path(), 0) == 0) *p = p->substr(dir.path().size());
    }
  }
  return calls;
}

TEST_P(FlushFault, EveryStepFailingInTurnKeepsTheNewestSavedGeneration) {
  const Setting& setting = GetParam();
  const std::vector<FaultyFileSystem::Call> trace = traceOfAFlush(setting);
  ASSERT_GE(trace.size(), 8u);
  for (size_t step = 0; step < trace.size(); ++step) {
    SCOPED_TRACE("failing step " + std::to_string(step) + ": " + describe(trace[step]));
    TempDir dir;
    LogCapture log;
    FaultyFileSystem files(setting.withoutLinks);
    int saved = 0;
    auto store = prepare(dir, files, setting.restored, saved);
    const int error = errorFor(trace[step].op);

    // The step fails once.
    files.failCall(step, error, setting.how);
    setGeneration(*store, 3);
    if (store->flush()) saved = 3;
    EXPECT_EQ(files.failures(), 1u);
    Reopened r = reopen(dir.path(), 3);
    EXPECT_GE(r.generation, saved);
    EXPECT_LE(r.generation, 3);
    EXPECT_TRUE(r.consistent);
    EXPECT_EQ(r.corruptFiles, 0u);

    // The same call fails again on the next flush, however that one goes.
    files.clearFaults();
    files.failEvery(trace[step].op, dir.path() + trace[step].path, error, setting.how);
    setGeneration(*store, 4);
    if (store->flush()) saved = 4;
    r = reopen(dir.path(), 4);
    EXPECT_GE(r.generation, saved);
    EXPECT_LE(r.generation, 4);
    EXPECT_TRUE(r.consistent);
    EXPECT_EQ(r.corruptFiles, 0u);

    // Once the file system behaves, one flush brings everything back.
    files.clearFaults();
    setGeneration(*store, 5);
    EXPECT_TRUE(store->flush());
    r = reopen(dir.path(), 5);
    EXPECT_EQ(r.generation, 5);
    EXPECT_EQ(r.outcome, FileStore::LoadOutcome::Current);
    EXPECT_TRUE(r.consistent);
    EXPECT_EQ(r.corruptFiles, 0u);
    if (saved < 4) {
      EXPECT_FALSE(log.lines().empty()) << "a failed flush is reported";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Store, FlushFault, testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.name); });

// The case found in the field: no hard links, and the rename of the new generation into place
// fails once. The next flush must not remove the only good copy.
TEST(FlushFault, ARenameIntoPlaceFailingWithoutLinksLeavesThePreviousGenerationForTheNextStart) {
  TempDir dir;
  LogCapture log;
  FaultyFileSystem files(/*withoutLinks=*/true);
  FileStore store(dir.path(), "store.kv", files);
  setGeneration(store, 1);
  ASSERT_TRUE(store.flush());
  setGeneration(store, 2);
  ASSERT_TRUE(store.flush());

  files.failEvery(Op::Rename, dir / "store.kv.tmp", EIO);
  setGeneration(store, 3);
  EXPECT_FALSE(store.flush());
  setGeneration(store, 4);
  EXPECT_FALSE(store.flush());
  Reopened r = reopen(dir.path(), 4);
  EXPECT_EQ(r.generation, 2);
  EXPECT_EQ(r.outcome, FileStore::LoadOutcome::Previous);
  EXPECT_TRUE(r.consistent);

  files.clearFaults();
  EXPECT_TRUE(store.flush());
  r = reopen(dir.path(), 4);
  EXPECT_EQ(r.generation, 4);
  EXPECT_EQ(r.outcome, FileStore::LoadOutcome::Current);
}

// Something else removes the current file while the store runs: the flush must not remove the
// previous generation as well before it finds out.
TEST(FlushFault, ACurrentFileRemovedBehindTheStoreLeavesThePreviousOneInPlace) {
  TempDir dir;
  FileStore store(dir.path());
  setGeneration(store, 1);
  ASSERT_TRUE(store.flush());
  setGeneration(store, 2);
  ASSERT_TRUE(store.flush());
  fs::remove(dir / "store.kv");
  setGeneration(store, 3);
  EXPECT_TRUE(store.flush());
  Reopened r = reopen(dir.path(), 3);
  EXPECT_EQ(r.generation, 3);
  EXPECT_TRUE(r.consistent);
  EXPECT_TRUE(fs::exists(dir / "store.kv.prev"));
}

}  // namespace
}  // namespace engine
