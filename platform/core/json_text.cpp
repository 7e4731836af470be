#include "platform/core/json_text.h"

#include <algorithm>

namespace mm {

namespace {

using nlohmann::json;

struct Place {
  size_t line = 1;
  size_t column = 0;
};

Place PlaceOf(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  std::string_view before = text.substr(0, offset);
  size_t lastBreak = before.rfind('\n');
  size_t column = lastBreak == std::string_view::npos ? offset : offset - lastBreak - 1;
  return {static_cast<size_t>(std::count(before.begin(), before.end(), '\n')) + 1, column + 1};
}

// Where the first list or object deeper than the limit opens; strings are skipped, brackets in them are text.
size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// The library's own words for a syntax error, without the token it quotes.
std::string SyntaxReason(const std::string& what, const std::string& token) {
  size_t start = what.find("syntax error");
  if (start == std::string::npos) return "not valid JSON";
  std::string reason = what.substr(start);
  std::string quoted = "; last read: '" + token + "'";
  if (size_t at = reason.find(quoted); at != std::string::npos) reason.erase(at, quoted.size());
  if (reason.find("last read") != std::string::npos) return "not valid JSON";
  return reason;
}

// Builds the document as the library does, but counts depth and keeps where and why it failed.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<json>;
  explicit BoundedBuilder(json& root) : Base(root, false) {}

  bool start_object(size_t size) { return Deeper() && Base::start_object(size); }
  bool start_array(size_t size) { return Deeper() && Base::start_array(size); }
  bool end_object() { return --depth_, Base::end_object(); }
  bool end_array() { return --depth_, Base::end_array(); }

  template <class Exception>
  bool parse_error(size_t offset, const std::string& token, const Exception& e) {
    // The library reports the offset just past the last character it read; an overflowing number is
    // placed at its start.
    size_t last = offset - std::min<size_t>(offset, 1);
    offset_ = e.id == 406 && token.size() <= offset ? offset - token.size() : last;
    reason_ = e.id == 406 ? "a number too large to hold" : SyntaxReason(e.what(), token);
    return Base::parse_error(offset, token, e);
  }

  bool tooDeep() const { return tooDeep_; }
  size_t offset() const { return offset_; }
  const std::string& reason() const { return reason_; }

 private:
  bool Deeper() {
    if (++depth_ <= kMaxJsonDepth) return true;
    tooDeep_ = true;
    return false;
  }

  int depth_ = 0;
  bool tooDeep_ = false;
  size_t offset_ = 0;
  std::string reason_;
};

}  // namespace

JsonTextError::JsonTextError(size_t line, size_t column, const std::string& reason)
    : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason),
      line(line),
      column(column),
      reason(reason) {}

nlohmann::json ParseJson(std::string_view text) {
  json doc;
  BoundedBuilder builder(doc);
  if (json::sax_parse(text, &builder)) return doc;
  if (builder.tooDeep()) {
    Place at = PlaceOf(text, TooDeepAt(text));
    throw JsonTextError(at.line, at.column,
                        "lists and objects nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
  }
  Place at = PlaceOf(text, builder.offset());
  throw JsonTextError(at.line, at.column, builder.reason());
}

}  // namespace mm
