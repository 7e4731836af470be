#pragma once
// The ad manager's calls into the networks as short texts in the order made ("admob show interstitial",
// "applovin preload_interstitial"), with the fill of each network set before the start.
#include <set>
#include <string>
#include <vector>

#include "platform/ads/ad_fill.h"
#include "tests/game/ads/ads_test.h"

namespace mm::testing {

// Which networks fill a load of `format`; loads answer after 0.1 s.
inline void SetFill(AdFormat format, bool admob, bool applovin, bool facebook, bool chartboost, bool korvo) {
  auto set = [format](AdNetwork network, bool fill) { AdFill::Set(network, format, {fill, 0.1, "No fill"}); };
  set(AdNetwork::Admob, admob);
  set(AdNetwork::AppLovin, applovin);
  set(AdNetwork::AudienceNetwork, facebook);
  set(AdNetwork::Chartboost, chartboost);
  set(AdNetwork::Korvo, korvo);
}

inline std::string CallText(const json& call) {
  std::string text = call.value("network", "");
  text.append(" ").append(call.value("call", ""));
  if (call.contains("format")) text.append(" ").append(call["format"].get<std::string>());
  return text;
}

// The calls of the trace that are among `wanted`, in order.
inline std::vector<std::string> CallTexts(const AdTrace& trace, const std::set<std::string>& wanted) {
  std::vector<std::string> out;
  for (const auto& e : trace.All())
    if (e["kind"] == "ad_call" && wanted.count(CallText(e["data"]))) out.push_back(CallText(e["data"]));
  return out;
}

// Every call that shows, loads, preloads or caches an interstitial.
inline const std::set<std::string> kInterstitialCalls = {
    "admob show interstitial",       "admob load interstitial",       "applovin show_interstitial",
    "applovin preload_interstitial", "facebook show interstitial",    "facebook load interstitial",
    "chartboost show_interstitial",  "chartboost cache_interstitial", "korvo show",
};

}  // namespace mm::testing
