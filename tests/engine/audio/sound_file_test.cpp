/*
 * Builds small sound files in memory and checks what the probe reports for each: a format and a
 * length in seconds, or nothing. One table drives the byte-level probe with WAV, MP3 and Ogg data,
 * some of it cut short or damaged. The closing lines go through the file-level probe, using a
 * temporary folder.
 */
#include "engine/audio/sound_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/audio/audio_test_support.h"

namespace engine {
namespace {

std::string bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }
std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// An Ogg Vorbis file as far as its headers go: the identification packet in the first page and
// a last page whose granule position counts the samples.
std::string oggVorbis(uint32_t rate, uint64_t samples) {
  // After the packet type and codec name come a zero version, two channels and the sample rate, in
  // the order of a Vorbis identification header.
  std::string first = std::string("OggS") + std::string(22, '\0') + "\x01vorbis" + le32(0) + "\x02" + le32(rate);
  first += std::string(40, '\0');
  // Flag 4 marks the end of the stream. The 64-bit granule position follows, low half first: 88200
  // samples at 44100 Hz make 2.0 s.
  std::string last = std::string("OggS") + '\0' + '\x04' + le32(uint32_t(samples)) + le32(uint32_t(samples >> 32));
  return first + std::string(3000, 'x') + last + std::string(20, '\0');
}

TEST(SoundFile, ProbeKnowsEachFormatAndItsLengthAndRefusesTheRest) {
  const std::vector<int16_t> second(44100, 1000);
  const std::string wav = bytes(encodeWav(second, 44100));
  const std::string mp3Frame = "\xff\xfb\x90\x64";  // MPEG 1 layer III, 128 kbit/s, 44.1 kHz
  // The explicit length 10 keeps the zero bytes, which would otherwise end the string. The final
  // 0x0a announces a tag body of 10 bytes.
  const std::string id3 = std::string("ID3\x03\x00\x00\x00\x00\x00\x0a", 10) + std::string(10, '\0');
  struct Case {
    const char* what;
    std::string data;
    std::optional<SoundFileInfo::Format> format;
    double seconds;
  };
  // Lengths follow from byte counts. The cut WAV keeps 22050 bytes, or 11025 samples of 16 bits,
  // so 0.25 s. The MP3 after the tag has 4 + 15996 = 16000 bytes, which at 128 kbit/s is 1.0 s.
  const Case cases[] = {
      {"wav", wav, SoundFileInfo::Format::Wav, 1.0},
      {"wav cut short", wav.substr(0, kWavHeaderBytes + 22050), SoundFileInfo::Format::Wav, 0.25},
      {"wav without fmt", wav.substr(0, 12) + "data" + le32(4) + "abcd", std::nullopt, 0},
      {"wav header only", wav.substr(0, 20), std::nullopt, 0},
      {"mp3 after a tag", id3 + mp3Frame + std::string(15996, '\0'), SoundFileInfo::Format::Mp3, 1.0},
      {"mp3 bare frame", mp3Frame + std::string(31996, '\0'), SoundFileInfo::Format::Mp3, 2.0},
      {"mp3 bad bitrate", "\xff\xfb\xf0\x64" + std::string(100, '\0'), std::nullopt, 0},
      {"ogg vorbis", oggVorbis(44100, 88200), SoundFileInfo::Format::Ogg, 2.0},
      {"ogg without a codec", std::string("OggS") + std::string(100, '\0'), std::nullopt, 0},
      {"text", "not a sound at all", std::nullopt, 0},
      {"empty", "", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto info = probeSoundBytes(reinterpret_cast<const uint8_t*>(c.data.data()), c.data.size());
    ASSERT_EQ(info.has_value(), c.format.has_value());
    // Both sides agree by now, so an empty result is an expected refusal and there is no format to
    // compare.
    if (!info) continue;
    EXPECT_EQ(info->format, *c.format);
    EXPECT_NEAR(info->seconds, c.seconds, 0.01);
  }

  test::TempAssets dir;
  dir.writeTone("a.wav", 0.5);
  ASSERT_TRUE(probeSoundFile(dir.path() + "/a.wav"));
  EXPECT_NEAR(probeSoundFile(dir.path() + "/a.wav")->seconds, 0.5, 1e-3);
  EXPECT_FALSE(probeSoundFile(dir.path() + "/none.wav"));
  EXPECT_FALSE(probeSoundFile(dir.path()));  // a folder
}

}  // namespace
}  // namespace engine
