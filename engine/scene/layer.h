// Layers: the plain layer that every screen and level derives from, and the colour layer.
// A layer's content size is the design size, its position places its lower-left corner, and
// scale and rotation act about its centre.
#pragma once

#include <memory>

#include "engine/render/blend.h"
#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
 public:
  Layer();
  static std::unique_ptr<Layer> create() { return createNode<Layer>(); }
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
