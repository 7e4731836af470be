/*
 * Browses and buys in the weapon shop through its buttons and compares the screen, the static
 * selection in Constants and the saved coins and ownership keys. Open loads the shop from the
 * preferences, so coins and owned weapons are set beforehand. Press clicks and then runs one
 * frame, because the screen shows the new state a frame later. From there the selection moves with
 * NextGun, Prev and the categories, Buy changes the preferences, and Next carries the selection to
 * the mode screen.
 */
#include <gtest/gtest.h>

#include "game/state/constants.h"
#include "platform/input/rotator.h"
#include "tests/game/frontend/frontend_test.h"

namespace mm {
namespace {

constexpr const char* kSnipers = "/Turntable/Guns/Snipers/";

class WeaponShopTest : public testing::FrontEndTest {
 protected:
  // The shop on a store holding `coins` (none: a first visit).
  void OpenShop(int coins = -1) {
    // A negative amount leaves the key unset for a first visit, while 0 is stored as a real, empty
    // balance.
    if (coins >= 0) Prefs::SetInt("totalCoins", coins);
    Open("GunSelection");
  }
  // Presses a shop button and lets the screen show the result, as the next frame does.
  void Press(const std::string& button) {
    ASSERT_TRUE(Click("/Canvas/" + button)) << button;
    Frames(1);
  }
  static std::pair<GunType, int> Selected() { return {Constants::constSelectedGunType, Constants::constSelectedGunNumber}; }
  // Locked and Owned are not opposites: each asks for all four parts in its own state, so a
  // half-updated screen is neither, and a test should assert the one it means.
  static bool Locked() { return Active("/Canvas/Lock") && Active("/Canvas/Buy") && Active("/Canvas/Price") && !Active("/Canvas/Next"); }
  static bool Owned() { return !Active("/Canvas/Lock") && !Active("/Canvas/Buy") && !Active("/Canvas/Price") && Active("/Canvas/Next"); }
  // The object the camera's rotator turns, compared by address with the weapon that should be on
  // show.
  static const Object* Turned() { return Find("/Main Camera")->GetComponent<Rotator>()->target.Get(); }
};

TEST_F(WeaponShopTest, AFirstVisitOwnsTheFirstSniperWithNoCoins) {
  OpenShop();
  EXPECT_EQ(Prefs::GetInt("Sniper0", -1), 1);
  // With -1 as the fallback, this passes only if the shop really stored a zero.
  EXPECT_EQ(Prefs::GetInt("totalCoins", -1), 0);
  EXPECT_EQ(TextAt("/Canvas/Balance/Coins"), "0 $");
  EXPECT_EQ(Selected(), std::pair(GunType::Sniper, 0));
  EXPECT_TRUE(Owned());
  EXPECT_EQ(Turned(), Find(std::string(kSnipers) + "Sniper"));
  EXPECT_EQ(TextAt("/Canvas/WeaponCard/Name"), "Hunter");
}

// A balance equal to the price buys the weapon; the weapon's key and the new balance go together.
TEST_F(WeaponShopTest, TheSecondSniperCostsSixThousandAndABalanceOfThatBuysIt) {
  struct Case {
    int coins;
    bool bought;
    int left;
  };
  // One coin short buys nothing and takes nothing, the exact price leaves 0, and one coin more
  // leaves 1.
  for (const Case& c : {Case{5999, false, 5999}, Case{6000, true, 0}, Case{6001, true, 1}}) {
    SCOPED_TRACE(c.coins);
    // Without a restart, the Sniper1 key bought in one case would make the weapon owned in the
    // next.
    ResetProcessState();
    FrontEndTest::SetUp();
    OpenShop(c.coins);
    Press("NextGun");
    EXPECT_EQ(Selected(), std::pair(GunType::Sniper, 1));
    EXPECT_EQ(TextAt("/Canvas/Price"), "6000 $");
    ASSERT_TRUE(Locked());
    Press("Buy");
    EXPECT_EQ(Prefs::GetInt("Sniper1"), c.bought ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt("totalCoins"), c.left);
    EXPECT_EQ(TextAt("/Canvas/Balance/Coins"), std::to_string(c.left) + " $");
    EXPECT_EQ(Owned(), c.bought);
  }
}

TEST_F(WeaponShopTest, AnOwnedWeaponIsNeverPaidForAgain) {
  Prefs::SetInt("Sniper1", 1);
  OpenShop(9000);
  Press("NextGun");
  ASSERT_TRUE(Owned());
  // The Buy button is hidden for an owned weapon, so the handler is called directly to show that
  // it checks ownership itself.
  Find("/Shop")->FindComponent("_UIController")->Call("buyClick");
  EXPECT_EQ(Prefs::GetInt("totalCoins"), 9000);
}

// Each weapon has its own price, whatever was browsed before it.
TEST_F(WeaponShopTest, EveryWeaponShowsItsOwnPrice) {
  OpenShop();
  // Going back from sniper 0 wraps to sniper 3. Starting at the dearest weapon would reveal a
  // price carried over into the next category.
  Press("Prev");  // the heavy sniper, the dearest
  EXPECT_EQ(TextAt("/Canvas/Price"), "20000 $");
  struct Case {
    const char* category;
    std::vector<int> prices;  // 0: owned from the start
  };
  for (const Case& c : {Case{"Categories/Rifles", {3000, 5000, 4000, 8000}}, Case{"Categories/Pistols", {1500}},
                        Case{"Categories/Snipers", {0, 6000, 12000, 20000}}}) {
    Press(c.category);
    for (size_t n = 0; n < c.prices.size(); ++n) {
      SCOPED_TRACE(std::string(c.category) + " " + std::to_string(n));
      EXPECT_EQ(Constants::constSelectedGunNumber, static_cast<int>(n));
      // An owned weapon hides its price label, so ownership is checked there in place of a text.
      if (c.prices[n] == 0)
        EXPECT_TRUE(Owned());
      else
        EXPECT_EQ(TextAt("/Canvas/Price"), std::to_string(c.prices[n]) + " $");
      // After the last weapon this wraps to the first, which does no harm because the next
      // category starts at 0 again.
      Press("NextGun");
    }
  }
}

TEST_F(WeaponShopTest, BrowsingWrapsAroundAtBothEnds) {
  OpenShop();
  Press("Prev");
  EXPECT_EQ(Selected(), std::pair(GunType::Sniper, 3));
  EXPECT_EQ(Turned(), Find(std::string(kSnipers) + "SniperBarrett"));
  // The gun that was left must be hidden as well, or two models would stand on the turntable.
  EXPECT_FALSE(Active(std::string(kSnipers) + "Sniper"));
  Press("NextGun");
  EXPECT_EQ(Selected(), std::pair(GunType::Sniper, 0));
  EXPECT_TRUE(Active(std::string(kSnipers) + "Sniper"));
  EXPECT_FALSE(Active(std::string(kSnipers) + "SniperBarrett"));
}

// The sight pictures follow the gun number and only browsing changes them.
TEST_F(WeaponShopTest, ACategorySwitchStartsAtItsFirstWeaponAndLeavesThePicture) {
  OpenShop();
  Press("NextGun");
  Press("NextGun");
  EXPECT_TRUE(Active("/Canvas/SightPanel/Pictures/Sight2"));
  Press("Categories/Rifles");
  EXPECT_EQ(Selected(), std::pair(GunType::Rifle, 0));
  EXPECT_TRUE(Active("/Turntable/Guns/Rifles/AK47"));
  EXPECT_FALSE(Active(std::string(kSnipers) + "AccuracyL96"));
  // The rifle is number 0, yet picture 2 from the snipers stays until the next step moves to rifle
  // 1 and shows picture 1.
  EXPECT_TRUE(Active("/Canvas/SightPanel/Pictures/Sight2"));
  Press("NextGun");
  EXPECT_TRUE(Active("/Canvas/SightPanel/Pictures/Sight1"));
  EXPECT_FALSE(Active("/Canvas/SightPanel/Pictures/Sight2"));
}

TEST_F(WeaponShopTest, ReturningToTheShopShowsTheFirstSniperAgain) {
  // Next is shown just for an owned weapon, so sniper 2 has to be owned before the test can leave
  // with it.
  Prefs::SetInt("Sniper2", 1);
  OpenShop();
  Press("NextGun");
  Press("NextGun");
  Press("Next");
  Frames(1);
  ASSERT_EQ(Scene(), "ModeSelection");
  EXPECT_EQ(Selected(), std::pair(GunType::Sniper, 2)) << "the choice travels on";
  Open("GunSelection");
  EXPECT_EQ(Selected(), std::pair(GunType::Sniper, 0));
  EXPECT_TRUE(Active(std::string(kSnipers) + "Sniper"));
}

TEST_F(WeaponShopTest, BackOpensTheMenuWithAKorvoAdAndTheBackKeyDoesToo) {
  OpenShop();
  Seconds(1.2f);
  // Cleared right before Back, so the single Korvo video counted below belongs to leaving and not
  // to opening the shop.
  trace.Clear();
  Press("Back");
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_EQ(trace.Calls("korvo", {{"call", "show"}, {"placement", "video"}}).size(), 1u);
  Open("GunSelection");
  PressBackKey();
  EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
}  // namespace mm
