/*
 * Makes copies from template files, from scene entries and from live objects, and checks what each
 * copy owns and what it shares. The rule throughout is that a reference to something inside the
 * copied tree is redirected to its counterpart in the copy, while a reference to something outside
 * it stays as it is. Values come from the template, then from overrides in the scene, or from the
 * live object as it stands at that moment. The Crate template has a probe on its root that refers
 * to its lid.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/engine/type_registry.h"
#include "tests/platform/engine/probe.h"

namespace mm::testing {
namespace {

using Log = std::vector<std::string>;
using nlohmann::json;

// A copy is a live tree of its own: references inside it point into the copy.
void ExpectOwnTree(Object& crate) {
  Probe& probe = *crate.GetComponent<Probe>();
  Transform* lid = crate.transform().FindChild("Lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(probe.target.Get(), &lid->object());
  EXPECT_EQ(probe.peer.Get(), lid->object().GetComponent<Probe>());
}

TEST_F(EngineDataTest, ACopyOfATemplateIsLiveAndIndependent) {
  Handle<Object> first = engine().Instantiate(TemplateRef{"Crate"}, Vec3{1, 0, 0}, Quat::Identity());
  Handle<Object> second = engine().Instantiate(TemplateRef{"Crate"}, Vec3{2, 0, 0}, Quat::Identity());
  ASSERT_TRUE(first && second);
  // Creation and enabling happen inside Instantiate, object by object with the root first. Starts
  // are missing because no frame has run yet.
  EXPECT_EQ(ProbeLog(), (Log{"crate.create", "crate.enable", "lid.create", "lid.enable", "crate.create",
                             "crate.enable", "lid.create", "lid.enable"}));
  ExpectOwnTree(*first);
  ExpectOwnTree(*second);
  first->GetComponent<Probe>()->speed = 9;
  // 2 is the template's value; the change to 9 stays in the first copy.
  EXPECT_EQ(second->GetComponent<Probe>()->speed, 2);
  EXPECT_EQ(first->tag(), "Box");
  EXPECT_EQ(first->transform().position(), (Vec3{1, 0, 0}));
  // The lid sits one unit above the crate, so it follows the copy to x = 1.
  EXPECT_EQ(first->transform().FindChild("Lid")->position(), (Vec3{1, 1, 0}));
  Frames(1);
  EXPECT_EQ(first->GetComponent<Probe>()->frames, 1);
  EXPECT_EQ(FindAllWithTag("Box").size(), 2u);
  Handle<Object> third = engine().Instantiate(TemplateRef{"Crate"}, Vec3{}, Quat::Identity());
  // Made after the first copy was changed, which shows that the template itself still says 2.
  EXPECT_EQ(third->GetComponent<Probe>()->speed, 2);
}

TEST_F(EngineDataTest, ASceneObjectMadeFromATemplateTakesItsOwnName) {
  LoadScene(json::parse(R"({"objects": [
      {"template": "Crate"},
      {"name": "Big", "template": "Crate", "position": [0, 3, 0]}]})"));
  // The entry without a name takes the template's.
  ASSERT_NE(Find("Crate"), nullptr);
  Object* big = Find("Big");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->transform().position(), (Vec3{0, 3, 0}));
  ExpectOwnTree(*big);
  ExpectOwnTree(*Find("Crate"));
}

// Two templates in one scene can be linked where they are placed: the copy's settings may refer to the scene.
TEST_F(EngineDataTest, OverridesSetTheCopysComponentsAndMayReferToTheScene) {
  LoadScene(json::parse(R"({"objects": [
      {"name": "Outside"},
      {"template": "Crate", "overrides": [
          {"object": "Lid", "component": "Probe", "fields": {"target": "/Outside", "speed": 7}},
          {"component": "Probe", "enabled": false}]},
      {"name": "Plain", "template": "Crate"}]})"));
  // Both crates have a lid, so the full path is needed to pick one.
  Probe& lid = *Find("/Crate/Lid")->GetComponent<Probe>();
  EXPECT_EQ(lid.target.Get(), Find("Outside"));
  EXPECT_EQ(lid.speed, 7);
  // Fields that the override does not list keep the template's values.
  EXPECT_EQ(lid.label, "lid");
  EXPECT_FALSE(Find("Crate")->GetComponent<Probe>()->enabled());
  // The root's references still lead to its own lid, although overrides changed both components.
  ExpectOwnTree(*Find("Crate"));
  EXPECT_TRUE(Find("Plain")->GetComponent<Probe>()->enabled());
  // The override belongs to one entry; the second copy's lid has no target.
  EXPECT_EQ(Find("/Plain/Lid")->GetComponent<Probe>()->target.Get(), nullptr);
}

TEST_F(EngineDataTest, ACopyOfALiveObjectTakesItsCurrentValuesAndKeepsOutsideReferences) {
  LoadScene(json::parse(R"({"objects": [
      {"name": "Outside"},
      {"name": "Crate", "components": [{"type": "Probe", "target": "/Outside", "peer": "/Crate/Lid"}],
       "children": [{"name": "Lid", "components": [{"type": "Probe"}]}]}]})"));
  Object& original = *Find("Crate");
  // Set after loading, so a 7 in the copy can only come from the live object and not from the
  // scene's data.
  original.GetComponent<Probe>()->count = 7;
  Handle<Object> copy = engine().Instantiate(original);
  ASSERT_TRUE(copy);
  Probe& probe = *copy->GetComponent<Probe>();
  EXPECT_EQ(probe.count, 7);
  EXPECT_EQ(probe.target.Get(), Find("Outside"));
  // The original's peer was its own lid; the copy's peer is the copied lid.
  EXPECT_EQ(probe.peer.Get(), copy->transform().FindChild("Lid")->object().GetComponent<Probe>());
}

// Settings kept in a group of the component are scene data under their own names.
struct Tuning {
  float speed = 1;
  std::string label;
};
struct Tuned : Component {
  Tuning tuning;
};
MM_REGISTER(Tuned) {
  // Two member pointers lead first to the group and then to the value in it, so the scene writes a
  // plain "speed" with no mention of the group.
  type.Field("speed", &Tuned::tuning, &Tuning::speed);
  type.Field("label", &Tuned::tuning, &Tuning::label);
}

TEST_F(EngineDataTest, AFieldOfAGroupIsReadWrittenAndCopiedUnderItsOwnName) {
  LoadScene(json::parse(R"({"objects": [{"name": "T", "components": [{"type": "Tuned", "speed": 4, "label": "x"}]}]})"));
  Tuned& tuned = *Find("T")->GetComponent<Tuned>();
  EXPECT_EQ(tuned.tuning.speed, 4);
  EXPECT_EQ(tuned.tuning.label, "x");
  tuned.tuning.speed = 6;
  // Written from the live value, not from the 4 that was loaded. The JSON library compares numbers
  // by value, so the float 6 equals the integer 6.
  EXPECT_EQ(tuned.type().FindField("speed")->write(tuned), json(6));
  Handle<Object> copy = engine().Instantiate(*Find("T"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetComponent<Tuned>()->tuning.speed, 6);
  EXPECT_EQ(copy->GetComponent<Tuned>()->tuning.label, "x");
}

TEST_F(EngineDataTest, AnUnknownTemplateGivesAnEmptyHandleAndALogLine) {
  LogCapture log;
  // A missing template is reported through the empty handle, so callers have to test it before
  // use.
  EXPECT_FALSE(engine().Instantiate(TemplateRef{"Nothing"}));
  EXPECT_TRUE(log.Contains("Nothing"));
}

}  // namespace
}  // namespace mm::testing
