#pragma once
// Opening an outward link (store page, web page) in the device's browser or store. The window installs its
// opener; headless runs only record the request in the trace. A link the opener cannot open is told to the player.
#include <functional>
#include <string>

namespace mm {

class Links {
 public:
  // True when the link was handed to the browser or store.
  using Opener = std::function<bool(const std::string& url)>;
  // The link is handed on unchanged, also when empty.
  static void Open(const std::string& url);
  static void SetOpener(Opener opener);
};

}  // namespace mm
