/*
 * Names argument kinds and renders values as text for messages.
 */
#include "platform/engine/value.h"

#include <sstream>

namespace mm {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Bool: return "bool";
  }
  return "none";
}

// Works because ArgKind lists its kinds in the order of Value's alternatives: a float has index 2,
// and ArgKind::Float is 2. Change both together.
ArgKind KindOf(const Value& v) { return static_cast<ArgKind>(v.index()); }

std::string ValueToString(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(int i) const { return std::to_string(i); }
    // A stream prints 0.5 as 0.5, where std::to_string gives 0.500000.
    std::string operator()(float f) const {
      std::ostringstream s;
      s << f;
      return s.str();
    }
    // The quotes tell the text "3" from the int 3.
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace mm
