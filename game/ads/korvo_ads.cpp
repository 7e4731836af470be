/*
 * Drives Korvo for the ad manager, with the network's switch checked before initialising, consent,
 * rewarded videos and banner requests. Start registers the listener before it initialises, so that
 * a placement reported ready early is not missed. The listener keeps KorvoBannerLoaded, and
 * SetBannerShown reads it to choose between showing the banner at once and handing the wait to a
 * routine run by the manager.
 */
#include "game/ads/korvo_ads.h"

#include "game/ads/ads_manager.h"
#include "game/ads/korvo_ads_event_listener.h"
#include "platform/engine/engine.h"

namespace mm {

void KorvoAds::FindListener() {
  if (!On()) return;
  if (Object* holder = Find("KorvoAdsEventListener")) korvoAdEventListener = holder->GetHandle<KorvoAdsEventListener>();
}

void KorvoAds::Start() {
  if (!On()) return;
  // FindListener must have filled the handle by now. With an empty handle Korvo is still
  // initialised, but nothing is registered here.
  if (KorvoAdsEventListener* listener = korvoAdEventListener.Get())
    korvo::AddListener(std::dynamic_pointer_cast<korvo::Listener>(listener->shared_from_this()));
  Initialize();
}

void KorvoAds::Initialize() {
  if (!On()) return;
  manager_.Line("InitKorvoAd At AdsManager");
  korvo::Initialize(KorvoAd_AndroidId, manager_.TestAdsEnable);
}

void KorvoAds::TellConsent(bool isAgree) {
  if (!On()) return;
  korvo::MetaData meta{"gdpr", {}};
  meta.Set("consent", isAgree ? "true" : "false");
  korvo::SetMetaData(meta);
}

bool KorvoAds::CheckRewarded() {
  if (!On()) return false;
  manager_.Line("Check_Korvo_RewardAd At Adsmanager");
  return korvo::IsReady(Korvo_Android_RewardVideo_PlacementId);
}

void KorvoAds::ShowRewarded() {
  if (!On()) return;
  manager_.Line("ShowKorvo_RewardAd At Adsmanager");
  korvo::Show(Korvo_Android_RewardVideo_PlacementId);
}

void KorvoAds::StartBanner() { manager_.StartRoutine(manager_.Show_Korvo_BannerWhenReady()); }

void KorvoAds::SetBannerShown(bool isShow) {
  if (!On()) return;
  manager_.Line("Show_KorvoBanner At Adsmanager");
  if (!isShow)
    HideLoadedBanner();
  else if (KorvoBannerLoaded)
    korvo::ShowBanner(Korvo_Android_Banner_PlacementId);
  else
    StartBanner();
}

void KorvoAds::HideLoadedBanner() {
  if (KorvoBannerLoaded) korvo::HideBanner();
}

}  // namespace mm
