/*
 * Runs the weapon shop around one shown weapon. SelectCategory and Browse move the choice and keep
 * i and Constants::constSelectedGunNumber equal, then ShowWeapon switches the model, arrows, sight
 * and figure bars. OnFrame works out the price and the ownership key again from that choice and
 * sets texts and buttons from the stored prefs. A purchase or earned coins therefore appear on the
 * next frame without being announced: buyClick and WatchVideoForCoins need only write the prefs
 * for the balance and the buttons to follow.
 */
#include "game/frontend/ui_manager.h"

#include "game/ads/ads_manager.h"
#include "game/frontend/shop_weapon.h"
#include "game/state/constants.h"
#include "game/state/reward_texts.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/input/rotator.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/strings.h"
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
  // The figures have to be read before SnipersSelect, which shows the first sniper rifle and its
  // bars.
  ReadAllFigures();
  HideMessage();
  SnipersSelect();
  Refresh();
  const std::string first = WeaponOwnershipKey(GunType::Sniper, 0);
  // The first sniper rifle is owned from the start. Both values are written only when absent, so
  // later visits keep the purchases and the balance.
  if (!Prefs::HasKey(first)) Prefs::SetInt(first, 1);
  if (!Prefs::HasKey(Constants::totalCoins)) Prefs::SetInt(Constants::totalCoins, 0);
}

void UIManager::OnFrame() {
  Refresh();
  SetText(totalCoinsText, texts::Coins(Prefs::GetInt(Constants::totalCoins)));
  SetText(priceText, texts::Coins(gunPrice));
  const ShopWeapon* weapon = ShownWeapon();
  SetText(gunNameText, weapon ? std::string_view(weapon->displayName) : "");
  SetText(gunDescriptionText, weapon ? std::string_view(Strings::Get(weapon->descriptionKey)) : "");
  ShowState(Prefs::GetInt(gunPref) == 1);
}

void UIManager::Refresh() {
  // Without a ShopWeapon the last price stays; buyClick turns such a weapon away before using it.
  if (const ShopWeapon* weapon = ShownWeapon()) gunPrice = weapon->price;
  gunPref = WeaponOwnershipKey(Constants::constSelectedGunType, Constants::constSelectedGunNumber);
}

// An owned weapon shows the next button; one not owned shows the lock, the buy button and the
// price instead.
void UIManager::ShowState(bool owned) {
  SetActive(lockImage, !owned);
  SetActive(nextButton, owned);
  SetActive(buyButton, !owned);
  if (Text* price = priceText.Get()) price->object().SetActive(!owned);
}

// Null for an index outside the list, a missing model or one without a ShopWeapon; callers have to
// test for it.
const ShopWeapon* UIManager::ShownWeapon() const {
  if (i < 0 || i >= static_cast<int>(gunsArray.size())) return nullptr;
  const Object* shown = gunsArray[static_cast<size_t>(i)].Get();
  return shown ? shown->GetComponent<ShopWeapon>() : nullptr;
}

void UIManager::Click() {
  if (AudioSource* source = audioSource.Get()) source->PlayOneShot(buttonSound);
}

// The weapons' own settings are read from their templates, named as their models are.
void UIManager::ReadAllFigures() {
  figures_.clear();
  // All three categories are read at once, since Bars is given the whole stock and not just the
  // shown category. The model's address becomes the key; a weapon without readable figures is left
  // out.
  for (const auto* list : {&PistolsArray, &snipersArray, &riflesArray})
    for (const auto& model : *list)
      if (const Object* o = model.Get())
        if (auto figures = ReadWeaponFigures(o->name())) figures_.push_back({o, *figures});
}

void UIManager::ShowWeapon() {
  HideAll(gunsArray);
  HideMessage();
  SetActive(prevArrow, gunsArray.size() > 1);
  SetActive(nextArrow, gunsArray.size() > 1);
  if (gunsArray.empty()) return;
  // SelectCategory resets i to 0 and Browse wraps it, so in a list that is not empty it is in
  // range.
  Object* shown = gunsArray[static_cast<size_t>(i)].Get();
  if (!shown) return;
  shown->SetActive(true);
  if (Object* cam = gunsCam.Get())
    if (auto* rotator = cam->GetComponent<Rotator>()) rotator->target = shown->Self();
  ShowFigures(*shown);
}

// The sight panel shows the scope of a scoped weapon, by its gun number, and says so for the others.
void UIManager::ShowFigures(const Object& shown) {
  const WeaponFigures* figures = nullptr;
  std::vector<WeaponFigures> all;
  for (const auto& [model, f] : figures_) {
    all.push_back(f);
    // This points into figures_ and not into all, whose elements may move as it grows.
    if (model == &shown) figures = &f;
  }
  const bool scoped = figures && figures->scoped;
  // -1 matches no picture, so ShowPicture just hides them. A weapon without figures gets neither a
  // picture nor the note.
  ShowPicture(scoped ? i : -1);
  SetActive(ironSightsNote, figures && !scoped);
  const FigureBars bars = figures ? Bars(*figures, all) : FigureBars{};
  for (size_t k = 0; k < figureBars.size() && k < bars.size(); ++k)
    if (Object* bar = figureBars[k].Get())
      if (auto* rect = bar->GetComponent<RectTransform>()) rect->anchorMax.x = bars[k];
}

void UIManager::ShowPicture(int number) {
  HideAll(sniperSights);
  if (number >= 0 && number < static_cast<int>(sniperSights.size()))
    SetActive(sniperSights[static_cast<size_t>(number)], true);
}

void UIManager::MarkCategory() {
  // The type's number is the index of its mark, so categoryMarks has to follow the order of
  // GunType.
  const auto selected = static_cast<size_t>(Constants::constSelectedGunType);
  for (size_t k = 0; k < categoryMarks.size(); ++k) SetActive(categoryMarks[k], k == selected);
}

void UIManager::HideMessage() {
  if (Text* message = shopMessage.Get()) message->object().SetActive(false);
  SetActive(coinsVideoButton, false);
}

// The coins a weapon lacks, and coins for a rewarded video where one is ready and the ads' pacing lets a
// full-screen ad come now.
void UIManager::SayShort(int missing) {
  if (Text* message = shopMessage.Get()) {
    message->text = texts::MissingCoins(missing);
    message->object().SetActive(true);
  }
  AdsManager* ads = AdsManager::instance();
  // The pacing is asked first, so the networks are not asked for a video while no ad may come
  // anyway.
  const bool offer = ads && ads->pacing.IntervalPassed() && ads->CheckRewardedVideoIsAvailable();
  SetText(coinsVideoText, texts::CoinsForVideo(videoCoins));
  SetActive(coinsVideoButton, offer);
}

void UIManager::WatchVideoForCoins() {
  Click();
  AdsManager* ads = AdsManager::instance();
  // The offer may have lapsed since SayShort made it, so it is checked again before coins are
  // added.
  if (!ads || !ads->CheckRewardedVideoIsAvailable()) return HideMessage();
  // The coins are added before the video starts and do not depend on how it ends. Hiding the
  // message then takes the button away with it.
  Prefs::SetInt(Constants::totalCoins, Prefs::GetInt(Constants::totalCoins) + videoCoins);
  HideMessage();
  ads->ShowRewardedVideo();
}

void UIManager::SelectCategory(GunType type, const std::vector<Handle<Object>>& list) {
  Constants::constSelectedGunType = type;
  // The old category's models have to be hidden before the list is replaced; afterwards ShowWeapon
  // reaches just the new ones.
  HideAll(gunsArray);
  gunsArray = list;
  guns = static_cast<int>(list.size());
  i = 0;
  Constants::constSelectedGunNumber = 0;
  // MarkCategory and ShowWeapon read the type, list and index set above, so they come last.
  MarkCategory();
  ShowWeapon();
}

void UIManager::PistolsSelect() { SelectCategory(GunType::Pistol, PistolsArray); }
void UIManager::SnipersSelect() { SelectCategory(GunType::Sniper, snipersArray); }
void UIManager::RiflesSelect() { SelectCategory(GunType::Rifle, riflesArray); }

void UIManager::Browse(int step) {
  Click();
  const int count = static_cast<int>(gunsArray.size());
  if (count == 0) return;
  // Adding count keeps a step back from going negative: with 4 weapons, (0 - 1 + 4) % 4 = 3, and a
  // step on from 3 gives 0.
  i = (i + step + count) % count;
  Constants::constSelectedGunNumber = i;
  ShowWeapon();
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
  // A press can come after the weapon changed but before the next frame step; this brings gunPref
  // and gunPrice up to the shown one.
  Refresh();
  if (!ShownWeapon()) return Log::Error("Weapon shop: the shown weapon has no ShopWeapon, so no price; not for sale");
  // An owned weapon is not charged for again.
  if (Prefs::GetInt(gunPref) == 1) return;
  const int balance = Prefs::GetInt(Constants::totalCoins);
  // With a price of 500 and 320 coins, SayShort is told 180.
  if (balance < gunPrice) return SayShort(gunPrice - balance);
  PrefsTransaction purchase;
  Prefs::SetInt(gunPref, 1);
  Prefs::SetInt(Constants::totalCoins, Prefs::GetInt(Constants::totalCoins) - gunPrice);
  // Both writes hang on this Commit, and the purchase sound plays only once it has succeeded.
  if (!purchase.Commit()) return Log::Error("Weapon shop: buying " + gunPref + " was not saved; nothing was bought");
  if (AudioSource* source = audioSource.Get()) source->PlayOneShot(purchaseSound);
}

// The class and sniperSights are registered under names that differ from their C++ ones, so
// renaming either in the code should leave the registered text as it is.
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
  type.Field("figureBars", &UIManager::figureBars);
  type.Field("ironSightsNote", &UIManager::ironSightsNote);
  type.Field("categoryMarks", &UIManager::categoryMarks);
  type.Field("prevArrow", &UIManager::prevArrow);
  type.Field("nextArrow", &UIManager::nextArrow);
  type.Field("shopMessage", &UIManager::shopMessage);
  type.Field("coinsVideoButton", &UIManager::coinsVideoButton);
  type.Field("coinsVideoText", &UIManager::coinsVideoText);
  type.Field("videoCoins", &UIManager::videoCoins);
  type.Op("NextGun", &UIManager::NextGun);
  type.Op("PrevGun", &UIManager::PrevGun);
  type.Op("PistolsSelect", &UIManager::PistolsSelect);
  type.Op("SnipersSelect", &UIManager::SnipersSelect);
  type.Op("RiflesSelect", &UIManager::RiflesSelect);
  type.Op("NextWeaponSelection", &UIManager::NextWeaponSelection);
  type.Op("Back", &UIManager::Back);
  type.Op("buyClick", &UIManager::buyClick);
  type.Op("WatchVideoForCoins", &UIManager::WatchVideoForCoins);
}

}  // namespace mm
