#pragma once
// One ad network as the ad manager uses it: its settings, its ad objects, and whether it has an ad
// ready, how it shows one and how it loads the next. The manager's chains and orders of networks ask
// these; a network leaves out what it does not offer (Chartboost has no rewarded video, Korvo loads
// nothing on request).
namespace mm {

class AdsManager;

class NetworkAds {
 public:
  explicit NetworkAds(AdsManager& manager) : manager_(manager) {}
  virtual ~NetworkAds() = default;
  NetworkAds(const NetworkAds&) = delete;
  NetworkAds& operator=(const NetworkAds&) = delete;

  // The network's switch; a network that is off ends every chain it is asked in.
  virtual bool On() const = 0;

  // Interstitials.
  virtual bool InterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual void LoadInterstitial() {}

  // Rewarded videos: the check (false while the network is off), the show and the load.
  virtual bool CheckRewarded() { return false; }
  virtual void ShowRewarded() {}
  virtual void LoadRewarded() {}

  // Banners: whether the network is a banner source, its first banner, and showing it again.
  virtual bool BannerSource() const { return false; }
  virtual void StartBanner() {}
  virtual void ShowBanner() {}

 protected:
  AdsManager& manager_;
};

}  // namespace mm
