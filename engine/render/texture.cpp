/*
 * Settles a texture's pixels before they are judged: pixels still to come are made first, then
 * those the GPU drew are copied back, and only then is the opacity scanned and remembered.
 */
#include "engine/render/texture.h"

namespace engine {

void Texture::readBack() const {
  // Cleared before readInto, so reading the picture from inside that call does not come back here.
  drawnElsewhere_ = false;
  opacity_ = Opacity::Unknown;
  if (resource_) resource_->readInto(image_);
}

void Texture::bringPixels() const {
  // Moved out first: bringing them may read the texture again.
  std::function<void()> bring = std::move(pixelsToCome_);
  pixelsToCome_ = nullptr;
  bring();
}

bool Texture::isOpaque() const {
  if (pixelsToCome_) bringPixels();
  if (drawnElsewhere_) readBack();
  if (opacity_ == Opacity::Unknown) {
    bool opaque = !image_.empty();
    const uint8_t* p = image_.pixels.data();
    const size_t bytes = image_.pixels.size();
    for (size_t i = 3; opaque && i < bytes; i += 4) opaque = p[i] == 255;
    opacity_ = opaque ? Opacity::Opaque : Opacity::Translucent;
  }
  return opacity_ == Opacity::Opaque;
}

}  // namespace engine
