// Showing and hiding the banner of the first source that is switched on (FB, then AdMob, then Korvo),
// and the native ad panel.
#include "game/ads/ads_manager.h"
#include "platform/ads/korvo.h"
#include "platform/engine/object.h"

namespace mm {

void AdsManager::ShowBanner(float delay) {
  if (KorvoBannerLoaded) korvo::HideBanner();
  StartRoutine(ShowBanner_Delay(delay));
}

Routine AdsManager::ShowBanner_Delay(float delay) {
  co_await Wait(delay);
  Line("ShowBanner At Adsmanager");
  if (EnableFaceBook_Banner)
    Show_Banner_FB(true);
  else if (EnableAdmob_Banner)
    ShowAdmob_Banner();
  else if (EnableKorvo_Banner)
    Show_KorvoBanner(true);
}

void AdsManager::HideBanner() {
  Line("HideBanner At Adsmanager");
  HideAdmob_Banner();
  Show_Banner_FB(false);
  Show_KorvoBanner(false);
  KorvoBannerLoaded = false;
  FaceBookBannerLoaded = false;
  AdmobBannerLoaded = false;
}

void AdsManager::ShowAdmob_Banner() {
  if (!Enable_AdmobAdNetwork) return;
  Line("ShowAdmob_Banner At Adsmanager");
  if (admob_BannerView) admob_BannerView->Show();
}

void AdsManager::HideAdmob_Banner() {
  if (!Enable_AdmobAdNetwork) return;
  Line("HideAdmob_Banner At Adsmanager");
  if (admob_BannerView) admob_BannerView->Hide();
}

void AdsManager::Show_Banner_FB(bool isShow) {
  if (!Enable_FaceBookAdNetwork) return;
  Line("Loading Banner At Adsmanager");
  if (isShow) {
    LoadBanner_FB();
    return;
  }
  if (adView_FBbanner) adView_FBbanner->Dispose();
  adView_FBbanner.reset();
}

void AdsManager::Show_KorvoBanner(bool isShow) {
  if (!Enable_KorvoAdNetwork) return;
  Line("Show_KorvoBanner At Adsmanager");
  if (!isShow) {
    if (KorvoBannerLoaded) korvo::HideBanner();
  } else if (KorvoBannerLoaded) {
    korvo::ShowBanner(Korvo_Android_Banner_PlacementId);
  } else {
    StartRoutine(Show_Korvo_BannerWhenReady());
  }
}

void AdsManager::ShowNativeAd_Admob(bool isShow) {
  Object* panel = adNativePanel.Get();
  if (panel) panel->SetActive(isShow && Enable_AdmobAdNetwork && adNative != nullptr);
}

}  // namespace mm
