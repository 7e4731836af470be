/*
 * Turns script text into a list of ready steps, each built by the factory registered for its kind.
 * Parsing stops at the first bad line, and the error gains the file and line number on its way
 * out. No step is run here.
 */
#include "platform/automation/script.h"

#include <sstream>

#include "platform/core/bounded_file.h"
#include "platform/core/json_text.h"

namespace mm {

namespace {

ScriptLine ParseLine(const std::string& text, int number) {
  nlohmann::json doc;
  try {
    doc = ParseJson(text);
  } catch (const JsonTextError& e) {
    throw ScriptError("not valid JSON at column " + std::to_string(e.column) + ": " + e.reason);
  }
  if (!doc.is_object()) throw ScriptError("a step is a JSON object, {\"do\": ...}");
  auto kind = doc.find("do");
  if (kind == doc.end() || !kind->is_string()) throw ScriptError("missing \"do\": the kind of step");
  const StepFactory* factory = StepKinds::Find(kind->get<std::string>());
  if (!factory)
    throw ScriptError("unknown step \"" + kind->get<std::string>() + "\"; known: " + JoinNames(StepKinds::Names()));
  // args refers to doc, so doc may be moved away only after the factory and Finish are done with
  // it.
  StepArgs args(doc);
  auto step = (*factory)(args);
  args.Finish();
  // Braced initializers are evaluated left to right, so kind is read before doc, which it points
  // into, is moved.
  return {number, kind->get<std::string>(), std::move(doc), std::move(step)};
}

// Counting "\r" as blank lets empty lines of a file with CRLF endings pass; an indented "#" is
// skipped too.
bool Skipped(const std::string& line) {
  auto first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

}  // namespace

Script Script::Parse(std::string_view text, const std::string& file) {
  Script script;
  std::istringstream in{std::string(text)};
  std::string line;
  // Skipped lines are counted too, so the number matches the one in an editor.
  for (int number = 1; std::getline(in, line); ++number) {
    if (Skipped(line)) continue;
    try {
      script.lines_.push_back(ParseLine(line, number));
    } catch (const ScriptError& e) {
      throw ScriptError(file + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return script;
}

// A pipe or an endless device is refused, not read until memory runs out.
Script Script::Load(const std::filesystem::path& file) {
  std::string text;
  try {
    text = BoundedFile::ReadText(file, BoundedFile::kTableBytes);
  } catch (const BoundedFileError& e) {
    throw ScriptError(e.what());
  }
  return Parse(text, file.string());
}

}  // namespace mm
