#pragma once
// Small builders for scene data: objects, template copies, numbers rounded to the millimetre so that
// the files read well and come out the same on every machine, and a seeded random source of our own.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace levelgen {

using Json = nlohmann::ordered_json;

// To 1/1000, with no "-0"; whole numbers are written without a decimal point.
double Round(double v);
Json Num(double v);
Json Vec(double x, double y, double z);

// {"name": name, "position": ...}; children and components are added by the caller.
Json Object(std::string_view name, double x, double y, double z);
// A copy of a template at a position (left out at the origin), turned about the vertical by `yaw` degrees.
Json Copy(std::string_view templateName, std::string_view name, double x, double y, double z, double yaw = 0);
Json Renderer(std::string_view mesh, std::string_view color);

// The same numbers on every machine and compiler (splitmix64), unlike the standard distributions.
class Dice {
 public:
  explicit Dice(uint64_t seed) : state_(seed) {}
  double Uniform(double lo, double hi);

 private:
  uint64_t state_;
};

}  // namespace levelgen
