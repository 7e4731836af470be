/*
 * Plays the weapon shop as a customer does: opens it on a given balance, presses its buttons and
 * reads the outcome from the screen, the prefs and the selection kept in Constants. WeaponShopTest
 * turns groups of shown objects into single answers, such as locked, owned or which sight, and
 * ShortOfCoinsTest adds control over the rewarded videos. Balance and owned weapons have to be
 * stored before OpenShop loads the scene, and Press runs a frame before anything is read. Prices,
 * names and bars are compared with those of the real shop, so a change to them has to be made here
 * too.
 */
#include <gtest/gtest.h>

#include "game/frontend/weapon_figures.h"
#include "game/state/constants.h"
#include "platform/ads/ad_fill.h"
#include "platform/input/rotator.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/frontend/frontend_test.h"

namespace mm {
namespace {

constexpr const char* kSnipers = "/Turntable/Guns/Snipers/";

class WeaponShopTest : public testing::FrontEndTest {
 protected:
  // The shop on a store holding `coins` (none: a first visit).
  void OpenShop(int coins = -1) {
    // Zero is a balance like any other; only a negative number leaves the key unwritten.
    if (coins >= 0) Prefs::SetInt("totalCoins", coins);
    Open("GunSelection");
  }
  // Presses a shop button and lets the screen show the result, as the next frame does.
  void Press(const std::string& button) {
    ASSERT_TRUE(Click("/Canvas/" + button)) << button;
    Frames(1);
  }
  // These are static and outlive the scene, so the selection can still be read after the shop is
  // left.
  static std::pair<GunType, int> Selected() { return {Constants::constSelectedGunType, Constants::constSelectedGunNumber}; }
  // Locked and Owned are not each other's opposite: both need all four objects in the right state,
  // so a half-updated screen is neither.
  static bool Locked() { return Active("/Canvas/Lock") && Active("/Canvas/Buy") && Active("/Canvas/Price") && !Active("/Canvas/Next"); }
  static bool Owned() { return !Active("/Canvas/Lock") && !Active("/Canvas/Buy") && !Active("/Canvas/Price") && Active("/Canvas/Next"); }
  static const Object* Turned() { return Find("/Main Camera")->GetComponent<Rotator>()->target.Get(); }
  // The sight picture shown ("Sight2"), "" when none is, "several" when more than one is.
  static std::string ShownSight() {
    std::string shown;
    for (int n = 0; n < 4; ++n)
      if (Active("/Canvas/SightPanel/Pictures/Sight" + std::to_string(n)))
        shown = shown.empty() ? "Sight" + std::to_string(n) : "several";
    return shown;
  }
  static FigureBars ShownBars() {
    FigureBars bars{};
    // In the order of the entries of FigureBars, since the index alone ties a row to its bar: 0 is
    // damage, 3 zoom, 4 the magazine.
    const char* rows[] = {"Damage", "FireRate", "Accuracy", "Zoom", "Magazine"};
    // The right anchor of the fill is its share of the track, so it reads directly as a bar from 0
    // to 1.
    for (size_t k = 0; k < bars.size(); ++k)
      bars[k] = At(std::string("/Canvas/WeaponCard/Figures/") + rows[k] + "/Track/Fill")
                    .GetComponent<RectTransform>()
                    ->anchorMax.x;
    return bars;
  }
};

TEST_F(WeaponShopTest, AFirstVisitOwnsTheFirstSniperWithNoCoins) {
  OpenShop();
  // The default of -1 shows that the first visit has really stored the keys, the zero balance
  // included.
  EXPECT_EQ(Prefs::GetInt("Sniper0", -1), 1);
  EXPECT_EQ(Prefs::GetInt("totalCoins", -1), 0);
  EXPECT_EQ(TextAt("/Canvas/Balance/Coins"), "0");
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
  // One coin short, the exact price and one coin over, which leaves 6001 - 6000 = 1.
  for (const Case& c : {Case{5999, false, 5999}, Case{6000, true, 0}, Case{6001, true, 1}}) {
    SCOPED_TRACE(c.coins);
    ResetProcessState();
    FrontEndTest::SetUp();
    OpenShop(c.coins);
    Press("NextGun");
    EXPECT_EQ(Selected(), std::pair(GunType::Sniper, 1));
    EXPECT_EQ(TextAt("/Canvas/Price"), "6000");
    ASSERT_TRUE(Locked());
    Press("Buy");
    EXPECT_EQ(Prefs::GetInt("Sniper1"), c.bought ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt("totalCoins"), c.left);
    EXPECT_EQ(TextAt("/Canvas/Balance/Coins"), std::to_string(c.left));
    EXPECT_EQ(Owned(), c.bought);
  }
}

TEST_F(WeaponShopTest, AnOwnedWeaponIsNeverPaidForAgain) {
  Prefs::SetInt("Sniper1", 1);
  OpenShop(9000);
  Press("NextGun");
  ASSERT_TRUE(Owned());
  // The Buy button is hidden for an owned weapon, so the handler is called directly: it has to
  // refuse by itself.
  Find("/Shop")->FindComponent("_UIController")->Call("buyClick");
  EXPECT_EQ(Prefs::GetInt("totalCoins"), 9000);
}

// Each weapon has its own price, whatever was browsed before it.
TEST_F(WeaponShopTest, EveryWeaponShowsItsOwnPrice) {
  OpenShop();
  // Going back from the first sniper wraps to the last. Its price is then on the screen when the
  // categories change, and would show below if it were kept.
  Press("Prev");  // the heavy sniper, the dearest
  EXPECT_EQ(TextAt("/Canvas/Price"), "20000");
  struct Case {
    const char* category;
    std::vector<int> prices;  // 0: owned from the start
  };
  for (const Case& c : {Case{"Categories/Rifles", {2400, 5000, 4000, 8000}}, Case{"Categories/Pistols", {1000}},
                        Case{"Categories/Snipers", {0, 6000, 12000, 20000}}}) {
    // A category opens at its first weapon, which is why n can count from 0 in each of them.
    Press(c.category);
    for (size_t n = 0; n < c.prices.size(); ++n) {
      SCOPED_TRACE(std::string(c.category) + " " + std::to_string(n));
      EXPECT_EQ(Constants::constSelectedGunNumber, static_cast<int>(n));
      if (c.prices[n] == 0)
        EXPECT_TRUE(Owned());
      else
        EXPECT_EQ(TextAt("/Canvas/Price"), std::to_string(c.prices[n]));
      // No step after the last weapon: the only pistol has no arrow to press, and the others would
      // wrap to their first.
      if (n + 1 < c.prices.size()) Press("NextGun");
    }
  }
}

TEST_F(WeaponShopTest, BrowsingWrapsAroundAtBothEnds) {
  OpenShop();
  Press("Prev");
  EXPECT_EQ(Selected(), std::pair(GunType::Sniper, 3));
  EXPECT_EQ(Turned(), Find(std::string(kSnipers) + "SniperBarrett"));
  // The model left behind has to be switched off as well, or both would stand on the turntable.
  EXPECT_FALSE(Active(std::string(kSnipers) + "Sniper"));
  Press("NextGun");
  EXPECT_EQ(Selected(), std::pair(GunType::Sniper, 0));
  EXPECT_TRUE(Active(std::string(kSnipers) + "Sniper"));
  EXPECT_FALSE(Active(std::string(kSnipers) + "SniperBarrett"));
}

// The sight panel follows the weapon shown: a scoped one shows its scope, the others say they have none.
// The category in view is marked, and a category of one weapon has no arrows.
TEST_F(WeaponShopTest, ACategorySwitchStartsAtItsFirstWeaponWithItsOwnSightMarkAndArrows) {
  OpenShop();
  // Two steps to sniper 2 first, so that the switch of category has a number and a sight to
  // change.
  Press("NextGun");
  Press("NextGun");
  EXPECT_EQ(ShownSight(), "Sight2");
  struct Step {
    const char* press;
    GunType type;
    int number;
    const char* model;
    const char* sight;  // "" when the weapon has no scope
    const char* mark;
    bool arrows;
  };
  // The steps build on one another without reopening the shop, so their order matters: the last
  // Prev starts from sniper 0 and wraps to 3.
  for (const Step& s : {Step{"Categories/Rifles", GunType::Rifle, 0, "Rifles/AK47", "", "Rifles", true},
                        Step{"NextGun", GunType::Rifle, 1, "Rifles/M4", "", "Rifles", true},
                        Step{"Categories/Pistols", GunType::Pistol, 0, "Pistols/m1911", "", "Pistols", false},
                        Step{"Categories/Snipers", GunType::Sniper, 0, "Snipers/Sniper", "Sight0", "Snipers", true},
                        Step{"Prev", GunType::Sniper, 3, "Snipers/SniperBarrett", "Sight3", "Snipers", true}}) {
    SCOPED_TRACE(s.press);
    Press(s.press);
    EXPECT_EQ(Selected(), std::pair(s.type, s.number));
    EXPECT_TRUE(Active(std::string("/Turntable/Guns/") + s.model));
    EXPECT_EQ(ShownSight(), s.sight);
    // The iron sights stand in exactly when the weapon has no scope, so the panel is never left
    // without either in these steps.
    EXPECT_EQ(Active("/Canvas/SightPanel/IronSights"), std::string(s.sight).empty());
    for (const char* category : {"Pistols", "Snipers", "Rifles"})
      EXPECT_EQ(Active(std::string("/Canvas/Categories/") + category + "/Mark"), std::string(category) == s.mark)
          << category;
    EXPECT_EQ(Active("/Canvas/Prev"), s.arrows);
    EXPECT_EQ(Active("/Canvas/NextGun"), s.arrows);
  }
}

// Each bar is the weapon's own figure against the best in the shop.
TEST_F(WeaponShopTest, TheBarsFollowTheWeaponShownFromItsOwnSettings) {
  OpenShop();
  const FigureBars hunter = ShownBars();
  Press("Prev");
  const FigureBars heavy = ShownBars();
  EXPECT_FLOAT_EQ(heavy[0], 1) << "the heavy sniper hits hardest";
  EXPECT_LT(hunter[0], heavy[0]);
  EXPECT_FLOAT_EQ(heavy[3], 1) << "and sees furthest";
  EXPECT_GT(heavy[4], hunter[4]) << "ten rounds to five";
  Press("Categories/Rifles");
  // Two steps on from the first rifle lead to the third, the MP5.
  Press("NextGun");
  Press("NextGun");
  ASSERT_TRUE(Active("/Turntable/Guns/Rifles/MP5"));
  const FigureBars mp5 = ShownBars();
  EXPECT_FLOAT_EQ(mp5[1], 1) << "the MP5 fires fastest";
  EXPECT_FLOAT_EQ(mp5[4], 1) << "thirty rounds, the most";
  EXPECT_LT(mp5[2], hunter[2]) << "the scope aims closer than the MP5's sights";
  for (float bar : mp5) {
    EXPECT_GE(bar, 0);
    EXPECT_LE(bar, 1);
  }
}

class ShortOfCoinsTest : public WeaponShopTest {
 protected:
  // Runs before the networks' first loads, so the shop opens with no video ready until a test
  // turns the fill on.
  void BeforeTheAds() override { SetRewardedFill(false); }
  static void SetRewardedFill(bool fill) {
    for (AdNetwork network : {AdNetwork::Admob, AdNetwork::AppLovin, AdNetwork::AudienceNetwork, AdNetwork::Korvo})
      AdFill::Set(network, AdFormat::Rewarded, {fill, 0.5, "No fill"});
  }
  static constexpr const char* kMessage = "/Canvas/Short/Message";
  static constexpr const char* kOffer = "/Canvas/Short/CoinsVideo";
};

// Buy with too few coins says how many are missing, and offers coins for a video only when one is ready and
// the ads' pacing would let a full-screen ad come now.
TEST_F(ShortOfCoinsTest, BuyWithTooFewCoinsSaysWhatIsMissingAndOffersCoinsForAVideo) {
  OpenShop(5999);
  Press("NextGun");
  Press("Buy");
  ASSERT_TRUE(Active(kMessage));
  // 6000 - 5999 = 1, which also checks the singular wording.
  EXPECT_EQ(TextAt(kMessage), "You need 1 more coin.");
  EXPECT_FALSE(Active(kOffer)) << "no video is ready: no offer";
  EXPECT_EQ(Prefs::GetInt("Sniper1"), 0);
  SetRewardedFill(true);
  Press("Buy");  // finds none again, and asks the networks for one
  Seconds(1);
  Press("Prev");
  EXPECT_FALSE(Active(kMessage)) << "browsing clears the message";
  // The first Prev led from sniper 1 to 0; this one wraps to sniper 3 at 20000, so 20000 - 5999 =
  // 14001 coins are missing.
  Press("Prev");
  Press("Buy");
  EXPECT_EQ(TextAt(kMessage), "You need 14001 more coins.");
  ASSERT_TRUE(Active(kOffer));
  EXPECT_EQ(TextAt(std::string(kOffer) + "/Label"), "Watch a video: +300 coins");
  // SetUp has cleared the pacing, so the least time between ads has to be set here for the checks
  // that follow.
  AdsManager::instance()->pacing.minSecondsBetweenFullScreenAds = 60;
  Press("Buy");
  EXPECT_TRUE(Active(kOffer)) << "no full-screen ad yet: the least time is no bar";
  ASSERT_TRUE(Click(kOffer));
  Frames(1);
  EXPECT_TRUE(Active("/AdStandIn")) << "the video shows";
  // 5999 + 300 coins, paid while the video is still on the screen.
  EXPECT_EQ(Prefs::GetInt("totalCoins"), 6299);
  EXPECT_FALSE(Active(kOffer));
  CloseAd();
  Seconds(1);
  // About three seconds after the video, 2.1 to close it and 1 more, which is well within the 60
  // set above.
  Press("Buy");
  EXPECT_TRUE(Active(kMessage));
  EXPECT_FALSE(Active(kOffer)) << "a video came a moment ago: the pacing holds the next one back";
}

TEST_F(WeaponShopTest, ReturningToTheShopShowsTheFirstSniperAgain) {
  // Sniper 2 has to be owned, since Next is hidden for a locked weapon and the shop could not be
  // left with it.
  Prefs::SetInt("Sniper2", 1);
  OpenShop();
  Press("NextGun");
  Press("NextGun");
  Press("Next");
  Frames(1);
  ASSERT_EQ(Scene(), "ModeSelection");
  EXPECT_EQ(Selected(), std::pair(GunType::Sniper, 2)) << "the choice travels on";
  // The stored selection survives the load, so the shop itself has to set it back when it opens.
  Open("GunSelection");
  EXPECT_EQ(Selected(), std::pair(GunType::Sniper, 0));
  EXPECT_TRUE(Active(std::string(kSnipers) + "Sniper"));
}

TEST_F(WeaponShopTest, BackOpensTheMenuWithAKorvoAdAndTheBackKeyDoesToo) {
  OpenShop();
  // Lets the ad calls of the opening run first, then empties the trace, so that the one call
  // counted is the one made by Back.
  Seconds(1.2f);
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
