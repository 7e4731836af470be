/*
 * Builds the small JSON pieces of a scene, with coordinates going through Round so that tiny
 * floating-point differences don't reach the files, and draws repeatable random numbers.
 */
#include "tools/level_gen/scene_data.h"

#include <cmath>

namespace levelgen {

double Round(double v) {
  const double r = std::round(v * 1000) / 1000;
  // -0.0 == 0 is true, so this also turns a negative zero into a plain one.
  return r == 0 ? 0 : r;
}

Json Num(double v) {
  const double r = Round(v);
  if (r == std::floor(r) && std::fabs(r) < 1e9) return static_cast<long long>(r);
  return r;
}

Json Vec(double x, double y, double z) { return Json::array({Num(x), Num(y), Num(z)}); }

Json Object(std::string_view name, double x, double y, double z) {
  return Json{{"name", name}, {"position", Vec(x, y, z)}};
}

Json Copy(std::string_view templateName, std::string_view name, double x, double y, double z, double yaw) {
  Json j{{"template", templateName}, {"name", name}};
  if (Round(x) != 0 || Round(y) != 0 || Round(z) != 0) j["position"] = Vec(x, y, z);
  if (Round(yaw) != 0) j["rotation"] = Vec(0, yaw, 0);
  return j;
}

Json Renderer(std::string_view mesh, std::string_view color) {
  return Json{{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", color}};
}

double Dice::Uniform(double lo, double hi) {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  // The top 53 bits divided by 2^53 give a fraction from 0 up to but not including 1.
  return lo + (hi - lo) * static_cast<double>(z >> 11) / 9007199254740992.0;
}

}  // namespace levelgen
