#pragma once
// The languages the player's system prefers, best first ("de_DE", "en"), as SDL reads them from the
// system; empty when it has none.
#include <string>
#include <vector>

namespace mm {

std::vector<std::string> SystemLocales();

}  // namespace mm
