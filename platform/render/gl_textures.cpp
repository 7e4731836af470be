/*
 * Turns picture assets into GL textures and keeps one for each path until the cache is cleared. A
 * GL context must be current when a picture is first requested and when textures are deleted.
 * Failures give 0.
 */
#include "platform/render/gl_textures.h"

#include <stb_image.h>

#include "platform/core/log.h"
#include "platform/engine/assets.h"
#include "platform/render/gl_api.h"

namespace mm {
namespace {

unsigned Load(const std::string& assetPath) {
  int w = 0, h = 0, channels = 0;
  std::vector<uint8_t> bytes;
  try {
    bytes = Assets::ReadBytes(assetPath);
  } catch (const AssetError& e) {
    Log::Warning(std::string("picture ") + e.what());
    return 0;
  }
  // Asking for 4 channels makes every picture RGBA, matching the upload below; `channels` only
  // receives the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Warning("picture " + assetPath + " cannot be read: " + stbi_failure_reason());
    return 0;
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
  // the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  stbi_image_free(pixels);
  return id;
}

}  // namespace

GlTextureCache::~GlTextureCache() { Clear(); }

void GlTextureCache::Clear() {
  for (auto& [path, id] : textures_)
    if (id) glDeleteTextures(1, &id);
  textures_.clear();
}

unsigned GlTextureCache::Get(const std::string& assetPath) {
  auto it = textures_.find(assetPath);
  if (it != textures_.end()) return it->second;
  // A failed load is stored as 0 too, so a bad path is read and logged once, not on every request.
  return textures_[assetPath] = Load(assetPath);
}

}  // namespace mm
