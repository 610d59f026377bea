#include "engine/render/gles2/gles2_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

#include "engine/base/log.h"

namespace engine::gles2 {

// The GL objects of one texture: its texture object and, once it has been a target, the
// framebuffer drawing into it. Owned by the Texture; forgets itself in the renderer on the way out.
class GlTexture final : public TextureResource {
 public:
  GlTexture(Gles2Renderer* owner, const Texture* texture) : owner(owner), texture(texture) {}
  ~GlTexture() override {
    if (owner) owner->forget(this);
  }
  void readInto(Image& image) override {
    if (owner) owner->readTextureInto(*this, image);
  }

  Gles2Renderer* owner;
  const Texture* texture;
  GLuint name = 0;  // its own texture object, or its atlas page's
  GLuint fbo = 0;
  int width = 0, height = 0;
  uint64_t version = 0;
  int page = -1;           // the atlas page it lives on, -1 for a texture of its own
  int atlasX = 0, atlasY = 0;
  bool target = false;     // has been drawn into: never on an atlas page
};

namespace {

// The CPU renderer draws a pixel when its centre lies in the local rectangle [0, w) x [0, h):
// an edge through a pixel centre covers it on the local origin's sides, not on the far ones.
// GL decides such ties by its own rule in window space. So every quad is moved back along both
// local axes by this much of a target pixel (one step of the usual 8-bit sub-pixel grid, which
// survives the snapping): ties then fall the CPU renderer's way whatever GL's rule and whichever
// way up the target is. The texture coordinates move with the corners, so sampling is unchanged.
constexpr double kTieShift = 1.0 / 256.0;

// Atlas pages (a 2048 texture is what every GLES2 phone takes; a context that takes less gets
// pages of its largest size). A picture of up to half a page a side goes on a page: four
// full-screen backgrounds of 768x1024 share one.
constexpr int kAtlasPage = 2048;

// A plain picture target's framebuffer goes when this many outermost targets in a row were
// others (a few: the window's frame, the album's picture, the rest check's copy take turns).
constexpr uint64_t kFramesKept = 4;

// How many open batches a quad looks back through for one of its own pair.
constexpr size_t kLookBack = 64;

// How many quads of a batch keep their own box for the overlap test (particles need not).
constexpr size_t kKeptBoxes = 64;

// The largest batch one glDrawElements takes: 16-bit indices reach 65536 vertices.
constexpr size_t kMaxQuads = 65536 / 4;

enum Attribute : GLuint { kPos = 0, kUv = 1, kColor = 2, kBox = 3, kTextured = 4 };

const char* const kVertexShader = R"(
precision highp float;
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec4 aBox;
attribute float aTextured;
uniform vec4 uProj;
varying vec2 vUv;
varying vec4 vColor;
varying vec4 vBox;
varying float vTextured;
void main() {
  vUv = aUv;
  vColor = aColor;
  vBox = aBox;
  vTextured = aTextured;
  gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
}
)";

// highp where the fragment stage has it: texture coordinates of a 1024-pixel picture need more
// than mediump's 10 bits to place a sample between texels.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
varying vec4 vBox;
varying float vTextured;
void main() {
  vec4 texel = texture2D(uTexture, clamp(vUv, vBox.xy, vBox.zw));
  gl_FragColor = mix(vec4(1.0), texel, vTextured) * vColor;
}
)";

uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

void premultiply(Color4B c, uint8_t out[4]) {
  out[0] = static_cast<uint8_t>(div255(uint32_t{c.r} * c.a));
  out[1] = static_cast<uint8_t>(div255(uint32_t{c.g} * c.a));
  out[2] = static_cast<uint8_t>(div255(uint32_t{c.b} * c.a));
  out[3] = c.a;
}

// The pair as GL applies it to premultiplied colour: a SRC_ALPHA source factor is ONE.
BlendFunc onPremultiplied(BlendFunc blend) {
  if (blend.src == gl::SRC_ALPHA) blend.src = gl::ONE;
  return blend;
}

// Pairs under which a transparent source changes nothing (so a quad of alpha 0 is skipped).
bool zeroSourceIsNoop(BlendFunc b) {
  if (b.src != gl::ONE && b.src != gl::ZERO) return false;
  if (b.src == gl::ZERO) return b.dst == gl::ONE_MINUS_SRC_ALPHA || b.dst == gl::ONE_MINUS_SRC_COLOR;
  return b.dst == gl::ONE_MINUS_SRC_ALPHA || b.dst == gl::ONE;
}

long roundToLong(double v) {
  constexpr double kLimit = 1e9;
  v = std::clamp(v, -kLimit, kLimit);
  return static_cast<long>(v < 0 ? v - 0.5 : v + 0.5);
}

// The local corners (0,0), (w,0), (w,h), (0,h), moved back by the tie shift (in local units).
void localCorners(const AffineTransform& t, double w, double h, double lx[4], double ly[4]) {
  const double ux = std::hypot(double{t.a}, double{t.b}), uy = std::hypot(double{t.c}, double{t.d});
  const double ex = ux > 0 ? kTieShift / ux : 0, ey = uy > 0 ? kTieShift / uy : 0;
  const double xs[4] = {-ex, w - ex, w - ex, -ex}, ys[4] = {-ey, -ey, h - ey, h - ey};
  for (int i = 0; i < 4; ++i) lx[i] = xs[i], ly[i] = ys[i];
}

void corners(const AffineTransform& t, const double lx[4], const double ly[4], double out[8]) {
  for (int i = 0; i < 4; ++i) {
    out[i * 2] = double{t.a} * lx[i] + double{t.c} * ly[i] + t.tx;
    out[i * 2 + 1] = double{t.b} * lx[i] + double{t.d} * ly[i] + t.ty;
  }
}

GLuint compileShader(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  error = std::string(kind == GL_VERTEX_SHADER ? "the vertex" : "the fragment") +
          " shader does not compile: " + log.c_str();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

Gles2Renderer::Gles2Renderer() : Gles2Renderer(Options{}) {}

Gles2Renderer::Gles2Renderer(Options options) : options_(options) {
  ok_ = compile();
  if (!ok_) logError("GLES2 renderer: %s", error_.c_str());
}

Gles2Renderer::~Gles2Renderer() {
  // What was drawn into render textures survives the renderer: back into their pictures.
  if (ok_) saveForContextLoss();
  for (GlTexture* t : textures_) {
    if (ok_) {
      if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
      if (t->name && t->page < 0) glDeleteTextures(1, &t->name);
    }
    t->owner = nullptr;
  }
  textures_.clear();
  if (ok_) deleteObjects();
}

bool Gles2Renderer::compile() {
  error_.clear();
  GLuint vs = compileShader(GL_VERTEX_SHADER, kVertexShader, error_);
  if (!vs) return false;
  GLuint fs = compileShader(GL_FRAGMENT_SHADER, kFragmentShader, error_);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glBindAttribLocation(program_, kPos, "aPos");
  glBindAttribLocation(program_, kUv, "aUv");
  glBindAttribLocation(program_, kColor, "aColor");
  glBindAttribLocation(program_, kBox, "aBox");
  glBindAttribLocation(program_, kTextured, "aTextured");
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    error_ = std::string("the shaders do not link: ") + log.c_str();
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  glUseProgram(program_);
  projLocation_ = glGetUniformLocation(program_, "uProj");
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

  // One index buffer for every batch: quad q is vertices 4q..4q+3, two triangles.
  std::vector<uint16_t> indices(kMaxQuads * 6);
  for (size_t q = 0; q < kMaxQuads; ++q) {
    const auto v = static_cast<uint16_t>(q * 4);
    const uint16_t quad[6] = {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2),
                              v, static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3)};
    std::memcpy(&indices[q * 6], quad, sizeof quad);
  }
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glVertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
  glVertexAttribPointer(kBox, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, box)));
  glVertexAttribPointer(kTextured, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, textured)));
  for (GLuint a : {kPos, kUv, kColor, kBox, kTextured}) glEnableVertexAttribArray(a);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  boundTexture_ = white_;

  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  atlasSize_ = std::min(kAtlasPage, static_cast<int>(maxSize));

  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glDisable(GL_DITHER);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  boundBlend_ = {~0u, ~0u};
  return true;
}

void Gles2Renderer::deleteObjects() {
  for (AtlasPage& page : pages_)
    if (page.name) glDeleteTextures(1, &page.name);
  pages_.clear();
  for (auto& [image, f] : frames_) {
    glDeleteFramebuffers(1, &f.fbo);
    glDeleteTextures(1, &f.texture);
  }
  frames_.clear();
  if (white_) glDeleteTextures(1, &white_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (program_) glDeleteProgram(program_);
  white_ = vertexBuffer_ = indexBuffer_ = program_ = 0;
}

std::string Gles2Renderer::describe() const {
  if (!ok_) return "no GLES2 context";
  const auto* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(vendor ? vendor : "?") + ", " + (renderer ? renderer : "?");
}

size_t Gles2Renderer::framebufferCount() const {
  size_t n = 0;
  for (const auto& [image, f] : frames_) n += f.fbo != 0;
  for (const GlTexture* t : textures_) n += t->fbo != 0;
  return n;
}

// --- Textures --------------------------------------------------------------------------------------

GlTexture* Gles2Renderer::prepare(const Texture& texture, bool asTarget) {
  auto* r = dynamic_cast<GlTexture*>(texture.resource());
  if (!r || r->owner != this) {
    // Another renderer's (or none's): what it drew comes back first, then this one takes over.
    if (texture.isDrawnElsewhere()) (void)texture.image();
    auto made = std::make_unique<GlTexture>(this, &texture);
    r = made.get();
    texture.setResource(std::move(made));
    textures_.insert(r);
  }
  if (asTarget && !r->target) {
    r->target = true;
    if (r->page >= 0) leaveAtlas(*r);  // uploaded again below, to a texture of its own
  }
  if (r->name == 0 || r->version != texture.version()) upload(*r, texture.image());
  return r;
}

bool Gles2Renderer::placeInAtlas(GlTexture& t, int w, int h) {
  if (w > atlasSize_ / 2 || h > atlasSize_ / 2) return false;
  // The free space that fits it best (the least left over on its shorter side), on any page.
  int bestPage = -1;
  size_t bestSpace = 0;
  long bestShort = 0, bestArea = 0;
  for (size_t i = 0; i < pages_.size(); ++i) {
    const AtlasPage& p = pages_[i];
    if (!p.name) continue;
    for (size_t k = 0; k < p.free.size(); ++k) {
      const Space& s = p.free[k];
      if (s.w < w || s.h < h) continue;
      const long shortSide = std::min(s.w - w, s.h - h), area = long{s.w} * s.h;
      if (bestPage < 0 || shortSide < bestShort || (shortSide == bestShort && area < bestArea)) {
        bestPage = static_cast<int>(i), bestSpace = k, bestShort = shortSide, bestArea = area;
      }
    }
  }
  if (bestPage < 0) {
    AtlasPage page;
    glGenTextures(1, &page.name);
    glBindTexture(GL_TEXTURE_2D, page.name);
    boundTexture_ = page.name;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlasSize_, atlasSize_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    page.free.push_back({0, 0, atlasSize_, atlasSize_});
    pages_.push_back(std::move(page));
    bestPage = static_cast<int>(pages_.size() - 1);
    bestSpace = 0;
  }
  AtlasPage& p = pages_[static_cast<size_t>(bestPage)];
  const Space s = p.free[bestSpace];
  p.free.erase(p.free.begin() + static_cast<std::ptrdiff_t>(bestSpace));
  // Guillotine cut of what is left: the longer leftover keeps the full length of its side.
  const int rightW = s.w - w, belowH = s.h - h;
  Space right{s.x + w, s.y, rightW, h}, below{s.x, s.y + h, s.w, belowH};
  if (rightW >= belowH) right.h = s.h, below.w = w;
  if (right.w > 0 && right.h > 0) p.free.push_back(right);
  if (below.w > 0 && below.h > 0) p.free.push_back(below);
  ++p.live;
  t.page = bestPage;
  t.name = p.name;
  t.atlasX = s.x, t.atlasY = s.y;
  return true;
}

void Gles2Renderer::leaveAtlas(GlTexture& t) {
  if (t.page < 0 || static_cast<size_t>(t.page) >= pages_.size()) return;
  AtlasPage& p = pages_[static_cast<size_t>(t.page)];
  // Its place may take another picture at once: what still samples it is drawn first.
  if (batchesUse(p.name)) drawBatch();
  if (--p.live == 0) {
    p.free.assign(1, Space{0, 0, atlasSize_, atlasSize_});
  } else {
    // Back among the free spaces, joined with every neighbour it shares a whole side with.
    Space s{t.atlasX, t.atlasY, t.width, t.height};
    for (bool joined = true; joined;) {
      joined = false;
      for (size_t k = 0; k < p.free.size(); ++k) {
        const Space& o = p.free[k];
        const bool column = o.x == s.x && o.w == s.w && (o.y + o.h == s.y || s.y + s.h == o.y);
        const bool row = o.y == s.y && o.h == s.h && (o.x + o.w == s.x || s.x + s.w == o.x);
        if (!column && !row) continue;
        if (column) s = {s.x, std::min(s.y, o.y), s.w, s.h + o.h};
        if (row) s = {std::min(s.x, o.x), s.y, s.w + o.w, s.h};
        p.free.erase(p.free.begin() + static_cast<std::ptrdiff_t>(k));
        joined = true;
        break;
      }
    }
    p.free.push_back(s);
  }
  t.page = -1;
  t.name = 0;
}

void Gles2Renderer::upload(GlTexture& t, const Image& image) {
  // The batch waiting to draw may sample the old pixels.
  if (t.name && batchesUse(t.name)) drawBatch();
  bool small = !t.target && image.width > 0 && image.height > 0 && image.width <= atlasSize_ / 2 &&
               image.height <= atlasSize_ / 2;
  if (t.page >= 0 && (!small || t.width != image.width || t.height != image.height)) leaveAtlas(t);
  if (small && t.page < 0) {
    const GLuint own = t.name;
    if (placeInAtlas(t, image.width, image.height)) {  // space no open batch samples (see leaveAtlas)
      if (own) glDeleteTextures(1, &own);            // it had one of its own
    } else {
      small = false;
    }
  }
  if (small) {
    glBindTexture(GL_TEXTURE_2D, t.name);
    boundTexture_ = t.name;
    glTexSubImage2D(GL_TEXTURE_2D, 0, t.atlasX, t.atlasY, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.pixels.data());
    t.width = image.width;
    t.height = image.height;
    t.version = t.texture->version();
    ++stats_.uploads;
    return;
  }
  const bool fresh = t.name == 0;
  if (fresh) glGenTextures(1, &t.name);
  glBindTexture(GL_TEXTURE_2D, t.name);
  boundTexture_ = t.name;
  if (fresh) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  const void* pixels = image.pixels.empty() ? nullptr : image.pixels.data();
  if (!fresh && t.width == image.width && t.height == image.height) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  t.width = image.width;
  t.height = image.height;
  t.version = t.texture->version();
  ++stats_.uploads;
}

bool Gles2Renderer::ensureFramebuffer(GlTexture& t) {
  if (t.fbo) return true;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.name, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    logWarningOnce("gles2-fbo", "GLES2 renderer: a %dx%d render texture's framebuffer is incomplete (0x%x)",
                   t.width, t.height, status);
    glDeleteFramebuffers(1, &t.fbo);
    t.fbo = 0;
    return false;
  }
  return true;
}

void Gles2Renderer::forget(GlTexture* t) {
  if (batchesUse(t->name)) drawBatch();
  if (t->page >= 0) {
    leaveAtlas(*t);
  } else if (ok_) {
    if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
    if (t->name) glDeleteTextures(1, &t->name);
    if (boundTexture_ == t->name) boundTexture_ = ~0u;
  }
  textures_.erase(t);
}

void Gles2Renderer::readTextureInto(GlTexture& t, Image& image) {
  if (!ok_ || !t.fbo || image.width != t.width || image.height != t.height || image.empty()) return;
  drawBatch();
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  ++stats_.readBacks;
  if (!targets_.empty()) bindTarget(targets_.back());
}

// --- Targets -----------------------------------------------------------------------------------------

void Gles2Renderer::bindTarget(const Target& target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glViewport(0, 0, target.width, target.height);
  const float w = static_cast<float>(std::max(target.width, 1)), h = static_cast<float>(std::max(target.height, 1));
  // Pixels (y down) to clip space: offscreen, the picture's top row at GL row 0; on screen, y up.
  if (target.flipped)
    glUniform4f(projLocation_, 2.0f / w, -2.0f / h, -1.0f, 1.0f);
  else
    glUniform4f(projLocation_, 2.0f / w, 2.0f / h, -1.0f, -1.0f);
}

void Gles2Renderer::pushTarget(Image* image) {
  drawBatch();
  if (targets_.empty()) {
    ++frameCount_;
    sweepFramebuffers();
  }
  Target target;
  target.image = image;
  if (ok_ && image && !image->empty()) {
    target.width = image->width;
    target.height = image->height;
    // The window's frame is the first picture drawn as the outermost target; any other picture
    // (an offscreen copy of a scene) gets a framebuffer of its own, never the window's.
    if (options_.frameOnScreen && targets_.empty() && (!onScreen_ || onScreen_ == image)) {
      target.fbo = 0;
      target.flipped = true;
      onScreen_ = image;
      onScreenDrawn_ = true;
    } else {
      Framebuffer& f = frames_[image];
      if (f.width != image->width || f.height != image->height) {
        if (!f.texture) glGenTextures(1, &f.texture);
        glBindTexture(GL_TEXTURE_2D, f.texture);
        boundTexture_ = f.texture;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        if (!f.fbo) glGenFramebuffers(1, &f.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, f.texture, 0);
        f.width = image->width;
        f.height = image->height;
        f.drawn = false;
      }
      // The framebuffer holds newer pixels than the picture only if it drew them into this very
      // picture and they were not read back; otherwise the picture's own pixels are where the
      // drawing starts (taken lazily: a clear first makes them moot).
      if (f.pixels != image->pixels.data()) f.drawn = false;
      f.pixels = image->pixels.data();
      f.seed = !f.drawn;
      f.lastFrame = frameCount_;
      target.fbo = f.fbo;
      target.frame = &f;
    }
    bindTarget(target);
  }
  targets_.push_back(target);
}

void Gles2Renderer::sweepFramebuffers() {
  for (auto it = frames_.begin(); it != frames_.end();) {
    Framebuffer& f = it->second;
    if (f.lastFrame + kFramesKept >= frameCount_) {
      ++it;
      continue;
    }
    if (ok_) {
      glDeleteFramebuffers(1, &f.fbo);
      glDeleteTextures(1, &f.texture);
      if (boundTexture_ == f.texture) boundTexture_ = ~0u;
    }
    it = frames_.erase(it);
  }
}

void Gles2Renderer::seedTarget() {
  if (targets_.empty() || !targets_.back().frame) return;
  Framebuffer& f = *targets_.back().frame;
  if (f.seed) {
    const Image& image = *targets_.back().image;
    glBindTexture(GL_TEXTURE_2D, f.texture);
    boundTexture_ = f.texture;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    ++stats_.uploads;
    f.seed = false;
  }
  f.drawn = true;
}

void Gles2Renderer::pushTarget(Texture& texture) {
  drawBatch();
  Target target;
  target.image = const_cast<Image*>(texture.target());
  if (ok_ && texture.width() > 0 && texture.height() > 0) {
    GlTexture* t = prepare(texture, /*asTarget=*/true);
    if (ensureFramebuffer(*t)) {
      target.fbo = t->fbo;
      target.width = t->width;
      target.height = t->height;
      target.texture = t;
      texture.markDrawnElsewhere();
      t->version = texture.version();  // what is drawn here is the new picture: no upload of the old
      bindTarget(target);
    }
  }
  targets_.push_back(target);
}

void Gles2Renderer::popTarget() {
  drawBatch();
  if (!targets_.empty()) targets_.pop_back();
  if (ok_ && !targets_.empty() && targets_.back().width > 0) bindTarget(targets_.back());
}

void Gles2Renderer::readBack(Image& image) {
  if (!ok_ || image.empty()) return;
  if (&image == onScreen_) {
    if (!onScreenDrawn_) return;
    drawBatch();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL's rows run bottom up on screen.
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 4);
    for (int y = 0; y < image.height / 2; ++y) {
      std::memcpy(row.data(), image.row(y), row.size());
      std::memcpy(image.row(y), image.row(image.height - 1 - y), row.size());
      std::memcpy(image.row(image.height - 1 - y), row.data(), row.size());
    }
    onScreenDrawn_ = false;
    ++stats_.readBacks;
    if (!targets_.empty() && targets_.back().width > 0) bindTarget(targets_.back());
    return;
  }
  auto it = frames_.find(&image);
  if (it == frames_.end() || !it->second.drawn) return;
  Framebuffer& f = it->second;
  if (f.width != image.width || f.height != image.height) return;
  drawBatch();
  glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
  glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  f.drawn = false;
  ++stats_.readBacks;
  if (!targets_.empty() && targets_.back().width > 0) bindTarget(targets_.back());
}

// --- Drawing ---------------------------------------------------------------------------------------------

void Gles2Renderer::clear(Color4B color) {
  if (targets_.empty() || targets_.back().width <= 0) return;
  drawBatch();
  if (Framebuffer* f = targets_.back().frame) {
    f->seed = false;  // every pixel replaced
    f->drawn = true;
  }
  uint8_t p[4];
  premultiply(color, p);
  glClearColor(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ++stats_.clears;
}

void Gles2Renderer::drawQuad(const DrawQuad& quad) {
  if (targets_.empty() || targets_.back().width <= 0 || !quad.texture) return;
  const Texture& texture = *quad.texture;
  const int tw = texture.width(), th = texture.height();
  if (tw <= 0 || th <= 0) return;
  const BlendFunc blend = onPremultiplied(quad.blend);
  if (blend.src == gl::ZERO && blend.dst == gl::ONE) return;
  if (quad.tint.a == 0 && zeroSourceIsNoop(blend)) return;
  const double sx = quad.sourceRect.origin.x, sy = quad.sourceRect.origin.y;
  const double w = quad.sourceRect.size.width, h = quad.sourceRect.size.height;
  if (!(w > 0.0 && h > 0.0)) return;
  // The texel box the samples stay in, as the CPU renderer rounds it.
  const long x0 = std::max(0L, roundToLong(sx)), y0 = std::max(0L, roundToLong(sy));
  const long x1 = std::min<long>(tw - 1, roundToLong(sx + w) - 1), y1 = std::min<long>(th - 1, roundToLong(sy + h) - 1);
  if (x1 < x0 || y1 < y0) return;

  GlTexture* t = prepare(texture);
  if (targets_.back().texture == t) return;  // a texture cannot sample itself

  double lx[4], ly[4], pos[8];
  localCorners(quad.transform, w, h, lx, ly);
  corners(quad.transform, lx, ly, pos);
  // Local (0,0) is the source's lower-left corner: texel (sx, sy + h); flips mirror within it.
  // On an atlas page the picture's texels start at its place.
  const bool onPage = t->page >= 0;
  const double ox = onPage ? t->atlasX : 0, oy = onPage ? t->atlasY : 0;
  const double iw = 1.0 / (onPage ? atlasSize_ : tw), ih = 1.0 / (onPage ? atlasSize_ : th);
  float uv[8];
  for (int i = 0; i < 4; ++i) {
    const double u = quad.flipX ? sx + w - lx[i] : sx + lx[i];
    const double v = quad.flipY ? sy + ly[i] : sy + h - ly[i];
    uv[i * 2] = static_cast<float>((ox + u) * iw);
    uv[i * 2 + 1] = static_cast<float>((oy + v) * ih);
  }
  const float box[4] = {static_cast<float>((ox + x0 + 0.5) * iw), static_cast<float>((oy + y0 + 0.5) * ih),
                        static_cast<float>((ox + x1 + 0.5) * iw), static_cast<float>((oy + y1 + 0.5) * ih)};
  uint8_t rgba[4];
  premultiply(quad.tint, rgba);
  addQuad(t->name, blend, pos, uv, rgba, box, 1.0f);
}

void Gles2Renderer::fillRect(Size size, const AffineTransform& transform, Color4B color, BlendFunc blendFunc) {
  if (targets_.empty() || targets_.back().width <= 0) return;
  const BlendFunc blend = onPremultiplied(blendFunc);
  if (blend.src == gl::ZERO && blend.dst == gl::ONE) return;
  if (color.a == 0 && zeroSourceIsNoop(blend)) return;
  if (!(size.width > 0.0f && size.height > 0.0f)) return;
  double lx[4], ly[4], pos[8];
  localCorners(transform, size.width, size.height, lx, ly);
  corners(transform, lx, ly, pos);
  const float uv[8] = {};
  const float box[4] = {};
  uint8_t rgba[4];
  premultiply(color, rgba);
  addQuad(0, blend, pos, uv, rgba, box, 0.0f);
}

bool Gles2Renderer::batchesUse(unsigned texture) const {
  for (size_t i = 0; i < batchCount_; ++i)
    if (batches_[i].hasTexture && batches_[i].texture == texture) return true;
  return false;
}

void Gles2Renderer::addQuad(unsigned texture, BlendFunc blend, const double pos[8], const float uv[8],
                            const uint8_t rgba[4], const float box[4], float textured) {
  // The pixels the quad may touch: its corners' box and half a pixel more.
  float x0 = static_cast<float>(std::min(std::min(pos[0], pos[2]), std::min(pos[4], pos[6]))) - 0.5f;
  float x1 = static_cast<float>(std::max(std::max(pos[0], pos[2]), std::max(pos[4], pos[6]))) + 0.5f;
  float y0 = static_cast<float>(std::min(std::min(pos[1], pos[3]), std::min(pos[5], pos[7]))) - 0.5f;
  float y1 = static_cast<float>(std::max(std::max(pos[1], pos[3]), std::max(pos[5], pos[7]))) + 0.5f;
  // A quad whose corners' box holds no pixel centre of the target draws nothing (off the target,
  // or shrunk to nothing, as a popup scaled to 0 before it opens): it takes no place in a batch,
  // where its box would only keep other quads from joining.
  const Target& target = targets_.back();
  const auto covers = [](float lo, float hi, int size) {
    // Pixel centres i + 0.5 (0 <= i < size) in [lo + 0.5, hi - 0.5] (the box without its margin),
    // taken a little wide so that float rounding never drops a quad that touches a centre.
    constexpr double kSlack = 1e-3;
    const double first = std::max(0.0, std::ceil(double{lo} - kSlack));
    const double last = std::min(static_cast<double>(size) - 1, std::floor(double{hi} - 1.0 + kSlack));
    return first <= last;
  };
  if (!covers(x0, x1, target.width) || !covers(y0, y1, target.height)) return;
  // What lies outside the target overlaps nothing drawn.
  x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
  x1 = std::min(x1, static_cast<float>(target.width)), y1 = std::min(y1, static_cast<float>(target.height));
  if (target.frame && (target.frame->seed || !target.frame->drawn)) seedTarget();
  Batch* into = nullptr;
  const size_t oldest = batchCount_ > kLookBack ? batchCount_ - kLookBack : 0;
  for (size_t i = batchCount_; i-- > oldest;) {
    Batch& b = batches_[i];
    if (b.blend == blend && (texture == 0 || !b.hasTexture || b.texture == texture)) {
      into = &b;
      break;
    }
    if (x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1) {  // drawn after it would show
      bool overlaps = b.boxes.size() / 4 != b.vertices.size() / 4;  // boxes not kept: assume so
      for (size_t k = 0; !overlaps && k < b.boxes.size(); k += 4)
        overlaps = x0 < b.boxes[k + 2] && b.boxes[k] < x1 && y0 < b.boxes[k + 3] && b.boxes[k + 1] < y1;
      if (overlaps) break;
    }
  }
  if (!into) {
    if (batchCount_ == batches_.size()) batches_.emplace_back();
    into = &batches_[batchCount_++];
    into->vertices.clear();
    into->boxes.clear();
    into->hasTexture = false;
    into->texture = 0;
    into->blend = blend;
    into->x0 = x0, into->y0 = y0, into->x1 = x1, into->y1 = y1;
  }
  if (texture != 0 && !into->hasTexture) {
    into->texture = texture;
    into->hasTexture = true;
  }
  into->x0 = std::min(into->x0, x0), into->y0 = std::min(into->y0, y0);
  into->x1 = std::max(into->x1, x1), into->y1 = std::max(into->y1, y1);
  if (into->boxes.size() / 4 == into->vertices.size() / 4 && into->boxes.size() < kKeptBoxes * 4)
    into->boxes.insert(into->boxes.end(), {x0, y0, x1, y1});
  for (int i = 0; i < 4; ++i) {
    Vertex v;
    v.x = static_cast<float>(pos[i * 2]);
    v.y = static_cast<float>(pos[i * 2 + 1]);
    v.u = uv[i * 2];
    v.v = uv[i * 2 + 1];
    std::memcpy(v.rgba, rgba, 4);
    std::memcpy(v.box, box, sizeof v.box);
    v.textured = textured;
    into->vertices.push_back(v);
  }
  ++stats_.quads;
}

void Gles2Renderer::drawBatch() {
  if (batchCount_ == 0) return;
  const size_t count = batchCount_;
  batchCount_ = 0;
  if (!ok_ || targets_.empty() || targets_.back().width <= 0) return;
  for (size_t i = 0; i < count; ++i) {
    const Batch& b = batches_[i];
    const GLuint texture = b.hasTexture ? b.texture : white_;
    if (texture != boundTexture_) {
      glBindTexture(GL_TEXTURE_2D, texture);
      boundTexture_ = texture;
    }
    if (b.blend != boundBlend_) {
      glBlendFunc(b.blend.src, b.blend.dst);
      boundBlend_ = b.blend;
    }
    ++stats_.batches;
    const size_t quads = b.vertices.size() / 4;
    for (size_t first = 0; first < quads; first += kMaxQuads) {
      const size_t n = std::min(kMaxQuads, quads - first);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * 4 * sizeof(Vertex)), &b.vertices[first * 4],
                   GL_STREAM_DRAW);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
      ++stats_.drawCalls;
    }
  }
}

void Gles2Renderer::flush() {
  drawBatch();
  if (ok_) glFlush();
}

void Gles2Renderer::finish() {
  drawBatch();
  if (ok_) glFinish();
}

// --- Context loss --------------------------------------------------------------------------------

void Gles2Renderer::saveForContextLoss() {
  drawBatch();
  std::vector<const Texture*> drawn;
  for (GlTexture* t : textures_)
    if (t->fbo && t->texture->isDrawnElsewhere()) drawn.push_back(t->texture);
  for (const Texture* texture : drawn) (void)texture->image();
}

void Gles2Renderer::contextLost() {
  batchCount_ = 0;
  targets_.clear();
  for (GlTexture* t : textures_) {
    t->name = t->fbo = 0;
    t->page = -1;
  }
  pages_.clear();
  frames_.clear();
  onScreenDrawn_ = false;
  program_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
  boundTexture_ = ~0u;
  boundBlend_ = {~0u, ~0u};
  ok_ = false;
}

bool Gles2Renderer::contextRestored() {
  ok_ = compile();
  if (!ok_) logError("GLES2 renderer: %s", error_.c_str());
  return ok_;
}

}  // namespace engine::gles2
