#pragma once
// The AdMob adapter: its handlers are attached to each new AdMob ad object and keep the ad manager's
// banner flags; the rest only write log lines.
#include <string>

#include "platform/ads/admob.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class AdsManager;

class AdmobEvent : public Component {
 public:
  static inline Handle<AdmobEvent> instance;

  void RegisterAdmobBannerEvent();
  void RegisterAdmob_InterstitialEvent();
  void RegisterAdmob_RewardAdEvent();

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(const admob::Reward& reward);
  void HandleRewardedAdClosed();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  // A handler bound to this adapter; dropped with a log line when the adapter is gone.
  template <class... A>
  std::function<void(A...)> Bind(void (AdmobEvent::*handler)(A...));
  // The ad manager's log line.
  static void Line(const std::string& line);
};

}  // namespace mm
