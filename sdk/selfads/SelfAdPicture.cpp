/*
 * Copies a sprite's decoded pixels into a new clamped texture for a UI image slot, or empties and
 * disables the slot when there is no usable picture.
 */
#include "sdk/selfads/SelfAdPicture.h"

#include "engine/render/Texture.h"
#include "engine/services/Sprite.h"
#include "engine/ui/Image.h"

namespace ZentuSDK::SelfAds {

void SelfAdPicture::Show(engine::Image* slot, const std::shared_ptr<engine::Sprite>& picture) {
  if (!slot) return;
  const std::shared_ptr<const engine::DecodedImage> image = picture ? picture->image() : nullptr;
  // A zero side must not get past here, because both sides are divisors below.
  if (!image || image->width < 1 || image->height < 1) {
    slot->sprite.reset();
    slot->SetEnabled(false);
    return;
  }
  auto texture = std::make_shared<engine::Texture2D>(image->width, image->height);
  texture->SetPixels(image->width, image->height, image->rgba);
  texture->SetWrapMode(engine::WrapMode::Clamp);
  const engine::Sprite::Rect& r = picture->rect();
  const auto w = static_cast<float>(image->width), h = static_cast<float>(image->height);
  // Turns the pixel rect into fractions of the picture: x 32 and width 64 in a picture 128 wide
  // give 0.25 and 0.5.
  slot->uvRect = {r.x / w, r.y / h, r.width / w, r.height / h};
  slot->sprite = std::move(texture);
  slot->SetEnabled(true);
}

void SelfAdPicture::ShowIcon(engine::Image* slot, const SelfAdRef& ad) {
  Show(slot, ad ? ad->GetSpriteIcon() : nullptr);
}

void SelfAdPicture::ShowImage(engine::Image* slot, const SelfAdRef& ad, std::string_view fallback) {
  Show(slot, ad ? ad->GetSpriteImage(fallback) : nullptr);
}

}  // namespace ZentuSDK::SelfAds
