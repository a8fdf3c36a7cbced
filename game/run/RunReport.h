#pragma once

// The run's sections of the state report: "run" (the run manager's fields), "player", "police",
// "traffic" and "screens" (the HUD read-outs and the game-over screen, with the end-of-run panel
// it opened). Installed once for the process.
class RunReport {
 public:
  static void Install();
};
