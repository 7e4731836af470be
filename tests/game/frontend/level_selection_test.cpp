/*
 * Drives the mode and level screens through clicks and key presses, then checks the scene, the
 * prefs and the static Constants they leave behind. Three fixtures build on FrontEndTest: one for
 * the mode cards, one that opens the level board and reads its buttons, locks and pages by path,
 * and one derived from that which starts with no rewarded video to be had. The mode and the level
 * counter are stored before the level scene is loaded, because the screen is built from them.
 * OpenLevels also closes the ad that may come with the visit, before a test clicks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include "game/state/constants.h"
#include "platform/ads/ad_fill.h"

#include "platform/core/log.h"
#include "platform/engine/assets.h"
#include "platform/ui/text.h"
#include "tests/game/frontend/frontend_test.h"
#include "tests/testing/scratch_dir.h"

namespace mm {
namespace {

class ModeSelectionTest : public testing::FrontEndTest {};

TEST_F(ModeSelectionTest, EachModeCardStoresItsModeAndOpensTheLevels) {
  for (auto [card, mode] : {std::pair{"Easy", "easymode"}, {"Bullet", "bulletmode"}, {"Time", "timemode"}}) {
    SCOPED_TRACE(card);
    // A value that no card stores, so a match below can only come from this round's click.
    Constants::ModeSelected = "none yet";
    Open("ModeSelection");
    ASSERT_TRUE(Click(std::string("/Canvas/") + card + "/Play"));
    Frames(1);
    EXPECT_EQ(Constants::ModeSelected, mode);
    EXPECT_EQ(Scene(), "LevelSelection");
  }
}

TEST_F(ModeSelectionTest, BackAndTheBackKeyReturnToTheShop) {
  Open("ModeSelection");
  ASSERT_TRUE(Click("/Canvas/Back"));
  Frames(1);
  EXPECT_EQ(Scene(), "GunSelection");
  Open("ModeSelection");
  // PressBackKey runs two frames itself, so no further frame is needed before the scene is read.
  PressBackKey();
  EXPECT_EQ(Scene(), "GunSelection");
}

// Pages hold 15 levels, so 40 levels fill pages 1 and 2 and leave 31 to 40 for page 3.
constexpr int kLevels = 40;

class LevelSelectionTest : public testing::FrontEndTest {
 protected:
  // The level screen of easy mode with its counter at `counter` (none: a first visit).
  void OpenLevels(int counter = 0) {
    Constants::ModeSelected = "easymode";
    // Zero leaves the key alone instead of storing 0, so that a fresh store stays without a
    // counter.
    if (counter) Prefs::SetInt("LastLevelUnLockEasyMode", counter);
    Open("LevelSelection");
    CloseAd();
  }
  // Level 15 gives 14 / 15 + 1 = page 1 and level 16 gives 15 / 15 + 1 = page 2.
  static std::string Level(int n) { return "/Canvas/Board/Page" + std::to_string((n - 1) / 15 + 1) + "/Level" + std::to_string(n); }
  // At also finds inactive objects, so this and the two checks below work for levels on a page
  // that is not shown.
  static bool Playable(int n) { return At(Level(n)).GetComponent<Button>()->interactable; }
  static bool LockShown(int n) { return At(Level(n) + "/Lock").activeSelf(); }
  static bool Highlighted(int n) { return At(Level(n) + "/hover").activeSelf(); }
  // Gives 0 when no page is active. A second active page turns the result to -1, which is not zero
  // and so stays -1 at a third.
  static int ShownPage() {
    int shown = 0;
    for (int p = 1; p <= 3; ++p)
      if (Active("/Canvas/Board/Page" + std::to_string(p))) shown = shown ? -1 : p;
    return shown;  // -1: more than one
  }
  static int PlayableCount() {
    int n = 0;
    for (int k = 1; k <= kLevels; ++k) n += Playable(k) ? 1 : 0;
    return n;
  }
  // Shows the page of level n and clicks its button.
  void ChooseLevel(int n) {
    while (ShownPage() != (n - 1) / 15 + 1) ASSERT_TRUE(Click("/Canvas/Right"));
    ASSERT_TRUE(Click(Level(n)));
  }
};

TEST_F(LevelSelectionTest, AFirstVisitOpensLevelOneOfEveryModeAndAsksForAnInterstitial) {
  // Made before the scene is loaded, to catch what the screen logs while it starts.
  LogCapture log;
  OpenLevels();
  // The default of -1 tells a missing key from a stored one. All three counters are checked though
  // only easy mode was opened.
  for (const char* key : {"Level0", "LastLevelUnLockEasyMode", "LastLevelUnLockBulletChallengeMode", "LastLevelUnLockTimeMode"})
    EXPECT_EQ(Prefs::GetInt(key, -1), 1) << key;
  EXPECT_EQ(PlayableCount(), 1);
  EXPECT_TRUE(Playable(1));
  EXPECT_FALSE(LockShown(1));
  EXPECT_TRUE(LockShown(2));
  EXPECT_TRUE(Highlighted(1));
  EXPECT_EQ(ShownPage(), 1);
  EXPECT_EQ(Constants::level, 1);
  bool logged = false;
  for (const auto& line : log.Lines()) logged = logged || line.text == "1";
  EXPECT_TRUE(logged);
  EXPECT_EQ(trace.CountCalls("applovin", "show_interstitial"), 1);
  EXPECT_EQ(TextAt("/Canvas/Mode"), "EASY");
}

// After the last level is won the counter is one past the buttons: the last level is chosen, all are open.
TEST_F(LevelSelectionTest, TheCounterChoosesTheLevelAndItsPage) {
  struct Case {
    int counter, chosen, page;
  };
  // Counters around the page edges: 15 is the last level of page 1, 16 the first of page 2 and 31
  // the first of page 3.
  for (const Case& c : {Case{15, 15, 1}, Case{16, 16, 2}, Case{31, 31, 3}, Case{40, 40, 3}, Case{41, 40, 3}}) {
    SCOPED_TRACE(c.counter);
    // Each case starts over within one test: after the reset SetUp has to run again for the policy
    // pref, the open pacing and the first ads.
    ResetProcessState();
    FrontEndTest::SetUp();
    OpenLevels(c.counter);
    EXPECT_EQ(Constants::level, c.chosen);
    EXPECT_TRUE(Highlighted(c.chosen));
    EXPECT_EQ(ShownPage(), c.page);
    // Levels 1 up to the chosen one are open, so their count equals its number; a counter of 41
    // still gives 40.
    EXPECT_EQ(PlayableCount(), c.chosen);
    EXPECT_TRUE(Playable(c.chosen));
  }
}

TEST_F(LevelSelectionTest, PagingWrapsAtBothEnds) {
  OpenLevels();
  ASSERT_TRUE(Click("/Canvas/Left"));
  EXPECT_EQ(ShownPage(), 3);
  ASSERT_TRUE(Click("/Canvas/Right"));
  EXPECT_EQ(ShownPage(), 1);
  ASSERT_TRUE(Click("/Canvas/Right"));
  ASSERT_TRUE(Click("/Canvas/Right"));
  ASSERT_TRUE(Click("/Canvas/Right"));
  EXPECT_EQ(ShownPage(), 1);
}

TEST_F(LevelSelectionTest, OnlyOpenLevelsCanBeChosen) {
  // A counter of 3 opens levels 1 to 3 and chooses 3, so that choosing 2 is a visible change.
  OpenLevels(3);
  ASSERT_TRUE(Click(Level(2)));
  EXPECT_TRUE(Clicked("/Levels"));
  EXPECT_EQ(Constants::level, 2);
  EXPECT_TRUE(Highlighted(2));
  EXPECT_FALSE(Highlighted(3));
  Click(Level(4));
  EXPECT_EQ(Constants::level, 2);
}

// The game's data with a bare level scene in place of the real one, whose parts are not this test's.
std::filesystem::path AssetsWithABareLevelScene() {
  namespace fs = std::filesystem;
  fs::path root = testing::ScratchDir() / "frontend_assets";
  fs::path real = MARKSMAN_ASSETS_DIR;
  // A tree built by an earlier call is used as it stands; creating the same links again would
  // throw.
  if (fs::exists(root)) return root;
  fs::create_directories(root / "scenes");
  // The scenes directory is a real one, not a link: through a link, the GamePlay.json written
  // below would land in the game's own data.
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), root / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "scenes"))
    if (entry.path().filename() != "GamePlay.json") fs::create_symlink(entry.path(), root / "scenes" / entry.path().filename());
  std::ofstream(root / "scenes" / "GamePlay.json") << R"({"objects": [{"name": "Level"}]})";
  return root;
}

// The loading panel covers the screen's buttons and a second Play does not count again.
TEST_F(LevelSelectionTest, PlayCountsToAHundredOnceAndOpensTheChosenLevel) {
  Assets::SetRoot(AssetsWithABareLevelScene());
  OpenLevels(3);
  ASSERT_TRUE(Click(Level(2)));
  ASSERT_TRUE(Click("/Canvas/Play"));
  EXPECT_TRUE(Active("/Canvas/Loading"));
  EXPECT_EQ(TextAt("/Canvas/Loading/Count"), "1%") << "a percentage, not a count down";
  EXPECT_FALSE(Click("/Canvas/Play"));
  // Level 3 is open at this counter, so it is the panel and not a lock that keeps the click from
  // it.
  EXPECT_FALSE(Click(Level(3)));
  // Calls the handler directly, past the covering panel, to test that Play itself refuses a second
  // count.
  Find("/Levels")->FindComponent("LevelSelection")->Call("Play");
  PressBackKey();
  EXPECT_EQ(Scene(), "LevelSelection") << "the back key waits for the level too";
  // Frames have passed in PressBackKey, so the count is read afresh rather than taken to be 1.
  int last = std::stoi(TextAt("/Canvas/Loading/Count"));
  // The limit of 400 frames ends the loop when the level never opens; the checks after it then
  // fail.
  for (int frame = 0; frame < 400 && Scene() == "LevelSelection"; ++frame) {
    Frames(1);
    // The counter goes with its scene, and TextAt would throw on the missing path.
    if (Scene() != "LevelSelection") break;
    int shown = std::stoi(TextAt("/Canvas/Loading/Count"));
    ASSERT_TRUE(shown == last || shown == last + 1) << "one counter, counting by one: " << last << " then " << shown;
    ASSERT_LE(shown, 100);
    last = shown;
  }
  EXPECT_EQ(last, 100);
  EXPECT_EQ(Scene(), "GamePlay");
  EXPECT_EQ(Constants::level, 2);
  EXPECT_EQ(Constants::ModeSelected, "easymode");
}

TEST_F(LevelSelectionTest, AModeThatIsNoneOfTheThreeIsPlayedAsTheTimeChallenge) {
  // The two counters differ, so the chosen level and the number of open ones tell which was used.
  Prefs::SetInt("LastLevelUnLockEasyMode", 1);
  Prefs::SetInt("LastLevelUnLockTimeMode", 4);
  Constants::ModeSelected = "Easymode";
  LogCapture log;
  Open("LevelSelection");
  EXPECT_EQ(Constants::ModeSelected, "timemode");
  EXPECT_EQ(Constants::level, 4);
  EXPECT_EQ(PlayableCount(), 4);
  int warnings = 0;
  for (const auto& line : log.Lines()) warnings += line.text.find("\"Easymode\" is no mode") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

void SetRewardedFill(bool fill) {
  for (AdNetwork network : {AdNetwork::Admob, AdNetwork::AppLovin, AdNetwork::AudienceNetwork, AdNetwork::Korvo})
    AdFill::Set(network, AdFormat::Rewarded, {fill, 0.5, "No fill"});
}

class VideoUnlockTest : public LevelSelectionTest {
 protected:
  // SetUp calls this before the time in which the networks load their first ads, so no video is
  // ready when a test begins.
  void BeforeTheAds() override { SetRewardedFill(false); }
  static constexpr const char* kQuestion = "/Canvas/WatchVideoDialogue";
  // The badge of level n, then Watch in the question when it comes.
  void WatchFor(int n) {
    ASSERT_TRUE(Click(Level(n) + "/Lock/Video"));
    if (Active(kQuestion)) {
      ASSERT_TRUE(Click(std::string(kQuestion) + "/Dialog/Watch"));
    }
  }
};

// A level opened by a video stays open, now and on later visits, while its video key is 1.
TEST_F(VideoUnlockTest, AVideoOpensALockedLevelOnlyWhenOneIsReady) {
  OpenLevels(2);
  ASSERT_TRUE(Click(Level(5) + "/Lock/Video"));
  EXPECT_FALSE(Active(kQuestion)) << "no video is ready: nothing to ask about";
  // The keys count from zero: level 5 is kept under Level4, as level 1 is under Level0.
  EXPECT_EQ(Prefs::GetInt("Level4"), 0) << "no video is ready: nothing happens but the loads";
  EXPECT_TRUE(LockShown(5));
  EXPECT_FALSE(Playable(5));
  SetRewardedFill(true);
  // The new fill changes later answers only. This click finds no video yet but has one loaded,
  // which the second try uses a second later.
  WatchFor(5);
  EXPECT_EQ(Prefs::GetInt("Level4"), 0);
  Seconds(1);
  WatchFor(5);
  EXPECT_FALSE(Active(kQuestion));
  EXPECT_EQ(Prefs::GetInt("Level4"), 1);
  EXPECT_FALSE(LockShown(5));
  EXPECT_TRUE(Playable(5));
  EXPECT_TRUE(LockShown(6));
  EXPECT_TRUE(At(Level(6) + "/Lock/Video").activeSelf());
  EXPECT_FALSE(LockShown(2)) << "an open level stays open";
  EXPECT_TRUE(Active("/AdStandIn")) << "the video is shown";
  CloseAd();
  Open("LevelSelection");
  CloseAd();
  EXPECT_TRUE(Playable(5));
  EXPECT_FALSE(LockShown(5));
  // Level 4 lies between the counter's 2 and the video's 5: a video opens its own level and none
  // before it.
  EXPECT_FALSE(Playable(4));
  EXPECT_EQ(Constants::level, 2) << "the counter still chooses";
}

// The question comes before any video: Cancel and the back key leave the level locked and show nothing.
TEST_F(VideoUnlockTest, TheVideoIsAskedForAndCancelShowsNoneAndOpensNothing) {
  SetRewardedFill(true);
  OpenLevels(2);
  ASSERT_TRUE(Click(Level(7) + "/Lock/Video"));
  EXPECT_FALSE(Active(kQuestion)) << "no video loaded yet: the check has asked for one";
  Seconds(1);
  ASSERT_FALSE(Active("/AdStandIn"));
  ASSERT_TRUE(Click(Level(7) + "/Lock/Video"));
  ASSERT_TRUE(Active(kQuestion));
  EXPECT_EQ(At(std::string(kQuestion) + "/Dialog/Question").GetComponent<Text>()->text,
            "Watch a short video to unlock level 7?");
  EXPECT_FALSE(Active("/AdStandIn")) << "asking shows nothing yet";
  struct Way {
    const char* name;
    std::function<void()> cancel;
  };
  for (const Way& way : {Way{"Cancel", [&] { ASSERT_TRUE(Click(std::string(kQuestion) + "/Dialog/Cancel")); }},
                         Way{"back key", [&] { PressBackKey(); }}}) {
    // The first way finds the question open already. The second has to ask again, and can, since
    // the loaded video was not used up.
    if (!Active(kQuestion)) {
      ASSERT_TRUE(Click(Level(7) + "/Lock/Video"));
    }
    way.cancel();
    Frames(1);
    EXPECT_FALSE(Active(kQuestion)) << way.name;
    EXPECT_FALSE(Active("/AdStandIn")) << way.name << ": no video";
    // Stricter than reading a 0: cancelling must not write the key at all.
    EXPECT_FALSE(Prefs::HasKey("Level6")) << way.name;
    EXPECT_TRUE(LockShown(7)) << way.name;
    EXPECT_FALSE(Playable(7)) << way.name;
    EXPECT_EQ(Scene(), "LevelSelection") << way.name << ": the back key closes the question only";
  }
  WatchFor(7);
  EXPECT_TRUE(Active("/AdStandIn")) << "Watch shows the video";
  EXPECT_EQ(Prefs::GetInt("Level6"), 1);
  EXPECT_TRUE(Playable(7));
}

TEST_F(LevelSelectionTest, BackAndTheBackKeyReturnToTheModes) {
  OpenLevels();
  ASSERT_TRUE(Click("/Canvas/Back"));
  EXPECT_TRUE(Clicked("/Levels"));
  Frames(1);
  EXPECT_EQ(Scene(), "ModeSelection");
  OpenLevels();
  PressBackKey();
  EXPECT_EQ(Scene(), "ModeSelection");
}

}  // namespace
}  // namespace mm
