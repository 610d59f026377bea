// A texture: a decoded picture, shared by every sprite that shows it. Textures are owned by
// std::shared_ptr: the texture cache keeps one reference per file name, sprites keep their own.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/render/image.h"

namespace engine {

class Texture {
 public:
  Texture(std::string name, Image image)
      : name_(std::move(name)), image_(std::move(image)), version_(nextVersion()) {}

  const std::string& name() const { return name_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  Size size() const { return {static_cast<float>(image_.width), static_cast<float>(image_.height)}; }
  const Image& image() const { return image_; }
  // For changing the pixels by hand. Forgets what isOpaque() found.
  Image& mutableImage() {
    opacity_ = Opacity::Unknown;
    version_ = nextVersion();
    return image_;
  }
  // For a drawer that keeps the opacity up to date itself, through markOpaque (the CPU renderer
  // drawing into a render texture's picture): isOpaque() keeps what it knew.
  Image& imageForTrackedDrawing() {
    version_ = nextVersion();
    return image_;
  }

  // Names the picture's pixels as they are: a number no other texture of the process has had,
  // renewed whenever the pixels are handed out for changing (mutableImage,
  // imageForTrackedDrawing). Two draws that see the same version see the same pixels, which is
  // what lets the window skip a frame that would repeat the last one.
  uint64_t version() const { return version_; }
  // A drawer that holds the picture across calls (a render texture's renderer, between begin
  // and end) renews the version at every draw.
  void renewVersion() { version_ = nextVersion(); }
  // What such a drawer knows after drawing: every pixel opaque (true), or maybe not (false).
  void markOpaque(bool opaque) { opacity_ = opaque ? Opacity::Opaque : Opacity::Translucent; }

  // True when every pixel has alpha 255, so drawing it over anything is a plain copy. Never true
  // for a picture with a pixel below 255; may be false for one that drawing made opaque. Found
  // by one scan on first use after the picture was made or handed out by mutableImage().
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
  uint64_t version_;

  static uint64_t nextVersion() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
  }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
