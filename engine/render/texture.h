// A texture: a decoded picture, shared by every sprite that shows it. Textures are owned by
// std::shared_ptr: the texture cache keeps one reference per file name, sprites keep their own.
#pragma once

#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/render/image.h"

namespace engine {

class Texture {
 public:
  Texture(std::string name, Image image) : name_(std::move(name)), image_(std::move(image)) {}

  const std::string& name() const { return name_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  Size size() const { return {static_cast<float>(image_.width), static_cast<float>(image_.height)}; }
  const Image& image() const { return image_; }
  // For drawing into the picture (render textures). Forgets what isOpaque() found.
  Image& mutableImage() {
    opacity_ = Opacity::Unknown;
    return image_;
  }

  // True when every pixel has alpha 255, so drawing it over anything is a plain copy. Found on
  // first use after the picture was made or handed out for drawing into.
  bool isOpaque() const;

  // True when the picture was drawn by the placeholder painter rather than read from a file.
  bool isPlaceholder() const { return placeholder_; }
  void setPlaceholder(bool p) { placeholder_ = p; }

 private:
  std::string name_;
  Image image_;
  bool placeholder_ = false;
  enum class Opacity : uint8_t { Unknown, Opaque, Translucent };
  mutable Opacity opacity_ = Opacity::Unknown;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
