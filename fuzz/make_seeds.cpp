// Writes the fuzz targets' seed corpora from the repository's own files and a few small pictures
// made by the tests' picture writers: make_seeds SOURCE_DIR OUT_DIR gives OUT_DIR/<target>/ for
// every target.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/image_codec.h"
#include "engine/assets/picture_disk_cache.h"
#include "engine/assets/placeholder.h"
#include "engine/base/log.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/plist.h"
#include "engine/store/store_format.h"
#include "tests/engine/assets/test_support.h"
#include "tests/engine/particles/test_support.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Set from argv[2] in main before the first put(), which builds every output path from it.
fs::path gOut;

// Creates the target's folder on demand. A file already there under the same name is truncated, so
// seeds of one target need different names, while a rerun simply refreshes them.
void put(const std::string& target, const std::string& name, const Bytes& bytes) {
  fs::create_directories(gOut / target);
  std::ofstream(gOut / target / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as no bytes: the iterator over its buffer is at the end from
// the start.
Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files with the extension below a folder, into the targets' corpora.
void copyFiles(const fs::path& folder, const std::string& extension,
               const std::vector<std::string>& targets) {
  // The iterator below would throw on a missing folder; with this check such a folder just adds no
  // seeds.
  if (!fs::is_directory(folder)) return;
  // Subfolders are flattened, because only the file name is passed to put().
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension)
      for (const std::string& target : targets)
        put(target, entry.path().filename().string(), readFile(entry.path()));
}

// A small picture with colour, gradients and partial alpha (straight alpha).
engine::test::Rgba sample(int x, int y) {
  // Colours are not limited by alpha, as straight alpha allows: at (10, 0) alpha is 370 & 0xff =
  // 114 while red is 230, a pair no premultiplied picture could hold. Where x + y divides by 3 the
  // pixel is opaque. The casts wrap, so red falls from 253 at x = 11 to 20 at x = 12.
  const uint8_t a = static_cast<uint8_t>((x + y) % 3 == 0 ? 255 : (x * 37 + y * 11) & 0xff);
  return {static_cast<uint8_t>(x * 23), static_cast<uint8_t>(y * 41), static_cast<uint8_t>(a / 2), a};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_seeds SOURCE_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path source = argv[1];
  gOut = argv[2];
  engine::setLogToStderr(false);

  // Each particle file seeds two targets, the bare plist parser and the loader that builds a
  // configuration from the parsed tree.
  copyFiles(source / "assets" / "particles", ".plist", {"plist", "particle"});
  copyFiles(source / "replays", ".txt", {"replay"});
  put("manifest", "manifest.txt", readFile(source / "assets" / "manifest.txt"));
  copyFiles(source / "assets" / "manifests", ".txt", {"manifest"});
  // Renamed because this file is also called manifest.txt and would overwrite the seed written
  // from the assets folder above.
  put("manifest", "particles.txt", readFile(source / "assets" / "particles" / "manifest.txt"));

  // The pictures embedded in the particle files, as stored and inflated.
  int embedded = 0;
  for (const auto& entry : fs::directory_iterator(source / "assets" / "particles")) {
    auto root = engine::loadPlistFile(entry.path().string());
    // The folder is not filtered by extension and also holds manifest.txt, so whatever does not
    // load as a plist is passed over.
    if (!root) continue;
    engine::ParticleConfig config = engine::ParticleConfig::fromPlist(*root);
    auto bytes = engine::base64Decode(config.textureImageData);
    // Text that does not decode, or decodes to nothing, adds no seed and uses up no number.
    if (!bytes || bytes->empty()) continue;
    // Directory order is unspecified, so the same number may stand for a different particle file
    // on another machine.
    put("embedded_image", "embedded" + std::to_string(++embedded), *bytes);
  }

  using engine::test::TiffAlpha;
  // 33 by 7 is neither square nor a multiple of 8 on either side, so it brings in partly filled
  // JPEG blocks and would show width and height being swapped.
  const std::pair<int, int> sizes[] = {{1, 1}, {16, 16}, {33, 7}};
  for (auto [w, h] : sizes) {
    const std::string name = std::to_string(w) + "x" + std::to_string(h);
    Bytes png = engine::test::makePng(w, h, sample);
    put("png", name + ".png", png);
    put("embedded_image", name + ".png.gz", engine::test::deflateBytes(png, true));
    put("jpeg", name + ".jpg", engine::test::makeJpeg(w, h, false, sample));
    put("jpeg", name + "-gray.jpg", engine::test::makeJpeg(w, h, true, sample));
    // Between them, this seed and the raw one take both values of the alpha kind and of the
    // compression flag.
    put("tiff", name + "-lzw.tif", engine::test::makeTiff(w, h, TiffAlpha::Unassociated, true, sample));
    put("tiff", name + "-raw.tif", engine::test::makeTiff(w, h, TiffAlpha::Associated, false, sample));
    put("tiff", name + "-directory-first.tif", engine::test::makeTiffDirectoryFirst(w, h, 2, sample));
  }
  // Passes the opposite deflateBytes flag to the .gz seeds above, and puts a TIFF rather than a
  // PNG inside.
  put("embedded_image", "lzw.tif.z",
      engine::test::deflateBytes(engine::test::makeTiff(8, 8, TiffAlpha::Unassociated, true, sample), false));

  engine::StoreEntries entries;
  // With no entries the file is only the header and checksum lines. The lambda keeps the encoded
  // string in a variable so that both iterators come from the same object.
  put("store", "empty.kv", [&] {
    std::string s = engine::encodeStore(entries);
    return Bytes(s.begin(), s.end());
  }());
  entries["VideoLock_25"] = {engine::StoreValue::Kind::Bool, 1};
  // The float is given as raw bits, which the encoder writes as the line "f 11 level8_best
  // 40490fdb", 11 being the key's length.
  entries["level8_best"] = {engine::StoreValue::Kind::Float, 0x40490fdb};
  entries["music"] = {engine::StoreValue::Kind::Bool, 0};
  std::string s = engine::encodeStore(entries);
  put("store", "three.kv", Bytes(s.begin(), s.end()));

  // Painted-picture entries: a card and a soft disc as the game keeps them.
  for (const auto& [name, kind, w, h] : {std::tuple<const char*, const char*, int, int>{"card.png", "card", 24, 16},
                                         {"brush.png", "disc", 16, 16}}) {
    // Sizes and names stay within what the picture_entry target accepts (256 a side, 64 bytes of
    // text), so it can take the key from the entry itself and reach the pixels.
    const engine::PictureKey key{name, w, h, kind, engine::placeholderPainterVersion(kind) * 2};
    const std::string entry = engine::encodePictureEntry(key, engine::paintPlaceholder(name, w, h, kind));
    put("picture_entry", std::string(name) + ".pic", Bytes(entry.begin(), entry.end()));
  }
  return 0;
}
