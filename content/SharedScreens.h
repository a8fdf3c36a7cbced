#pragma once

namespace engine {
class Button;
class Dropdown;
class GameObject;
}  // namespace engine

// What the garage scene and the road scenes show alike.
namespace content {

// The settings on a card, from its top down: sound and mirror toggles ("btnSound" showing
// "txtSound", "btnMirrors" showing "txtMirrors"), then the camera and control choices.
struct SettingsControls {
  engine::Button* sound = nullptr;
  engine::Dropdown* camera = nullptr;
  engine::Dropdown* control = nullptr;
};
SettingsControls SettingsRows(engine::GameObject* card);
// The height the rows take below the card's top.
inline constexpr float kSettingsRowsHeight = 416.0f;

// The loading screen over everything, hidden until a scene load shows it, its spinner turning on
// real time.
void BuildLoadingScreen();

}  // namespace content
