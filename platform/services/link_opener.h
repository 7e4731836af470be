#pragma once
// Opens an outward link in the device's browser or store, through SDL (on the desktop SDL starts xdg-open with the
// link as its one argument, never through a shell, so a link can carry any character).
#include <string>

namespace mm {

class LinkOpener {
 public:
  // Opens an http, https or market link; false, with a log line, for any other link (an empty one, one with a NUL
  // or a leading "-"), when the desktop has no opener program, or when the system refuses it. The opened page is
  // the system's business.
  bool Open(const std::string& url);
};

}  // namespace mm
