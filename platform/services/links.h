#pragma once
// Opening an outward link (store page, web page) in the device's browser or store. The desktop build
// installs its opener; elsewhere the request is only recorded in the trace.
#include <functional>
#include <string>

namespace mm {

class Links {
 public:
  using Opener = std::function<void(const std::string& url)>;
  // The link is handed on unchanged, also when empty.
  static void Open(const std::string& url);
  static void SetOpener(Opener opener);
};

}  // namespace mm
