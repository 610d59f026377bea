// Per-format decoders behind decodeImage. Each gets bytes whose signature already matched and
// returns a premultiplied image or nothing with the reason in `error` (never null here).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/image.h"

namespace engine::codec {

std::optional<Image> decodePng(std::span<const uint8_t> bytes, std::string& error);
std::optional<Image> decodeJpeg(std::span<const uint8_t> bytes, std::string& error);
std::optional<Image> decodeTiff(std::span<const uint8_t> bytes, std::string& error);

// True when a width x height picture is within the decoders' limits; otherwise sets `error`.
bool sizeAllowed(int64_t width, int64_t height, std::string& error);

}  // namespace engine::codec
