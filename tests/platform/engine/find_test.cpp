/*
 * Checks which objects and components the lookups return, and in what order. All tests share one
 * scene with inactive objects, repeated tags and a disabled component, plus one object kept across
 * loads. Some switch objects off midway, so that the next match shows.
 */
#include <gtest/gtest.h>

#include "tests/platform/engine/probe.h"

namespace mm::testing {
namespace {

using nlohmann::json;

class FindTest : public EngineDataTest {
 protected:
  void SetUp() override {
    EngineDataTest::SetUp();
    // Inner is not switched off itself, only its parent is. Twin exists twice here, under Root and
    // at the top.
    LoadScene(json::parse(R"({"objects": [
        {"name": "Root", "tag": "Bottle", "components": [{"type": "Probe", "label": "root"}], "children": [
          {"name": "Child", "tag": "Bottle"},
          {"name": "Hidden", "tag": "Secret", "active": false, "components": [{"type": "Probe"}]},
          {"name": "Twin"}]},
        {"name": "Off", "active": false, "tag": "Bottle", "children": [{"name": "Inner", "tag": "Bottle"}]},
        {"name": "Twin", "tag": "Scene"},
        {"name": "Quiet", "components": [{"type": "Probe", "label": "quiet", "enabled": false}]}]})"));
    // A third Twin, outside the scene's own objects. Its path equals that of the top-level one, so
    // the tag tells them apart.
    Object& kept = engine().CreateObject("Twin");
    kept.SetTag("Kept");
    engine().KeepAcrossLoads(kept);
  }
};

TEST_F(FindTest, FindsOnlyActiveObjectsByNameOrPath) {
  struct Case {
    const char* query;
    const char* path;  // of the object found, or null
  };
  for (auto [query, path] : {Case{"Root", "/Root"}, Case{"Child", "/Root/Child"}, Case{"/Root/Child", "/Root/Child"},
                             Case{"Root/Child", "/Root/Child"}, Case{"Hidden", nullptr},
                             Case{"/Root/Hidden", nullptr}, Case{"Off", nullptr}, Case{"Inner", nullptr},
                             Case{"/Off/Inner", nullptr}, Case{"Nope", nullptr}, Case{"/Root/Nope", nullptr}}) {
    Object* found = Find(query);
    EXPECT_EQ(found ? found->Path() : "none", path ? path : "none") << query;
  }
}

TEST_F(FindTest, TheScenesObjectsComeBeforeKeptOnesAndDepthFirst) {
  EXPECT_EQ(Find("Twin")->Path(), "/Root/Twin");
  // Takes /Root/Twin out as well, so the next match is the top-level one.
  Find("Root")->SetActive(false);
  EXPECT_EQ(Find("Twin")->tag(), "Scene");
  Find("Twin")->SetActive(false);
  EXPECT_EQ(Find("Twin")->tag(), "Kept");
}

TEST_F(FindTest, TagsFindOnlyActiveObjects) {
  EXPECT_EQ(FindWithTag("Bottle")->Path(), "/Root");
  // Four objects carry the tag, but Off is inactive and Inner sits below it.
  EXPECT_EQ(FindAllWithTag("Bottle").size(), 2u);
  EXPECT_EQ(FindWithTag("Secret"), nullptr);
  EXPECT_EQ(FindWithTag("Kept")->name(), "Twin");
}

// Components of inactive objects are never found; the list leaves out disabled ones as well.
TEST_F(FindTest, ComponentsAreFoundOnActiveObjectsOnly) {
  // Of three probes, one is on an inactive object and one is disabled.
  auto probes = FindComponents<Probe>();
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0]->label, "root");
  Find("Root")->SetActive(false);
  // The single lookup does return a disabled component.
  EXPECT_EQ(FindComponent<Probe>()->label, "quiet");
}

TEST_F(FindTest, APathFindsInactiveObjectsToo) {
  EXPECT_EQ(engine().FindByPath("/Off/Inner").size(), 1u);
  EXPECT_EQ(engine().FindByPath("/Root/Hidden").size(), 1u);
  // The scene's Twin and the kept one; /Root/Twin has another path.
  EXPECT_EQ(engine().FindByPath("/Twin").size(), 2u);
  // Unlike Find, this needs the leading slash.
  EXPECT_TRUE(engine().FindByPath("Root").empty());
}

}  // namespace
}  // namespace mm::testing
