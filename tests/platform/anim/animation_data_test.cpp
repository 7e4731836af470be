/*
 * Loads animation clips from scene JSON and follows them through playing, copying, rejection and
 * writing back. Animal() builds the scene object that three of the tests share: a root holding the
 * Animation component, and a Body whose children the curve paths name. The playing tests step
 * frames of 1/60 s and read part angles through AngleX. The rejection test instead feeds the
 * loader one malformed clip at a time and looks for the reason in the log.
 */
#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/engine/transform.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

// A four-legged animal of primitive parts whose run clip swings the legs in pairs.
json Animal() {
  auto part = [](const char* name, json pos, const char* mesh) {
    return json{{"name", name},
                {"position", pos},
                {"components", {{{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", "#8a5a2b"}}}}};
  };
  // Each key is [time, x, y, z]. The last key repeats the first, so the loop joins without a jump.
  // The counter keys have the opposite signs, which puts the diagonal pair FL and BR half a stride
  // apart from FR and BL.
  json swing = json{{0, 30, 0, 0}, {0.3, -30, 0, 0}, {0.6, 30, 0, 0}};
  json counter = json{{0, -30, 0, 0}, {0.3, 30, 0, 0}, {0.6, -30, 0, 0}};
  json run = {{"name", "run"},
              {"length", 0.6},
              {"wrapMode", "Loop"},
              {"curves",
               {{{"path", "Body/LegFL"}, {"property", "rotation"}, {"keys", swing}},
                {{"path", "Body/LegBR"}, {"property", "rotation"}, {"keys", swing}},
                {{"path", "Body/LegFR"}, {"property", "rotation"}, {"keys", counter}},
                {{"path", "Body/LegBL"}, {"property", "rotation"}, {"keys", counter}},
                {{"path", "Body/Head"}, {"property", "position"}, {"keys", {{0, 0, 0.5, 0.8}, {0.3, 0, 0.6, 0.8}}}}}}};
  // With no curves, this clip moves nothing and the parts stay at their rest pose. It goes first
  // in the clips list, and the write-back test relies on that order: index 0 is idle and 1 is run.
  json idle = {{"name", "idle"}, {"length", 2}, {"wrapMode", "Loop"}};
  json body = part("Body", {0, 0.8, 0}, "Capsule");
  body["children"] = {part("LegFL", {-0.3, -0.4, 0.5}, "Cylinder"), part("LegFR", {0.3, -0.4, 0.5}, "Cylinder"),
                      part("LegBL", {-0.3, -0.4, -0.5}, "Cylinder"), part("LegBR", {0.3, -0.4, -0.5}, "Cylinder"),
                      part("Head", {0, 0.5, 0.8}, "Sphere")};
  return {{"name", "Wolf"},
          {"components", {{{"type", "Animation"}, {"clips", {idle, run}}, {"clip", "idle"}}}},
          {"children", {body}}};
}

float AngleX(Object& root, const char* path) {
  // A negative turn can read back as its positive equivalent: -30 degrees comes as 330, and 330 -
  // 360 gives -30 again.
  float x = root.transform().FindChild(path)->localEulerAngles().x;
  return x > 180 ? x - 360 : x;
}

using AnimationDataTest = testing::EngineTest;

TEST_F(AnimationDataTest, AnAnimalOfPrimitivePartsRunsFromSceneData) {
  LoadScene({{"objects", {Animal()}}});
  Object& wolf = *Find("Wolf");
  auto* anim = wolf.GetComponent<Animation>();
  EXPECT_TRUE(anim->IsPlaying("idle"));
  anim->Play("run");
  Frames(9);  // 0.15 s: a quarter of the stride
  // Halfway between the keys at 0 s and 0.3 s, the blend of 30 and -30 is 0. Nine more frames
  // reach the key at 0.3 s itself.
  EXPECT_NEAR(AngleX(wolf, "Body/LegFL"), 0, 0.5f);
  Frames(9);
  EXPECT_NEAR(AngleX(wolf, "Body/LegFL"), -30, 0.5f);
  EXPECT_NEAR(AngleX(wolf, "Body/LegFR"), 30, 0.5f);
  EXPECT_NEAR(AngleX(wolf, "Body/LegBR"), -30, 0.5f);
  EXPECT_NEAR(wolf.transform().FindChild("Body/Head")->localPosition().y, 0.6f, 1e-3f);
}

TEST_F(AnimationDataTest, CopiesOfAnAnimalPlayOnTheirOwn) {
  LoadScene({{"objects", {Animal()}}});
  Object& wolf = *Find("Wolf");
  Object& copy = *engine().Instantiate(wolf);
  copy.GetComponent<Animation>()->Play("run");
  Frames(18);
  EXPECT_TRUE(wolf.GetComponent<Animation>()->IsPlaying("idle"));
  EXPECT_NEAR(AngleX(copy, "Body/LegFL"), -30, 0.5f);
  // The original is still in idle, so its leg has not turned at all, which shows that the copy
  // poses its own children.
  EXPECT_NEAR(AngleX(wolf, "Body/LegFL"), 0, 1e-3f);
}

TEST_F(AnimationDataTest, BrokenClipsAreRefusedWithWhereAndWhy) {
  json key = json::array({0, 1, 2, 3});
  auto curve = [&](json keys, const char* property = "rotation") {
    return json{{"path", "Leg"}, {"property", property}, {"keys", keys}};
  };
  struct Case {
    json clip;
    std::string message;
  };
  // Each clip has one fault. In the rising-times case, for example, both copies of key have time
  // 0, so key 1 does not come after key 0 and is the one named.
  std::vector<Case> cases = {
      {{{"length", 1}}, "missing \"name\""},
      {{{"name", "run"}}, "clip \"run\": missing \"length\""},
      {{{"name", "run"}, {"length", 0}}, "clip \"run\": the length must be above 0"},
      {{{"name", "run"}, {"length", 1}, {"wrapMode", "Looping"}}, "wrapMode: expected one of \"Once\" \"Loop\""},
      {{{"name", "run"}, {"length", 1}, {"speed", 2}}, "unknown entry \"speed\""},
      {{{"name", "run"}, {"length", 1}, {"curves", {curve({key}, "colour")}}},
       "curve 0: property: expected one of \"position\" \"rotation\" \"scale\""},
      {{{"name", "run"}, {"length", 1}, {"curves", {curve({key, key})}}}, "curve 0: key 1: times must rise"},
      {{{"name", "run"}, {"length", 1}, {"curves", {curve({{0, 1, 2}})}}},
       "curve 0: key 0: expected a key [time, x, y, z]"},
      {{{"name", "run"}, {"length", 1}, {"curves", {curve(json::array())}}}, "curve 0: expected a list of keys"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    json doc = {{"objects", {{{"name", "A"}, {"components", {{{"type", "Animation"}, {"clips", {c.clip}}}}}}}}};
    // One bad clip fails the whole scene load, not just its component.
    EXPECT_FALSE(engine().LoadSceneFromJson("Bad", doc, "Bad.json")) << c.message;
    EXPECT_TRUE(log.Contains(c.message)) << c.message << "\n got: " << (log.Lines().empty() ? "" : log.Lines()[0].text);
  }
}

TEST_F(AnimationDataTest, ClipsWriteBackAsTheyWereRead) {
  LoadScene({{"objects", {Animal()}}});
  const FieldInfo* field = TypeInfo::Of<Animation>().FindField("clips");
  json written = field->write(*Find("Wolf")->GetComponent<Animation>());
  // The time is written 0.3f because JSON numbers are held as doubles: 0.3f widened to double is
  // not equal to 0.3, and this comparison is exact.
  EXPECT_EQ(written[1]["curves"][0]["keys"][1], json({0.3f, -30, 0, 0}));
  EXPECT_EQ(written[1]["wrapMode"], "Loop");
  EXPECT_EQ(written[0]["curves"], json::array());
}

}  // namespace
}  // namespace mm
