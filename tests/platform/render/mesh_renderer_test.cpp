/*
 * Checks that a mesh renderer takes its shape and colour from scene JSON, and that an unknown
 * shape name makes the load fail with a message listing the accepted ones.
 */
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using MeshDataTest = testing::EngineTest;

TEST_F(MeshDataTest, SceneDataNamesShapesAndRefusesTypos) {
  LoadScene({{"objects",
              {{{"name", "Glass"},
                {"components", {{{"type", "MeshRenderer"}, {"mesh", "Cylinder"}, {"color", {0.6, 0.9, 1, 0.4}}}}}}}}});
  auto* r = Find("Glass")->GetComponent<MeshRenderer>();
  EXPECT_EQ(r->mesh, PrimitiveMesh::Cylinder);
  // The alpha of 0.4 in the scene data is what makes it transparent.
  EXPECT_TRUE(r->transparent());

  // The capture has to exist before the load that logs.
  LogCapture log;
  nlohmann::json bad = {
      {"objects", {{{"name", "B"}, {"components", {{{"type", "MeshRenderer"}, {"mesh", "Spere"}}}}}}}};
  EXPECT_FALSE(engine().LoadSceneFromJson("Bad", bad, "Bad.json"));
  EXPECT_TRUE(
      log.Contains(R"(field "mesh": expected one of "Box" "Sphere" "Cylinder" "Capsule" "Plane" "Cone", got "Spere")"));
}

}  // namespace
}  // namespace mm
