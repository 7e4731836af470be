/*
 * Keeps one process-wide table of answers for simulated ad loads, indexed by network and format. A
 * settings document is read over a copy of that table, and the copy replaces the live one only
 * when the whole document has been accepted, so a bad document leaves no partial change. Check
 * does the same reading and discards the copy, while Load adds the file access and the log line
 * around Apply. Set writes a single entry directly, without validating it.
 */
#include "platform/ads/ad_fill.h"

#include <optional>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/engine/assets.h"

namespace mm {

namespace {
using Table = std::array<std::array<AdFillRule, kAdFormatCount>, kAdNetworkCount>;

// The table is built on first use, so code that runs during static initialisation can reach it in
// any order. Empty braces give each entry the defaults of AdFillRule: fills, after 1.0 second,
// with "No fill" as the error text.
Table& Rules() {
  static Table table{};
  return table;
}

// The constant exists only so that its initialiser registers the reset before main; nothing reads
// its value.
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { AdFill::Reset(); });

// The order must follow the enumerators of AdNetwork, because a position here is both the enum
// value and the row of the table. Settings files call AdNetwork::AudienceNetwork "facebook", at
// index 3.
constexpr std::array<std::string_view, kAdNetworkCount> kNetworkNames{"admob", "korvo", "chartboost", "facebook",
                                                                     "applovin"};
constexpr std::array<std::string_view, kAdNetworkCount> kNetworkTitles{"AdMob", "Korvo", "Chartboost",
                                                                      "Audience Network", "AppLovin"};
// Same rule for AdFormat, whose value is the column: "rewarded" at index 2 is AdFormat::Rewarded.
constexpr std::array<std::string_view, kAdFormatCount> kFormatNames{"banner", "interstitial", "rewarded", "native"};
constexpr std::array<std::string_view, kAdFormatCount> kFormatTitles{"Banner", "Interstitial", "Rewarded video",
                                                                    "Native ad"};

// The match is exact and case-sensitive: "korvo" gives 1, "Korvo" gives no value.
template <size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

// Reads one rule's keys over `rule`; the text of the first fault, or empty.
std::string ReadRule(const nlohmann::json& j, AdFillRule& rule) {
  // Keys that are absent leave the rule as it was, so {"delay": 2.5} over a default rule still
  // fills. Keys accepted before a fault have already been written, which is why callers pass a
  // scratch table.
  if (!j.is_object()) return "is not an object";
  for (auto& [key, value] : j.items()) {
    // Each accepting branch tests the name and the value together, so "delay": -1 falls through to
    // the branch for known keys and is reported as a bad value, not as an unknown key.
    if (key == "fill" && value.is_boolean())
      rule.fill = value.get<bool>();
    else if (key == "delay" && value.is_number() && value.get<double>() >= 0)
      rule.delay = value.get<double>();
    else if (key == "error" && value.is_string())
      rule.error = value.get<std::string>();
    else if (key == "fill" || key == "delay" || key == "error")
      return "has a bad value for \"" + key + "\" (fill: true/false, delay: seconds >= 0, error: text)";
    else
      return "has an unknown key \"" + key + "\"";
  }
  return {};
}
}  // namespace

std::string_view AdNetworkName(AdNetwork network) { return kNetworkNames[static_cast<size_t>(network)]; }
std::string_view AdFormatName(AdFormat format) { return kFormatNames[static_cast<size_t>(format)]; }
std::string_view AdNetworkTitle(AdNetwork network) { return kNetworkTitles[static_cast<size_t>(network)]; }
std::string_view AdFormatTitle(AdFormat format) { return kFormatTitles[static_cast<size_t>(format)]; }

// The reference points into the live table, so a later Set, Apply or Reset changes what it shows;
// copy the rule to keep it.
const AdFillRule& AdFill::Rule(AdNetwork network, AdFormat format) {
  return Rules()[static_cast<size_t>(network)][static_cast<size_t>(format)];
}

void AdFill::Set(AdNetwork network, AdFormat format, AdFillRule rule) {
  Rules()[static_cast<size_t>(network)][static_cast<size_t>(format)] = std::move(rule);
}

namespace {
// The rules as they would be after `doc`; false with `error` when the document is bad.
bool ReadDocument(const nlohmann::json& doc, const std::string& source, std::string& error, Table& next) {
  if (!doc.is_object()) {
    error = source + ": the ad fill settings must be an object of networks";
    return false;
  }
  // Starting from the current rules makes documents cumulative: networks and formats that a
  // document leaves out keep their settings.
  next = Rules();
  for (auto& [networkName, formats] : doc.items()) {
    auto network = IndexOf(kNetworkNames, networkName);
    if (!network || !formats.is_object()) {
      error = source + ": \"" + networkName + "\" is not a network object (admob, korvo, chartboost, facebook, applovin)";
      return false;
    }
    for (auto& [formatName, rule] : formats.items()) {
      auto format = IndexOf(kFormatNames, formatName);
      // Both lookups have succeeded by the time they are dereferenced, and the rule is written
      // straight into the scratch table.
      std::string fault = format ? ReadRule(rule, next[*network][*format]) : "is not a format (banner, interstitial, rewarded, native)";
      if (!fault.empty()) {
        error = source + ": " + networkName + "." + formatName + " " + fault;
        return false;
      }
    }
  }
  return true;
}
}  // namespace

bool AdFill::Check(const nlohmann::json& doc, const std::string& source, std::string& error) {
  Table next;
  return ReadDocument(doc, source, error, next);
}

bool AdFill::Apply(const nlohmann::json& doc, const std::string& source, std::string& error) {
  Table next;
  if (!ReadDocument(doc, source, error, next)) return false;
  Rules() = std::move(next);
  return true;
}

bool AdFill::Load(const std::string& relative) {
  std::string error;
  try {
    // A missing file arrives as an AssetError and a bad document as false with the error filled
    // in; both end at the same log line.
    if (Apply(Assets::ReadJson(relative), relative, error)) return true;
  } catch (const AssetError& e) {
    error = e.what();
  }
  Log::Error(error + "; the ad networks keep their previous fill settings");
  return false;
}

void AdFill::Reset() { Rules() = Table{}; }

}  // namespace mm
