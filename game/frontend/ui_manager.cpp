#include "game/frontend/ui_manager.h"

#include "game/ads/ads_manager.h"
#include "game/frontend/shop_weapon.h"
#include "game/state/constants.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/input/rotator.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace mm {

namespace {

void SetActive(const Handle<Object>& object, bool active) {
  if (Object* o = object.Get()) o->SetActive(active);
}

void HideAll(const std::vector<Handle<Object>>& objects) {
  for (const auto& o : objects) SetActive(o, false);
}

// Only a change is written: the frame step sets the texts every frame.
void SetText(const Handle<Text>& text, std::string_view value) {
  if (Text* t = text.Get(); t && t->text != value) t->text = value;
}

}  // namespace

std::vector<EventBinding> UIManager::Bindings() {
  using E = EventManager;
  return {{E::NextGun, {*this, &UIManager::NextGun}},
          {E::PrevGun, {*this, &UIManager::PrevGun}},
          {E::PistolsSelect, {*this, &UIManager::PistolsSelect}},
          {E::SniperSelect, {*this, &UIManager::SnipersSelect}},
          {E::RiflesSelect, {*this, &UIManager::RiflesSelect}},
          {E::NextWeaponSelection, {*this, &UIManager::NextWeaponSelection}},
          {E::Back, {*this, &UIManager::Back}},
          {E::buyClick, {*this, &UIManager::buyClick}}};
}

void UIManager::OnEnable() { SubscribeAll(Bindings()); }
void UIManager::OnDisable() { UnsubscribeAll(Bindings()); }

void UIManager::OnStart() {
  audioSource = object().GetHandle<AudioSource>();
  SnipersSelect();
  Refresh();
  const std::string first = WeaponOwnershipKey(GunType::Sniper, 0);
  if (!Prefs::HasKey(first)) Prefs::SetInt(first, 1);
  if (!Prefs::HasKey(Constants::totalCoins)) Prefs::SetInt(Constants::totalCoins, 0);
}

void UIManager::OnFrame() {
  Refresh();
  SetText(totalCoinsText, std::to_string(Prefs::GetInt(Constants::totalCoins)) + " $");
  SetText(priceText, std::to_string(gunPrice) + " $");
  const ShopWeapon* weapon = ShownWeapon();
  SetText(gunNameText, weapon ? std::string_view(weapon->displayName) : "");
  SetText(gunDescriptionText, weapon ? std::string_view(weapon->description) : "");
  ShowState(Prefs::GetInt(gunPref) == 1);
}

void UIManager::Refresh() {
  if (const ShopWeapon* weapon = ShownWeapon()) gunPrice = weapon->price;
  gunPref = WeaponOwnershipKey(Constants::constSelectedGunType, Constants::constSelectedGunNumber);
}

void UIManager::ShowState(bool owned) {
  SetActive(lockImage, !owned);
  SetActive(nextButton, owned);
  SetActive(buyButton, !owned);
  if (Text* price = priceText.Get()) price->object().SetActive(!owned);
}

const ShopWeapon* UIManager::ShownWeapon() const {
  if (i < 0 || i >= static_cast<int>(gunsArray.size())) return nullptr;
  const Object* shown = gunsArray[static_cast<size_t>(i)].Get();
  return shown ? shown->GetComponent<ShopWeapon>() : nullptr;
}

void UIManager::Click() {
  if (AudioSource* source = audioSource.Get()) source->PlayOneShot(buttonSound);
}

void UIManager::ShowWeapon() {
  HideAll(gunsArray);
  if (gunsArray.empty()) return;
  Object* shown = gunsArray[static_cast<size_t>(i)].Get();
  if (!shown) return;
  shown->SetActive(true);
  if (Object* cam = gunsCam.Get())
    if (auto* rotator = cam->GetComponent<Rotator>()) rotator->target = shown->Self();
}

void UIManager::ShowPicture(int number) {
  HideAll(sniperSights);
  if (number < static_cast<int>(sniperSights.size())) SetActive(sniperSights[static_cast<size_t>(number)], true);
}

void UIManager::SelectCategory(GunType type, const std::vector<Handle<Object>>& list) {
  Constants::constSelectedGunType = type;
  HideAll(gunsArray);
  gunsArray = list;
  guns = static_cast<int>(list.size());
  i = 0;
  Constants::constSelectedGunNumber = 0;
  ShowWeapon();
}

void UIManager::PistolsSelect() { SelectCategory(GunType::Pistol, PistolsArray); }
void UIManager::SnipersSelect() { SelectCategory(GunType::Sniper, snipersArray); }
void UIManager::RiflesSelect() { SelectCategory(GunType::Rifle, riflesArray); }

void UIManager::Browse(int step) {
  Click();
  const int count = static_cast<int>(gunsArray.size());
  if (count == 0) return;
  i = (i + step + count) % count;
  ShowWeapon();
  Constants::constSelectedGunNumber = i;
  ShowPicture(i);
}

void UIManager::NextGun() { Browse(1); }
void UIManager::PrevGun() { Browse(-1); }

void UIManager::NextWeaponSelection() {
  Click();
  Engine::Get().LoadScene("ModeSelection");
}

void UIManager::Back() {
  Click();
  Engine::Get().LoadScene("MainMenu");
  if (AdsManager* ads = AdsManager::instance()) ads->ShowKorvoAd();
}

// A balance equal to the price buys the weapon and leaves 0. The weapon's key and the new balance are
// kept together: no moment leaves a weapon owned without payment, or coins taken without the weapon.
void UIManager::buyClick() {
  Click();
  Refresh();
  if (!ShownWeapon()) return Log::Error("Weapon shop: the shown weapon has no ShopWeapon, so no price; not for sale");
  if (Prefs::GetInt(gunPref) == 1) return;
  const int balance = Prefs::GetInt(Constants::totalCoins);
  if (balance < gunPrice) return;
  PrefsTransaction purchase;
  Prefs::SetInt(gunPref, 1);
  Prefs::SetInt(Constants::totalCoins, Prefs::GetInt(Constants::totalCoins) - gunPrice);
  if (!purchase.Commit()) return Log::Error("Weapon shop: buying " + gunPref + " was not saved; nothing was bought");
  if (AudioSource* source = audioSource.Get()) source->PlayOneShot(purchaseSound);
}

MM_REGISTER_AS(UIManager, "_UIManager") {
  type.Field("gunsArray", &UIManager::gunsArray);
  type.Field("sniperSprcs", &UIManager::sniperSights);
  type.Field("i", &UIManager::i);
  type.Field("guns", &UIManager::guns);
  type.Field("gunsCam", &UIManager::gunsCam);
  type.Field("snipersArray", &UIManager::snipersArray);
  type.Field("riflesArray", &UIManager::riflesArray);
  type.Field("PistolsArray", &UIManager::PistolsArray);
  type.Field("priceText", &UIManager::priceText);
  type.Field("nextButton", &UIManager::nextButton);
  type.Field("lockImage", &UIManager::lockImage);
  type.Field("totalCoinsText", &UIManager::totalCoinsText);
  type.Field("buyButton", &UIManager::buyButton);
  type.Field("gunPref", &UIManager::gunPref);
  type.Field("gunPrice", &UIManager::gunPrice);
  type.Field("buttonSound", &UIManager::buttonSound);
  type.Field("audioSource", &UIManager::audioSource);
  type.Field("gunNameText", &UIManager::gunNameText);
  type.Field("gunDescriptionText", &UIManager::gunDescriptionText);
  type.Field("purchaseSound", &UIManager::purchaseSound);
  type.Op("NextGun", &UIManager::NextGun);
  type.Op("PrevGun", &UIManager::PrevGun);
  type.Op("PistolsSelect", &UIManager::PistolsSelect);
  type.Op("SnipersSelect", &UIManager::SnipersSelect);
  type.Op("RiflesSelect", &UIManager::RiflesSelect);
  type.Op("NextWeaponSelection", &UIManager::NextWeaponSelection);
  type.Op("Back", &UIManager::Back);
  type.Op("buyClick", &UIManager::buyClick);
}

}  // namespace mm
