#pragma once

#include <memory>
#include <string>

namespace engine {
class Button;
class Dropdown;
class GameObject;
class Texture;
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
// A settings row at y below the card's top: an icon, its name and, right, the value shown by the
// text valueName, all one button.
engine::Button* ToggleRow(engine::GameObject* card, const std::string& name, const std::string& valueName,
                          std::shared_ptr<engine::Texture> icon, const std::string& label, float y);
// The distance from one settings row to the next, and the width of a column of them: two columns
// side by side fit between the margins of a 4:3 screen, where the canvas is 1108 units across.
inline constexpr float kSettingsRowStep = 86.0f;
inline constexpr float kSettingsColumn = 500.0f;
// The height the rows take below the card's top.
inline constexpr float kSettingsRowsHeight = 416.0f;

// The loading screen over everything, hidden until a scene load shows it, its spinner turning on
// real time.
void BuildLoadingScreen();

}  // namespace content
