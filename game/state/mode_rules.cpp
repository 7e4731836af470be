/*
 * Reads the rules of the modes from JSON, strictly: a missing, unknown, mistyped or out-of-limits
 * field throws a FieldError. FromJson reads the top level and hands each mode to ReadMode, which
 * takes its values through Fields, the reader that checks them and remembers which names were
 * asked for. Shipped does this once for the game's own file, turns a failure into a log line and
 * an empty set of rules, and keeps the result for Find.
 */
#include "game/state/mode_rules.h"

#include <set>
#include <type_traits>

#include "game/state/constants.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/engine/assets.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/type_registry.h"

namespace mm {
namespace {

constexpr Limits kCoins{0, 100000, "coins"};
constexpr Limits kCoinsATarget{0, 100000, "coins a target"};
constexpr Limits kBullets{0, 100000, "bullets"};
constexpr Limits kBulletsATarget{0, 1000, "bullets a target"};
constexpr Limits kSeconds{0, 86400, "s"};
constexpr Limits kSecondsATarget{0, 3600, "s a target"};
constexpr Limits kMagazine{1, 1000, "bullets"};

// One object of the document: each value read is named in an error, and a name never read is refused.
class Fields {
 public:
  // Keeps a reference to the object, so the document must outlive the reader.
  Fields(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) throw FieldError(Where() + "expected an object");
  }

  // Does not mark the name as read: a field that is only asked about is still refused by
  // RefuseUnread.
  bool Has(const char* name) const { return object_.contains(name); }

  int Whole(const char* name, const Limits& limits) {
    return Checked(name, [&](const nlohmann::json& j) {
      const int value = codec::ReadInt(j);
      CheckLimits(value, limits, j);
      return value;
    });
  }
  float Number(const char* name, const Limits& limits) {
    return Checked(name, [&](const nlohmann::json& j) {
      const float value = codec::ReadFloat(j);
      CheckLimits(value, limits, j);
      return value;
    });
  }
  std::string Text(const char* name) {
    return Checked(name, [](const nlohmann::json& j) {
      if (!j.is_string() || j.get<std::string>().empty()) codec::Fail("a text", j);
      return j.get<std::string>();
    });
  }
  // The nested reader carries the outer place along, so an error reads: mode "bulletmode": field
  // "bullets": field "min" is missing. Equal ends are allowed; a min of 5 with a max of 3 is
  // refused.
  WholeRange Range(const char* name, const Limits& limits) {
    Fields range(At(name), Where() + "field \"" + name + "\"");
    WholeRange r{range.Whole("min", limits), range.Whole("max", limits)};
    range.RefuseUnread();
    if (r.min > r.max)
      throw FieldError(range.Where() + "min " + std::to_string(r.min) + " is above max " + std::to_string(r.max));
    return r;
  }
  // The other readers fetch their value through here, which is what makes the list of read names
  // complete.
  const nlohmann::json& At(const char* name) {
    read_.insert(name);
    auto it = object_.find(name);
    if (it == object_.end()) throw FieldError(Where() + "field \"" + name + "\" is missing");
    return *it;
  }
  // Call it after the last read, since a field not yet read counts as unknown. This is how a
  // misspelt optional field is caught instead of being ignored.
  void RefuseUnread() const {
    for (const auto& [name, value] : object_.items())
      if (!read_.contains(name)) throw FieldError(Where() + "field \"" + name + "\": unknown");
  }

 private:
  std::string Where() const { return where_.empty() ? "" : where_ + ": "; }
  template <class Read>
  std::invoke_result_t<Read, const nlohmann::json&> Checked(const char* name, Read read) {
    // Fetched outside the try because At already names the place and the field in its error;
    // inside, both would appear twice.
    const nlohmann::json& j = At(name);
    try {
      return read(j);
    } catch (const FieldError& e) {
      throw FieldError(Where() + "field \"" + name + "\": " + e.what());
    }
  }

  const nlohmann::json& object_;
  std::string where_;
  std::set<std::string, std::less<>> read_;
};

// Exactly one of the two ways of giving an allowance.
void RequireOneOf(const Fields& f, const char* perTarget, const char* drawn, const std::string& where) {
  // The two are equal when both fields are there or neither is, and both cases are refused.
  if (f.Has(perTarget) == f.Has(drawn))
    throw FieldError(where + ": give one of \"" + perTarget + "\" and \"" + drawn + "\"");
}

ModeRule ReadMode(const std::string& mode, const nlohmann::json& object) {
  const std::string where = "mode \"" + mode + "\"";
  Fields f(object, where);
  ModeRule rule;
  rule.mode = mode;
  rule.titleKey = f.Text("titleKey");
  rule.ruleKey = f.Text("ruleKey");
  rule.rewardPerTarget = f.Whole("rewardPerTarget", kCoinsATarget);
  rule.unlockKey = f.Text("unlockKey");
  RequireOneOf(f, "bulletsPerTarget", "bullets", where);
  if (f.Has("bulletsPerTarget"))
    rule.bulletsPerTarget = f.Whole("bulletsPerTarget", kBulletsATarget);
  else
    rule.bullets = f.Range("bullets", kBullets);
  RequireOneOf(f, "secondsPerTarget", "seconds", where);
  if (f.Has("secondsPerTarget"))
    rule.secondsPerTarget = f.Number("secondsPerTarget", kSecondsATarget);
  else
    rule.seconds = f.Range("seconds", kSeconds);
  if (f.Has("firstMagazine")) rule.firstMagazine = f.Whole("firstMagazine", kMagazine);
  f.RefuseUnread();
  return rule;
}

// Either failure gives rules without modes, so Find returns null for every mode and callers must
// handle that.
ModeRules ReadShipped() {
  try {
    return ModeRules::FromJson(Assets::ReadJson(ModeRules::kFile));
  } catch (const AssetError& e) {
    Log::Error(std::string(e.what()) + "; no mode has its rules");
  } catch (const FieldError& e) {
    Log::Error(std::string(ModeRules::kFile) + ": " + e.what() + "; no mode has its rules");
  }
  return {};
}

// Find's pointers and Shipped's reference lead into this object, so they must not be kept across a
// reset.
std::optional<ModeRules> shipped;
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { shipped.reset(); });

}  // namespace

std::string ModeRule::RewardLine(int targets) const {
  return std::to_string(targets) + " X " + std::to_string(rewardPerTarget) + " = " +
         std::to_string(targets * rewardPerTarget);
}

ModeRules ModeRules::FromJson(const nlohmann::json& doc) {
  Fields f(doc, "");
  ModeRules rules;
  rules.soldierBounty = f.Range("soldierBounty", kCoins);
  const nlohmann::json& modes = f.At("modes");
  // Only the two names read above may stand at the top level; the fields of each mode are checked
  // by ReadMode.
  f.RefuseUnread();
  if (!modes.is_object()) throw FieldError("field \"modes\": expected an object of modes");
  for (const auto& [mode, object] : modes.items()) rules.modes_.push_back(ReadMode(mode, object));
  return rules;
}

const ModeRules& ModeRules::Shipped() {
  // A failed read is kept too, as empty rules: the file is not tried again, nor the error logged
  // again, until a reset.
  if (!shipped) shipped = ReadShipped();
  return *shipped;
}

const ModeRule* ModeRules::Find(std::string_view mode) const {
  for (const ModeRule& rule : modes_)
    if (rule.mode == mode) return &rule;
  return nullptr;
}

const ModeRule* RuleOfSelectedMode() { return ModeRules::Shipped().Find(Constants::ModeSelected); }

}  // namespace mm
