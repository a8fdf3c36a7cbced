#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace ZentuSDK::Ad {

// The dialog template for the screen's orientation: `portrait` when the screen is narrower than it
// is high, `landscape` otherwise (a square screen too).
std::string_view DialogTemplateFor(std::string_view landscape, std::string_view portrait);
// An instance of the template in the scene; null (logged) when there is no such template. A scene
// load takes the dialog with it, unanswered.
engine::GameObject* InstantiateDialog(std::string_view templateName);

}  // namespace ZentuSDK::Ad
