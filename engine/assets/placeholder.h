// The placeholder painter: pictures drawn for names that have no file, at their manifest size.
// Every image returned is premultiplied RGBA8 of exactly the size asked for.
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/manifest.h"
#include "engine/base/math.h"
#include "engine/render/image.h"

namespace engine {

// The look of `kind` (see PlaceholderKind) for picture `name`, width x height pixels (each >= 1).
Image paintPlaceholder(const std::string& name, int width, int height, PlaceholderKind kind);

// The magenta and black checker shown for a picture that is missing or broken.
Image paintMissingPlaceholder(int width = 64, int height = 64);

// The colour a name's card, button or background is painted in (stable across runs).
Color3B placeholderColor(const std::string& name, PlaceholderKind kind);

}  // namespace engine
