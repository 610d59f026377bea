/*
 * Builds layers that scale and turn about their middle, keeps textures alive for them, and paints
 * the colour layer as one filled rectangle. Preloading passes each name through the director's
 * texture cache and stores the resulting pointer in the layer, which shares ownership from then
 * on.
 */
#include "engine/scene/layer.h"

#include "engine/assets/texture_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {

Layer::Layer() {
  ignoreAnchorForPosition_ = true;
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::getInstance()->getWinSize());
}

void Layer::preloadTextures(std::initializer_list<std::string_view> files) {
  for (std::string_view file : files) preloadTexture(std::string(file));
}

void Layer::preloadTexture(const std::string& file) {
  TextureCache& cache = Director::getInstance()->getTextureCache();
  // A picture nothing can paint ahead (missing, unsafe) is made now, its warning with the layer's creation.
  TexturePtr prepared = cache.prepare(file);
  // The fallback runs only when prepare gives null; holdTexture drops a null result, so the held
  // list has no empty entries.
  holdTexture(prepared ? std::move(prepared) : cache.addImage(file));
}

void Layer::holdTexture(TexturePtr texture) {
  if (texture) preloaded_.push_back(std::move(texture));
}

LayerColor::LayerColor(Color4B color, Size size) {
  // The base constructor has already set the design size; this replaces it.
  setContentSize(size);
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
}

std::unique_ptr<LayerColor> LayerColor::create(Color4B color) {
  return createNode<LayerColor>(color, Director::getInstance()->getWinSize());
}

std::unique_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
  return createNode<LayerColor>(color, Size{width, height});
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
  // Opacity 0 is skipped before any renderer call.
  if (getOpacity() == 0) return;
  Color3B c = getColor();
  renderer.fillRect(getContentSize(), nodeToTarget, Color4B{c.r, c.g, c.b, getOpacity()}, blend_);
}

}  // namespace engine
