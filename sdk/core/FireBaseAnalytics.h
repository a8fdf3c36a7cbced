#pragma once

#include <optional>
#include <string>

namespace ZentuSDK::Analytics {

// The analytics back end: hands each event name to the analytics service client, on the main
// thread in the next frame.
class FireBaseAnalytics {
 public:
  // Enables collection and sets the 30-minute inactivity time-out after which a new visit counts.
  void InitializeFirebase();
  // Queues the name; when it runs, "." becomes "_", the name is logged and sent.
  void Event(std::optional<std::string> name);
};

}  // namespace ZentuSDK::Analytics
