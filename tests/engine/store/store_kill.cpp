// store_kill: kills a process that saves generation after generation with SIGKILL at random
// moments, and checks after every kill what the next start loads.
//
//   store_kill [--kills N] [--seed S] [--max-delay-us U] [--dir FOLDER]
//
// Each round forks a child that opens the store, says which generation it loaded, and then saves
// generations g+1, g+2, ... without pause, saying after each flush that succeeded. Half of the
// children use a file system without hard links. The parent kills the child after a random
// delay (sometimes before it has even loaded), opens the store itself as the next start would,
// and checks that
//   - it loaded the generation last reported saved, or the one after it (killed between the
//     flush and the report), never an older one and never an empty store;
//   - every key of that generation is there and none of a later one (no mixed generations);
//   - no file was taken for corrupt;
//   - the only line logged is the fallback to the previous generation, where it is expected.
// Exit status 0 if every round passed; the figures go to stdout.
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/file_store.h"
#include "tests/engine/store/fault_file_system.h"

namespace {

using engine::FileStore;
namespace fs = std::filesystem;

constexpr int kCheckKeys = 16;

// Generation g: "gen.hi" and "gen.lo" hold g (floats are exact below 2^24, so it is split),
// "check.<g % 16>" holds g / 16, "odd" holds whether g is odd.
void saveGenerationKeys(engine::KeyValueStore& store, uint64_t g) {
  store.setFloatForKey("gen.hi", static_cast<float>(g >> 16));
  store.setFloatForKey("gen.lo", static_cast<float>(g & 0xffff));
  store.setFloatForKey("check." + std::to_string(g % kCheckKeys), static_cast<float>(g / kCheckKeys));
  store.setBoolForKey("odd", g % 2 == 1);
}

uint64_t loadedGeneration(const engine::KeyValueStore& store) {
  return (static_cast<uint64_t>(store.getFloatForKey("gen.hi")) << 16) +
         static_cast<uint64_t>(store.getFloatForKey("gen.lo"));
}

// Whether every key holds what generation g wrote last, and no key a later generation.
bool keysMatch(const engine::KeyValueStore& store, uint64_t g) {
  if (g > 0 && store.getBoolForKey("odd", g % 2 == 0) != (g % 2 == 1)) return false;
  for (uint64_t j = 0; j < kCheckKeys; ++j) {
    // The last generation at most g that wrote check.j.
    float expected = -1.0f;
    if (g >= j) {
      uint64_t last = g - (g - j) % kCheckKeys;
      if (last >= 1) expected = static_cast<float>(last / kCheckKeys);
    }
    if (store.getFloatForKey("check." + std::to_string(j), -1.0f) != expected) return false;
  }
  return true;
}

void say(int fd, char what, uint64_t g) {
  char line[32];
  int n = snprintf(line, sizeof line, "%c %llu\n", what, static_cast<unsigned long long>(g));
  // One short write to a pipe is atomic, so a kill never leaves half a line.
  if (::write(fd, line, static_cast<size_t>(n)) != n) _exit(3);
}

[[noreturn]] void runChild(const std::string& folder, bool withoutLinks, int fd) {
  engine::setLogToStderr(true);
  engine::test::FaultyFileSystem files(withoutLinks);
  FileStore store(folder, "store.kv", files);
  uint64_t g = loadedGeneration(store);
  say(fd, 'L', g);
  for (;;) {
    saveGenerationKeys(store, ++g);
    bool saved = store.flush();
    files.clearCalls();
    say(fd, saved ? 'A' : 'F', g);
  }
}

struct Reports {
  bool loaded = false;
  uint64_t loadedGeneration = 0;
  uint64_t lastSaved = 0;
  bool anySaved = false;
  uint64_t saves = 0;
  uint64_t failedSaves = 0;
  bool inOrder = true;
};

void parseReports(const std::string& text, Reports& r) {
  size_t pos = 0;
  uint64_t expectNext = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) break;
    char what = text[pos];
    uint64_t g = std::strtoull(text.c_str() + pos + 2, nullptr, 10);
    if (what == 'L') {
      r.loaded = true;
      r.loadedGeneration = g;
      expectNext = g + 1;
    } else {
      if (!r.loaded || g != expectNext) r.inOrder = false;
      expectNext = g + 1;
      if (what == 'A') {
        r.lastSaved = g;
        r.anySaved = true;
        ++r.saves;
      } else {
        ++r.failedSaves;
      }
    }
    pos = end + 1;
  }
}

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

// Reads lines until the child has said which generation it loaded (or died).
std::string readUntilLoaded(int fd) {
  std::string text;
  char c;
  while (text.find('\n') == std::string::npos) {
    ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.push_back(c);
  }
  return text;
}

void sleepMicroseconds(long us) {
  timespec ts{us / 1000000, (us % 1000000) * 1000};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

struct Options {
  long kills = 300;
  uint64_t seed = 1;
  long maxDelayUs = 3000;
  std::string dir;
};

bool parseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    char* end = nullptr;
    if (arg == "--kills") {
      o.kills = std::strtol(value.c_str(), &end, 10);
    } else if (arg == "--seed") {
      o.seed = std::strtoull(value.c_str(), &end, 10);
    } else if (arg == "--max-delay-us") {
      o.maxDelayUs = std::strtol(value.c_str(), &end, 10);
    } else if (arg == "--dir") {
      o.dir = value;
      continue;
    } else {
      return false;
    }
    if (end == nullptr || *end != '\0') return false;
  }
  return o.kills > 0 && o.maxDelayUs >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    fprintf(stderr, "usage: store_kill [--kills N] [--seed S] [--max-delay-us U] [--dir FOLDER]\n");
    return 2;
  }
  std::string base = options.dir;
  if (base.empty()) {
    std::string pattern = (fs::temp_directory_path() / "bw-store-kill-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      perror("store_kill: mkdtemp");
      return 2;
    }
    base = pattern;
  }
  const std::string folder = base + "/store";
  std::error_code ec;
  fs::remove_all(folder, ec);

  // The parent's own loads are checked through the log; expected lines are counted, others kept.
  engine::setLogToStderr(false);
  uint64_t fallbacks = 0;
  std::vector<std::string> unexpected;
  engine::addLogSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Info) return;
    if (line.find("restored the previous generation") != std::string_view::npos &&
        line.find("is missing") != std::string_view::npos) {
      ++fallbacks;
    } else {
      unexpected.emplace_back(line);
    }
  });

  std::mt19937_64 random(options.seed);
  uint64_t saved = 0;  // the generation last reported saved
  uint64_t reopened = 0;
  uint64_t generations = 0, killedBeforeLoad = 0, withoutLinksRounds = 0;
  uint64_t outcomeCurrent = 0, outcomePrevious = 0;
  std::vector<std::string> problems;

  long rounds = 0;
  for (; rounds < options.kills && problems.size() < 10; ++rounds) {
    const long round = rounds;
    const bool withoutLinks = random() % 2 == 1;
    withoutLinksRounds += withoutLinks;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
      perror("store_kill: pipe");
      return 2;
    }
    fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) {
      perror("store_kill: fork");
      return 2;
    }
    if (child == 0) {
      ::close(pipeFds[0]);
      runChild(folder, withoutLinks, pipeFds[1]);
    }
    ::close(pipeFds[1]);

    std::string text;
    if (random() % 10 == 0) {
      ++killedBeforeLoad;  // while it loads (and perhaps writes back what it restored)
    } else {
      text = readUntilLoaded(pipeFds[0]);
      sleepMicroseconds(static_cast<long>(random() % static_cast<uint64_t>(options.maxDelayUs + 1)));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    text += readAll(pipeFds[0]);
    ::close(pipeFds[0]);

    Reports reports;
    parseReports(text, reports);
    generations += reports.saves;
    const std::string where = "round " + std::to_string(round) + (withoutLinks ? " (no links)" : "") + ": ";
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      problems.push_back(where + "the child ended by itself, status " + std::to_string(status));
    }
    if (reports.loaded && reports.loadedGeneration != reopened) {
      problems.push_back(where + "the child loaded generation " + std::to_string(reports.loadedGeneration) +
                         ", the last start " + std::to_string(reopened));
    }
    if (!reports.inOrder) problems.push_back(where + "the child's reports are out of order");
    if (reports.failedSaves > 0) problems.push_back(where + "a flush failed");
    if (reports.anySaved) saved = reports.lastSaved;

    // The next start.
    size_t linesBefore = unexpected.size();
    {
      FileStore store(folder);
      uint64_t g = loadedGeneration(store);
      switch (store.loadOutcome()) {
        case FileStore::LoadOutcome::Current: ++outcomeCurrent; break;
        case FileStore::LoadOutcome::Previous: ++outcomePrevious; break;
        case FileStore::LoadOutcome::Fresh:
          if (saved == 0) break;
          [[fallthrough]];
        default:
          problems.push_back(where + "the store loaded with outcome " +
                             std::to_string(static_cast<int>(store.loadOutcome())));
      }
      // Killed between a flush and its report, the store may hold one generation more.
      if (g < saved || g > saved + 1 || g < reopened) {
        problems.push_back(where + "loaded generation " + std::to_string(g) + " after " +
                           std::to_string(saved) + " was saved");
      }
      if (!keysMatch(store, g)) problems.push_back(where + "generation " + std::to_string(g) + " has mixed keys");
      saved = g;
      reopened = g;
    }  // a restored generation is written back here, as at a real start
    for (size_t i = linesBefore; i < unexpected.size(); ++i) problems.push_back(where + "logged: " + unexpected[i]);
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
        problems.push_back(where + "a file was set aside: " + entry.path().string());
      }
    }
  }

  printf("store_kill: %ld kills (%llu without hard links, %llu while loading), %llu generations saved, "
         "last generation %llu; next starts: %llu current, %llu previous (%llu fallbacks logged); "
         "%zu problems\n",
         rounds, static_cast<unsigned long long>(withoutLinksRounds),
         static_cast<unsigned long long>(killedBeforeLoad), static_cast<unsigned long long>(generations),
         static_cast<unsigned long long>(reopened), static_cast<unsigned long long>(outcomeCurrent),
         static_cast<unsigned long long>(outcomePrevious), static_cast<unsigned long long>(fallbacks),
         problems.size());
  for (const std::string& p : problems) printf("  %s\n", p.c_str());
  if (!problems.empty()) {
    printf("the files are kept in %s\n", folder.c_str());
    return 1;
  }
  if (options.dir.empty()) fs::remove_all(base, ec);
  return 0;
}
