/*
 * Chooses a dialog template name by screen shape and puts an instance into the scene. A 720 x 1280
 * screen gets the portrait name, 1280 x 720 the landscape one. Callers must handle the null that a
 * missing template gives.
 */
#include "sdk/ads/DialogTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/input/Screen.h"
#include "engine/platform/Resources.h"

namespace ZentuSDK::Ad {

std::string_view DialogTemplateFor(std::string_view landscape, std::string_view portrait) {
  return engine::Screen::width() < engine::Screen::height() ? portrait : landscape;
}

engine::GameObject* InstantiateDialog(std::string_view templateName) {
  const auto dialog = engine::Resources::Load<engine::Template>(templateName);
  if (!dialog) {
    engine::Log::Error("AD: the dialog template \"" + std::string(templateName) + "\" is missing");
    return nullptr;
  }
  return dialog->Instantiate();
}

}  // namespace ZentuSDK::Ad
