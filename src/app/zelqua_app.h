#pragma once
// Start-up shared by the program and the GUI tests.
class MDI_TimeSheet;

namespace app {
// Registers every screen of every subsystem (once).
void register_all_screens();
// Creates the frame, runs its load and activation, and opens the start screen.
MDI_TimeSheet* start();
}  // namespace app
