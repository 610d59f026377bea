/*
 * Turns a texture into one textured quad per draw. Both factories and the file overload end in
 * setTexture(TexturePtr), which stores the picture and resets the content size that draw later
 * stretches it to.
 */
#include "engine/scene/sprite.h"

#include "engine/assets/texture_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
  auto sprite = std::make_unique<Sprite>();
  sprite->setTexture(file);
  return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture) {
  auto sprite = std::make_unique<Sprite>();
  sprite->setTexture(std::move(texture));
  return sprite;
}

void Sprite::setTexture(const std::string& file) {
  setTexture(Director::getInstance()->getTextureCache().addImage(file));
}

void Sprite::setTexture(TexturePtr texture) {
  texture_ = std::move(texture);
  // Tests the member because the parameter has been moved from. A null texture gives size zero,
  // and a custom size must be set again after each call.
  setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
  // The null check must precede the texture_ dereferences below.
  if (!texture_ || getOpacity() == 0) return;
  DrawQuad quad;
  quad.texture = texture_.get();
  quad.sourceRect = Rect{0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
  // The content size may differ from the picture's (set by the game): stretch to it.
  Size content = getContentSize();
  // A picture 100 wide with content width 150 gives 1.5; a zero-width picture gives 1 instead of
  // dividing by zero.
  float sx = quad.sourceRect.size.width > 0 ? content.width / quad.sourceRect.size.width : 1.0f;
  float sy = quad.sourceRect.size.height > 0 ? content.height / quad.sourceRect.size.height : 1.0f;
  quad.transform = nodeToTarget * AffineTransform::scaling(sx, sy);
  Color3B c = getColor();
  quad.tint = Color4B{c.r, c.g, c.b, getOpacity()};
  quad.blend = blend_;
  quad.flipX = flippedX_;
  quad.flipY = flippedY_;
  renderer.drawQuad(quad);
}

}  // namespace engine
