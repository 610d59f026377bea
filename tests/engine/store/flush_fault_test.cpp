// Each call a flush makes is failed in turn, refused or done-but-reported, on a file system with
// and without hard links; after each failure the files on disk must still start a store with the
// newest generation that was saved, and the next flush must recover.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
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

std::string describe(const FaultyFileSystem::Call& call, const std::string& folder) {
  auto shortName = [&](const std::string& p) { return p.rfind(folder, 0) == 0 ? "<dir>" + p.substr(folder.size()) : p; };
  std::string s = std::string(opName(call.op)) + " " + shortName(call.path);
  if (!call.to.empty()) s += " -> " + shortName(call.to);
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
};
void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

const Setting kSettings[] = {
    {"Refused", false, Failure::Refused},
    {"DoneButReported", false, Failure::DoneButReported},
    {"RefusedWithoutLinks", true, Failure::Refused},
    {"DoneButReportedWithoutLinks", true, Failure::DoneButReported},
};

class FlushFault : public testing::TestWithParam<Setting> {};

// The calls of a flush from the steady state (two generations on disk).
std::vector<FaultyFileSystem::Call> traceOfAFlush(bool withoutLinks) {
  TempDir dir;
  FaultyFileSystem files(withoutLinks);
  FileStore store(dir.path(), "store.kv", files);
  setGeneration(store, 1);
  EXPECT_TRUE(store.flush());
  setGeneration(store, 2);
  EXPECT_TRUE(store.flush());
  files.clearCalls();
  setGeneration(store, 3);
  EXPECT_TRUE(store.flush());
  return files.calls();
}

TEST_P(FlushFault, EveryStepFailingInTurnKeepsTheNewestSavedGeneration) {
  const Setting& setting = GetParam();
  const std::vector<FaultyFileSystem::Call> trace = traceOfAFlush(setting.withoutLinks);
  ASSERT_GE(trace.size(), 8u);
  for (size_t step = 0; step < trace.size(); ++step) {
    TempDir dir;
    SCOPED_TRACE("failing step " + std::to_string(step) + ": " + describe(trace[step], dir.path()));
    LogCapture log;
    FaultyFileSystem files(setting.withoutLinks);
    FileStore store(dir.path(), "store.kv", files);
    setGeneration(store, 1);
    ASSERT_TRUE(store.flush());
    setGeneration(store, 2);
    ASSERT_TRUE(store.flush());
    int saved = 2;

    // The step fails once.
    files.failCall(step, errorFor(trace[step].op), setting.how);
    setGeneration(store, 3);
    if (store.flush()) saved = 3;
    EXPECT_EQ(files.failures(), 1u);
    Reopened r = reopen(dir.path(), 3);
    EXPECT_GE(r.generation, saved);
    EXPECT_LE(r.generation, 3);
    EXPECT_TRUE(r.consistent);
    EXPECT_EQ(r.corruptFiles, 0u);

    // The same step fails again on the next flush, however that one goes.
    files.clearFaults();
    files.failEvery(trace[step].op, trace[step].path, errorFor(trace[step].op), setting.how);
    setGeneration(store, 4);
    if (store.flush()) saved = 4;
    r = reopen(dir.path(), 4);
    EXPECT_GE(r.generation, saved);
    EXPECT_LE(r.generation, 4);
    EXPECT_TRUE(r.consistent);
    EXPECT_EQ(r.corruptFiles, 0u);

    // Once the file system behaves, one flush brings everything back.
    files.clearFaults();
    setGeneration(store, 5);
    EXPECT_TRUE(store.flush());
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
