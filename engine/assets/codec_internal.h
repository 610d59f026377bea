// Per-format decoders behind decodeImage. Each gets bytes whose signature already matched and
// returns a premultiplied image or nothing with the reason in `error` (never null here).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine::codec {

std::optional<Image> decodePng(std::span<const uint8_t> bytes, std::string& error);
std::optional<Image> decodeJpeg(std::span<const uint8_t> bytes, std::string& error);
std::optional<Image> decodeTiff(std::span<const uint8_t> bytes, std::string& error);

// True when a width x height picture is within the decoders' limits; otherwise sets `error`.
bool sizeAllowed(int64_t width, int64_t height, std::string& error);

// Decoders that read row by row keep the RGBA8 rows decoded so far in a vector that grows with
// them: to `rows` rows, at least doubling its room, never past the whole width x height picture.
// So a file that claims a big picture but ends early costs only what its rows gave.
void growRows(std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, size_t rows);
// The picture of those rows, once all of them are there.
Image imageOfRows(uint32_t width, uint32_t height, std::vector<uint8_t>&& pixels);

}  // namespace engine::codec
