#pragma once
// Names of the cases of a parameterised test as ctest lists them, made from a text that tells a case
// apart (its expected message, its step): letters and digits, an underscore between words.
#include <cctype>
#include <set>
#include <string>
#include <string_view>

namespace mm::testing {

inline std::string CaseName(std::string_view text) {
  constexpr size_t kLongest = 60;
  std::string name;
  for (char c : text) {
    if (name.size() >= kLongest) break;
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "Case" : name;
}

// For INSTANTIATE_TEST_SUITE_P: each case named by `text(param)`; a name already taken gets _2, _3...
// The macro makes the namer afresh for every case, so the names taken are kept per call site: each
// lambda given is a type of its own.
template <class Text>
auto NamedBy(Text text) {
  static std::set<std::string> taken;
  return [text](const auto& info) {
    std::string base = CaseName(text(info.param)), name = base;
    for (int n = 2; !taken.insert(name).second; ++n) name = base + "_" + std::to_string(n);
    return name;
  };
}

}  // namespace mm::testing
