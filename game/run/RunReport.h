#pragma once

// The run's sections of the state report: "run" (the run manager's fields), "player", "input" (the
// control scheme and the driving values it gives), "police", "traffic" and "screens" (the HUD
// read-outs, the nitro gauge and the game-over screen, with the end-of-run panel it opened).
// Installed once for the process.
class RunReport {
 public:
  static void Install();
};
