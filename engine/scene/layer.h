// Layers: the plain layer that every screen and level derives from, and the colour layer.
// A layer's content size is the design size, its position places its lower-left corner, and
// scale and rotation act about its centre.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/blend.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
 public:
  Layer();
  static std::unique_ptr<Layer> create() { return createNode<Layer>(); }

  // Pictures the layer shows only later (one a touch switches a sprite to, an overlay it opens):
  // prepared now through the texture cache (painted or decoded on its worker threads, see
  // TextureCache::prepare) and held for the layer's life, so that no frame of the running scene
  // paints or decodes them and a hand-over does not release them. Call it while the layer is
  // made. A name that cannot be painted ahead (missing, unsafe) gets its checker and its warning
  // at once, as addImage gives them. Animations hold their own frames (see Animate).
  void preloadTextures(std::initializer_list<std::string_view> files);
  void preloadTexture(const std::string& file);
  // Holds a picture loaded elsewhere (a particle file's) the same way.
  void holdTexture(TexturePtr texture);

 private:
  std::vector<TexturePtr> preloaded_;
};

class LayerColor : public Layer {
 public:
  LayerColor(Color4B color, Size size);
  // A layer of the design size.
  static std::unique_ptr<LayerColor> create(Color4B color);
  static std::unique_ptr<LayerColor> create(Color4B color, float width, float height);

  void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

  void setBlendFunc(BlendFunc blend) { blend_ = blend; }

 private:
  BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
