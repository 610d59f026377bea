// album_kill: kills a process that keeps one album picture after another with SIGKILL at random
// moments, and checks after every kill what is on disk.
//
//   album_kill [--kills N] [--seed S] [--max-delay-us U]
//
// Each round forks a child that keeps picture g+1, g+2, ... of level 1 (each picture one
// generation's pattern, noisy enough that encoding and writing take a while), waiting for each
// to be written and then saying so. The parent kills the child after a random delay and checks
// that
//   - album/level-01.png is absent only while no picture was ever reported written;
//   - otherwise it decodes whole and holds exactly the generation last reported written or the
//     one after it (killed between the rename and the report), never a mix and never an older one;
//   - once the album folder is set again, as the next start does, the folder holds that picture
//     and nothing else (a temporary file the kill left is gone).
// Exit status 0 if every round passed; the figures go to stdout.
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/image_codec.h"
#include "engine/base/log.h"
#include "game/album.h"

namespace {

namespace fs = std::filesystem;
constexpr int kSide = 160;

// Generation g's picture: noise from a generator seeded with g, g itself in the first pixel.
engine::Image picture(uint32_t g) {
  engine::Image image(kSide, kSide);
  std::mt19937 noise(g);
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    const uint32_t v = noise();
    image.pixels[i] = static_cast<uint8_t>(v);
    image.pixels[i + 1] = static_cast<uint8_t>(v >> 8);
    image.pixels[i + 2] = static_cast<uint8_t>(v >> 16);
    image.pixels[i + 3] = 255;
  }
  image.pixels[0] = static_cast<uint8_t>(g);
  image.pixels[1] = static_cast<uint8_t>(g >> 8);
  image.pixels[2] = static_cast<uint8_t>(g >> 16);
  return image;
}

uint32_t generationOf(const engine::Image& image) {
  return image.pixels[0] | (image.pixels[1] << 8) | (image.pixels[2] << 16);
}

[[noreturn]] void runChild(const std::string& folder, uint32_t first, int fd) {
  album::setDataFolder(folder);
  for (uint32_t g = first;; ++g) {
    album::keepPicture(1, picture(g));
    album::waitForPictures();
    char line[32];
    const int n = snprintf(line, sizeof line, "%u\n", g);
    // One short write to a pipe is atomic: a kill never leaves half a line.
    if (::write(fd, line, static_cast<size_t>(n)) != n) _exit(3);
  }
}

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

void sleepMicroseconds(long us) {
  timespec ts{us / 1000000, (us % 1000000) * 1000};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  long kills = 150;
  uint64_t seed = 1;
  long maxDelayUs = 120000;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--kills") kills = std::strtol(argv[i + 1], nullptr, 10);
    else if (arg == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (arg == "--max-delay-us") maxDelayUs = std::strtol(argv[i + 1], nullptr, 10);
    else {
      fprintf(stderr, "usage: album_kill [--kills N] [--seed S] [--max-delay-us U]\n");
      return 2;
    }
  }
  if (argc % 2 == 0 || kills <= 0 || maxDelayUs < 0) {
    fprintf(stderr, "usage: album_kill [--kills N] [--seed S] [--max-delay-us U]\n");
    return 2;
  }
  std::string base = (fs::temp_directory_path() / "bw-album-kill-XXXXXX").string();
  if (::mkdtemp(base.data()) == nullptr) {
    perror("album_kill: mkdtemp");
    return 2;
  }
  engine::setLogToStderr(false);
  const std::string picturePath = base + "/album/level-01.png";

  std::mt19937_64 random(seed);
  bool anyWritten = false;
  uint32_t written = 0;  // the generation last reported written
  uint32_t next = 1;
  uint64_t pictures = 0, torn = 0, killedWithTemporary = 0;
  std::vector<std::string> problems;
  for (long round = 0; round < kills && problems.size() < 10; ++round) {
    int fds[2];
    if (::pipe(fds) != 0) {
      perror("album_kill: pipe");
      return 2;
    }
    fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
      perror("album_kill: fork");
      return 2;
    }
    if (child == 0) {
      ::close(fds[0]);
      runChild(base, next, fds[1]);
    }
    ::close(fds[1]);
    sleepMicroseconds(static_cast<long>(random() % static_cast<uint64_t>(maxDelayUs + 1)));
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string text = readAll(fds[0]);
    ::close(fds[0]);
    const std::string where = "round " + std::to_string(round) + ": ";
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
      problems.push_back(where + "the child ended by itself, status " + std::to_string(status));
    bool reported = false;
    uint32_t highest = 0;
    for (size_t pos = 0; pos < text.size();) {
      const size_t end = text.find('\n', pos);
      if (end == std::string::npos) break;
      highest = static_cast<uint32_t>(std::strtoul(text.c_str() + pos, nullptr, 10));
      reported = true;
      ++pictures;
      pos = end + 1;
    }
    // What the file may hold: the last picture reported written, or the one after it.
    std::vector<uint32_t> allowed;
    if (reported) {
      allowed = {highest, highest + 1};
    } else {
      if (anyWritten) allowed.push_back(written);
      allowed.push_back(next);
    }
    if (reported) anyWritten = true, written = highest;
    std::error_code ec;
    killedWithTemporary += fs::exists(picturePath + ".tmp", ec);

    // What the next start finds.
    if (!fs::exists(picturePath, ec)) {
      if (anyWritten) problems.push_back(where + "the picture is gone");
    } else {
      std::string error;
      std::optional<engine::Image> image = engine::loadImageFile(picturePath, &error);
      if (!image) {
        ++torn;
        problems.push_back(where + "the picture does not decode: " + error);
      } else {
        const uint32_t g = generationOf(*image);
        const bool known = std::find(allowed.begin(), allowed.end(), g) != allowed.end();
        if (!known || image->pixels != picture(g).pixels)
          problems.push_back(where + "the picture holds generation " + std::to_string(g) + ", last written " +
                             std::to_string(written));
        else
          written = g, anyWritten = true;
      }
    }
    album::setDataFolder(base);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(base + "/album", ec)) {
      ++files;
      if (entry.path().filename() != "level-01.png")
        problems.push_back(where + "the album folder holds " + entry.path().filename().string());
    }
    if (files > 1) problems.push_back(where + std::to_string(files) + " files in the album folder");
    next = std::max(next, (reported ? highest : written) + 2);  // never a generation seen before
  }
  fs::remove_all(base);
  printf("album_kill: %ld kills, %llu pictures written, %llu kills left a temporary file, %llu torn\n", kills,
         static_cast<unsigned long long>(pictures), static_cast<unsigned long long>(killedWithTemporary),
         static_cast<unsigned long long>(torn));
  for (const std::string& p : problems) fprintf(stderr, "album_kill: %s\n", p.c_str());
  return problems.empty() ? 0 : 1;
}
