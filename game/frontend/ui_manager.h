#pragma once
// The weapon shop: one weapon at a time on a turntable, three categories to browse, buying a locked
// weapon with coins, and going on with an owned one. The choice goes to the game state as a category
// and a gun number. The buttons reach it through _UIController and the hub.
#include <string>
#include <vector>

#include "game/frontend/weapon_figures.h"
#include "game/state/event_manager.h"
#include "game/state/weapons.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class AudioSource;
class Object;
class ShopWeapon;
class Text;

class UIManager : public Component {
 public:
  std::vector<Handle<Object>> gunsArray;
  std::vector<Handle<Object>> sniperSights;
  int i = 0;
  int guns = 0;
  Handle<Object> gunsCam;
  std::vector<Handle<Object>> snipersArray;
  std::vector<Handle<Object>> riflesArray;
  std::vector<Handle<Object>> PistolsArray;
  Handle<Text> priceText;
  Handle<Object> nextButton;
  Handle<Object> lockImage;
  Handle<Text> totalCoinsText;
  Handle<Object> buyButton;
  std::string gunPref;
  // The shown weapon's price, from its ShopWeapon.
  int gunPrice = 0;
  AudioClipRef buttonSound;
  Handle<AudioSource> audioSource;
  // Shows the shown weapon's name and its line, when set.
  Handle<Text> gunNameText;
  Handle<Text> gunDescriptionText;
  // Played after the click of a purchase that went through.
  AudioClipRef purchaseSound;
  // The shown weapon's bars, each the fill of its track: damage, rate of fire, accuracy, zoom, magazine.
  std::vector<Handle<Object>> figureBars;
  // Shown in the sight panel for a weapon without a scope.
  Handle<Object> ironSightsNote;
  // The mark of each category's button, in the order of GunType: the one in view is shown.
  std::vector<Handle<Object>> categoryMarks;
  // The browse arrows, hidden when the category has one weapon.
  Handle<Object> prevArrow;
  Handle<Object> nextArrow;
  // What Buy says when the coins fall short, and the offer of coins for a rewarded video.
  Handle<Text> shopMessage;
  Handle<Object> coinsVideoButton;
  Handle<Text> coinsVideoText;
  int videoCoins = 300;

  void NextGun();
  void PrevGun();
  void PistolsSelect();
  void SnipersSelect();
  void RiflesSelect();
  void NextWeaponSelection();
  void Back();
  void buyClick();
  // The offer's button: a rewarded video, then the coins.
  void WatchVideoForCoins();

  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  std::vector<EventBinding> Bindings();
  void Click();
  void SelectCategory(GunType type, const std::vector<Handle<Object>>& list);
  void Browse(int step);
  void ShowWeapon();
  void ShowPicture(int number);
  void ShowFigures(const Object& shown);
  void MarkCategory();
  void SayShort(int missing);
  void HideMessage();
  void ReadAllFigures();
  // The shown weapon's ShopWeapon, or null.
  const ShopWeapon* ShownWeapon() const;
  // Price and ownership key of the selected weapon.
  void Refresh();
  void ShowState(bool owned);

  // Each weapon model of the shop with its figures, read once on start.
  std::vector<std::pair<const Object*, WeaponFigures>> figures_;
};

}  // namespace mm
