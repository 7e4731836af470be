#pragma once
// The argument of a named operation: none, or one int, float, string or bool.
#include <string>
#include <variant>

namespace mm {

using Value = std::variant<std::monostate, int, float, std::string, bool>;

enum class ArgKind { None, Int, Float, String, Bool };
const char* ArgKindName(ArgKind kind);
ArgKind KindOf(const Value& v);
std::string ValueToString(const Value& v);

}  // namespace mm
