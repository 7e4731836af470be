#pragma once
// The game asking to end, as the exit dialogue's Yes does: the frame loop that runs the game stops
// after the frame in which it was asked, and the app closes the store on its way out.

namespace mm {

class Application {
 public:
  static void Quit();
  static bool IsQuitting();
};

}  // namespace mm
