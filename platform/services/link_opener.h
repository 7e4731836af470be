#pragma once
// Opens an outward link with the desktop's opener program (xdg-open). The program is started directly
// with the link as its one argument, never through a shell, so a link can carry any character.
#include <string>
#include <sys/types.h>
#include <vector>

namespace mm {

class LinkOpener {
 public:
  explicit LinkOpener(std::string program = "xdg-open");
  ~LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // Starts the opener for an http, https or market link; false, with a log line, for any other link
  // (an empty one, one with a NUL or a leading "-") or when the program cannot be started. The opener
  // runs on its own: its outcome is the desktop's business.
  bool Open(const std::string& url);
  // Waits until every opener started so far has ended.
  void WaitAll();

 private:
  void ReapFinished();

  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace mm
