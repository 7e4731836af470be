/*
 * Holds the table of component types by name, and the checks and conversions that registered
 * fields and operations share. Each registration adds one entry, which the builder then fills;
 * lookups by name return pointers into the table. Field and operation searches start in the type
 * itself and climb its chain of bases. Operation arguments are converted by kind, and one that
 * does not fit is logged.
 */
#include "platform/engine/type_registry.h"

#include <cmath>
#include <map>

#include "platform/core/log.h"

namespace mm {

namespace {
// Whole numbers without a fraction, others as JSON writes them.
std::string LimitText(double v) {
  // The 1e15 bound keeps the cast within long long. 10000 prints as "10000", where JSON would
  // write "10000.0".
  if (std::floor(v) == v && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return nlohmann::json(v).dump();
}
}  // namespace

void CheckLimits(double value, const Limits& limits, const nlohmann::json& given) {
  // Written as a test for being inside, so NaN, which fails both comparisons, is refused too.
  if (value >= limits.min && value <= limits.max) return;
  throw FieldError("expected " + LimitText(limits.min) + " to " + LimitText(limits.max) + " " + limits.unit +
                   ", got " + given.dump());
}

namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
  // Built on first use, because registrations run while static objects of other source files are
  // being initialised, in no fixed order. The entries are held by pointer, so a TypeInfo keeps its
  // address as the map grows.
  static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
  return types;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  // `base` points at the base type's slot, which is read at lookup time, so a base may register
  // after the types derived from it.
  return base && *base ? (*base)->FindField(field) : nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op) const {
  for (auto& o : ops)
    if (o.name == op) return &o;
  return base && *base ? (*base)->FindOp(op) : nullptr;
}

TypeInfo& TypeRegistry::Add(const char* name) {
  auto& slot = Types()[name];
  if (slot) throw std::logic_error(std::string("component type registered twice: ") + name);
  slot = std::make_unique<TypeInfo>();
  slot->name = name;
  return *slot;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : Types()) out.push_back(info.get());
  return out;
}

namespace detail {

bool Convert(const Value& v, int& out) {
  if (auto* i = std::get_if<int>(&v)) {
    out = *i;
    return true;
  }
  return false;
}

// An int widens to float, so 2 arrives as 2.0; the int overload takes no float, which could lose
// its fraction.
bool Convert(const Value& v, float& out) {
  if (auto* f = std::get_if<float>(&v)) {
    out = *f;
    return true;
  }
  if (auto* i = std::get_if<int>(&v)) {
    out = static_cast<float>(*i);
    return true;
  }
  return false;
}

bool Convert(const Value& v, std::string& out) {
  if (auto* s = std::get_if<std::string>(&v)) {
    out = *s;
    return true;
  }
  return false;
}

bool Convert(const Value& v, bool& out) {
  if (auto* b = std::get_if<bool>(&v)) {
    out = *b;
    return true;
  }
  return false;
}

void ReportBadArgument(const OpInfo& op, const Value& v) {
  // A text given for an enumeration has the right kind but names no member, so the message gives
  // that fault instead of a kind mismatch.
  if (auto* name = std::get_if<std::string>(&v); name && op.memberFault)
    return Log::Error("operation " + op.name + ": " + op.memberFault(*name));
  Log::Error("operation " + op.name + " takes " + ArgKindName(op.arg) + ", not " + ValueToString(v));
}

}  // namespace detail
}  // namespace mm
