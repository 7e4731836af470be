#pragma once
// Numbers written in our data files and on the command line: an optional minus, digits with at most one point, an
// optional exponent ("-12.5", ".5", "3e-2"). Read the same under every standard library and every locale; no
// spaces, no plus in front, no "inf", "nan" or hexadecimal.
#include <optional>
#include <string_view>

namespace mm {

// The number, or nothing when the text is not one or lies outside the normal range of a double.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace mm
