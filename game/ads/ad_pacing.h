#pragma once
// How often full-screen ads may come over play, as mediation platforms let the game maker set it: the
// least time between two full-screen ads of any network, none before the player has played a first level,
// and none on a pause early in a level. A rule whose setting is 0 is off, so at 0 every moment shows.
#include <optional>
#include <string>
#include <string_view>

namespace mm {

class AdPacing {
 public:
  // Stored: how many levels the player has played to their result screen, over every run.
  static constexpr std::string_view kLevelsPlayed = "AdPacingLevelsPlayed";

  // Seconds of real time (0 to 3600) from one full-screen ad (interstitial or rewarded video) to the
  // next interstitial.
  float minSecondsBetweenFullScreenAds = 0;
  // Levels played to a result (0 to 100) before the first interstitial.
  int levelsBeforeFirstInterstitial = 0;
  // Seconds of play into a level (0 to 600) before a pause shows an interstitial.
  float noPauseAdSecondsIntoLevel = 0;

  // An error text when a setting is out of its range.
  std::optional<std::string> Fault() const;

  // Why an interstitial asked for now is held back, or nothing when it may come.
  std::optional<std::string> HoldBack() const;
  // Whether the least time since the last full-screen ad has passed.
  bool IntervalPassed() const;

  void FullScreenShown();
  // Play of a level runs from its start (OK) until its result or until the level is left.
  void LevelPlayStarted();
  void LevelPlayEnded();
  void LevelLeft();

 private:
  std::optional<float> lastFullScreenAt_;
  std::optional<float> levelStartedAt_;
};

}  // namespace mm
