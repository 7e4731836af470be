#pragma once
#include <filesystem>

namespace mm::testing {

// A folder of this test process's own, removed when it exits: test runs side by side never share files.
const std::filesystem::path& ScratchDir();

}  // namespace mm::testing
