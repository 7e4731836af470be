#pragma once
// Small scene pieces for the user-interface tests.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mm::testing {

using json = nlohmann::json;

// A rectangle in canvas units from the lower-left corner of the parent.
inline json RectAt(float x, float y, float w, float h) {
  return {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
          {"sizeDelta", {w, h}},     {"anchoredPosition", {x, y}}};
}

inline json UiObject(const std::string& name, json components, json children = json::array()) {
  if (components.is_null()) components = json::array();
  return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// A canvas at one canvas unit per pixel on the default 1280x720 screen.
inline json CanvasObject(const std::string& name, json children, int sortingOrder = 0) {
  return UiObject(name, {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}, {"sortingOrder", sortingOrder}}},
                  std::move(children));
}

inline json UiScene(json objects) { return {{"objects", std::move(objects)}}; }

}  // namespace mm::testing
