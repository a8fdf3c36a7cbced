/*
 * Builds the loading overlay and the consent and terms dialogs as node trees and registers them
 * under the paths the SDK classes name. Both dialogs follow one path: a canvas for the
 * orientation, a shade with a titled card, body text, link rows and a closing button, and last the
 * SDK component that is handed the parts it drives. Positions are worked out from the card's top
 * downwards, while the button hangs from its bottom, so the heights of a card and its contents
 * must be changed together.
 */
#include "content/ads/AdsTemplates.h"

#include <memory>
#include <string>

#include "content/ads/AdsArt.h"
#include "content/ui/UiKit.h"
#include "engine/core/Template.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/PrivacyPolicyLink.h"
#include "sdk/ads/SdkGDPRConsentDialog.h"
#include "sdk/ads/SdkLoading.h"
#include "sdk/ads/SlidingToggle.h"
#include "sdk/ads/TermsOfServiceDialog.h"

namespace content::ads {
namespace {

using engine::GameObject;
using engine::Vector2;
using ui::Pin;
using ui::Place;
using ZentuSDK::Ad::PrivacyPolicyLink;
using ZentuSDK::Ad::SdkGDPRConsentDialog;
using ZentuSDK::Ad::SdkLoading;
using ZentuSDK::Ad::SlidingToggle;
using ZentuSDK::Ad::TermsOfServiceDialog;
namespace style = ui::style;

// Over the game's screens and the self-promotion panels; under the network's test ads.
constexpr int kLoadingOrder = 200;
// Above the loading overlay's 200, so a dialog opened while loading stays on top and can be
// answered.
constexpr int kDialogOrder = 300;
constexpr float kCardRadius = 18.0f;
constexpr float kInset = 40.0f;  // of a card's contents from its sides
constexpr float kLinkHeight = 60.0f;
constexpr Vector2 kSwitchSize{136.0f, 68.0f};
constexpr Vector2 kCloseSize{340.0f, 72.0f};

// Portrait canvases are laid out on a 720×1280 reference.
GameObject* DialogCanvas(const std::string& name, bool portrait, int sortingOrder) {
  // Landscape keeps the reference resolution that ui::Canvas sets up; only portrait replaces it.
  GameObject* canvas = ui::Canvas(name, nullptr, sortingOrder);
  if (portrait) canvas->GetComponent<engine::Canvas>()->referenceResolution = {720.0f, 1280.0f};
  return canvas;
}

// A veil that keeps every finger from what lies below, and the dialog's card on it, titled.
GameObject* Card(GameObject* canvas, Vector2 size, const std::string& title) {
  ui::Shade("ImgShade", canvas);
  GameObject* card = ui::Card("ImgBg", canvas, size)->gameObject();
  ui::Title(card, title, style::kText, "TxtTitle");
  return card;
}

// Takes the card's full width and removes the inset on both sides: a card 1000 wide leaves 920 for
// text. The top is a positive distance down from the card's upper edge. Text too long for the box
// shrinks rather than running into the rows below.
void Body(GameObject* card, float width, float top, float height, const std::string& text) {
  engine::Text* body = ui::Label("TxtBody", card, {Pin::Top, {0.0f, -top}, {width - 2.0f * kInset, height}}, text,
                                 style::kBody, engine::TextAnchor::UpperLeft, style::kTextDim);
  body->wrap = true;
  body->shrinkToFit = true;
}

// A link row across its parent's width at the top of it, its label in the accent colour.
GameObject* LinkRow(const std::string& name, GameObject* parent, const std::string& label) {
  GameObject* row = ui::Group(name, parent, {Pin::Top, {}, {0.0f, kLinkHeight}});
  auto* rect = row->GetComponent<engine::RectTransform>();
  // Anchored to both upper corners, the row stretches with its parent, and the width of 0 given
  // above means nothing is added to the parent's width. This lets a row built without a parent fit
  // whatever node it is later put under.
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  auto* face = row->AddComponent<engine::Image>();
  face->color = {1.0f, 1.0f, 1.0f, 0.0f};  // catches the finger, shows nothing
  auto* link = row->AddComponent<PrivacyPolicyLink>();
  engine::Text* text = ui::Fill("Text", row, 8.0f)->AddComponent<engine::Text>();
  text->text = label;
  text->fontSize = style::kBody;
  text->alignment = engine::TextAnchor::MiddleLeft;
  text->color = style::kAccent;
  text->shrinkToFit = true;
  link->text = text;
  return row;
}

std::shared_ptr<const engine::Template> PrivacyPolicyRow() {
  // Built with no parent because it is only a pattern for the consent dialog's rows. One template
  // serves both orientations.
  static const auto row = std::make_shared<engine::Template>(
      "GDPRPrivacyPolicyLink", [] { return LinkRow("PrivacyPolicy", nullptr, "Privacy Policy"); });
  return row;
}

engine::Button* CloseButton(const std::string& name, GameObject* card, const std::string& caption) {
  engine::Button* close = ui::TextButton(name, card, {Pin::Bottom, {0.0f, 28.0f}, kCloseSize}, caption, style::kAccent,
                                         style::kBody, style::kOnAccent);
  close->primary = true;
  return close;
}

// --- the consent dialog

SlidingToggle* Switch(GameObject* row) {
  // The face is the touch area as well as the background. It gets no sprite here, as both
  // backgrounds are handed to the toggle, which needs them to show its state.
  auto* face = ui::Group("btnAdsPersonalization", row, {Pin::Right, {}, kSwitchSize})->AddComponent<engine::Image>();
  face->preserveAspect = false;
  auto* knob = ui::Group("Handle", face->gameObject(), {Pin::Left, {1.0f, 0.0f}, {kSwitchSize.y - 4.0f, -4.0f}})
                   ->AddComponent<engine::Image>();
  knob->sprite = SwitchKnob();
  // Lets a touch on the knob through to the face, where the toggle component sits.
  knob->raycastTarget = false;
  auto* toggle = face->gameObject()->AddComponent<SlidingToggle>();
  toggle->handle = knob->rectTransform();
  toggle->background = face;
  toggle->backgroundOn = SwitchOn();
  toggle->backgroundOff = SwitchOff();
  return toggle;
}

// Returns the canvas, which carries the dialog component; the link rows themselves are not built
// here, only the node that holds them and the template they are made from.
GameObject* ConsentDialog(bool portrait) {
  GameObject* canvas = DialogCanvas("GDPRConsentDialog", portrait, kDialogOrder);
  const Vector2 size = portrait ? Vector2{660.0f, 720.0f} : Vector2{1000.0f, 640.0f};
  const float bodyHeight = portrait ? 170.0f : 120.0f;
  GameObject* card = Card(canvas, size, "Ads and your privacy");
  Body(card, size.x, 96.0f, bodyHeight,
       "Ads keep this game free. With your consent our ad partners may use data about this device to show you ads "
       "that suit you; without it you still see ads, just not chosen for you. You can change your mind at any time in "
       "Settings.");

  // In landscape the row starts at 96 + 120 + 16 = 232, the links at 356, and three link rows end
  // at 536. The button's upper edge is at 640 - 28 - 72 = 540, so only 4 units are spare. In
  // portrait the links end at 586 and the button begins at 620.
  const float rowTop = 96.0f + bodyHeight + 16.0f;
  GameObject* row = ui::Group("ImgPersonalized", card, {Pin::Top, {0.0f, -rowTop}, {size.x - 2.0f * kInset, 72.0f}});
  // The label stops 16 short of the switch: in landscape it gets 920 - 136 - 16 = 768.
  ui::Label("TxtPersonalized", row, {Pin::Left, {}, {size.x - 2.0f * kInset - kSwitchSize.x - 16.0f, 72.0f}},
            "Personalised ads", style::kBody, engine::TextAnchor::MiddleLeft)
      ->fontStyle = engine::FontStyle::Bold;
  SlidingToggle* toggle = Switch(row);

  // The rows' heading sits just above them, inside their node: a dialog without pages hides both.
  const float linksTop = rowTop + 72.0f + 16.0f + 36.0f;
  GameObject* links =
      ui::Group("PrivacyPolicies", card, {Pin::Top, {0.0f, -linksTop}, {size.x - 2.0f * kInset, 3.0f * kLinkHeight}});
  // Placed 36 above the node's top and 32 high, which leaves 4 between the heading and the first
  // row.
  ui::Label("TxtPrivacyPolicies", links, {Pin::Top, {0.0f, 36.0f}, {size.x - 2.0f * kInset, 32.0f}}, "Privacy policies",
            style::kSmall, engine::TextAnchor::MiddleLeft, style::kTextDim);

  auto* dialog = canvas->AddComponent<SdkGDPRConsentDialog>();
  dialog->m_PrivacyPolicies = links;
  dialog->m_PrivacyPolicyTemplate = PrivacyPolicyRow();
  dialog->m_SlidingToggle = toggle;
  dialog->m_BtnClose = CloseButton("btnGDPRClose", card, "Continue");
  return canvas;
}

// --- the terms notice

GameObject* TermsDialog(bool portrait) {
  // Two fixed links instead of a template. In landscape they run from 192 to 312 below the card's
  // top, and the button begins at 360; in portrait they run from 262 to 382, with the button at
  // 500.
  GameObject* canvas = DialogCanvas("GDPRDialog", portrait, kDialogOrder);
  const Vector2 size = portrait ? Vector2{660.0f, 600.0f} : Vector2{900.0f, 460.0f};
  const float bodyHeight = portrait ? 150.0f : 80.0f;
  GameObject* card = Card(canvas, size, "Before you play");
  Body(card, size.x, 96.0f, bodyHeight, "Please read how we run the game and how we look after your data.");
  const float linksTop = 96.0f + bodyHeight + 16.0f;
  GameObject* links =
      ui::Group("Links", card, {Pin::Top, {0.0f, -linksTop}, {size.x - 2.0f * kInset, 2.0f * kLinkHeight}});
  // Added before the rows are built, because their labels are read from this component's own name
  // fields.
  auto* terms = canvas->AddComponent<TermsOfServiceDialog>();
  terms->m_TermsOfService = LinkRow("btnTermsOfService", links, terms->m_UrlTermsOfServiceName)->GetComponent<PrivacyPolicyLink>();
  GameObject* privacy = LinkRow("btnPrivacyPolicy", links, terms->m_UrlPrivacyPolicyName);
  // LinkRow puts each row at the top of its parent, so the second is moved down by one row to keep
  // it from covering the first.
  privacy->GetComponent<engine::RectTransform>()->anchoredPosition.y = -kLinkHeight;
  terms->m_PrivacyPolicy = privacy->GetComponent<PrivacyPolicyLink>();
  terms->m_BtnClose = CloseButton("btnTermsClose", card, "Accept");
  return canvas;
}

// --- the loading overlay

GameObject* LoadingOverlay() {
  // One full-screen button with a small panel drawn over it. The panel and its pictures ignore
  // touches so that they do not block the button beneath.
  GameObject* canvas = ui::Canvas("SdkLoading", nullptr, kLoadingOrder);
  engine::Image* shade = ui::Fill("btnSdkLoading", canvas)->AddComponent<engine::Image>();
  shade->color = style::kShade;
  auto* tap = shade->gameObject()->AddComponent<engine::Button>();

  // Nothing above the shade catches a finger: a tap anywhere is the overlay's.
  engine::Image* panel = ui::Panel("ImgLoading", canvas, {Pin::Center, {}, {360.0f, 240.0f}}, style::kPanelSolid, kCardRadius);
  panel->raycastTarget = false;
  engine::Image* track = ui::Picture("ImgLoadBg", panel->gameObject(), {Pin::Center, {0.0f, 30.0f}, {112.0f, 112.0f}}, SpinnerTrack());
  track->raycastTarget = false;
  // Fills the track's rectangle, so arc and track are drawn at the same size and centre. It is a
  // node of its own, which allows it to turn while the track stands still.
  auto* spinner = ui::Fill("ImgLoad", track->gameObject())->AddComponent<engine::Image>();
  spinner->sprite = SpinnerArc();
  spinner->raycastTarget = false;
  ui::Label("TxtLoading", panel->gameObject(), {Pin::Bottom, {0.0f, 20.0f}, {320.0f, 48.0f}},
            std::string(SdkLoading::LoadingText), style::kBody)
      ->shrinkToFit = true;

  auto* loading = canvas->AddComponent<SdkLoading>();
  // The listener keeps a handle rather than the raw pointer and tests it at each tap, so a tap
  // that comes after the component is gone does nothing.
  const engine::Handle<SdkLoading> overlay(loading);
  tap->onClick.AddListener([overlay] {
    if (overlay) overlay->ClickHide();
  });
  return canvas;
}

// Stores a loader, not a finished template: nothing is built until the resource is asked for. The
// name is copied into a string because the view passed in does not own its characters and the
// loader outlives this call.
void Register(std::string_view name, engine::Template::Builder build) {
  engine::Resources::Register(std::string(name), [name = std::string(name), build = std::move(build)] {
    return std::make_shared<engine::Template>(name, build);
  });
}

}  // namespace

// Has to run before the first of these paths is loaded. The paths are read from the SDK classes,
// so registration and lookup cannot drift apart. The Width paths get the landscape layouts and the
// Hight paths the portrait ones.
void RegisterAdsTemplates() {
  Register(SdkLoading::TemplatePath, LoadingOverlay);
  Register(SdkGDPRConsentDialog::m_TemplatePathWidth, [] { return ConsentDialog(false); });
  Register(SdkGDPRConsentDialog::m_TemplatePathHight, [] { return ConsentDialog(true); });
  Register(TermsOfServiceDialog::m_TemplatePathWidth, [] { return TermsDialog(false); });
  Register(TermsOfServiceDialog::m_TemplatePathHight, [] { return TermsDialog(true); });
}

}  // namespace content::ads
