#include "platform/core/decimal_text.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace mm {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits and says how many there were.
size_t Digits(std::string_view text, size_t& at) {
  const size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at - start;
}

bool IsDecimal(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  size_t mantissa = Digits(text, at);
  if (at < text.size() && text[at] == '.') {
    ++at;
    mantissa += Digits(text, at);
  }
  if (mantissa == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    if (Digits(text, at) == 0) return false;
  }
  return at == text.size();
}

// Whether the digits before the exponent say anything but zero.
bool HasNonZeroDigit(std::string_view text) {
  for (char c : text) {
    if (c == 'e' || c == 'E') return false;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  if (!IsDecimal(text)) return std::nullopt;
  // The classic locale reads a point whatever the global locale says; the text was checked above, so the stream
  // sees nothing either library could read differently.
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  if (in.fail()) return std::nullopt;
  // One library reports a result below the normal range as an error and the other does not: refuse it under both.
  if (value == 0 ? HasNonZeroDigit(text) : std::fabs(value) < std::numeric_limits<double>::min()) return std::nullopt;
  return value;
}

}  // namespace mm
