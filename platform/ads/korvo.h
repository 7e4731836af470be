#pragma once
// The simulated Korvo SDK: initialised with a game id, it prepares its placements on its own and
// tells its listeners when each is ready; the game asks readiness by placement id and shows one.
// Placements: "video" (interstitial video), "rewardedVideo", "Banner".
#include <map>
#include <memory>
#include <string>

#include "platform/engine/enum_names.h"

namespace mm::korvo {

enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult result);

class Listener {
 public:
  virtual ~Listener() = default;
  virtual void OnKorvoAdsReady(const std::string& placementId) = 0;
  virtual void OnKorvoAdsDidError(const std::string& message) = 0;
  virtual void OnKorvoAdsDidStart(const std::string& placementId) = 0;
  virtual void OnKorvoAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

struct MetaData {
  std::string category;
  std::map<std::string, std::string> entries;
  void Set(const std::string& key, const std::string& value) { entries[key] = value; }
};

enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };
// Trace lines name the position; settings files keep its number.
inline constexpr EnumNames<BannerPosition, 7> kBannerPositionNames{
    {{{BannerPosition::TopLeft, "TopLeft"}, {BannerPosition::TopCenter, "TopCenter"},
      {BannerPosition::TopRight, "TopRight"}, {BannerPosition::BottomLeft, "BottomLeft"},
      {BannerPosition::BottomCenter, "BottomCenter"}, {BannerPosition::BottomRight, "BottomRight"},
      {BannerPosition::Center, "Center"}}}};

// Listeners are held weakly: one that is gone is skipped with a log line.
void AddListener(const std::weak_ptr<Listener>& listener);
void Initialize(const std::string& gameId, bool testMode);
bool IsReady(const std::string& placementId);
void Show(const std::string& placementId);
void SetMetaData(const MetaData& metaData);
void SetBannerPosition(BannerPosition position);
void ShowBanner(const std::string& placementId);
// Hides the banner; it stays loaded unless destroyed.
void HideBanner(bool destroy = false);

}  // namespace mm::korvo
