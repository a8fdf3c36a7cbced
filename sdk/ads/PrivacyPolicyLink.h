#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Text;
}

namespace ZentuSDK::Ad {

// A line of text that opens a web page in the system's browser when tapped (or worked by Enter
// and the gamepad's A).
class PrivacyPolicyLink final : public engine::Selectable, public engine::IPointerClickHandler {
 public:
  engine::Handle<engine::Text> text;
  std::string url;

  // Shows `label` unless it is empty (the template's label stays), and remembers the address.
  void Initialize(const std::string& label, const std::string& address);

  void OnPointerClick(const engine::PointerEventData& e) override;
  void Submit() override;
};

}  // namespace ZentuSDK::Ad
