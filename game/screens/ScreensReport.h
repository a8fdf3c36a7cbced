#pragma once

// The screens' section of the state report, "ui": for each view whose panel is up, by its class
// name, its visible named texts with their strings, visible buttons with whether they answer,
// visible images with their fill and drop-down values. Installed once for the process.
class ScreensReport {
 public:
  static void Install();
};
