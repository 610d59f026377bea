/*
 * Keeps a texture that nodes can be drawn into, and shows it as a textured quad when visited
 * itself. begin chooses a renderer and pushes the texture as its target, and each end pops one
 * push. visitInto wraps a node's visit in such a pair, while clear pushes and pops for itself and
 * so works inside or outside one.
 */
#include "engine/scene/render_texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/cpu/cpu_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {

namespace {
// Clamps before rounding, so out-of-range input cannot wrap: 0.5 gives 128 and 1.7 gives 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : texture_(std::make_shared<Texture>("RenderTexture", Image(std::max(width, 0), std::max(height, 0)))) {
  // Negative sizes have become 0 by now, and draw skips an empty texture.
  texture_->markOpaque(false);  // starts transparent
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
}

RenderTexture::~RenderTexture() = default;

std::unique_ptr<RenderTexture> RenderTexture::create(int width, int height) {
  return std::make_unique<RenderTexture>(width, height);
}

Renderer& RenderTexture::drawingRenderer() {
  // While a begin is open its renderer is reused, so that pushes and pops meet on the same target
  // stack.
  if (drawing_) return *drawing_;
  Director* director = Director::existingInstance();
  Renderer* shared = director ? director->getRenderer() : nullptr;
  if (shared && shared->drawsRenderTextures()) return *shared;
  // Made on first need, when no shared renderer can draw into textures, and kept for later calls.
  if (!cpuRenderer_) cpuRenderer_ = std::make_unique<cpu::CpuRenderer>();
  return *cpuRenderer_;
}

void RenderTexture::begin() {
  Renderer& r = drawingRenderer();
  r.pushTarget(*texture_);
  drawing_ = &r;
  ++depth_;
}

void RenderTexture::end() {
  assert(depth_ > 0 && "RenderTexture::end without begin");
  if (depth_ == 0) return;
  drawing_->popTarget();
  // Nested begins share one renderer, which is forgotten only when the outermost pair closes.
  if (--depth_ == 0) drawing_ = nullptr;
}

void RenderTexture::clear(float r, float g, float b, float a) {
  Renderer& renderer = drawingRenderer();
  renderer.pushTarget(*texture_);
  renderer.clear(Color4B{toByte(r), toByte(g), toByte(b), toByte(a)});
  renderer.popTarget();
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  clear(r, g, b, a);
}

Renderer& RenderTexture::renderer() { return drawingRenderer(); }

AffineTransform RenderTexture::parentToTextureFor(const Node& node) const {
  // Flips y: at height 100, node y 0 maps to 100 and y 100 to 0.
  const AffineTransform toPixels{1, 0, 0, -1, 0, static_cast<float>(texture_->height())};
  const Node* parent = node.getParent();
  // Stops at the node's parent space because visit applies the node's own transform. A node
  // without a parent is taken to share this one's parent space.
  AffineTransform parentToNode =
      parent ? getWorldToNodeTransform() * parent->getNodeToWorldTransform() : getParentToNodeTransform();
  return toPixels * parentToNode;
}

void RenderTexture::visitInto(Node& node) {
  begin();
  node.visit(*drawing_, parentToTextureFor(node));
  end();
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
  // Drawn into its own picture (visited into itself): nothing sensible to show, skip.
  if (renderer.currentTarget() == texture_->target()) return;
  if (texture_->width() <= 0 || texture_->height() <= 0 || getOpacity() == 0) return;
  DrawQuad quad;
  quad.texture = texture_.get();
  quad.sourceRect = Rect{0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
  Size content = getContentSize();
  // Stretches the pixels to the content size: 64 pixels over a width of 128 scale by 2. The size
  // check above rules out division by zero.
  quad.transform = nodeToTarget * AffineTransform::scaling(content.width / quad.sourceRect.size.width,
                                                           content.height / quad.sourceRect.size.height);
  Color3B c = getColor();
  quad.tint = Color4B{c.r, c.g, c.b, getOpacity()};
  quad.blend = blend_;
  renderer.drawQuad(quad);
}

}  // namespace engine
