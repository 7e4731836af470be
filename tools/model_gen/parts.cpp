/*
 * Builds trees of named nodes, samples animation curves from functions of time, and writes the
 * result as JSON text. Callers put a tree together with Add, attach clips as component data, turn
 * the root into JSON with ToJson and hand that to WriteTemplate. Vectors, key times and clip
 * lengths pass through Round on the way.
 */
#include "tools/model_gen/parts.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace model {

double Round(float v) {
  const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
  return r == 0 ? 0.0 : r;  // no "-0.0" in the files
}

json Vec(V3 v) { return json::array({Round(v.x), Round(v.y), Round(v.z)}); }

// The reference points into `children`, so another Add on the same parent may invalidate it.
// Finish a child's own subtree before adding its sibling.
Node& Node::Add(Node child) {
  children.push_back(std::move(child));
  return children.back();
}

Node& Node::At(const std::string& path) {
  const auto slash = path.find('/');
  const std::string first = path.substr(0, slash);
  // The first child with the name wins and later namesakes are not tried, so names along a path
  // should be unique among siblings.
  for (auto& c : children)
    if (c.name == first) return slash == std::string::npos ? c : c.At(path.substr(slash + 1));
  throw std::runtime_error(name + " has no part " + path);
}

json Node::ToJson() const {
  json j;
  j["name"] = name;
  if (!tag.empty()) j["tag"] = tag;
  if (!layer.empty()) j["layer"] = std::stoi(layer);
  if (!active) j["active"] = false;
  j["position"] = Vec(position);
  // Values at their defaults are left out, so a reader must take a missing rotation as zero and a
  // missing scale as 1.
  if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0) j["rotation"] = Vec(rotation);
  if (scale.x != 1 || scale.y != 1 || scale.z != 1) j["scale"] = Vec(scale);
  json list = components;
  if (!mesh.empty()) list.push_back({{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", color}});
  if (!list.empty()) j["components"] = list;
  if (!children.empty()) {
    j["children"] = json::array();
    for (const auto& c : children) j["children"].push_back(c.ToJson());
  }
  return j;
}

Node Part(std::string name, std::string mesh, std::string color, V3 position, V3 scale, V3 rotation) {
  Node n;
  n.name = std::move(name);
  n.mesh = std::move(mesh);
  n.color = std::move(color);
  n.position = position;
  n.scale = scale;
  n.rotation = rotation;
  return n;
}

Node Pivot(std::string name, V3 position, V3 rotation) {
  Node n;
  n.name = std::move(name);
  n.position = position;
  n.rotation = rotation;
  return n;
}

// `keys` must be at least 1 because it divides. With length 1 and 16 keys the step is 0.0625; `at`
// gets that exact time, while the file shows 0.063.
json Curve(const std::string& path, const char* property, float length, int keys, const std::function<V3(float)>& at) {
  json list = json::array();
  for (int k = 0; k <= keys; ++k) {
    const float t = length * static_cast<float>(k) / static_cast<float>(keys);
    const V3 v = at(t);
    list.push_back({Round(t), Round(v.x), Round(v.y), Round(v.z)});
  }
  return {{"path", path}, {"property", property}, {"keys", list}};
}

json Clip(const std::string& name, float length, const char* wrap, json curves) {
  return {{"name", name}, {"length", Round(length)}, {"wrapMode", wrap}, {"curves", std::move(curves)}};
}

namespace {

// A curve's list of [t, x, y, z] keys is flat; a component list holds objects and is not. An empty
// array is flat too and prints as [].
bool Flat(const json& j) {
  if (!j.is_array()) return false;
  for (const auto& e : j)
    if (!e.is_primitive() && !(e.is_array() && std::all_of(e.begin(), e.end(), [](const json& x) { return x.is_primitive(); })))
      return false;
  return true;
}

// Objects one member a line; lists of numbers (vectors, keys) on one line.
void Dump(std::string& out, const json& j, int depth) {
  const std::string pad(static_cast<size_t>(depth) * 2, ' '), inner(static_cast<size_t>(depth + 1) * 2, ' ');
  if (j.is_object()) {
    out += "{\n";
    size_t i = 0;
    for (const auto& [key, value] : j.items()) {
      out += inner + json(key).dump() + ": ";
      Dump(out, value, depth + 1);
      out += ++i < j.size() ? ",\n" : "\n";
    }
    out += pad + "}";
  } else if (j.is_array() && !Flat(j)) {
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      out += inner;
      Dump(out, j[i], depth + 1);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += pad + "]";
  } else {
    out += j.dump(-1, ' ', false);
  }
}

}  // namespace

void WriteTemplate(const std::string& dir, const std::string& name, const json& root) {
  // Binary mode keeps "\n" the same on every platform. The directory must already exist, or the
  // open fails and this throws.
  std::ofstream out(dir + "/" + name + ".json", std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + dir + "/" + name + ".json");
  std::string text;
  Dump(text, root, 0);
  out << text << "\n";
}

}  // namespace model
