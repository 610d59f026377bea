// Blend functions as GL factor pairs. The renderers apply them to premultiplied colours:
// result = src * srcFactor + dst * dstFactor, per channel, clamped to [0, 1].
#pragma once

#include <cstdint>

namespace engine {

namespace gl {
inline constexpr uint32_t ZERO = 0;
inline constexpr uint32_t ONE = 1;
inline constexpr uint32_t SRC_COLOR = 0x0300;
inline constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr uint32_t SRC_ALPHA = 0x0302;
inline constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr uint32_t DST_ALPHA = 0x0304;
inline constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr uint32_t DST_COLOR = 0x0306;
inline constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
inline constexpr uint32_t SRC_ALPHA_SATURATE = 0x0308;
}  // namespace gl

struct BlendFunc {
  uint32_t src = gl::ONE;
  uint32_t dst = gl::ONE_MINUS_SRC_ALPHA;

  constexpr bool operator==(const BlendFunc&) const = default;

  // Normal "over" for premultiplied pictures: the default of every sprite.
  static constexpr BlendFunc alphaPremultiplied() { return {gl::ONE, gl::ONE_MINUS_SRC_ALPHA}; }
  static constexpr BlendFunc alphaNonPremultiplied() { return {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA}; }
  static constexpr BlendFunc additive() { return {gl::SRC_ALPHA, gl::ONE}; }
  static constexpr BlendFunc disable() { return {gl::ONE, gl::ZERO}; }
  // The two erasing pairs: under an opaque white brush the destination becomes transparent.
  static constexpr BlendFunc eraseByColor() { return {gl::ZERO, gl::ONE_MINUS_SRC_COLOR}; }
  static constexpr BlendFunc eraseByAlpha() { return {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA}; }
};

}  // namespace engine
