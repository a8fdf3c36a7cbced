#pragma once

// The UI templates of self-promotion, in landscape (H) and portrait (V): the canvases of the
// more-games panel, of the full-screen and centred panels and of canvas banners, and the banner
// and icon buttons placed in screens. Each carries the node names its behaviour looks up.
namespace content::selfads {

void RegisterSelfAdsTemplates();

}  // namespace content::selfads
