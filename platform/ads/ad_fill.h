#pragma once
// How the simulated networks answer: per network and format, whether a load fills, after how many
// seconds, and the error text of a failed load. The desktop build reads them from a settings file;
// automation scripts and tests change them between steps.
//
//   {"admob": {"interstitial": {"fill": false, "delay": 2.5, "error": "No fill"}},
//    "korvo": {"video": {"fill": true}}}
#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mm {

enum class AdNetwork { Admob, Korvo, Chartboost, AudienceNetwork, AppLovin };
enum class AdFormat { Banner, Interstitial, Rewarded, Native };

inline constexpr int kAdNetworkCount = 5;
inline constexpr int kAdFormatCount = 4;

// The names used in settings files, the trace and the stand-in ads: "admob", "interstitial".
std::string_view AdNetworkName(AdNetwork network);
std::string_view AdFormatName(AdFormat format);
// The label shown on a stand-in ad: "AdMob", "Rewarded video".
std::string_view AdNetworkTitle(AdNetwork network);
std::string_view AdFormatTitle(AdFormat format);

struct AdFillRule {
  bool fill = true;
  double delay = 1.0;
  std::string error = "No fill";
};

class AdFill {
 public:
  static const AdFillRule& Rule(AdNetwork network, AdFormat format);
  static void Set(AdNetwork network, AdFormat format, AdFillRule rule);
  // Applies a settings document. A bad document changes nothing and returns false with `error` naming
  // `source`, the network, the format and the key at fault.
  static bool Apply(const nlohmann::json& doc, const std::string& source, std::string& error);
  // Whether Apply would take the document, changing nothing.
  static bool Check(const nlohmann::json& doc, const std::string& source, std::string& error);
  // Applies a settings file under assets/; false, with a log line, when it is missing or bad.
  static bool Load(const std::string& relative);
  // Back to the defaults: every load fills after one second.
  static void Reset();
};

}  // namespace mm
