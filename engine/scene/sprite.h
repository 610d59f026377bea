// A node that shows a picture. Anchor (0.5, 0.5) by default; content size = picture size.
#pragma once

#include <memory>
#include <string>

#include "engine/render/blend.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite : public Node {
 public:
  Sprite();
  // Loads through the director's texture cache. A missing or corrupt picture gives a visible
  // placeholder (see TextureCache), never nullptr.
  static std::unique_ptr<Sprite> create(const std::string& file);
  static std::unique_ptr<Sprite> createWithTexture(TexturePtr texture);

  // Re-textures the sprite; the content size becomes the new picture's size.
  void setTexture(const std::string& file);
  void setTexture(TexturePtr texture);
  const TexturePtr& getTexture() const { return texture_; }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedY() const { return flippedY_; }

  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

 private:
  TexturePtr texture_;
  BlendFunc blend_ = BlendFunc::alphaPremultiplied();
  bool flippedX_ = false;
  bool flippedY_ = false;
};

}  // namespace engine
