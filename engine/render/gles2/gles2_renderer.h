// The OpenGL ES 2.0 renderer: the Renderer interface on a GPU (and on WebGL 1, which is the same
// API). It needs a current GLES2 context; making one is the platform's business (EGL headless,
// SDL's window, Android's surface), and no EGL or desktop-GL call appears here.
//
// What it draws gives the CPU renderer's picture within rounding:
// - Quads and filled rectangles become two triangles each, their corners put through the same
//   transform to target pixels; a pixel is drawn when its centre is inside (GL's rule).
// - Texels are sampled bilinearly at the pixel centre, clamped to the texel centres of the source
//   rectangle (a per-vertex box), so nothing outside the source rectangle bleeds in.
// - Pictures are premultiplied RGBA8, so, as in the CPU renderer, a source factor of SRC_ALPHA is
//   taken as ONE; the tint is premultiplied per vertex; (ZERO, ONE) draws nothing.
//
// Batching: quads and fills with the same texture and blend pair go into one batch, drawn with
// one glDrawElements from one vertex buffer upload. A quad joins the newest batch of its pair
// among those since the last one its bounds overlap (looking back at most kLookBack batches):
// drawing it earlier then changes no pixel, since nothing drawn in between touches its pixels.
// A fill has no texture of its own (a per-vertex flag leaves the texel out), so it joins a batch
// of any picture. The batches are drawn in order when the target changes, a picture they sample
// changes or goes, pixels are read, or at flush().
//
// Targets: a render texture's picture becomes a framebuffer object with a texture attached, drawn
// and sampled on the GPU; its pixels come back to the Texture's Image only when someone asks
// (Texture::image(), which calls the resource's readInto). A plain Image target (the director's
// frame) is a framebuffer of its own, read back by readBack(); with Options::frameOnScreen the
// outermost Image target is the default framebuffer instead (a window), flipped to GL's y-up,
// and readBack reads the back buffer (before the swap: a screenshot of the window's frame).
// Storage: offscreen framebuffers and textures hold the picture's top row at GL row 0, so
// glReadPixels gives the Image's rows in order and an uploaded picture samples like a drawn one.
//
// Textures: each picture is uploaded on first use (GL_LINEAR, CLAMP_TO_EDGE, no mipmaps: what
// GLES2 allows for non-power-of-two sizes) and again only when its version changes; the GL
// texture goes with the Texture (its TextureResource) or with the renderer, whichever goes first.
// Pictures of up to half a page a side (not render textures) share 2048x2048 atlas pages, so
// that sprites of different pictures still batch together; the sample clamp keeps each
// picture's samples inside its own place, so neighbours never bleed in and no padding is needed.
// A quad that covers no pixel centre of its target (off it, or scaled to nothing) is dropped
// before it reaches a batch.
//
// Context loss (Android destroys the context when the app goes to the background): before the
// context goes, saveForContextLoss() reads every render texture's pixels back into its Image;
// contextLost() then forgets every GL object without deleting it (it is gone with the context);
// contextRestored() on the new context compiles the shaders again, and every texture and render
// texture is uploaded again from its Image on its next use. A context lost without the save
// keeps the pictures from files but loses what was drawn into render textures since their last
// read-back.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/renderer.h"

namespace engine::gles2 {

class GlTexture;

class Gles2Renderer final : public Renderer {
 public:
  struct Options {
    // The outermost Image target is the default framebuffer (a window's back buffer).
    bool frameOnScreen = false;
  };
  struct Stats {
    uint64_t batches = 0;    // state groups drawn (one texture, one blend pair, one target)
    uint64_t drawCalls = 0;  // glDrawElements calls (a batch over the index buffer's size splits)
    uint64_t clears = 0;
    uint64_t quads = 0;
    uint64_t uploads = 0;    // pictures sent to the GPU
    uint64_t readBacks = 0;  // glReadPixels of a target
  };

  // Compiles the shaders on the current context; ok() tells whether that worked (error() has the
  // compiler's or linker's log). A renderer that is not ok() draws nothing.
  Gles2Renderer();
  explicit Gles2Renderer(Options options);
  ~Gles2Renderer() override;
  Gles2Renderer(const Gles2Renderer&) = delete;
  Gles2Renderer& operator=(const Gles2Renderer&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  void pushTarget(Image* target) override;
  void pushTarget(Texture& texture) override;
  void popTarget() override;
  Image* currentTarget() override { return targets_.empty() ? nullptr : targets_.back().image; }
  void clear(Color4B color) override;
  void drawQuad(const DrawQuad& quad) override;
  void fillRect(Size size, const AffineTransform& transform, Color4B color, BlendFunc blend) override;
  void flush() override;
  bool drawsRenderTextures() const override { return true; }
  void readBack(Image& target) override;

  // Context loss, in this order (see the top of the file).
  void saveForContextLoss();
  void contextLost();
  bool contextRestored();

  // Draws what is queued and waits until the GPU has drawn everything (for measuring a frame).
  void finish();

  const Stats& stats() const { return stats_; }
  // Textures this renderer holds GL objects for.
  size_t textureCount() const { return textures_.size(); }
  // Framebuffer objects alive (plain picture targets' and render textures').
  size_t framebufferCount() const;
  void resetStats() { stats_ = {}; }
  // The GL vendor and renderer strings ("Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)").
  std::string describe() const;

  // For GlTexture.
  void forget(GlTexture* texture);
  void readTextureInto(GlTexture& texture, Image& image);

 private:
  struct Vertex {
    float x, y;            // target pixels, y down
    float u, v;            // texture coordinates (0..1, picture's top at v = 0)
    uint8_t rgba[4];       // premultiplied tint or fill colour
    float box[4];          // the texel-centre box the sample is clamped to
    float textured;        // 1: texel * colour; 0: colour alone
  };
  // A plain Image target's framebuffer. It lives while the picture is drawn into: one that the
  // last few frames (outermost targets) did not use goes (kFramesKept). It is named by the picture's
  // address and its pixels' address; a picture whose pixels moved (a new picture at the address
  // of one gone, or one assigned anew) is drawn from its own pixels.
  struct Framebuffer {
    unsigned fbo = 0;
    unsigned texture = 0;
    int width = 0, height = 0;
    const uint8_t* pixels = nullptr;  // the picture's pixels when last pushed
    uint64_t lastFrame = 0;           // the frame that last pushed it
    bool drawn = false;               // holds drawing the picture does not have yet
    bool seed = false;                // to take the picture's pixels before its first draw
  };
  struct Target {
    Image* image = nullptr;
    unsigned fbo = 0;
    int width = 0, height = 0;
    bool flipped = false;  // the default framebuffer: y up
    GlTexture* texture = nullptr;
    Framebuffer* frame = nullptr;
  };

  bool compile();
  void bindTarget(const Target& target);
  // Deletes the framebuffers of pictures the last few frames did not draw into.
  void sweepFramebuffers();
  // The current target's framebuffer takes its picture's pixels if it has not yet, before a draw
  // that keeps them.
  void seedTarget();
  // The texture's GL objects, uploaded if its picture is new or changed. A texture that is a
  // target (`asTarget`) gets a texture object of its own, never an atlas place.
  GlTexture* prepare(const Texture& texture, bool asTarget = false);
  bool placeInAtlas(GlTexture& texture, int width, int height);
  void leaveAtlas(GlTexture& texture);
  bool ensureFramebuffer(GlTexture& texture);
  void upload(GlTexture& texture, const Image& image);
  // Puts a quad into the batch of (texture, blend) it may join (texture 0 for a fill).
  void addQuad(unsigned texture, BlendFunc blend, const double corners[8], const float uv[8], const uint8_t rgba[4],
               const float box[4], float textured);
  bool batchesUse(unsigned texture) const;
  // Draws every open batch, in order.
  void drawBatch();
  void deleteObjects();

  Options options_;
  bool ok_ = false;
  std::string error_;
  unsigned program_ = 0;
  int projLocation_ = -1;
  unsigned vertexBuffer_ = 0, indexBuffer_ = 0;
  unsigned white_ = 0;  // a 1x1 white texture bound for batches of fills alone

  // Pages of pictures: each page's free space is a list of rectangles; a picture takes the one
  // it fits best and the rest is cut in two (a guillotine cut); a picture that goes gives its
  // place back, joined with the free neighbours it shares a whole side with, and a page whose
  // last picture goes is all free again.
  struct Space {
    int x = 0, y = 0, w = 0, h = 0;
  };
  struct AtlasPage {
    unsigned name = 0;
    std::vector<Space> free;
    int live = 0;
  };
  std::vector<AtlasPage> pages_;
  int atlasSize_ = 2048;

  std::vector<Target> targets_;
  std::unordered_map<const Image*, Framebuffer> frames_;
  uint64_t frameCount_ = 0;  // outermost targets pushed
  const Image* onScreen_ = nullptr;  // the Image drawn into the default framebuffer
  bool onScreenDrawn_ = false;
  std::unordered_set<GlTexture*> textures_;

  struct Batch {
    unsigned texture = 0;
    bool hasTexture = false;  // false: fills alone so far (any texture will do)
    BlendFunc blend;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the pixels its quads may touch, all together
    std::vector<Vertex> vertices;
    // Each quad's own box (x0, y0, x1, y1), while the batch has few quads: a quad drawn later
    // overlaps the batch only if it overlaps one of them.
    std::vector<float> boxes;
  };
  // The batches of the current target not drawn yet, in drawing order; their vectors are kept
  // past batchCount_ for reuse.
  std::vector<Batch> batches_;
  size_t batchCount_ = 0;
  unsigned boundTexture_ = ~0u;
  BlendFunc boundBlend_{~0u, ~0u};
  Stats stats_;
};

}  // namespace engine::gles2
