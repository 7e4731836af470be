/*
 * Reads and checks the fields of one script line for the step factories. Every typed reader goes
 * through Field, which throws when the key is missing and otherwise records it as used; Finish
 * then compares the line with that record. A bad value throws ScriptError, so it stops the script
 * while it is being parsed.
 */
#include "platform/automation/step.h"

#include <cmath>
#include <limits>

namespace mm {

namespace {
std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }
}  // namespace

// "do" is marked at once because the script reader has already consumed it. Only a reference to
// the line is kept, so the line must outlive this object.
StepArgs::StepArgs(const nlohmann::json& line) : line_(line) { used_.insert("do"); }

const nlohmann::json& StepArgs::Field(const char* key) {
  auto it = line_.find(key);
  if (it == line_.end()) throw ScriptError("missing " + Quoted(key));
  used_.insert(key);
  return *it;
}

const nlohmann::json& StepArgs::Object(const char* key) {
  const auto& v = Field(key);
  if (!v.is_object()) throw ScriptError(Quoted(key) + " must be an object");
  return v;
}

std::string StepArgs::String(const char* key) {
  const auto& v = Field(key);
  if (!v.is_string() || v.get_ref<const std::string&>().empty())
    throw ScriptError(Quoted(key) + " must be a non-empty text");
  return v.get<std::string>();
}

std::optional<std::string> StepArgs::OptionalString(const char* key) {
  if (!Has(key)) return std::nullopt;
  return String(key);
}

std::string StepArgs::Path(const char* key) {
  std::string path = String(key);
  // "/" alone, a trailing slash and an empty segment as in "/Canvas//Play" are refused.
  if (path.size() < 2 || path.front() != '/' || path.back() == '/' || path.find("//") != std::string::npos)
    throw ScriptError(Quoted(key) + " must be an object path from the scene root, like \"/Canvas/Play\"");
  return path;
}

int StepArgs::Count(const char* key) {
  const auto& v = Field(key);
  // An unsigned value beyond long long wraps to a negative one, so the first comparison refuses
  // it: 18446744073709551615 reads as -1.
  if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > std::numeric_limits<int>::max())
    throw ScriptError(Quoted(key) + " must be a whole number of 0 or more");
  return v.get<int>();
}

double StepArgs::Number(const char* key) {
  const auto& v = Field(key);
  if (!v.is_number() || !std::isfinite(v.get<double>())) throw ScriptError(Quoted(key) + " must be a number");
  return v.get<double>();
}

double StepArgs::OptionalNumber(const char* key, double fallback) { return Has(key) ? Number(key) : fallback; }

double StepArgs::Seconds(const char* key, std::optional<double> fallback) {
  // The fallback covers only an absent key; a written 0 is still refused. With neither key nor
  // fallback, Number throws the "missing" error.
  if (!Has(key) && fallback) return *fallback;
  double s = Number(key);
  if (s <= 0) throw ScriptError(Quoted(key) + " must be more than 0 seconds");
  return s;
}

Value StepArgs::Argument(const char* key) {
  if (!Has(key)) return {};
  const auto& v = Field(key);
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) {
    // Unsigned values are compared as unsigned, so a huge one cannot wrap into range. 3000000000
    // is above 2147483647 and is refused rather than cut down to an int.
    bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <= std::numeric_limits<int>::max()
                                       : v.get<long long>() >= std::numeric_limits<int>::min() &&
                                             v.get<long long>() <= std::numeric_limits<int>::max();
    if (!fits) throw ScriptError(Quoted(key) + " is too large for a whole-number argument");
    return v.get<int>();
  }
  if (v.is_number_float()) {
    // Written as a negated "within range" so that NaN, which fails every comparison, is refused as
    // well.
    if (!(std::abs(v.get<double>()) <= std::numeric_limits<float>::max()))
      throw ScriptError(Quoted(key) + " is too large for a number argument");
    return v.get<float>();
  }
  throw ScriptError(Quoted(key) + " must be a number, a text, true or false");
}

void StepArgs::Finish() const {
  // Has does not mark a key, so a factory that only tests for a field still gets it reported here.
  for (auto it = line_.begin(); it != line_.end(); ++it)
    if (!used_.contains(it.key())) throw ScriptError("unknown field \"" + it.key() + "\"");
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace mm
