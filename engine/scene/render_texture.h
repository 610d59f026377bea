// A render texture: a node that owns a picture of its own and can draw other nodes into it.
//
// Size: width x height design units, backed by exactly width x height pixels; anchor (0.5, 0.5).
// The node shows its picture like a sprite (premultiplied, normal blend unless setBlendFunc).
//
// Drawing into it: begin() makes the picture the current target of the texture's renderer
// (without clearing it), end() restores the previous target, and visitInto(node) draws a node
// and its children between them (or, called outside begin/end, wraps itself in one). The
// texture's renderer is the director's when that one draws render textures itself (a GPU
// renderer: the picture then lives in its framebuffer, and image() reads it back when asked);
// otherwise a CpuRenderer of its own (the director has a CPU renderer, or none, as in tests),
// which draws at once. Either way the result shows in the same frame and image() is what was
// drawn, so the game can read it back.
//
// What you see is what you get: visitInto puts a node where it appears on screen.
// - A node in a tree is drawn with its parent's node-to-world transform followed by the render
//   texture's world-to-node transform.
// - A node with no parent (a throwaway brush stamp) is taken as a sibling of the render texture:
//   its node-to-parent transform followed by the render texture's parent-to-node transform.
// - Then node space to pixels: x stays, pixel y = height - local y.
// The picture's opacity (which lets the renderer copy an opaque picture instead of blending it)
// is kept up to date by the render texture's renderer as it clears and draws, so showing the
// picture never scans it.
//
// To draw with Node::visit directly, pass renderer() and parentToTextureFor(node) between begin()
// and end(); drawing through the director's renderer goes to the frame, not here.
#pragma once

#include <memory>
#include <string>

#include "engine/render/blend.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

namespace cpu {
class CpuRenderer;
}

class RenderTexture : public Node {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture() override;
  static std::unique_ptr<RenderTexture> create(int width, int height);

  // Pushes the picture as the current target (no clear). Calls nest; each needs its end().
  void begin();
  void end();
  // Fills the whole picture with a straight-alpha colour, channels 0..1.
  void clear(float r, float g, float b, float a);
  void beginWithClear(float r, float g, float b, float a);

  void visitInto(Node& node);
  // The transform to pass to node.visit(renderer(), ...): the node's parent space to pixels.
  AffineTransform parentToTextureFor(const Node& node) const;
  // The renderer whose current target is the picture between begin() and end().
  Renderer& renderer();
  bool isDrawing() const { return depth_ > 0; }

  const Image& image() const { return texture_->image(); }
  // The picture as a texture (a sprite showing it sees every change).
  const TexturePtr& getTexture() const { return texture_; }

  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }

  std::string className() const override { return "RenderTexture"; }
  void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

 private:
  // The director's renderer when it draws render textures, else the own CPU renderer (made on
  // first use). Taken at the outermost begin and kept until its end.
  Renderer& drawingRenderer();

  TexturePtr texture_;
  std::unique_ptr<cpu::CpuRenderer> cpuRenderer_;
  Renderer* drawing_ = nullptr;  // the renderer of the open begin, or null
  int depth_ = 0;
  BlendFunc blend_ = BlendFunc::alphaPremultiplied();
};

}  // namespace engine
