/*
 * Feeds the loader scene documents it must refuse and checks both the report and that the scene
 * loaded before is untouched. Each BadScene goes through LoadSceneFromJson, and its message is
 * compared as exact text, so a change of wording in the loader has to be made here as well. The
 * cases build on the fields registered for Probe, their limits, and the Crate template with its
 * Lid. A last test loads the values at the two ends of a limit that the cases step over.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/platform/engine/probe.h"

namespace mm::testing {
namespace {

using nlohmann::json;

struct BadScene {
  const char* name;
  // Must be valid JSON, since json::parse would throw on anything else before the loader is
  // called. The mistakes are in the content, not in the syntax.
  const char* doc;
  // Just the part after "bad.json: ". Objects appear by their full path, as in /A/B for a child. A
  // copy that gives no name of its own appears as /Crate, and an object without any name at the
  // top level as a bare slash.
  const char* message;
};

class LoaderErrorTest : public EngineDataTest, public ::testing::WithParamInterface<BadScene> {};

// The message names the file, the object and the field; the scene that was loaded stays as it was.
TEST_P(LoaderErrorTest, IsRefusedWithAMessageAndTheCurrentSceneStays) {
  // A good scene goes first, and then the probe log is cleared. The empty log at the end therefore
  // proves two things: the old probe was neither disabled nor destroyed, and no probe of the
  // refused document was created.
  LoadScene({{"objects", {ProbeObject("before")}}}, "Before");
  ProbeLog().clear();
  // Started after the good scene has loaded, so the single expected line can come only from the
  // refused one.
  LogCapture log;
  EXPECT_FALSE(engine().LoadSceneFromJson("Bad", json::parse(GetParam().doc), "bad.json"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, std::string("scene \"Bad\" not loaded: bad.json: ") + GetParam().message);
  EXPECT_EQ(engine().ActiveScene().name(), "Before");
  EXPECT_NE(Find("before"), nullptr);
  EXPECT_TRUE(ProbeLog().empty());
}

// The number cases sit outside what a field can hold or allows. Speed accepts 0 to 10, so -0.5 and
// 10.25 are refused. The value -1e300 is a valid double but too large for a float. The count
// -2147483649 is one below the smallest 32-bit integer, and 5000000000 cut to 32 bits would become
// 705032704, a believable but wrong count. The reference cases differ in what is found at the
// path: no object, an object without the needed component, or two objects of the same name.
INSTANTIATE_TEST_SUITE_P(
    Documents, LoaderErrorTest,
    ::testing::Values(
        BadScene{"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "object /A: unknown component type \"Nope\""},
        BadScene{"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "sped": 1}]}]})",
                 "object /A: component Probe: unknown field \"sped\""},
        BadScene{"BadReference",
                 R"({"objects": [{"name": "A", "children": [{"name": "B",
                     "components": [{"type": "Probe", "target": "/A/C"}]}]}]})",
                 "object /A/B: component Probe: field \"target\": no object at path \"/A/C\""},
        BadScene{"ReferenceWithoutThatComponent",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "peer": "/B"}]}, {"name": "B"}]})",
                 "object /A: component Probe: field \"peer\": object /B has no Probe component"},
        BadScene{"AmbiguousReference",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "/B"}]},
                     {"name": "B"}, {"name": "B"}]})",
                 "object /A: component Probe: field \"target\": ambiguous path \"/B\": two objects named \"B\""},
        BadScene{"WrongValueType",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})",
                 "object /A: component Probe: field \"speed\": expected a number, got \"fast\""},
        BadScene{"TuningBelowItsLimits",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": -0.5}]}]})",
                 "object /A: component Probe: field \"speed\": expected 0 to 10 m/s, got -0.5"},
        BadScene{"TuningAboveItsLimits",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 10.25}]}]})",
                 "object /A: component Probe: field \"speed\": expected 0 to 10 m/s, got 10.25"},
        BadScene{"NumberBeyondAFloat",
                 R"({"objects": [{"name": "A", "position": [0, -1e300, 0]}]})",
                 "object /A: expected a number from -3.4e38 to 3.4e38, got -1e+300"},
        BadScene{"WholeNumberOutOfRange",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 5000000000}]}]})",
                 "object /A: component Probe: field \"count\": expected a whole number from -2147483648 to 2147483647, "
                 "got 5000000000"},
        BadScene{"NegativeWholeNumberOutOfRange",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": -2147483649}]}]})",
                 "object /A: component Probe: field \"count\": expected a whole number from -2147483648 to 2147483647, "
                 "got -2147483649"},
        BadScene{"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})",
                 "object /A: unknown key \"colour\""},
        BadScene{"NamelessObject", R"({"objects": [{"tag": "X"}]})", "object /: every object needs a \"name\""},
        BadScene{"UnknownTemplate", R"({"objects": [{"name": "A", "template": "Nope"}]})",
                 "object /A: template \"Nope\": templates/Nope.json: cannot be read"},
        BadScene{"OverrideWithoutTemplate",
                 R"({"objects": [{"name": "A", "overrides": [{"component": "Probe"}]}]})",
                 "object /A: \"overrides\" belong to an object made from a template"},
        BadScene{"OverrideOfNoObject",
                 R"({"objects": [{"template": "Crate", "overrides": [{"object": "Lud", "component": "Probe"}]}]})",
                 "object /Crate: override: no object \"Lud\" below the copy"},
        BadScene{"OverrideOfNoComponent",
                 R"({"objects": [{"template": "Crate", "overrides": [{"object": "Lid", "component": "Nope"}]}]})",
                 "object /Crate/Lid: override: no component Nope"},
        BadScene{"OverrideOfAnUnknownField",
                 R"({"objects": [{"template": "Crate", "overrides": [{"component": "Probe", "fields": {"sped": 1}}]}]})",
                 "object /Crate: component Probe: unknown field \"sped\""},
        BadScene{"OverrideWithABadReference",
                 R"({"objects": [{"template": "Crate", "overrides": [{"component": "Probe", "fields": {"target": "/X"}}]}]})",
                 "object /Crate: component Probe: field \"target\": no object at path \"/X\""},
        BadScene{"NoObjectsList", R"({"things": []})", "expected {\"objects\": [...]}"}),
    [](const auto& info) { return std::string(info.param.name); });

// A tuning value's limits include both ends.
TEST_F(EngineDataTest, ATuningValueAtEitherEndOfItsLimitsLoads) {
  // The limits come from the registration of Probe's "speed". Its default is 1, so neither 0 nor
  // 10 could be found below unless it was really read from the document.
  LoadScene({{"objects",
              {ProbeObject("slow", {{"speed", 0}}), ProbeObject("fast", {{"speed", 10}})}}});
  // Comparing floats exactly is fine here, as 0 and 10 have exact float values.
  EXPECT_EQ(ProbeOn("slow").speed, 0.0f);
  EXPECT_EQ(ProbeOn("fast").speed, 10.0f);
}

}  // namespace
}  // namespace mm::testing
