#pragma once
// The simulated AdMob SDK: initialisation, requests with extras, banner views, interstitials, rewarded
// ads and native ads. Events arrive on the main thread at a frame start.
#include <map>
#include <memory>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/simulated_ad.h"
#include "platform/engine/enum_names.h"

namespace mm::admob {

// The test units that the network publishes, one per format.
inline constexpr const char* kTestBannerUnit = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kTestInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kTestRewardedUnit = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kTestNativeUnit = "ca-app-pub-3940256099942544/2247696110";

void Initialize(const std::string& appId);

struct AdRequest {
  std::map<std::string, std::string> extras;
  AdRequest& AddExtra(const std::string& key, const std::string& value) {
    extras[key] = value;
    return *this;
  }
};

struct Reward {
  std::string Type;
  double Amount = 0;
};

enum class AdPosition { Custom = -1, Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
// Trace lines name the position; settings files keep its number.
inline constexpr EnumNames<AdPosition, 8> kAdPositionNames{
    {{{AdPosition::Custom, "Custom"}, {AdPosition::Top, "Top"}, {AdPosition::Bottom, "Bottom"},
      {AdPosition::TopLeft, "TopLeft"}, {AdPosition::TopRight, "TopRight"}, {AdPosition::BottomLeft, "BottomLeft"},
      {AdPosition::BottomRight, "BottomRight"}, {AdPosition::Center, "Center"}}}};
enum class AdSize { SmartBanner, Banner };

// What every AdMob ad object shares: its unit, its load and its events. Made with make_shared, a
// shown ad object (and so its handlers) lives on until its close has been delivered.
class Ad : public std::enable_shared_from_this<Ad> {
 public:
  virtual ~Ad() { ad_->Detach(); }
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  AdEvent<> OnAdLoaded, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
  AdEvent<const std::string&> OnAdFailedToLoad, OnAdFailedToShow;
  AdEvent<const Reward&> OnUserEarnedReward;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return ad_->IsLoaded(); }
  void Destroy() { ad_->Dispose(); }

 protected:
  Ad(AdFormat format, std::string unit);
  void ShowFullScreen() { ad_->Show(BannerEdge::Top, weak_from_this().lock()); }
  std::shared_ptr<AdBackend> ad_;
};

class BannerView : public Ad {
 public:
  BannerView(std::string unit, AdSize size, AdPosition position);
  void Show();
  void Hide() {
    TraceAdCall(AdNetwork::Admob, "hide", {{"format", "banner"}, {"position", kAdPositionNames.Name(position_)}});
    ad_->Hide();
  }

 private:
  AdPosition position_;
};

class InterstitialAd : public Ad {
 public:
  explicit InterstitialAd(std::string unit) : Ad(AdFormat::Interstitial, std::move(unit)) {}
  void Show() { ShowFullScreen(); }
};

class RewardedAd : public Ad {
 public:
  explicit RewardedAd(std::string unit) : Ad(AdFormat::Rewarded, std::move(unit)) {}
  void Show() { ShowFullScreen(); }
};

// A received native ad: its assets, and the scene objects registered as their views.
class NativeAd {
 public:
  std::string GetIconTexture() const { return "native_icon"; }
  std::string GetAdChoicesLogoTexture() const { return "native_adchoices"; }
  std::string GetHeadlineText() const { return "Test native ad"; }
  std::string GetCallToActionText() const { return "Install"; }
  std::string GetAdvertiserText() const { return "Marksman test advertiser"; }
  bool RegisterIconImageGameObject(Object& o) { return Register("icon", o); }
  bool RegisterAdChoicesLogoGameObject(Object& o) { return Register("adchoices", o); }
  bool RegisterHeadlineTextGameObject(Object& o) { return Register("headline", o); }
  bool RegisterCallToActionGameObject(Object& o) { return Register("call_to_action", o); }
  bool RegisterAdvertiserTextGameObject(Object& o) { return Register("advertiser", o); }

 private:
  bool Register(const char* asset, Object& o);
};

class AdLoader {
 public:
  explicit AdLoader(std::string unit);
  ~AdLoader() { ad_->Detach(); }
  AdLoader(const AdLoader&) = delete;
  AdLoader& operator=(const AdLoader&) = delete;
  AdEvent<std::shared_ptr<NativeAd>> OnNativeAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  void LoadAd(const AdRequest& request);

 private:
  std::shared_ptr<AdBackend> ad_;
};

}  // namespace mm::admob
