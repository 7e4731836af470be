// The banner of the first source that is switched on (FB, then AdMob, then Korvo), and the native ad
// panel.
#include <array>

#include "game/ads/ads_manager.h"
#include "platform/ads/korvo.h"
#include "platform/engine/object.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace mm {

namespace {
// The position in this list is the place that FirstBannerSource and StartBannerAfter count with,
// so reordering it changes both the first choice and the fallback. Chartboost and AppLovin are not
// listed and are not considered for a banner here.
constexpr std::array kBannerSources{AdNetworkPriorities::facebook, AdNetworkPriorities::Admob,
                                    AdNetworkPriorities::Korvo};
}  // namespace

// Asks the networks from place `from` on and takes the first that reports itself a banner source.
// A `from` past the end is allowed and gives nullptr: with `from` = 3 the loop does not run.
NetworkAds* AdsManager::FirstBannerSource(size_t from) {
  for (size_t i = from; i < kBannerSources.size(); ++i)
    if (Network(kBannerSources[i]).BannerSource()) return &Network(kBannerSources[i]);
  return nullptr;
}

void AdsManager::InitializeBanner() {
  Line("InitializeBanner At Adsmanager");
  if (NetworkAds* source = FirstBannerSource(0)) source->StartBanner();
}

// Finds the failed network by address and searches only behind it, so a row of failures moves
// forward and ends. FB is place 0, so its failure searches from 1, AdMob before Korvo; after
// Korvo, place 2, the search from 3 finds nothing. A network outside the list starts nothing.
void AdsManager::StartBannerAfter(const NetworkAds& network) {
  for (size_t i = 0; i < kBannerSources.size(); ++i)
    if (&Network(kBannerSources[i]) == &network) {
      if (NetworkAds* source = FirstBannerSource(i + 1)) source->StartBanner();
      return;
    }
}

void AdsManager::ShowBanner(float delay) {
  // Korvo's banner goes at once, before the delay begins, not when the next banner appears.
  korvoAds.HideLoadedBanner();
  StartRoutine(ShowBanner_Delay(delay));
}

Routine AdsManager::ShowBanner_Delay(float delay) {
  co_await Wait(delay);
  Line("ShowBanner At Adsmanager");
  // The source is chosen after the wait, so a network switched on or off during the delay counts
  // with its new state.
  if (NetworkAds* source = FirstBannerSource(0)) source->ShowBanner();
}

void AdsManager::HideBanner() {
  Line("HideBanner At Adsmanager");
  HideAdmob_Banner();
  Show_Banner_FB(false);
  Show_KorvoBanner(false);
  // The flags are lowered here because hiding does not do it everywhere: FB's DisposeBanner leaves
  // its flag alone, and SetBannerShown returns early when FB is off. An AdMob or FB flag left true
  // would keep Show_Korvo_BannerWhenReady from showing Korvo's banner.
  korvoAds.KorvoBannerLoaded = false;
  fbAds.FaceBookBannerLoaded = false;
  admobAds.AdmobBannerLoaded = false;
}

Routine AdsManager::Show_Korvo_BannerWhenReady() {
  // The routine may run on another object: every step reaches this manager through a handle.
  Handle<AdsManager> self = Self<AdsManager>();
  if (!korvoAds.On()) {
    co_await NextFrame();
    co_return;
  }
  Line("Show_Korvo_BannerWhenReady At Adsmanager");
  // The placement is copied before the first wait, so the loop condition does not touch the
  // manager.
  std::string placement = korvoAds.Korvo_Android_Banner_PlacementId;
  while (!korvo::IsReady(placement)) {
    // Polls every half second without a limit. The manager can be destroyed during a wait, so the
    // handle is tested after each one, before anything of the manager is read again.
    co_await Wait(0.5f);
    if (!self) co_return;
  }
  korvo::SetBannerPosition(self->korvoAds.korvo_BannerPosition);
  // Korvo's own flag is set as soon as its placement is ready, so only another network's banner holds it back.
  if (!self->admobAds.AdmobBannerLoaded && !self->fbAds.FaceBookBannerLoaded) korvo::ShowBanner(placement);
}

// Only keeps the ad and raises the flag; FillNativePanel lowers the flag and copies the contents
// into the panel.
void AdsManager::HandleOnUnifiedNativeAdLoaded(std::shared_ptr<admob::NativeAd> ad) {
  admobAds.adNative = std::move(ad);
  admobAds.nativeLoaded = true;
}

void AdsManager::ShowNativeAd_Admob(bool isShow) {
  Object* panel = adNativePanel.Get();
  // A request to show without a received ad, or with AdMob off, hides the panel instead of leaving
  // it as it was.
  if (panel) panel->SetActive(isShow && admobAds.On() && admobAds.adNative != nullptr);
}

void AdsManager::FillNativePanel() {
  // Lowered before the null test, so even an empty delivery is dealt with once.
  admobAds.nativeLoaded = false;
  admob::NativeAd* ad = admobAds.adNative.get();
  if (!ad) return;
  RawImage* icon = adIcon.Get();
  RawImage* logo = adChoices.Get();
  Text* headline = adHeadline.Get();
  Text* action = adCallToAction.Get();
  Text* advertiser = adAdvertiser.Get();
  if (icon) icon->texture = ad->GetIconTexture();
  if (logo) logo->texture = ad->GetAdChoicesLogoTexture();
  if (headline) headline->text = ad->GetHeadlineText();
  if (advertiser) advertiser->text = ad->GetAdvertiserText();
  if (action) action->text = ad->GetCallToActionText();
  // Each part of the panel is optional. A part that is present gets its content first and is then
  // registered with the ad as the object that displays it.
  if (icon) ad->RegisterIconImageGameObject(icon->object());
  if (logo) ad->RegisterAdChoicesLogoGameObject(logo->object());
  if (headline) ad->RegisterHeadlineTextGameObject(headline->object());
  if (action) ad->RegisterCallToActionGameObject(action->object());
  if (advertiser) ad->RegisterAdvertiserTextGameObject(advertiser->object());
}

}  // namespace mm
