#pragma once
// Pictures under assets/ as GL textures, loaded on first use and kept. A file that is missing or not a
// picture gives 0 and one log line naming it, and is not tried again.
#include <string>
#include <unordered_map>

namespace mm {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;
  ~GlTextureCache();

  unsigned Get(const std::string& assetPath);
  // Lets every texture go; each is read again when next drawn.
  void Clear();

 private:
  std::unordered_map<std::string, unsigned> textures_;
};

}  // namespace mm
