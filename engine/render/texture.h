// A texture: a decoded picture, shared by every sprite that shows it. Textures are owned by
// std::shared_ptr: the texture cache keeps one reference per file name, sprites keep their own.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/render/image.h"

namespace engine {

// What a GPU renderer keeps for one texture (its texture object, a render texture's framebuffer).
// The texture owns it, so it goes when the texture goes (when the texture cache lets go of the
// last picture's reference); the renderer's subclass frees its objects in its destructor.
class TextureResource {
 public:
  virtual ~TextureResource() = default;
  // Copies the pixels the GPU holds into `image` (same size): the texture calls it when its
  // picture is asked for after the GPU drew into it (see Texture::markDrawnElsewhere).
  virtual void readInto(Image& image) = 0;
};

class Texture {
 public:
  Texture(std::string name, Image image)
      : name_(std::move(name)), image_(std::move(image)), version_(nextVersion()) {}
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return pixelsToCome_ ? comingWidth_ : image_.width; }
  int height() const { return pixelsToCome_ ? comingHeight_ : image_.height; }
  Size size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
  // The picture. After a GPU renderer drew into the texture, the first call reads the pixels
  // back from it (once per change); otherwise it is a plain reference. A texture whose pixels
  // are still to come (pixelsToCome) has them made first.
  const Image& image() const {
    if (pixelsToCome_) bringPixels();
    if (drawnElsewhere_) readBack();
    return image_;
  }

  // Pixels that come later: the texture answers `width` x `height` at once (sprites take their
  // size from it), and the first read of its picture (image(), isOpaque()) calls `bring`, which
  // must put the pixels in place (through mutableImage) and call pixelsArrived(). The texture
  // cache uses it for a picture a worker is painting while a scene is made.
  void setPixelsToCome(int width, int height, std::function<void()> bring) {
    comingWidth_ = width;
    comingHeight_ = height;
    pixelsToCome_ = std::move(bring);
  }
  // The pixels are in place, or will not come from the caller of setPixelsToCome any more (the
  // texture is then the picture it holds).
  void pixelsArrived() { pixelsToCome_ = nullptr; }
  bool hasPixelsToCome() const { return pixelsToCome_ != nullptr; }
  // The bytes the picture's pixels hold now (0 while they are still to come), without making them.
  size_t pixelBytes() const { return image_.pixels.size(); }
  // For changing the pixels by hand. Forgets what isOpaque() found; a GPU renderer uploads the
  // changed picture before it next draws the texture.
  Image& mutableImage() {
    if (pixelsToCome_) bringPixels();
    if (drawnElsewhere_) readBack();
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
  // The picture's address, which names it as a renderer's target, without reading anything back.
  const Image* target() const { return &image_; }

  // Names the picture's pixels as they are: a number no other texture of the process has had,
  // renewed whenever the pixels change (mutableImage, imageForTrackedDrawing, a GPU renderer
  // drawing into the texture). Two draws that see the same version see the same pixels, which is
  // what lets the window skip a frame that would repeat the last one, and what tells a GPU
  // renderer that its copy of the picture is stale.
  uint64_t version() const { return version_; }
  // A drawer that holds the picture across calls (a render texture's renderer, between begin
  // and end) renews the version at every draw.
  void renewVersion() { version_ = nextVersion(); }

  // The GPU renderer's part (nullptr when none drew it yet). Settable on a const texture: sprites
  // hold their textures const, and the resource is a cache of the picture.
  TextureResource* resource() const { return resource_.get(); }
  void setResource(std::unique_ptr<TextureResource> resource) const {
    drawnElsewhere_ = false;
    resource_ = std::move(resource);
  }
  // The GPU drew into the texture: image() reads the pixels back before it next answers, and the
  // version is renewed (the drawer, whose copy is the changed one, takes the new version as its
  // own).
  void markDrawnElsewhere() const {
    drawnElsewhere_ = resource_ != nullptr;
    version_ = nextVersion();
  }
  bool isDrawnElsewhere() const { return drawnElsewhere_; }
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
  void readBack() const;
  void bringPixels() const;

  std::string name_;
  mutable std::function<void()> pixelsToCome_;
  int comingWidth_ = 0, comingHeight_ = 0;
  mutable Image image_;
  mutable uint64_t version_;
  mutable std::unique_ptr<TextureResource> resource_;
  mutable bool drawnElsewhere_ = false;
  bool placeholder_ = false;
  enum class Opacity : uint8_t { Unknown, Opaque, Translucent };
  mutable Opacity opacity_ = Opacity::Unknown;

  static uint64_t nextVersion() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
  }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
