/*
 * Makes one temporary folder on the first call of ScratchDir() and deletes it when the function's
 * static is destroyed.
 */
#include "tests/testing/scratch_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace mm::testing {

namespace {
struct Scratch {
  std::filesystem::path path;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "marksman-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so path is taken afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};
}  // namespace

const std::filesystem::path& ScratchDir() {
  static Scratch scratch;
  return scratch.path;
}

}  // namespace mm::testing
