/*
 * Lets the scene be drawn into a smaller offscreen framebuffer and stretched over the window.
 * Begin picks the size to draw at and binds the target; End copies the colour to the window and
 * leaves the window's framebuffer bound. At a scale of 1 or more both leave GL alone and drawing
 * goes straight to the window. The buffers are kept between frames and rebuilt when the size
 * changes.
 */
#include "platform/desktop/scaled_target.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl_api.h"

namespace mm {

ScaledTarget::~ScaledTarget() { Release(); }

void ScaledTarget::Begin(int width, int height, float scale, int& drawWidth, int& drawHeight) {
  active_ = scale < 1;
  drawWidth = width, drawHeight = height;
  if (!active_) return;
  // 1280x720 at 0.75 gives 960x540; the lower bound of 1 keeps a tiny window from asking for an
  // empty buffer.
  drawWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
  drawHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
  if (drawWidth != width_ || drawHeight != height_) Resize(drawWidth, drawHeight);
  windowW_ = width, windowH_ = height;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void ScaledTarget::End() {
  if (!active_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowW_, windowH_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The scene may have left a viewport of the reduced size; what is drawn next needs the whole
  // window.
  glViewport(0, 0, windowW_, windowH_);
}

void ScaledTarget::Resize(int width, int height) {
  // Release also zeroes the stored size, so the new one is set after it.
  Release();
  width_ = width, height_ = height;
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Zeroed names make a second call harmless, and the zero size makes the next scaled Begin build
// new buffers.
void ScaledTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

}  // namespace mm
