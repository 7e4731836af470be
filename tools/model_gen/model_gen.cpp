// Writes the templates of the level's creatures as JSON: their bodies of primitives and their clips.
//   model_gen OUTPUT_DIR
#include <cstdio>
#include <exception>

#include "tools/model_gen/animals.h"
#include "tools/model_gen/soldier.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: model_gen OUTPUT_DIR\n");
    return 2;
  }
  try {
    model::WriteAnimals(argv[1]);
    model::WriteSoldier(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "model_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
