#pragma once
// A fresh engine per test, with frames driven at a fixed frame time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"

namespace mm::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  Engine& engine() { return Engine::Get(); }
  // Runs frames of `dt` real seconds each.
  void Frames(int count, float dt = 1.0f / 60.0f);
  // Runs frames until `seconds` of real time have passed.
  void Seconds(float seconds, float dt = 1.0f / 60.0f);
  // Loads a scene from an inline document; fails the test when it does not load.
  void LoadScene(const nlohmann::json& doc, const std::string& name = "Test");
};

}  // namespace mm::testing
