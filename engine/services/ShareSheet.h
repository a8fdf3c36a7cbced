#pragma once

#include <string_view>

namespace engine {

// The system's share sheet. A phone offers the text to the apps that take it; here the text goes
// to the clipboard (when a video subsystem runs) and to the log.
class ShareSheet {
 public:
  // Throws std::runtime_error when the clipboard refuses the text.
  static void ShareText(std::string_view chooserTitle, std::string_view subject, std::string_view text);
};

}  // namespace engine
