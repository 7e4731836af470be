#pragma once
// Objects of primitives and their clips, written as template data.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace model {

using json = nlohmann::ordered_json;

struct V3 {
  float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

constexpr float kPi = 3.14159265f;

// Three decimals: enough for a model, and the files stay readable.
double Round(float v);
json Vec(V3 v);

struct Node {
  std::string name;
  V3 position, rotation;
  V3 scale{1, 1, 1};
  std::string mesh;   // empty for a pivot
  std::string color;  // "#rrggbb"
  std::string tag, layer;
  bool active = true;
  json components = json::array();
  std::vector<Node> children;

  Node& Add(Node child);
  // A descendant by its path of names ("Neck/Head"); throws when there is none.
  Node& At(const std::string& path);
  json ToJson() const;
};

// A visible part: a primitive of the given size (its scale), turned by `rotation` degrees.
Node Part(std::string name, std::string mesh, std::string color, V3 position, V3 scale, V3 rotation = {});
Node Pivot(std::string name, V3 position, V3 rotation = {});

// A clip's curve sampled from a function of the clip time, `keys` + 1 keys over `length`.
json Curve(const std::string& path, const char* property, float length, int keys, const std::function<V3(float)>& at);
json Clip(const std::string& name, float length, const char* wrap, json curves);

void WriteTemplate(const std::string& dir, const std::string& name, const json& root);

}  // namespace model
