#pragma once
// The hub between screen buttons, gameplay and the screens' managers: process-wide parameterless
// events. Managers subscribe their handlers on enable and unsubscribe the same ones on disable.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"

namespace mm {

// A handler: a component instance and one of its operations, either a member function or the name of
// a registered operation. It is never called once its component is removed.
class EventHandler {
 public:
  // The method may belong to a base class of the target's type.
  template <class C, class M>
    requires std::is_base_of_v<M, C> && std::is_base_of_v<Component, M>
  EventHandler(C& target, void (M::*method)())
      : target_(target.template Self<Component>()), method_(static_cast<void (Component::*)()>(method)) {}
  EventHandler(Component& target, std::string operation);

  // Same instance and same operation; a removed instance still equals only itself.
  bool operator==(const EventHandler& other) const;
  // False when the component is gone and nothing was called.
  bool Call() const;

 private:
  Handle<Component> target_;
  void (Component::*method_)() = nullptr;
  std::string operation_;
};

class GameEvent {
 public:
  explicit GameEvent(std::string_view name) : name_(name) {}
  GameEvent(const GameEvent&) = delete;
  GameEvent& operator=(const GameEvent&) = delete;

  std::string_view name() const { return name_; }
  // The same handler may stand in the list more than once.
  void Subscribe(const EventHandler& handler);
  // Removes the last equal occurrence; nothing when there is none.
  void Unsubscribe(const EventHandler& handler);
  // Calls the handlers in subscription order before returning. Handlers added during a raise wait for
  // the next one; handlers removed during a raise are not called.
  void Raise();
  // Entries in the list; a removed component's entry goes at the next raise.
  int HandlerCount() const;
  void Clear();

 private:
  struct Entry {
    EventHandler handler;
    bool dropped = false;
  };
  void Compact();

  std::string_view name_;
  std::vector<Entry> entries_;
  int raising_ = 0;
  bool hasDropped_ = false;
};

// One manager's subscriptions, so that enable and disable use exactly the same handlers.
struct EventBinding {
  GameEvent& event;
  EventHandler handler;
};
void SubscribeAll(const std::vector<EventBinding>& bindings);
void UnsubscribeAll(const std::vector<EventBinding>& bindings);

struct EventManager {
  static inline GameEvent FirePressed{"FirePressed"};
  static inline GameEvent FireReleased{"FireReleased"};
  static inline GameEvent ZoomPressed{"ZoomPressed"};
  static inline GameEvent ZoomReleased{"ZoomReleased"};
  static inline GameEvent GunChangePressed{"GunChangePressed"};
  static inline GameEvent GunChangeReleased{"GunChangeReleased"};
  static inline GameEvent RunPressed{"RunPressed"};
  static inline GameEvent RunReleased{"RunReleased"};
  static inline GameEvent PlayerHealth{"PlayerHealth"};
  static inline GameEvent AmmoCount{"AmmoCount"};
  static inline GameEvent Reload{"Reload"};
  static inline GameEvent ZoomValueChange{"ZoomValueChange"};
  static inline GameEvent JumpPressed{"JumpPressed"};
  static inline GameEvent JumpUnPressed{"JumpUnPressed"};
  static inline GameEvent GamePaused{"GamePaused"};
  static inline GameEvent GameFailed{"GameFailed"};
  static inline GameEvent GameCompleted{"GameCompleted"};
  static inline GameEvent Restart{"Restart"};
  static inline GameEvent Resume{"Resume"};
  static inline GameEvent Next{"Next"};
  static inline GameEvent Home{"Home"};
  static inline GameEvent OK{"OK"};
  static inline GameEvent AlertMessageShow{"AlertMessageShow"};
  static inline GameEvent NextGun{"NextGun"};
  static inline GameEvent PrevGun{"PrevGun"};
  static inline GameEvent PistolsSelect{"PistolsSelect"};
  static inline GameEvent SniperSelect{"SniperSelect"};
  static inline GameEvent RiflesSelect{"RiflesSelect"};
  static inline GameEvent NextWeaponSelection{"NextWeaponSelection"};
  static inline GameEvent Back{"Back"};
  static inline GameEvent buyClick{"buyClick"};
  static inline GameEvent MoreApps{"MoreApps"};
  static inline GameEvent RateUs{"RateUs"};
  static inline GameEvent Yes{"Yes"};
  static inline GameEvent No{"No"};
  static inline GameEvent Exit{"Exit"};

  // Every event, in declaration order.
  static const std::vector<GameEvent*>& All();
};

}  // namespace mm
