// The placeholder painter: pictures drawn for names that have no file, at their manifest size.
// Every image returned is premultiplied RGBA8 of exactly the size asked for.
//
// The engine paints the generic kinds itself:
//   card        a rounded card in a colour drawn from the name, the name written on it
//   background  the whole picture in a muted colour, the name and size in the middle
//   button      a round coloured button with the name on it
//   lock        a padlock on a round badge
//   disc        an opaque white disc, alpha 1 in the middle falling smoothly to 0 at the rim
//   particle    a soft white round dot (particle textures)
// Any other kind is painted by the painter the program registered under that word (the game
// registers pictures of its own subjects at start-up); a kind with neither is painted as a card,
// with one warning naming the kind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/render/image.h"

namespace engine {

// Paints picture `name` into `image`: the manifest size, fully transparent. See shape_paint.h
// for the toolkit painters are written with.
using PlaceholderPainter = std::function<void(Image& image, const std::string& name)>;

// Registers the painter of `kind` (a manifest KIND word); replaces an earlier one of that name.
// The generic kinds above cannot be replaced. `version` names the painter's look: raise it
// whenever what the painter draws changes, so that pictures kept from an earlier version (see
// PictureDiskCache) are painted again.
void registerPlaceholderPainter(std::string kind, PlaceholderPainter painter, uint32_t version = 1);

// The version of `kind`'s painter (the engine's own for the generic kinds); 0 for a kind without
// one.
uint32_t placeholderPainterVersion(std::string_view kind);

// True for the kinds the engine paints itself.
bool isGenericPlaceholderKind(std::string_view kind);
// True when `kind` is painted as itself: a generic kind or a registered one.
bool hasPlaceholderPainter(std::string_view kind);

// The look of `kind` for picture `name`, width x height pixels (each >= 1).
Image paintPlaceholder(const std::string& name, int width, int height, std::string_view kind = "card");

// The magenta and black checker shown for a picture that is missing or broken.
Image paintMissingPlaceholder(int width = 64, int height = 64);

// The colour a name's card, button or background is painted in (stable across runs); any other
// kind gets the card's colour.
Color3B placeholderColor(const std::string& name, std::string_view kind);

// The generic button's look without its name: a disc in the name's colour with a darker rim,
// centred in the picture. Returns the radius inside the rim.
float paintButtonDisc(Image& image, const std::string& name);

}  // namespace engine
