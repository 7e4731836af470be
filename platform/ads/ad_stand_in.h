#pragma once
// What a shown simulated ad looks like on screen, built from user-interface objects so the UI drawer
// draws it like any other screen: a full-screen ad covers everything, blocks the pointer beneath, names
// its network and format, enables its close control after a short delay and, for a rewarded video,
// counts down to the reward. A banner is a strip at its position.
#include <functional>
#include <string>

#include "platform/ads/ad_backend.h"
#include "platform/ads/ad_fill.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Button;
class Text;

class AdStandIn : public Component {
 public:
  // Real seconds before the close control can be used, and a rewarded video's length.
  static constexpr float kCloseDelay = 2.0f;
  static constexpr float kRewardedLength = 5.0f;

  // A full-screen ad above everything; survives scene loads. `onClosed(watchedToEnd)` runs on the main
  // thread at the frame start after the close, once the network has reported it.
  static Handle<AdStandIn> ShowFullScreen(AdNetwork network, AdFormat format,
                                          std::function<void(bool watchedToEnd)> onClosed);
  static Handle<Object> ShowBanner(AdNetwork network, BannerEdge edge);
  // Whether a full-screen ad is up: the game's input must not act beneath it.
  static bool Covering();

  Handle<Button> closeButton;
  Handle<Text> countdownText;
  bool rewarded = false;

  // The player's close; nothing until the close control is enabled.
  void Close();

  void OnFrame() override;

 private:
  float shownFor_ = 0;
  bool closed_ = false;
  std::function<void(bool)> onClosed_;
};

}  // namespace mm
