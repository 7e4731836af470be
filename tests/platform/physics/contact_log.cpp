/*
 * Turns contact callbacks into lines of text in one process-wide list, which tests read back and
 * clear. A scene adds the logger by its registered type name and sets both fields from JSON. The
 * callbacks share one path, which logs first and then removes.
 */
#include <utility>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "tests/platform/physics/physics_test_scene.h"

namespace mm::testing {

std::vector<std::string>& ContactEvents() {
  static std::vector<std::string> events;
  return events;
}

namespace {

// Logs contacts; on its first contact it can remove or deactivate its own object or the other one.
struct ContactLog : Component {
  std::string label = "log";
  std::string onContact;  // "", "destroySelf", "deactivateSelf", "destroyOther", "deactivateOther"

  void Record(const std::string& what, Object& other) {
    ContactEvents().push_back(label + " " + what + " " + other.name());
    if (onContact.empty()) return;
    // Copied out and emptied before acting, so a callback raised by the removal itself only logs.
    // After a destroySelf nothing here touches this component again.
    std::string action = std::exchange(onContact, "");
    Object& target = action.ends_with("Self") ? object() : other;
    if (action.starts_with("destroy"))
      Engine::Get().DestroyNow(target);
    else
      target.SetActive(false);
  }
  void OnTriggerEnter(Collider& c) override { Record("enter", c.object()); }
  void OnTriggerStay(Collider& c) override { Record("stay", c.object()); }
  void OnTriggerExit(Collider& c) override { Record("exit", c.object()); }
  void OnCollisionEnter(const Collision& c) override { Record("hit " + c.object().tag(), c.object()); }
};

MM_REGISTER(ContactLog) {
  type.Field("label", &ContactLog::label);
  type.Field("onContact", &ContactLog::onContact);
}

}  // namespace
}  // namespace mm::testing
