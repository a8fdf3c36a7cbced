#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Dropdown;
class Slider;
class Image;
class RectTransform;
class Texture;
}  // namespace engine

// Builders of screen layouts, and the look every screen shares: one type scale, light text on dark
// translucent panels, one accent colour for primary actions, a warning and a success colour.
namespace content::ui {

namespace style {
// Type scale, reference units.
inline constexpr float kSmall = 20.0f;
inline constexpr float kBody = 28.0f;
inline constexpr float kTitle = 40.0f;
inline constexpr float kHuge = 64.0f;
// Distances: from the screen's edges, between targets, the smallest target, driving controls.
inline constexpr float kMargin = 24.0f;
inline constexpr float kGap = 16.0f;
inline constexpr float kTouch = 72.0f;
inline constexpr float kDrive = 128.0f;
inline constexpr float kRadius = 12.0f;

inline constexpr engine::Color kPanel{0.05f, 0.06f, 0.08f, 0.72f};
inline constexpr engine::Color kPanelSolid{0.09f, 0.1f, 0.13f, 0.97f};
inline constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.55f};  // behind a dialog
inline constexpr engine::Color kButton{0.2f, 0.23f, 0.29f, 0.92f};
inline constexpr engine::Color kAccent{0.98f, 0.62f, 0.1f, 1.0f};
inline constexpr engine::Color kWarning{0.93f, 0.27f, 0.21f, 1.0f};
inline constexpr engine::Color kSuccess{0.3f, 0.8f, 0.42f, 1.0f};
inline constexpr engine::Color kText{0.96f, 0.96f, 0.97f, 1.0f};
inline constexpr engine::Color kTextDim{0.7f, 0.72f, 0.77f, 1.0f};
inline constexpr engine::Color kOnAccent{0.1f, 0.07f, 0.02f, 1.0f};
}  // namespace style

// A point of the parent's rectangle that a child is pinned to (anchor and pivot alike).
enum class Pin { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where a rectangle goes: pinned to a point of its parent, offset from it, of a size.
struct Place {
  Pin pin = Pin::Center;
  engine::Vector2 offset;
  engine::Vector2 size{100.0f, 100.0f};
};

// A canvas root covering the screen (reference 1280×720, matched halfway between width and height).
engine::GameObject* Canvas(const std::string& name, engine::Transform* parent = nullptr, int sortingOrder = 0);
// An empty rectangle (a group, a panel root).
engine::GameObject* Group(const std::string& name, engine::GameObject* parent, const Place& place);
// A rectangle filling its parent, inset on every side.
engine::GameObject* Fill(const std::string& name, engine::GameObject* parent, float inset = 0.0f);
void Pinned(engine::RectTransform& rect, const Place& place);

// A plain-colour rectangle, rounded by `radius`.
engine::Image* Panel(const std::string& name, engine::GameObject* parent, const Place& place,
                     engine::Color color = style::kPanel, float radius = style::kRadius);
engine::Image* Picture(const std::string& name, engine::GameObject* parent, const Place& place,
                       std::shared_ptr<engine::Texture> texture, engine::Color tint = engine::Color::White());
engine::Text* Label(const std::string& name, engine::GameObject* parent, const Place& place, const std::string& text,
                    float fontSize = style::kBody, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    engine::Color color = style::kText);
// A rounded button with a caption (its child "Text"; none when empty).
engine::Button* TextButton(const std::string& name, engine::GameObject* parent, const Place& place,
                           const std::string& caption, engine::Color fill = style::kButton,
                           float fontSize = style::kBody, engine::Color textColor = style::kText);
// A rounded button showing a picture (its child "Icon").
engine::Button* IconButton(const std::string& name, engine::GameObject* parent, const Place& place,
                           std::shared_ptr<engine::Texture> icon, engine::Color fill = style::kButton);
engine::Dropdown* Choice(const std::string& name, engine::GameObject* parent, const Place& place,
                         std::vector<std::string> options);
// A slider across the place (its whole height takes the finger): a thin track, filled in the
// accent colour up to the value, and a round handle at it.
engine::Slider* Slider(const std::string& name, engine::GameObject* parent, const Place& place, float minValue,
                       float maxValue, float step);
// A button with a picture before its caption, both in the text colour.
engine::Button* IconTextButton(const std::string& name, engine::GameObject* parent, const Place& place,
                               std::shared_ptr<engine::Texture> icon, const std::string& caption,
                               engine::Color fill = style::kButton, engine::Color textColor = style::kText);

// Dialogs: a veil over the whole of its parent that takes every finger, a card in the middle of
// it and a title along the card's top.
engine::Image* Shade(const std::string& name, engine::GameObject* parent, engine::Color color = style::kShade);
engine::Image* Card(const std::string& name, engine::GameObject* parent, engine::Vector2 size, float y = 0.0f);
engine::Text* Title(engine::GameObject* card, const std::string& text, engine::Color color = style::kText,
                    const std::string& name = "Title");
engine::Text* Bold(engine::Text* text);

}  // namespace content::ui
