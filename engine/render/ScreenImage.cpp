/*
 * Keeps the shared list of enabled screen images; it is in the order they were enabled, not in
 * sorting order.
 */
#include "engine/render/ScreenImage.h"

#include "engine/core/EnabledComponents.h"
#include "engine/render/Texture.h"

namespace engine {

const std::vector<ScreenImage*>& ScreenImage::allImages() { return EnabledComponents<ScreenImage>(); }
void ScreenImage::OnEnable() { EnabledComponents<ScreenImage>().push_back(this); }
void ScreenImage::OnDisable() { std::erase(EnabledComponents<ScreenImage>(), this); }

}  // namespace engine
