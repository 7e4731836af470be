/*
 * Checks how event handlers are kept and called: a subscription pairs an instance with an
 * operation, a raise runs the list, and the outcome is compared as text. Listener components
 * append "label.Operation" to one shared vector, so a single comparison covers who was called, how
 * often and in what order. The events are static and shared with the rest of the program, so the
 * tests expect to start from empty handler lists. Later tests change the list from inside a raise,
 * remove components that are still subscribed, unload a scene and reset the process.
 */
#include "game/state/event_manager.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// Handlers in any component write here, so it sits outside the fixture. A test that compares more
// than one round has to clear it in between.
std::vector<std::string> gHeard;

struct Listener : Component {
  std::string label = "l";
  // Runs inside One, after the entry is recorded and while the raise is still walking its
  // handlers. Left empty it is skipped, since calling an empty std::function throws.
  std::function<void()> alsoDo;
  void One() {
    gHeard.push_back(label + ".One");
    if (alsoDo) alsoDo();
  }
  void Two() { gHeard.push_back(label + ".Two"); }
};
// One gets a registered name, so a binding can reach it by text as well as by member pointer. Two
// has no name here and is bound by pointer.
MM_REGISTER(Listener) { type.Op("One", &Listener::One); }

struct DerivedListener : Listener {};
MM_REGISTER(DerivedListener) { type.Base<Listener>(); }

// A manager as the screens have them: the same bindings on enable and on disable.
struct TwoEventManager : Component {
  void OnEnable() override { SubscribeAll(Bindings()); }
  void OnDisable() override { UnsubscribeAll(Bindings()); }
  void Paused() { gHeard.push_back("Paused"); }
  void Failed() { gHeard.push_back("Failed"); }
  // Builds new bindings on each call. Unsubscribing still finds the old entries because bindings
  // are compared by instance and operation, not by identity.
  std::vector<EventBinding> Bindings() {
    return {{EventManager::GamePaused, {*this, &TwoEventManager::Paused}},
            {EventManager::GameFailed, {*this, &TwoEventManager::Failed}}};
  }
};
// No operations are needed, as the handlers are bound by member pointer. The registration lets a
// scene create the component from its type name.
MM_REGISTER(TwoEventManager) {}

class EventManagerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gHeard.clear();
  }
  Listener& MakeListener(const std::string& label) {
    auto* l = engine().CreateObject(label).AddComponent<Listener>();
    l->label = label;
    return *l;
  }
  // A reference to the shared event, not a copy: what a test subscribes here is what GameFailed
  // raises.
  GameEvent& event = EventManager::GameFailed;
};

TEST_F(EventManagerTest, RaiseCallsInSubscriptionOrderWithDuplicates) {
  Listener& a = MakeListener("a");
  Listener& b = MakeListener("b");
  event.Subscribe({a, &Listener::One});
  event.Subscribe({b, &Listener::One});
  event.Subscribe({a, &Listener::One});
  event.Raise();
  EXPECT_EQ(gHeard, (std::vector<std::string>{"a.One", "b.One", "a.One"}));
}

// The list is a.One, b.One, a.Two, a.One and loses its final entry. Removing the first match
// instead would leave b.One, a.Two, a.One.
TEST_F(EventManagerTest, UnsubscribeRemovesTheLastEqualOccurrenceOnly) {
  Listener& a = MakeListener("a");
  Listener& b = MakeListener("b");
  event.Subscribe({a, &Listener::One});
  event.Subscribe({b, &Listener::One});
  event.Subscribe({a, &Listener::Two});
  event.Subscribe({a, &Listener::One});
  event.Unsubscribe({a, &Listener::One});
  event.Raise();
  EXPECT_EQ(gHeard, (std::vector<std::string>{"a.One", "b.One", "a.Two"}));
}

TEST_F(EventManagerTest, UnsubscribeComparesInstanceAndOperation) {
  Listener& a = MakeListener("a");
  Listener& b = MakeListener("b");
  event.Subscribe({a, &Listener::One});
  // A binding by name and one by pointer are different operations, even when both lead to the same
  // method. That gives a two entries, and the two unsubscribes by name further down leave the
  // pointer entry in place.
  event.Subscribe({a, "One"});
  event.Unsubscribe({a, &Listener::Two});  // same instance, other operation
  event.Unsubscribe({b, &Listener::One});  // other instance, same operation
  event.Unsubscribe({b, "One"});
  EXPECT_EQ(event.HandlerCount(), 2);
  event.Unsubscribe({a, "One"});
  event.Unsubscribe({a, "One"});  // none left: nothing happens
  EXPECT_EQ(event.HandlerCount(), 1);
  event.Raise();
  EXPECT_EQ(gHeard, (std::vector<std::string>{"a.One"}));
}

// The instance is given once as the derived type and once as its base, and both must compare
// equal. Two entries less one leaves a single call.
TEST_F(EventManagerTest, AMethodOfABaseClassIsTheSameOperation) {
  auto* d = engine().CreateObject("d").AddComponent<DerivedListener>();
  d->label = "d";
  event.Subscribe({*d, &Listener::One});
  event.Subscribe({*d, &Listener::One});
  event.Unsubscribe({*static_cast<Listener*>(d), &Listener::One});
  event.Raise();
  EXPECT_EQ(gHeard, (std::vector<std::string>{"d.One"}));
}

TEST_F(EventManagerTest, NamedOperationsGoThroughTheRegistry) {
  Listener& a = MakeListener("a");
  event.Subscribe({a, "One"});
  event.Subscribe({a, "Missing"});
  // Capturing starts after both subscriptions, so the message it finds comes from the raise: an
  // unknown name is accepted when subscribed and reported when called.
  LogCapture log;
  event.Raise();
  EXPECT_EQ(gHeard, (std::vector<std::string>{"a.One"}));
  EXPECT_TRUE(log.Contains("has no operation Missing"));
}

TEST_F(EventManagerTest, EveryRaiseIsTracedAlsoWithNoHandler) {
  std::vector<std::string> traced;
  int sink = Trace::AddSink([&](std::string_view kind, const nlohmann::json& data) {
    traced.push_back(std::string(kind) + ":" + data.at("name").get<std::string>());
  });
  EventManager::Exit.Raise();
  EventManager::GameFailed.Raise();
  // The sink holds a reference to the local vector, so it has to go before the test returns.
  Trace::RemoveSink(sink);
  EXPECT_EQ(traced, (std::vector<std::string>{"event:Exit", "event:GameFailed"}));
  EXPECT_TRUE(gHeard.empty());
}

// A manager that forgot to unsubscribe is never called once its component is removed, however it went.
TEST_F(EventManagerTest, RemovedComponentsAreNeverCalled) {
  struct Case {
    const char* how;
    std::function<void(Object&)> remove;
  };
  const std::vector<Case> cases = {
      {"removed now", [](Object& o) { Engine::Get().DestroyNow(o); }},
      {"removed at frame end, memory freed",
       [](Object& o) {
         Engine::Get().Destroy(o);
         Engine::Get().Frame(0.02f);
       }},
      {"its component alone removed",
       [](Object& o) {
         Engine::Get().Destroy(*o.GetComponent<Listener>());
         Engine::Get().Frame(0.02f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // Each case needs empty handler lists, or the count of 1 below would include entries of the
    // case before.
    ResetProcessState();
    gHeard.clear();
    Listener& gone = MakeListener("gone");
    Listener& kept = MakeListener("kept");
    event.Subscribe({gone, &Listener::One});
    // The same component is entered by pointer and by name, so both kinds of binding are tried
    // against a removed instance. The list goes from three entries to one.
    event.Subscribe({gone, "One"});
    event.Subscribe({kept, &Listener::One});
    c.remove(gone.object());
    event.Raise();
    EXPECT_EQ(gHeard, (std::vector<std::string>{"kept.One"}));
    EXPECT_EQ(event.HandlerCount(), 1) << "the dead entries are dropped";
  }
}

TEST_F(EventManagerTest, AHandlerRemovingALaterOneWithinTheRaise) {
  Listener& first = MakeListener("first");
  Listener& second = MakeListener("second");
  Listener& third = MakeListener("third");
  // The second listener is destroyed after the raise has begun but before its turn. It must be
  // skipped without ending the raise, so third is still called.
  first.alsoDo = [&] { engine().DestroyNow(second.object()); };
  event.Subscribe({first, &Listener::One});
  event.Subscribe({second, &Listener::One});
  event.Subscribe({third, &Listener::One});
  event.Raise();
  EXPECT_EQ(gHeard, (std::vector<std::string>{"first.One", "third.One"}));
}

TEST_F(EventManagerTest, ChangesDuringARaiseApplyFromTheNextRaise) {
  Listener& a = MakeListener("a");
  Listener& b = MakeListener("b");
  Listener& late = MakeListener("late");
  // The two changes differ in timing: b, not yet reached, is already skipped in this raise, while
  // late is first called in the next one.
  a.alsoDo = [&] {
    event.Unsubscribe({b, &Listener::One});
    event.Subscribe({late, &Listener::One});
  };
  event.Subscribe({a, &Listener::One});
  event.Subscribe({b, &Listener::One});
  event.Raise();
  EXPECT_EQ(gHeard, (std::vector<std::string>{"a.One"}));
  a.alsoDo = nullptr;
  gHeard.clear();
  event.Raise();
  EXPECT_EQ(gHeard, (std::vector<std::string>{"a.One", "late.One"}));
}

TEST_F(EventManagerTest, EnableDisableCyclesLeaveOneEntryAndUnloadLeavesNone) {
  LoadScene({{"objects", {{{"name", "Manager"}, {"components", {{{"type", "TwoEventManager"}}}}}}}});
  Object& o = *Find("Manager");
  auto* m = o.GetComponent<TwoEventManager>();
  // Each round switches the manager off and on twice, once through the component and once through
  // its object. An unsubscribe that missed its entry would push the counts above 1.
  for (int i = 0; i < 3; ++i) {
    m->SetEnabled(false);
    m->SetEnabled(true);
    o.SetActive(false);
    o.SetActive(true);
  }
  EXPECT_EQ(EventManager::GamePaused.HandlerCount(), 1);
  EXPECT_EQ(EventManager::GameFailed.HandlerCount(), 1);
  EventManager::GamePaused.Raise();
  EventManager::GameFailed.Raise();
  EXPECT_EQ(gHeard, (std::vector<std::string>{"Paused", "Failed"}));

  LoadScene({{"objects", nlohmann::json::array()}}, "Other");
  // No raise comes between the unload and these counts, so the entries must be gone from the
  // unload itself.
  EXPECT_EQ(EventManager::GamePaused.HandlerCount(), 0);
  EXPECT_EQ(EventManager::GameFailed.HandlerCount(), 0);
}

TEST_F(EventManagerTest, EventsInDeclarationOrderAndResetEmptiesEveryList) {
  const std::vector<std::string> expected = {
      "FirePressed", "FireReleased", "ZoomPressed", "ZoomReleased", "GunChangePressed", "GunChangeReleased",
      "RunPressed", "RunReleased", "PlayerHealth", "AmmoCount", "Reload", "ZoomValueChange", "JumpPressed",
      "JumpUnPressed", "GamePaused", "GameFailed", "GameCompleted", "Restart", "Resume", "Next", "Home", "OK",
      "AlertMessageShow", "NextGun", "PrevGun", "PistolsSelect", "SniperSelect", "RiflesSelect",
      "NextWeaponSelection", "Back", "buyClick", "MoreApps", "RateUs", "Yes", "No", "Exit"};
  Listener& a = MakeListener("a");
  std::vector<std::string> names;
  for (GameEvent* e : EventManager::All()) {
    names.emplace_back(e->name());
    // Gives each event a handler, so that the zero counts after the reset prove something was
    // removed.
    e->Subscribe({a, &Listener::One});
  }
  EXPECT_EQ(names, expected);
  ResetProcessState();
  for (GameEvent* e : EventManager::All()) EXPECT_EQ(e->HandlerCount(), 0) << e->name();
}

}  // namespace
}  // namespace mm
