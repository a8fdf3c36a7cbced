#pragma once

#include <memory>
#include <string>

#include "content/ui/UiKit.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture;
}  // namespace engine

// The pieces the garage scene's screens share: the way back, the balances, dialogs over a shade,
// tiles with a picture and a caption, and the short motion of a panel coming up.
namespace content::garage {

// A colour of the style with nothing showing through it: dialogs and the panels that cover others.
constexpr engine::Color Opaque(engine::Color c) { return {c.r, c.g, c.b, 1.0f}; }

// The screen's way back, top left (Escape and the gamepad's B work it).
engine::Button* BackButton(const std::string& name, engine::GameObject* parent);
// A dialog's close button in its top right corner, also its way back.
engine::Button* CloseButton(const std::string& name, engine::GameObject* card);
// The balances top right: coins, tickets when asked, and the free-coins button beside them.
engine::GameObject* Wallet(engine::GameObject* parent, bool tickets);
// A coin and an amount, the coin before the text; the text is named `name`.
engine::Text* Price(const std::string& name, engine::GameObject* parent, const ui::Place& place,
                    float fontSize = ui::style::kBody);
// A dialog's veil below the top bar only, which keeps the balances in sight.
engine::Image* VeilBelowTopBar(const std::string& name, engine::GameObject* parent);
// The height of the top bar: the margin, a touch target and a gap.
inline constexpr float kTopBar = ui::style::kMargin + ui::style::kTouch + ui::style::kGap;
// A dialog card in the middle of its parent with a title along its top.
engine::Image* DialogCard(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                          const std::string& title, const std::string& titleName = "Title");
// A button with a picture above a caption.
engine::Button* Tile(const std::string& name, engine::GameObject* parent, const ui::Place& place,
                     std::shared_ptr<engine::Texture> icon, const std::string& caption,
                     engine::Color fill = ui::style::kButton);
// An icon button with its caption written under it.
engine::Button* CaptionedIcon(const std::string& name, engine::GameObject* parent, const ui::Place& place,
                              std::shared_ptr<engine::Texture> icon, const std::string& caption);
// The primary action: bright, with a large bold caption and an optional picture before it.
engine::Button* PrimaryButton(const std::string& name, engine::GameObject* parent, const ui::Place& place,
                              const std::string& caption, std::shared_ptr<engine::Texture> icon = nullptr);
// A panel that grows in and brightens over a fifth of a second whenever it is shown, on real time.
void PopIn(engine::GameObject* panel);

}  // namespace content::garage
