#pragma once
// Counting the level's targets as they are brought down (metal and bottle hits, deaths of characters
// and of counted animals).
namespace mm {

// One more target down. The level is complete at the moment the counter reaches the number of targets;
// a counter that goes past it never completes the level again.
void CountTarget();

}  // namespace mm
