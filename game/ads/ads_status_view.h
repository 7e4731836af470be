#pragma once
// The ad test screen's live view: per network whether it was started, what it has loaded per format,
// and whether its banner is up. Starts are seen on the ad call trace while the view is enabled.
#include <set>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Text;

class AdsStatusView : public Component {
 public:
  Handle<Text> text;

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // The text shown for the current state of the one ad manager.
  std::string Describe() const;

 private:
  int traceSink_ = -1;
  std::set<std::string> started_;
};

}  // namespace mm
