#pragma once

namespace engine {

// SIGINT and SIGTERM (Ctrl+C, `kill`, a session ending) taken as a request to stop at the end of the
// frame, so that the game saves and reports as on any other exit. A second signal while stopping
// ends the process at once, as if nothing had been installed.
class StopSignals {
 public:
  // Installs the handlers and forgets any signal received before.
  static void Install();
  // The signal received since Install, or 0.
  static int Received();
};

}  // namespace engine
