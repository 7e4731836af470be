#pragma once
// The simulated AppLovin SDK: it delivers its events as texts to an operation of a scene object named
// as the receiver ("LOADEDINTER", "HIDDENREWARDED", ...). Interstitials and rewarded videos use the
// default zone.
#include <string>

namespace mm::applovin {

inline constexpr const char* kReceiverOperation = "onAppLovinEventReceived";

void InitializeSdk();
// Events go to the operation kReceiverOperation of the active object of this name.
void SetUnityAdListener(const std::string& objectName);
void SetHasUserConsent(const std::string& consent);
void PreloadInterstitial();
bool HasPreloadedInterstitial();
void ShowInterstitial();
void LoadRewardedInterstitial();
bool IsIncentInterstitialReady();
void ShowRewardedInterstitial();

}  // namespace mm::applovin
