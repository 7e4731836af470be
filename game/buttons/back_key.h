#pragma once
// The device back key (Escape) of the screens after the main menu: one scene back in the build order.

namespace mm {

// Call once a frame; loads the scene before the active one when the back key went down.
void GoBackOnBackKey();

}  // namespace mm
