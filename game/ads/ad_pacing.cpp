/*
 * Decides whether a full-screen ad may come now, from three settings and the moments the ad
 * manager reports. FullScreenShown and the level calls record those moments, and HoldBack measures
 * against them and words its reason for the log. The gap between ads runs on unscaled time, time
 * into a level on Time::Now.
 */
#include "game/ads/ad_pacing.h"

#include <cmath>

#include "platform/engine/time.h"
#include "platform/prefs/prefs.h"

namespace mm {

namespace {
// Rounds down, so a wait of 29.9 s against a limit of 30 reads "29 s".
std::string Seconds(float s) { return std::to_string(static_cast<int>(std::floor(s))) + " s"; }
}  // namespace

std::optional<std::string> AdPacing::Fault() const {
  // Negating the range test also refuses NaN, which fails both comparisons.
  if (!(minSecondsBetweenFullScreenAds >= 0 && minSecondsBetweenFullScreenAds <= 3600))
    return "minSecondsBetweenFullScreenAds must be 0 to 3600 seconds";
  if (levelsBeforeFirstInterstitial < 0 || levelsBeforeFirstInterstitial > 100)
    return "levelsBeforeFirstInterstitial must be 0 to 100 levels";
  if (!(noPauseAdSecondsIntoLevel >= 0 && noPauseAdSecondsIntoLevel <= 600))
    return "noPauseAdSecondsIntoLevel must be 0 to 600 seconds";
  return std::nullopt;
}

std::optional<std::string> AdPacing::HoldBack() const {
  const int played = Prefs::GetInt(kLevelsPlayed);
  if (played < levelsBeforeFirstInterstitial)
    return "Interstitial paced: " + std::to_string(played) + " of " + std::to_string(levelsBeforeFirstInterstitial) +
           " first levels played";
  // The only interstitial asked for while a level is in play is the pause's.
  if (levelStartedAt_) {
    const float intoLevel = Time::Now() - *levelStartedAt_;
    if (intoLevel < noPauseAdSecondsIntoLevel)
      return "Interstitial paced: pause " + Seconds(intoLevel) + " into the level (none before " +
             Seconds(noPauseAdSecondsIntoLevel) + ")";
  }
  // A false result implies lastFullScreenAt_ is set, so the message may dereference it.
  if (!IntervalPassed())
    return "Interstitial paced: " + Seconds(Time::Unscaled() - *lastFullScreenAt_) +
           " since the last full-screen ad (at least " + Seconds(minSecondsBetweenFullScreenAds) + ")";
  return std::nullopt;
}

bool AdPacing::IntervalPassed() const {
  return !lastFullScreenAt_ || Time::Unscaled() - *lastFullScreenAt_ >= minSecondsBetweenFullScreenAds;
}

void AdPacing::FullScreenShown() { lastFullScreenAt_ = Time::Unscaled(); }

void AdPacing::LevelPlayStarted() { levelStartedAt_ = Time::Now(); }

// Counted only while the rule waits for it, so with the rule off the store holds nothing of it.
void AdPacing::LevelPlayEnded() {
  levelStartedAt_.reset();
  const int played = Prefs::GetInt(kLevelsPlayed);
  // With a setting of 3 the stored count stops at 3, where HoldBack lets ads through.
  if (played < levelsBeforeFirstInterstitial) Prefs::SetInt(kLevelsPlayed, played + 1);
}

void AdPacing::LevelLeft() { levelStartedAt_.reset(); }

}  // namespace mm
