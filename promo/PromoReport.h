#pragma once

// The promotion client's section of the state report, "promo": the last answer's code, the list
// with each entry's flags, pacing and whether its picture is loaded, where the strip starts in
// each phase, what the overlay drew in its last pass, and the phase. Installed once for the
// process.
class PromoReport {
 public:
  static void Install();
};
