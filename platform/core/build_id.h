#pragma once
// The build id the linker gave the running executable (the GNU build-id note), in hexadecimal: it names the
// exact build a log or a crash report came from, and the debug symbols that belong to it.
#include <string>

namespace mm {

// Empty when the executable carries none.
const std::string& BuildId();

}  // namespace mm
