#pragma once

namespace content::ads {

// The SDK's loading overlay "SdkLoading" and its consent and terms dialogs, landscape and portrait
// ("GDPRConsentDialogCanvasWidth" / "…Hight", "GDPRDialogCanvasWidth" / "…Hight"), as templates.
void RegisterAdsTemplates();

}  // namespace content::ads
