#pragma once
// Small scene pieces for the user-interface tests.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mm::testing {

using json = nlohmann::json;
// Lists of objects and components are vectors: a braced list of one json value is that value for one
// compiler and an array of it for another.
using JsonList = std::vector<json>;

// A rectangle in canvas units from the lower-left corner of the parent.
inline json RectAt(float x, float y, float w, float h) {
  return {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
          {"sizeDelta", {w, h}},     {"anchoredPosition", {x, y}}};
}

inline json UiObject(const std::string& name, JsonList components, JsonList children = {}) {
  return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// A canvas at one canvas unit per pixel on the default 1280x720 screen.
inline json CanvasObject(const std::string& name, JsonList children, int sortingOrder = 0) {
  return UiObject(name, {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}, {"sortingOrder", sortingOrder}}},
                  std::move(children));
}

inline json UiScene(JsonList objects) { return {{"objects", std::move(objects)}}; }

}  // namespace mm::testing
