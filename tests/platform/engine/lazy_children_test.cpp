/*
 * Pins down when children marked "lazy" are built: together with the scene if their object is
 * active, otherwise at its first activation. The tests load a scene or copy a template, clear the
 * probe log where earlier hooks would be in the way, and then compare hook order, child counts and
 * references. The last test supplies children that cannot be built and expects one log line and an
 * object that works on without them.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/platform/engine/probe.h"

namespace mm::testing {
namespace {

using Log = std::vector<std::string>;
using nlohmann::json;

// The probe's label is "group" in small letters while the object is "Group", so log entries read
// "group.start" and paths read "/Group".
json Group(bool active, json children) {
  return {{"name", "Group"},
          {"active", active},
          {"lazy", true},
          {"components", {{{"type", "Probe"}, {"label", "group"}}}},
          {"children", std::move(children)}};
}

// Inner points at itself by its full path, which leads to an object only once the lazy children
// exist. The copy of Crate brings a child Lid with a probe of its own.
const json kContent = json::parse(R"([
  {"name": "Inner", "components": [{"type": "Probe", "label": "inner", "target": "/Group/Inner"}]},
  {"template": "Crate", "name": "Crate"}])");

// Built with the scene, the children start in the order of the document, before the objects after them.
TEST_F(EngineDataTest, LazyChildrenOfAnActiveObjectAreBuiltWithTheSceneInTheirPlaceOfOrder) {
  LoadScene({{"objects", {Group(true, kContent), ProbeObject("after")}}});
  // Drops the create and enable calls made while loading, which leaves the starts of the first
  // frame.
  ProbeLog().clear();
  Frames(1);
  EXPECT_EQ(ProbeLog(), (Log{"group.start", "inner.start", "crate.start", "lid.start", "after.start"}));
  Object* inner = Find("/Group/Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetComponent<Probe>()->target.Get(), inner);
}

TEST_F(EngineDataTest, LazyChildrenOfAnInactiveObjectAreBuiltOnceWhenItIsFirstActive) {
  LoadScene({{"objects", {Group(false, kContent), ProbeObject("after")}}});
  Frames(1);
  Object& group = *engine().FindByPath("/Group").at(0);
  EXPECT_TRUE(group.transform().children().empty());
  ProbeLog().clear();
  group.SetActive(true);
  // Create and enable run inside SetActive, the group's own before those of its children. No start
  // is logged yet, as starts wait for a frame.
  EXPECT_EQ(ProbeLog(), (Log{"group.create", "group.enable", "inner.create", "inner.enable", "crate.create",
                             "crate.enable", "lid.create", "lid.enable"}));
  // If switching off and on built the children again, the count below would be 4 instead of 2.
  group.SetActive(false);
  group.SetActive(true);
  EXPECT_EQ(group.transform().children().size(), 2u);
  Frames(1);
  EXPECT_EQ(Find("/Group/Crate/Lid")->GetComponent<Probe>()->frames, 1);
}

// The copies of a template share the data, not the children: each builds its own when shown.
TEST_F(EngineDataTest, EachCopyOfATemplateBuildsItsOwnLazyChildren) {
  Handle<Object> first = engine().Instantiate(TemplateRef{"Shelf"});
  Handle<Object> second = engine().Instantiate(TemplateRef{"Shelf"});
  ASSERT_TRUE(first && second);
  Object& firstRow = first->transform().FindChild("Row")->object();
  Object& secondRow = second->transform().FindChild("Row")->object();
  firstRow.SetActive(true);
  ASSERT_EQ(firstRow.transform().children().size(), 1u);
  EXPECT_TRUE(secondRow.transform().children().empty());
  // The Jar's target is the root of the copy it belongs to, so the path is resolved for each copy
  // and not once for the template.
  EXPECT_EQ(firstRow.transform().FindChild("Jar")->object().GetComponent<Probe>()->target.Get(), first.Get());
  secondRow.SetActive(true);
  ASSERT_EQ(secondRow.transform().children().size(), 1u);
  EXPECT_EQ(secondRow.transform().FindChild("Jar")->object().GetComponent<Probe>()->target.Get(), second.Get());
}

struct BadContent {
  const char* name;
  // Parsed as the value of "children", so it has to be valid JSON; the mistake lies in what it
  // describes.
  const char* children;
  const char* message;
};

class BadLazyChildrenTest : public EngineDataTest, public ::testing::WithParamInterface<BadContent> {};

// The scene loads; showing the object logs what is wrong, by file and object, and it stays without them.
TEST_P(BadLazyChildrenTest, AreReportedWhenShownAndLeaveTheObjectEmpty) {
  // The group is inactive, so its faulty children do not stop the scene from loading. The log
  // capture starts after this and sees just what SetActive reports.
  LoadScene({{"objects", {Group(false, json::parse(GetParam().children))}}});
  Object& group = *engine().FindByPath("/Group").at(0);
  LogCapture log;
  group.SetActive(true);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, std::string("children not built: Test.json: object /Group/") + GetParam().message);
  // In the case UnknownType, A is fine and only B is wrong, yet A must not remain either: the
  // children are built together or not at all.
  EXPECT_TRUE(group.transform().children().empty());
  EXPECT_NE(group.GetComponent<Probe>(), nullptr);
  Frames(1);
  EXPECT_EQ(group.GetComponent<Probe>()->frames, 1);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLazyChildrenTest,
    ::testing::Values(BadContent{"UnknownType", R"([{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}])",
                                 "B: unknown component type \"Nope\""},
                      BadContent{"ReferenceIntoNothing",
                                 R"([{"name": "A", "components": [{"type": "Probe", "target": "/Group/Gone"}]}])",
                                 "A: component Probe: field \"target\": no object at path \"/Group/Gone\""},
                      BadContent{"LazyAgain", R"([{"name": "A", "lazy": true, "children": []}])",
                                 "A: \"lazy\" inside children that are built later"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mm::testing
