#include "tools/level_gen/json_writer.h"

namespace levelgen {

namespace {

constexpr size_t kLineWidth = 118;

// On one line, with a space after each separator as the scenes have it.
std::string OneLine(const nlohmann::ordered_json& j) {
  const std::string flat = j.dump();
  std::string out;
  out.reserve(flat.size() + flat.size() / 4);
  bool inString = false, escaped = false;
  for (const char c : flat) {
    out += c;
    if (escaped) {
      escaped = false;
    } else if (c == '\\') {
      escaped = inString;
    } else if (c == '"') {
      inString = !inString;
    } else if (!inString && (c == ',' || c == ':')) {
      out += ' ';
    }
  }
  return out;
}

// `column` is where the value starts on its line (after its key).
void Write(const nlohmann::ordered_json& j, size_t indent, size_t column, std::string& out) {
  std::string line = OneLine(j);
  if (!j.is_structured() || j.empty() || column + line.size() + 1 <= kLineWidth) {
    out += line;
    return;
  }
  const std::string pad(indent + 2, ' ');
  const bool isObject = j.is_object();
  out += isObject ? "{\n" : "[\n";
  size_t i = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) {
    std::string key = isObject ? nlohmann::ordered_json(it.key()).dump() + ": " : "";
    out += pad + key;
    Write(*it, indent + 2, pad.size() + key.size(), out);
    if (i + 1 < j.size()) out += ',';
    out += '\n';
  }
  out += std::string(indent, ' ') + (isObject ? "}" : "]");
}

}  // namespace

std::string WriteSceneJson(const nlohmann::ordered_json& doc) {
  std::string out;
  Write(doc, 0, 0, out);
  out += '\n';
  return out;
}

}  // namespace levelgen
