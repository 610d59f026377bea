// Writes the fuzz targets' seed corpora from the repository's own files and a few small pictures
// made here: make_seeds SOURCE_DIR OUT_DIR gives OUT_DIR/<target>/ for every target.
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/image_codec.h"
#include "engine/base/log.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/plist.h"
#include "engine/store/store_format.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

fs::path gOut;

void put(const std::string& target, const std::string& name, const Bytes& bytes) {
  fs::create_directories(gOut / target);
  std::ofstream(gOut / target / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files of a folder with one of the extensions into a target's corpus.
void copyFiles(const fs::path& folder, const std::string& extension,
               const std::vector<std::string>& targets) {
  if (!fs::is_directory(folder)) return;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension)
      for (const std::string& target : targets)
        put(target, entry.path().filename().string(), readFile(entry.path()));
}

// A small picture with colour, gradients and partial alpha.
engine::Image sample(int width, int height) {
  engine::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image.at(x, y);
      const uint8_t a = static_cast<uint8_t>((x + y) % 3 == 0 ? 255 : (x * 37 + y * 11) & 0xff);
      p[0] = static_cast<uint8_t>(x * 255 / width * a / 255);
      p[1] = static_cast<uint8_t>(y * 255 / height * a / 255);
      p[2] = static_cast<uint8_t>(a / 2), p[3] = a;
    }
  return image;
}

Bytes jpeg(int width, int height, int components, bool progressive) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 80, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  engine::Image image = sample(width, height);
  Bytes row(static_cast<size_t>(width) * components);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t* in = image.row(static_cast<int>(cinfo.next_scanline));
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < components; ++c) row[x * components + c] = in[x * 4 + c % 4];
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// An RGBA (or gray) TIFF by libtiff, in strips or tiles.
Bytes tiffFile(int width, int height, uint16_t compression, bool tiled, bool gray) {
  const fs::path path = gOut / "tiff.tmp";
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return {};
  const int samples = gray ? 1 : 4;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, gray ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
  if (!gray) {
    uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  engine::Image image = engine::unpremultipliedCopy(sample(width, height));
  auto pixel = [&](int x, int y, uint8_t* out) {
    if (gray)
      *out = image.at(x, y)[1];
    else
      std::copy_n(image.at(x, y), 4, out);
  };
  if (tiled) {
    TIFFSetField(tif, TIFFTAG_TILEWIDTH, 16);
    TIFFSetField(tif, TIFFTAG_TILELENGTH, 16);
    Bytes tile(16 * 16 * samples);
    for (int ty = 0; ty < height; ty += 16)
      for (int tx = 0; tx < width; tx += 16) {
        std::fill(tile.begin(), tile.end(), 0);
        for (int y = ty; y < std::min(height, ty + 16); ++y)
          for (int x = tx; x < std::min(width, tx + 16); ++x)
            pixel(x, y, &tile[((y - ty) * 16 + x - tx) * samples]);
        TIFFWriteTile(tif, tile.data(), tx, ty, 0, 0);
      }
  } else {
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 4);
    Bytes row(static_cast<size_t>(width) * samples);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) pixel(x, y, &row[x * samples]);
      TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0);
    }
  }
  TIFFClose(tif);
  Bytes out = readFile(path);
  fs::remove(path);
  return out;
}

Bytes gzip(const Bytes& in) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&z, in.size()) + 32);
  z.next_in = const_cast<Bytes::value_type*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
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

  copyFiles(source / "assets" / "particles", ".plist", {"plist", "particle"});
  copyFiles(source / "replays", ".txt", {"replay"});
  put("manifest", "manifest.txt", readFile(source / "assets" / "manifest.txt"));
  copyFiles(source / "assets" / "manifests", ".txt", {"manifest"});
  put("manifest", "particles.txt", readFile(source / "assets" / "particles" / "manifest.txt"));

  // The pictures embedded in the particle files, as stored and inflated.
  int embedded = 0;
  for (const auto& entry : fs::directory_iterator(source / "assets" / "particles")) {
    auto root = engine::loadPlistFile(entry.path().string());
    if (!root) continue;
    engine::ParticleConfig config = engine::ParticleConfig::fromPlist(*root);
    auto bytes = engine::base64Decode(config.textureImageData);
    if (!bytes || bytes->empty()) continue;
    put("embedded_image", "embedded" + std::to_string(++embedded), *bytes);
  }

  const engine::Image images[] = {sample(1, 1), sample(16, 16), sample(33, 7)};
  for (size_t i = 0; i < std::size(images); ++i) {
    Bytes png = engine::encodePng(images[i]);
    put("png", "sample" + std::to_string(i) + ".png", png);
    put("embedded_image", "sample" + std::to_string(i) + ".png.gz", gzip(png));
  }
  put("jpeg", "rgb.jpg", jpeg(16, 16, 3, false));
  put("jpeg", "gray.jpg", jpeg(9, 17, 1, false));
  put("jpeg", "progressive.jpg", jpeg(24, 16, 3, true));
  put("jpeg", "cmyk.jpg", jpeg(8, 8, 4, false));
  put("tiff", "raw.tif", tiffFile(9, 9, COMPRESSION_NONE, false, false));
  put("tiff", "lzw.tif", tiffFile(20, 12, COMPRESSION_LZW, false, false));
  put("tiff", "packbits.tif", tiffFile(20, 12, COMPRESSION_PACKBITS, false, true));
  put("tiff", "deflate-tiled.tif", tiffFile(20, 20, COMPRESSION_ADOBE_DEFLATE, true, false));
  put("embedded_image", "lzw.tif.gz", gzip(tiffFile(8, 8, COMPRESSION_LZW, false, false)));

  engine::StoreEntries entries;
  put("store", "empty.kv", [&] {
    std::string s = engine::encodeStore(entries);
    return Bytes(s.begin(), s.end());
  }());
  entries["VideoLock_25"] = {engine::StoreValue::Kind::Bool, 1};
  entries["level8_best"] = {engine::StoreValue::Kind::Float, 0x40490fdb};
  entries["music"] = {engine::StoreValue::Kind::Bool, 0};
  std::string s = engine::encodeStore(entries);
  put("store", "three.kv", Bytes(s.begin(), s.end()));
  return 0;
}
