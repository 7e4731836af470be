#pragma once
// Notes for a component editor on the fields they stand beside: a separator with a title, a toggle with
// a title, a layer mask. The game never reads them.
#include <string>
#include <utility>

namespace mm {

struct SeparatorAttribute {
  std::string title;
  SeparatorAttribute() = default;
  explicit SeparatorAttribute(std::string t) : title(std::move(t)) {}
};

struct CustomToggleAttribute {
  std::string title;
  CustomToggleAttribute() = default;
  explicit CustomToggleAttribute(std::string t) : title(std::move(t)) {}
};

struct LayerMaskAttribute {};

}  // namespace mm
