/*
 * Presents the generated tune to SDL as a readable, seekable WAV file. `openTuneStream` builds the
 * header, works out the total size and installs the callbacks; the reader then drives them through
 * the SDL_RWops. They share one TuneStream, whose position moves with reads and seeks, and closing
 * the stream frees it.
 */
#include "engine/audio/sdl/tune_stream.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "engine/audio/placeholder_synth.h"
#include "engine/audio/sound_file.h"

namespace engine::sdl {
namespace {

// Byte offsets below the header's length come from `header`, the rest from rendered samples.
// `position` stays within 0 and `size`; `block` is scratch space for one rendering step.
struct TuneStream {
  std::vector<uint8_t> header;
  Sint64 size = 0;  // header and samples, in bytes
  Sint64 position = 0;
  int16_t block[1024];
};

TuneStream* streamOf(SDL_RWops* rw) { return static_cast<TuneStream*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL tuneSize(SDL_RWops* rw) { return streamOf(rw)->size; }

// A target past the end stops at the end, while one before the start fails and leaves the position
// unchanged.
Sint64 SDLCALL tuneSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  TuneStream* s = streamOf(rw);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s->position : s->size;
  Sint64 to = base + offset;
  if (to < 0) return SDL_SetError("seek before the start of the tune");
  s->position = std::min(to, s->size);
  return s->position;
}

size_t SDLCALL tuneRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
  TuneStream* s = streamOf(rw);
  if (size == 0) return 0;
  const Sint64 wanted = std::min<Sint64>(static_cast<Sint64>(size * count), s->size - s->position);
  // With 10 bytes left, a request for 3 objects of 4 bytes copies 8 and returns 2; the position
  // moves by 8. At the end the result is 0.
  const Sint64 whole = wanted - wanted % static_cast<Sint64>(size);  // whole objects only
  auto* dst = static_cast<uint8_t*>(out);
  Sint64 done = 0;
  const auto headerBytes = static_cast<Sint64>(s->header.size());
  while (done < whole) {
    Sint64 at = s->position + done;
    if (at < headerBytes) {
      Sint64 n = std::min(whole - done, headerBytes - at);
      std::memcpy(dst + done, s->header.data() + at, static_cast<size_t>(n));
      done += n;
      continue;
    }
    // Samples: render the frames covering this byte range and copy the bytes asked for.
    Sint64 byte = at - headerBytes;
    int64_t frame = byte / 2;
    // A read may start in the middle of a sample. For `byte` 5 with 4 bytes to go, `frame` is 2
    // and 3 frames are rendered; skipping the first byte leaves 5, of which 4 are copied. Longer
    // reads take several rounds of at most 1024 frames.
    size_t frames = static_cast<size_t>(std::min<Sint64>(1024, (whole - done + (byte & 1) + 1) / 2));
    renderMusic(frame, frames, s->block);
    Sint64 n = std::min<Sint64>(whole - done, static_cast<Sint64>(frames) * 2 - (byte & 1));
    // The samples are little-endian 16-bit, as in the header.
    for (Sint64 i = 0; i < n; ++i) {
      Sint64 b = (byte & 1) + i;
      uint16_t v = static_cast<uint16_t>(s->block[b / 2]);
      dst[done + i] = static_cast<uint8_t>(b % 2 ? v >> 8 : v & 0xff);
    }
    done += n;
  }
  s->position += done;
  return static_cast<size_t>(done / static_cast<Sint64>(size));
}

size_t SDLCALL tuneWrite(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("the tune cannot be written");
  return 0;
}

int SDLCALL tuneClose(SDL_RWops* rw) {
  // The state goes first, since its pointer is stored inside `rw`.
  delete streamOf(rw);
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SDL_RWops* openTuneStream() {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  auto* s = new (std::nothrow) TuneStream;
  if (s == nullptr) {
    SDL_FreeRW(rw);
    return nullptr;
  }
  const auto frames = static_cast<uint32_t>(musicLoopFrames());
  s->header = wavHeader(frames, kPlaceholderRate);
  // Two bytes per mono frame: one minute at 44100 Hz is 2,646,000 frames, or 5,292,000 bytes after
  // the header.
  s->size = static_cast<Sint64>(s->header.size()) + static_cast<Sint64>(frames) * 2;
  rw->size = tuneSize;
  rw->seek = tuneSeek;
  rw->read = tuneRead;
  rw->write = tuneWrite;
  rw->close = tuneClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = s;
  return rw;
}

}  // namespace engine::sdl
