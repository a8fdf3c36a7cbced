/*
 * Logs the text before it tries the SDL clipboard, so the log holds it even when the clipboard
 * refuses and the call throws, or when no video subsystem runs.
 */
#include "engine/services/ShareSheet.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void ShareSheet::ShareText(std::string_view chooserTitle, std::string_view subject, std::string_view text) {
  Log::Info("ShareSheet: " + std::string(chooserTitle) + " [" + std::string(subject) + "] " + std::string(text));
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    throw std::runtime_error(std::string("ShareSheet: the clipboard refused the text (") + SDL_GetError() + ")");
  }
}

}  // namespace engine
