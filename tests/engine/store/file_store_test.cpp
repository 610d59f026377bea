/*
 * Runs FileStore against real temporary folders: values are set and flushed, the files on disk are
 * damaged, blocked or swapped, and a new store on the same folder shows what a restart would read.
 * Most cases start from writeTwoGenerations, whose two generations differ in both keys, so a read
 * value tells which file it came from. The load outcome, the lines caught by LogCapture and the
 * folder's contents are then checked together. Fault injection through FaultyFileSystem stands in
 * for errors that are hard to cause on a real disk. The last test covers defaultDataFolder, which
 * picks and creates the folder.
 */
#include "engine/store/file_store.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <thread>

#include "engine/base/random.h"
#include "engine/store/store_format.h"
#include "tests/engine/store/fault_file_system.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::FaultyFileSystem;
using test::LogCapture;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Two generations on disk: "store.kv" holds {a: false, x: 2.5}, "store.kv.prev" {a: true, x: 1.5}.
void writeTwoGenerations(const std::string& folder) {
  // Each flush makes one generation, the second pushing the first into the previous file. A failed
  // ASSERT here leaves only this helper, not the test that called it; the test is still marked as
  // failed.
  FileStore store(folder);
  store.setBoolForKey("a", true);
  store.setFloatForKey("x", 1.5f);
  ASSERT_TRUE(store.flush());
  store.setBoolForKey("a", false);
  store.setFloatForKey("x", 2.5f);
  ASSERT_TRUE(store.flush());
}

// Checks the file as a whole through the decoder; the decoded entries are thrown away.
bool holdsValidStore(const std::string& path) {
  StoreEntries entries;
  return decodeStore(readFile(path), entries).ok;
}

// Names of the files set aside as corrupt, without their folder. The prefix test uses rfind from
// position 0, which matches only at the start of the name.
std::vector<std::string> corruptFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("store.kv.corrupt-", 0) == 0) names.push_back(name);
  }
  // A directory iterator promises no order, so the names are sorted for comparing. They sort as
  // text, which agrees with the numbers while these have one digit, as they do in these tests.
  std::sort(names.begin(), names.end());
  return names;
}

// The values are ones a careless text or numeric round trip would alter: a float at the lower edge
// of the normal range, 0.1f, and a NaN with its own payload.
TEST(FileStore, ValuesSurviveARestart) {
  TempDir dir;
  LogCapture log;
  const float tiny = 1.17549435e-38f;
  // A quiet NaN with 0x42 in its low bits; if only "not a number" were stored, the payload would
  // be lost.
  const float nan = std::bit_cast<float>(0x7fc00042u);
  {
    auto store = openFileStore(dir.path());
    EXPECT_EQ(store->loadOutcome(), FileStore::LoadOutcome::Fresh);
    store->setBoolForKey("unlocked.mehndi", true);
    store->setBoolForKey("unlocked.haldi", false);
    store->setFloatForKey("volume", tiny);
    store->setFloatForKey("best", 0.1f);
    store->setFloatForKey("odd", nan);
    // The same key is set first as a float and then as a bool, so the later kind must replace the
    // earlier one rather than sit beside it.
    store->setFloatForKey("kind changes", 1.0f);
    store->setBoolForKey("kind changes", true);
    EXPECT_TRUE(store->flush());
  }
  FileStore again(dir.path());
  EXPECT_EQ(again.loadOutcome(), FileStore::LoadOutcome::Current);
  EXPECT_TRUE(again.getBoolForKey("unlocked.mehndi"));
  // The default passed is the opposite of the saved value, so a missing key could not pass for a
  // saved false.
  EXPECT_FALSE(again.getBoolForKey("unlocked.haldi", true));
  EXPECT_EQ(std::bit_cast<uint32_t>(again.getFloatForKey("volume")), std::bit_cast<uint32_t>(tiny));
  EXPECT_EQ(again.getFloatForKey("best"), 0.1f);
  // Compared as bits because a NaN is unequal even to itself.
  EXPECT_EQ(std::bit_cast<uint32_t>(again.getFloatForKey("odd")), 0x7fc00042u);
  EXPECT_TRUE(again.getBoolForKey("kind changes"));
  EXPECT_EQ(again.getFloatForKey("kind changes", -1.0f), -1.0f);  // a bool never reads as a float
  EXPECT_EQ(again.getFloatForKey("never set", 7.0f), 7.0f);
  EXPECT_TRUE(log.lines().empty());
}

TEST(FileStore, EveryFlushKeepsThePreviousGenerationBesideTheCurrent) {
  TempDir dir;
  writeTwoGenerations(dir.path());
  StoreEntries current, previous;
  ASSERT_TRUE(decodeStore(readFile(dir / "store.kv"), current).ok);
  ASSERT_TRUE(decodeStore(readFile(dir / "store.kv.prev"), previous).ok);
  // A bool is held in the entry's bits as 0 or 1: the current file has the second value set,
  // false, and the previous file the first, true.
  EXPECT_EQ(current.at("a").bits, 0u);
  EXPECT_EQ(previous.at("a").bits, 1u);
  EXPECT_FALSE(fs::exists(dir / "store.kv.tmp"));
}

// Ways the current file goes bad; each must fall back to the previous generation.
struct Damage {
  const char* name;
  void (*apply)(const std::string& path);
  // False means that no corrupt file may appear after the fallback.
  bool keptAside;  // a bad file is there to keep (not for a deleted one)
};
// Found by googletest through argument-dependent lookup, so that a failing case shows its name
// instead of the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

const Damage kDamages[] = {
    {"FlippedByte",
     [](const std::string& p) {
       // Flips a single bit in the middle, so the length stays right and only the content is
       // wrong.
       std::string b = readFile(p);
       b[b.size() / 2] ^= 0x04;
       writeFile(p, b);
     },
     true},
    {"Truncated", [](const std::string& p) { writeFile(p, readFile(p).substr(0, 20)); }, true},
    {"Garbage", [](const std::string& p) { writeFile(p, std::string(300, '\x9c')); }, true},
    {"Empty", [](const std::string& p) { writeFile(p, ""); }, true},
    {"Fifo",
     [](const std::string& p) {
       // The file has to go first, as mkfifo fails when the name is taken.
       fs::remove(p);
       ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
     },
     true},
    {"Deleted", [](const std::string& p) { fs::remove(p); }, false},
};

// One run for each entry of kDamages.
class DamagedCurrent : public testing::TestWithParam<Damage> {};

TEST_P(DamagedCurrent, FallsBackToThePreviousGenerationWithOneWarning) {
  TempDir dir;
  writeTwoGenerations(dir.path());
  const std::string current = dir / "store.kv";
  GetParam().apply(current);
  // Only a regular file is read back: opening the pipe for reading would block with no writer, and
  // the deleted file has no bytes. The bytes are taken before the store opens, since it moves the
  // file aside.
  const bool regular = fs::is_regular_file(current);
  const std::string badBytes = regular ? readFile(current) : "";

  LogCapture log;
  {
    FileStore store(dir.path());
    EXPECT_EQ(store.loadOutcome(), FileStore::LoadOutcome::Previous);
    EXPECT_TRUE(store.getBoolForKey("a"));
    EXPECT_EQ(store.getFloatForKey("x"), 1.5f);
    // The single line must name the bad file by its full path.
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find(current), std::string::npos) << log.lines()[0];
    if (GetParam().keptAside) {
      ASSERT_EQ(corruptFiles(dir.path()), std::vector<std::string>{"store.kv.corrupt-1"});
      if (regular) {
        EXPECT_EQ(readFile(dir / "store.kv.corrupt-1"), badBytes);
      }
    } else {
      EXPECT_TRUE(corruptFiles(dir.path()).empty());
    }
    // The restored generation is written back as the current one even with nothing changed.
    EXPECT_TRUE(store.flush());
  }
  // Clears the fallback's warning, so that the check at the end shows the next start is silent.
  log.clear();
  FileStore again(dir.path());
  EXPECT_EQ(again.loadOutcome(), FileStore::LoadOutcome::Current);
  EXPECT_TRUE(again.getBoolForKey("a"));
  EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Store, DamagedCurrent, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Ways a generation can be there yet not be read. Such a file is no corrupt one: it is reported
// and left alone, and nothing is written over it or beside it for the rest of the session.
struct Unreadable {
  const char* name;
  FaultyFileSystem::Op op;  // the call that fails
  const char* file;         // on which file
  int error;
  bool currentMissing;      // the current file is deleted first
  bool keysFromPrevious;    // the session reads the previous generation (else every default)
};
void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }

using Op = FaultyFileSystem::Op;
// In the first six rows the current file fails and the previous one supplies the values. In the
// last row the current file is gone and the previous one cannot be read, so only defaults are
// left.
const Unreadable kUnreadables[] = {
    {"PermissionDenied", Op::Open, "store.kv", EACCES, false, true},
    {"NotADirectory", Op::Open, "store.kv", ENOTDIR, false, true},
    {"OpenInputOutputError", Op::Open, "store.kv", EIO, false, true},
    {"TooManyOpenFiles", Op::Open, "store.kv", EMFILE, false, true},
    {"StatFails", Op::Fstat, "store.kv", EIO, false, true},
    {"ReadFails", Op::Read, "store.kv", EIO, false, true},
    {"PreviousUnreadableAndCurrentMissing", Op::Open, "store.kv.prev", EACCES, true, false},
};

// A snapshot by file name, so that two of them compare equal whatever the listing order. Links are
// recorded by their target and not followed, because a looping or dangling one has nothing to
// read. A pipe must not be in the folder, as reading it would block.
std::map<std::string, std::string> folderContents(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = fs::is_symlink(entry.symlink_status())
                                                  ? "-> " + fs::read_symlink(entry.path()).string()
                                                  : readFile(entry.path().string());
  }
  return files;
}

class UnreadableFile : public testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableFile, IsReportedOnceAndLeftAloneAndTheSessionSavesNothing) {
  const Unreadable& u = GetParam();
  TempDir dir;
  writeTwoGenerations(dir.path());
  if (u.currentMissing) fs::remove(dir / "store.kv");
  // Taken after the optional delete, so the missing file counts as part of the state that must
  // stay unchanged.
  const auto before = folderContents(dir.path());

  LogCapture log;
  {
    // Declared before the store so that it outlives it, including anything the store does while it
    // is destroyed.
    FaultyFileSystem files;
    files.failEvery(u.op, dir / u.file, u.error);
    FileStore store(dir.path(), "store.kv", files);
    EXPECT_EQ(store.loadOutcome(), FileStore::LoadOutcome::Unreadable);
    // The previous generation has a = true and the current one false, which is also the default;
    // true can therefore come only from the previous file.
    EXPECT_EQ(store.getBoolForKey("a"), u.keysFromPrevious);
    EXPECT_EQ(store.getFloatForKey("x", -1.0f), u.keysFromPrevious ? 1.5f : -1.0f);
    store.setBoolForKey("this session", true);
    EXPECT_FALSE(store.flush());
    // The refused save does not drop the value: it stays readable in memory for this session.
    EXPECT_TRUE(store.getBoolForKey("this session"));
    ASSERT_EQ(log.count(), 1u);
    const std::string line = log.lines()[0];
    EXPECT_NE(line.find(dir / u.file), std::string::npos) << line;
    EXPECT_NE(line.find(std::strerror(u.error)), std::string::npos) << line;
  }
  // Checked after the store's scope has closed, so its destruction is covered as well as the
  // failed flush.
  EXPECT_EQ(folderContents(dir.path()), before) << "nothing renamed, replaced or added";
  EXPECT_EQ(log.count(), 1u);

  // Once the file reads again, the next start has everything that was saved.
  FileStore again(dir.path());
  // This store uses the real file system, without the fault. With the current file intact x is
  // 2.5; where it was deleted, the previous generation gives 1.5.
  EXPECT_EQ(again.loadOutcome(),
            u.currentMissing ? FileStore::LoadOutcome::Previous : FileStore::LoadOutcome::Current);
  EXPECT_EQ(again.getFloatForKey("x"), u.currentMissing ? 1.5f : 2.5f);
}

INSTANTIATE_TEST_SUITE_P(Store, UnreadableFile, testing::ValuesIn(kUnreadables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileStore, ASymlinkLoopInPlaceOfTheCurrentFileIsLeftAlone) {
  TempDir dir;
  writeTwoGenerations(dir.path());
  fs::remove(dir / "store.kv");
  // The target is relative to the link's own folder, so the link points at itself and opening it
  // fails with too many levels of links.
  fs::create_symlink("store.kv", dir / "store.kv");
  const auto before = folderContents(dir.path());
  LogCapture log;
  {
    FileStore store(dir.path());
    EXPECT_EQ(store.loadOutcome(), FileStore::LoadOutcome::Unreadable);
    EXPECT_TRUE(store.getBoolForKey("a"));
    store.setBoolForKey("a", false);
    EXPECT_FALSE(store.flush());
  }
  EXPECT_EQ(folderContents(dir.path()), before);
  EXPECT_EQ(log.count(), 1u);
}

// Something put a pipe or a link where a flush writes its next generation. The flush must neither
// wait for a reader of the pipe for ever nor write through the link out of the folder: it removes
// what was planted, says so once, and saves.
TEST(FileStore, APlantedTemporaryFileIsRemovedWithOneLineAndTheSaveStaysInTheFolder) {
  struct Plant {
    const char* name;
    const char* said;
    void (*apply)(const std::string& tmp, const std::string& outside);
  };
  const Plant plants[] = {
      {"Fifo", "a pipe", [](const std::string& tmp, const std::string&) { ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0); }},
      {"LinkToAFileOutside", "a symbolic link",
       [](const std::string& tmp, const std::string& outside) {
         // The file exists and has known text, so a write through the link would show as changed
         // content in the outside snapshot.
         writeFile(outside + "/precious.txt", "not the store's");
         fs::create_symlink(outside + "/precious.txt", tmp);
       }},
      {"DanglingLinkOutside", "a symbolic link",
       [](const std::string& tmp, const std::string& outside) {
         // The target does not exist, so creating a file through the link would show as a new name
         // outside.
         fs::create_symlink(outside + "/made-through-the-link", tmp);
       }},
  };
  for (const Plant& plant : plants) {
    SCOPED_TRACE(plant.name);
    TempDir dir, outside;
    writeTwoGenerations(dir.path());
    const std::string tmp = dir / "store.kv.tmp";
    plant.apply(tmp, outside.path());
    const auto outsideBefore = folderContents(outside.path());

    LogCapture log;
    {
      FileStore store(dir.path());
      store.setFloatForKey("x", 3.5f);
      // The flush runs on a thread of its own so that a flush stuck on the pipe fails the test
      // instead of hanging it: after a long grace the pipe gets a reader, which frees it.
      std::atomic<bool> done{false};
      // Not atomic, yet sound to read below: every path joins the thread first, and the join makes
      // its write visible.
      bool saved = false;
      std::thread flusher([&] {
        saved = store.flush();
        done = true;
      });
      // Waits at most 2000 times 10 ms, about 20 seconds, and stops as soon as the flush is done.
      for (int i = 0; i < 2000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!done) {
        ADD_FAILURE() << "the flush is waiting on the planted pipe";
        // With O_NONBLOCK this open returns at once even without a writer, and its presence lets a
        // writer blocked in open go on. The reader is closed only after the join, so the pipe
        // keeps one until the flush has ended.
        int reader = ::open(tmp.c_str(), O_RDONLY | O_NONBLOCK);
        flusher.join();
        if (reader >= 0) ::close(reader);
      } else {
        flusher.join();
      }
      EXPECT_TRUE(saved);
      ASSERT_EQ(log.count(), 1u);
      const std::string line = log.lines()[0];
      EXPECT_NE(line.find("removed " + tmp), std::string::npos) << line;
      EXPECT_NE(line.find(plant.said), std::string::npos) << line;
    }
    EXPECT_EQ(folderContents(outside.path()), outsideBefore) << "nothing written out of the folder";
    // symlink_status looks at the name itself. A plain exists on the path would follow a dangling
    // link and report nothing there, although the link remained.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
    FileStore again(dir.path());
    EXPECT_EQ(again.loadOutcome(), FileStore::LoadOutcome::Current);
    EXPECT_EQ(again.getFloatForKey("x"), 3.5f);
    // Still the one line from the flush: the restart added none.
    EXPECT_EQ(log.count(), 1u);
  }
}

// A data folder that names a regular file: the line says so, rather than that the store file
// inside it is "Not a directory", and the file is left as it is.
TEST(FileStore, ADataFolderThatIsAFileIsSaidToBeOne) {
  TempDir dir;
  const std::string notAFolder = dir / "data";
  writeFile(notAFolder, "someone's notes");
  LogCapture log;
  {
    FileStore store(notAFolder);
    EXPECT_EQ(store.loadOutcome(), FileStore::LoadOutcome::Unreadable);
    store.setBoolForKey("a", true);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.getBoolForKey("a"));
  }
  ASSERT_EQ(log.count(), 1u);
  const std::string line = log.lines()[0];
  EXPECT_NE(line.find("the data folder " + notAFolder + " is a file"), std::string::npos) << line;
  // That is the system's text for ENOTDIR, which opening a path below a regular file gives.
  EXPECT_EQ(line.find("Not a directory"), std::string::npos) << line;
  EXPECT_EQ(readFile(notAFolder), "someone's notes");
}

TEST(FileStore, BothGenerationsBadStartsEmptyAndKeepsBothAside) {
  TempDir dir;
  writeTwoGenerations(dir.path());
  writeFile(dir / "store.kv", "bad current");
  writeFile(dir / "store.kv.prev", "bad previous");
  LogCapture log;
  {
    FileStore store(dir.path());
    // Empty is kept apart from Fresh, the outcome for a folder that never held a store.
    EXPECT_EQ(store.loadOutcome(), FileStore::LoadOutcome::Empty);
    EXPECT_FALSE(store.getBoolForKey("a"));
    EXPECT_EQ(store.getFloatForKey("x", -1.0f), -1.0f);
    EXPECT_EQ(log.count(), 1u);
    store.setBoolForKey("fresh", true);
    // Two flushes, so that both generations are written anew while the files set aside must stay
    // as they were.
    EXPECT_TRUE(store.flush());
    store.setBoolForKey("fresh", false);
    EXPECT_TRUE(store.flush());
  }
  // The current file is set aside first and gets number 1; the previous one follows with number 2.
  EXPECT_EQ(corruptFiles(dir.path()), (std::vector<std::string>{"store.kv.corrupt-1", "store.kv.corrupt-2"}));
  EXPECT_EQ(readFile(dir / "store.kv.corrupt-1"), "bad current");
  EXPECT_EQ(readFile(dir / "store.kv.corrupt-2"), "bad previous");
  // The default is true, so false shows that the second flush's value was read from disk.
  EXPECT_FALSE(FileStore(dir.path()).getBoolForKey("fresh", true));
}

TEST(FileStore, SetAsideFilesNeverReplaceEarlierOnesAndStayFew) {
  TempDir dir;
  writeTwoGenerations(dir.path());
  LogCapture log;
  // Each round spoils the current file, and the store falls back and writes it again. Seven rounds
  // use the numbers 1 to 7; keeping four leaves 4 to 7, so numbers go on rising and are not reused
  // for dropped files.
  for (int i = 1; i <= 7; ++i) {
    writeFile(dir / "store.kv", "bad #" + std::to_string(i));
    FileStore store(dir.path());
    ASSERT_TRUE(store.flush());
  }
  // The newest four are kept, each under its own number.
  EXPECT_EQ(corruptFiles(dir.path()), (std::vector<std::string>{"store.kv.corrupt-4", "store.kv.corrupt-5",
                                                                "store.kv.corrupt-6", "store.kv.corrupt-7"}));
  EXPECT_EQ(readFile(dir / "store.kv.corrupt-7"), "bad #7");
  EXPECT_EQ(readFile(dir / "store.kv.corrupt-4"), "bad #4");
  EXPECT_TRUE(FileStore(dir.path()).getBoolForKey("a"));
  EXPECT_EQ(log.count(), 7u);
}

TEST(FileStore, RandomFilesInPlaceOfTheCurrentNeverLoseThePreviousGeneration) {
  TempDir dir;
  // A fixed seed makes the same files each run, so a failing round can be repeated.
  seedRandom(77);
  for (int round = 0; round < 40; ++round) {
    writeTwoGenerations(dir.path());
    // The length is 0 to 199 bytes, so an empty file can come up too.
    std::string junk(random32() % 200, '\0');
    for (char& c : junk) c = static_cast<char>(random32());
    // About half of the files get a store-like first line, so that the noise behind such a line is
    // tried as well as plain noise.
    if (random32() % 2 == 0) junk = "bw-store 1\n" + junk;
    writeFile(dir / "store.kv", junk);
    LogCapture log;
    FileStore store(dir.path());
    ASSERT_EQ(store.loadOutcome(), FileStore::LoadOutcome::Previous) << "round " << round;
    EXPECT_EQ(store.getFloatForKey("x"), 1.5f);
    EXPECT_EQ(log.count(), 1u);
  }
}

// Ways a flush can fail, each undone afterwards. They must work as root too, where file modes
// do not stop writes.
struct WriteBlocker {
  // Also compared by BlockedWrite to choose the folder layout, so renaming an entry of kBlockers
  // can change where its store lives.
  const char* name;
  // Returns false if this way cannot block writes here (the case is then skipped).
  bool (*block)(const TempDir& dir);
  void (*unblock)(const TempDir& dir);
  // Where the current file can be read while blocked.
  std::string (*currentPath)(const TempDir& dir);
};
void PrintTo(const WriteBlocker& b, std::ostream* os) { *os << b.name; }

const WriteBlocker kBlockers[] = {
    {"ReadOnlyFolder",
     [](const TempDir& dir) {
       ::chmod(dir.path().c_str(), 0555);
       // Root writes anyway; then this way proves nothing.
       std::string probe = dir / "probe";
       // Tries a real write instead of asking for the user id, so whatever lets this user write
       // despite the mode is noticed.
       FILE* f = std::fopen(probe.c_str(), "w");
       if (f == nullptr) return true;
       std::fclose(f);
       ::unlink(probe.c_str());
       return false;
     },
     [](const TempDir& dir) { ::chmod(dir.path().c_str(), 0755); },
     [](const TempDir& dir) { return dir / "store.kv"; }},
    {"TempNameIsAFolder", [](const TempDir& dir) { return fs::create_directory(dir / "store.kv.tmp"); },
     [](const TempDir& dir) { fs::remove(dir / "store.kv.tmp"); },
     [](const TempDir& dir) { return dir / "store.kv"; }},
    {"FolderReplacedByAFile",
     [](const TempDir& dir) {
       // The store keeps its old path, which now leads to a regular file, while the saved
       // generation lives on under data.moved.
       fs::rename(dir / "data", dir / "data.moved");
       writeFile(dir / "data", "not a folder");
       return true;
     },
     [](const TempDir& dir) {
       // The file has to go first, since a folder cannot be renamed onto a regular file.
       fs::remove(dir / "data");
       fs::rename(dir / "data.moved", dir / "data");
     },
     [](const TempDir& dir) { return dir / "data.moved/store.kv"; }},
};

class BlockedWrite : public testing::TestWithParam<WriteBlocker> {};

TEST_P(BlockedWrite, FlushFailsLoudlyOnceAndLosesNothing) {
  TempDir dir;
  const WriteBlocker& blocker = GetParam();
  // The store lives in dir itself, except for the case that swaps its folder away.
  const bool nested = std::string(blocker.name) == "FolderReplacedByAFile";
  // In the nested case nothing here creates dir/data; the first flush below has to do it.
  const std::string folder = nested ? dir / "data" : dir.path();

  FileStore store(folder);
  store.setBoolForKey("saved", true);
  ASSERT_TRUE(store.flush());
  const std::string savedBytes = readFile(folder + "/store.kv");

  if (!blocker.block(dir)) {
    // Undone even when skipping, as the folder's mode has been changed by then and TempDir still
    // has to be cleaned up.
    blocker.unblock(dir);
    GTEST_SKIP() << blocker.name << " does not stop writes for this user";
  }
  LogCapture log;
  store.setBoolForKey("unsaved", true);
  store.setFloatForKey("score", 9.0f);
  EXPECT_FALSE(store.flush());
  // A new value between the two failures shows that the second flush had something to save, yet
  // the log stays at one line.
  store.setFloatForKey("score", 10.0f);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(log.count(), 1u) << "one line per kind of failure";
  EXPECT_TRUE(store.getBoolForKey("saved"));
  EXPECT_TRUE(store.getBoolForKey("unsaved"));
  EXPECT_EQ(store.getFloatForKey("score"), 10.0f);
  // The last good generation must be byte for byte as before, read from wherever the blocker has
  // left it.
  EXPECT_EQ(readFile(blocker.currentPath(dir)), savedBytes);

  blocker.unblock(dir);
  // Nothing is set between the failures and this flush, so the store must have remembered by
  // itself that its values were unsaved.
  EXPECT_TRUE(store.flush());
  FileStore again(folder);
  EXPECT_TRUE(again.getBoolForKey("saved"));
  EXPECT_TRUE(again.getBoolForKey("unsaved"));
  EXPECT_EQ(again.getFloatForKey("score"), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Store, BlockedWrite, testing::ValuesIn(kBlockers),
                         [](const auto& info) { return std::string(info.param.name); });

// Threads share the store but not their keys, so the final values are known however the threads
// interleave, while the flushes compete for the same files.
TEST(FileStore, ConcurrentSetsAndFlushesLeaveAValidCompleteFile) {
  TempDir dir;
  LogCapture log;
  constexpr int kThreads = 4;
  constexpr int kSteps = 200;
  {
    FileStore store(dir.path());
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      // The store is shared by reference and outlives the threads, which are joined in its scope;
      // t is copied because the loop goes on changing it.
      threads.emplace_back([&store, t] {
        for (int i = 0; i < kSteps; ++i) {
          std::string key = "t" + std::to_string(t) + ".k" + std::to_string(i % 10);
          store.setFloatForKey(key, static_cast<float>(i));
          store.setBoolForKey("t" + std::to_string(t) + ".odd", i % 2 == 1);
          (void)store.getFloatForKey(key);
          // Steps 0, 25 and so on to 175: eight flushes per thread, in the midst of the other
          // threads' sets.
          if (i % 25 == 0) {
            EXPECT_TRUE(store.flush());
          }
        }
      });
    }
    for (auto& th : threads) th.join();
    EXPECT_TRUE(store.flush());
  }
  EXPECT_TRUE(holdsValidStore(dir / "store.kv"));
  EXPECT_TRUE(holdsValidStore(dir / "store.kv.prev"));
  FileStore again(dir.path());
  for (int t = 0; t < kThreads; ++t) {
    for (int k = 0; k < 10; ++k) {
      std::string key = "t" + std::to_string(t) + ".k" + std::to_string(k);
      // Key k was last written at step 190 + k, for example k3 at step 193, because 193 % 10 is 3.
      EXPECT_EQ(again.getFloatForKey(key, -1.0f), static_cast<float>(kSteps - 10 + k)) << key;
    }
    // The last step is 199, which is odd.
    EXPECT_TRUE(again.getBoolForKey("t" + std::to_string(t) + ".odd"));
  }
  EXPECT_TRUE(log.lines().empty());
}

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, since the pointer from getenv may no longer be valid once the variable
    // is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value unsets the variable, which is not the same as setting it to an empty string.
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* name_;
  // Empty when the variable was not set at all, in which case the destructor unsets it again.
  std::optional<std::string> old_;
};

TEST(DataFolder, FollowsXdgThenHomeAndIsCreated) {
  TempDir dir;
  // Neither xdg nor its parent exists yet, so more than one level of folders has to be made.
  const std::string xdg = dir / "xdg/data";
  const std::string home = dir / "home";
  struct Case {
    const char* xdgValue;
    std::string expected;
  };
  // Only an absolute XDG_DATA_HOME counts; a relative, empty or unset one falls back to
  // .local/share under HOME.
  const Case cases[] = {
      {xdg.c_str(), xdg + "/game"},
      {"relative/ignored", home + "/.local/share/game"},
      {"", home + "/.local/share/game"},
      {nullptr, home + "/.local/share/game"},
  };
  ScopedEnv homeEnv("HOME", home.c_str());
  for (const Case& c : cases) {
    // Set anew for each case and restored at the end of the round, while HOME stays the same for
    // the whole loop.
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
    EXPECT_EQ(defaultDataFolder("game"), c.expected);
    // The last three cases expect the same folder, so the later two also show that one already
    // there is accepted.
    EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
  }
}

}  // namespace
}  // namespace engine
