// Sound files as bytes: a WAV header for samples made in memory, and a quick look at a file that
// tells whether it is a sound at all and how long it plays, without decoding it (the silent
// engine uses it to judge files as the real one would).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

inline constexpr size_t kWavHeaderBytes = 44;

// The 44-byte header of a 16-bit PCM WAV holding `frames` frames.
std::vector<uint8_t> wavHeader(uint32_t frames, int rate, int channels = 1);
// A whole mono 16-bit WAV file.
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int rate);

struct SoundFileInfo {
  enum class Format { Wav, Ogg, Mp3 } format = Format::Wav;
  double seconds = 0.0;  // one pass; 0 when the file does not say (an MP3's is an estimate)
};

// The format and length of a WAV, Ogg (Vorbis or Opus) or MP3 file, read from its headers;
// nothing for a file that cannot be read or is none of these.
std::optional<SoundFileInfo> probeSoundFile(const std::string& path);
std::optional<SoundFileInfo> probeSoundBytes(const uint8_t* data, size_t size);

}  // namespace engine
