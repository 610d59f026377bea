// placeholder-sounds LIST OUTDIR [NAME...]: writes the placeholder of every sound in the sound list
// LIST (or only of the NAMEs given) to OUTDIR/NAME.wav, and the placeholder music, one whole pass
// of its loop, to OUTDIR/music.wav, so that they can be listened to outside the game.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/placeholder_synth.h"
#include "engine/audio/sound_file.h"
#include "engine/audio/sound_list.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LIST OUTDIR [NAME...]\n", argv[0]);
    return 2;
  }
  engine::SoundList list;
  if (!list.loadFile(argv[1])) return 1;
  const std::filesystem::path dir = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::vector<std::string> names(argv + 3, argv + argc);
  if (names.empty()) {
    names = list.names();
    std::sort(names.begin(), names.end());
  }
  int failed = 0;
  for (const std::string& name : names) {
    engine::PlaceholderSound sound = list.placeholderFor(name, false);
    if (sound.kind == engine::SoundKind::Music) continue;
    std::filesystem::path path = dir / (std::filesystem::path(name).filename().string() + ".wav");
    if (!writeFile(path, engine::encodeWav(engine::synthesizeEffect(sound), engine::kPlaceholderRate))) ++failed;
    std::printf("%-28s %-7s %5.2f s  %s\n", name.c_str(), engine::soundKindName(sound.kind), sound.seconds,
                path.c_str());
  }
  std::vector<int16_t> music(static_cast<size_t>(engine::musicLoopFrames()));
  engine::renderMusic(0, music.size(), music.data());
  if (!writeFile(dir / "music.wav", engine::encodeWav(music, engine::kPlaceholderRate))) ++failed;
  std::printf("%-28s %-7s %5.2f s  %s\n", "(music)", "music", engine::kMusicLoopSeconds,
              (dir / "music.wav").c_str());
  if (failed) std::fprintf(stderr, "%d files could not be written in %s\n", failed, dir.c_str());
  return failed ? 1 : 0;
}
