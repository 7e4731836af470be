#pragma once
// Chartboost's adapter: it registers itself and handles no notification.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class ChartboostEvent : public Component {
 public:
  static inline Handle<ChartboostEvent> instance;
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace mm
