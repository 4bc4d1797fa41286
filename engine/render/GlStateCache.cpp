/*
 * Each setter compares the wanted value with the last one it sent and, on a match, returns before
 * it changes GL or a counter. Forget marks every value unknown, so the next call of each setter
 * reaches GL, and leaves the counts alone.
 */
#include "engine/render/GlStateCache.h"

#include <GLES3/gl3.h>

namespace eng {

namespace {
// Sets a switch when it differs from what is known; true when a call was made.
bool Switch(int& known, bool on, GLenum cap) {
  // An unknown switch is -1, which equals neither 0 nor 1, so either request goes through.
  if (known == static_cast<int>(on)) return false;
  known = on ? 1 : 0;
  if (on)
    glEnable(cap);
  else
    glDisable(cap);
  return true;
}
}  // namespace

void GlStateCache::Forget() {
  program_ = -1;
  for (long& t : textures_) t = -1;
  activeUnit_ = -1;
  blend_ = depthTest_ = depthWrite_ = -1;
}

void GlStateCache::UseProgram(unsigned program) {
  if (program_ == static_cast<long>(program)) return;
  program_ = program;
  glUseProgram(program);
  ++counts_.programs;
}

void GlStateCache::BindTexture(int unit, unsigned texture) {
  // Selected even if the texture is already bound, and not counted.
  if (activeUnit_ != unit) {
    activeUnit_ = unit;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  }
  long& bound = textures_[unit];
  if (bound == static_cast<long>(texture)) return;
  bound = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
  ++counts_.textures;
}

void GlStateCache::Blend(bool on) {
  if (Switch(blend_, on, GL_BLEND)) ++counts_.blendDepth;
}

void GlStateCache::DepthTest(bool on) {
  if (Switch(depthTest_, on, GL_DEPTH_TEST)) ++counts_.blendDepth;
}

void GlStateCache::DepthWrite(bool on) {
  if (depthWrite_ == static_cast<int>(on)) return;
  depthWrite_ = on ? 1 : 0;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
  ++counts_.blendDepth;
}

}  // namespace eng
