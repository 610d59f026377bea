// The renderer interface: what the scene graph needs to put pixels on a target. The CPU renderer
// (render/cpu) implements it into RGBA8 images; a GPU renderer can implement the same calls.
//
// Coordinates: every draw call gets a transform from the drawn thing's own space (texture pixels
// with y up, or a rectangle's local units) to the PIXELS of the current target, y down, origin at
// the top-left corner of the target. The scene graph composes that transform; the renderer only
// rasterises.
#pragma once

#include "engine/base/math.h"
#include "engine/render/blend.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace engine {

struct DrawQuad {
  const Texture* texture = nullptr;
  // Part of the texture to draw, in texture pixels, origin top-left of the picture.
  Rect sourceRect;
  // Maps the quad's local space to target pixels. Local space: (0,0) is the lower-left corner of
  // the source rectangle, (sourceRect.width, sourceRect.height) its upper-right, y up.
  AffineTransform transform;
  // Multiplies the texel (straight colour; alpha includes the node's opacity).
  Color4B tint;
  BlendFunc blend;
  bool flipX = false;
  bool flipY = false;
};

// Pixels [x0, x1) x [y0, y1) of a target; empty when x1 <= x0 or y1 <= y0.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  constexpr bool operator==(const PixelBox&) const = default;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // The current target: the frame, or a render texture between begin and end. A target is
  // named by its picture (for a render texture, the texture's image()), whatever the renderer
  // draws into: the CPU renderer draws into the Image itself, a GPU renderer into a framebuffer
  // of its own that it reads back into the Image only when asked (readBack, Texture::image()).
  virtual void pushTarget(Image* target) = 0;
  // A render texture's picture as the target. The renderer may keep the drawn pixels on its
  // side (see Texture::image()) and keeps the texture's opacity current where it tracks it.
  // The default draws into the picture as into any Image (and forgets what isOpaque() knew).
  virtual void pushTarget(Texture& texture) { pushTarget(&texture.mutableImage()); }
  virtual void popTarget() = 0;
  virtual Image* currentTarget() = 0;

  // True when render textures should draw through this renderer (it keeps them where it draws,
  // as a GPU renderer does); false when each render texture draws with a CPU renderer of its own.
  virtual bool drawsRenderTextures() const { return false; }
  // Makes `target` (a picture pushed with pushTarget(Image*)) hold what was drawn into it.
  // Nothing to do for a renderer that draws into the picture itself.
  virtual void readBack(Image& target) { (void)target; }

  virtual void clear(Color4B color) = 0;
  virtual void drawQuad(const DrawQuad& quad) = 0;
  // A filled rectangle of the given local size (origin lower-left, y up) through `transform` to
  // target pixels. Colour is straight alpha; opacity is already folded into color.a.
  virtual void fillRect(Size size, const AffineTransform& transform, Color4B color, BlendFunc blend) = 0;
  // A hint for the draws that follow into the current target, until the next call: every pixel
  // of `box` will be replaced by a later draw, whatever is there, so a draw may leave those
  // pixels as they are (only wherever that gives every other pixel the same bytes). An empty box
  // ends the hint. The default ignores it.
  virtual void setHiddenBox(PixelBox box) { (void)box; }
  // Makes everything drawn so far visible (a GPU renderer flushes its queue; the CPU one draws at
  // once and has nothing to do).
  virtual void flush() {}
};

}  // namespace engine
