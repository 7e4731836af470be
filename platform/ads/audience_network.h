#pragma once
// The simulated Audience Network SDK: initialisation, interstitials, banner views and rewarded videos.
// Each ad object takes one handler per event, set before it loads; events arrive on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/simulated_ad.h"
#include "platform/engine/enum_names.h"

namespace mm::fan {

void Initialize();

enum class AdPosition { Custom = 0, Top = 1, Bottom = 2 };
// Trace lines name the position; settings files keep its number.
inline constexpr EnumNames<AdPosition, 3> kAdPositionNames{
    {{{AdPosition::Custom, "Custom"}, {AdPosition::Top, "Top"}, {AdPosition::Bottom, "Bottom"}}}};
enum class AdSize { BannerHeight50 };

// Made with make_shared, a shown ad object (and so its handlers) lives on until its close has been
// delivered.
class Ad : public std::enable_shared_from_this<Ad> {
 public:
  virtual ~Ad() { ad_->Detach(); }
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;
  std::function<void()> AdDidLoad, AdWillLogImpression, AdDidClick;
  std::function<void(const std::string& error)> AdDidFailWithError;

  // Ties the ad object to the scene object that receives its events.
  void Register(Object& owner);
  void LoadAd() { ad_->Load(); }
  bool IsValid() const { return !ad_->IsDisposed(); }
  void Dispose() { ad_->Dispose(); }

 protected:
  Ad(AdFormat format, std::string placement);
  virtual void OnEvent(AdBackend::Event event, const std::string& detail);
  std::shared_ptr<AdBackend> ad_;
};

class FullScreenAd : public Ad {
 public:
  std::function<void()> AdDidClose, AdActivityDestroyed;
  bool Show() { return ad_->Show(BannerEdge::Top, weak_from_this().lock()); }

 protected:
  using Ad::Ad;
  void OnEvent(AdBackend::Event event, const std::string& detail) override;
};

class InterstitialAd : public FullScreenAd {
 public:
  explicit InterstitialAd(std::string placement) : FullScreenAd(AdFormat::Interstitial, std::move(placement)) {}
};

class RewardedVideoAd : public FullScreenAd {
 public:
  // The network's server confirms, or does not confirm, a watched video.
  std::function<void()> AdDidSucceed, AdDidFail;
  explicit RewardedVideoAd(std::string placement) : FullScreenAd(AdFormat::Rewarded, std::move(placement)) {}

 protected:
  void OnEvent(AdBackend::Event event, const std::string& detail) override;
};

class AdView : public Ad {
 public:
  AdView(std::string placement, AdSize size) : Ad(AdFormat::Banner, std::move(placement)) { (void)size; }
  bool Show(AdPosition position);
};

}  // namespace mm::fan
