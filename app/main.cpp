#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/options.h"
#include "app/startup.h"
#include "app/windowed.h"

int main(int argc, char** argv) {
  using namespace mm::app;
  // A file-size limit makes a write fail like a full disk, which the store and the log handle, instead
  // of ending the game with no word.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::fputs(Usage().c_str(), stdout);
      return 0;
    }
    if (options.version) {
      std::puts("marksman " MARKSMAN_VERSION);
      return 0;
    }
    StartLog(options);
    int code = options.headless ? RunHeadless(options) : RunWindowed(options);
    ShutDown();
    return code;
  } catch (const UsageError& e) {
    std::fprintf(stderr, "marksman: %s\n", e.what());
    return 2;
  } catch (const StartError& e) {
    std::fprintf(stderr, "marksman: %s\n", e.what());
    return e.exitCode;
  }
}
