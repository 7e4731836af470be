#pragma once
// AppLovin's events arrive as texts. Each text goes through two groups of tests, interstitials then
// rewarded videos; in each group only the first match acts, so one text can act once in each.
#include <string>

#include "platform/engine/component.h"

namespace mm {

class ApplovinCustomEvents : public Component {
 public:
  void onAppLovinEventReceived(std::string ev);
};

}  // namespace mm
