/*
 * Registers the self-promotion pictures, then its templates, in a single call.
 */
#include "content/selfads/SelfAds.h"

#include "content/selfads/SelfAdsArt.h"
#include "content/selfads/SelfAdsTemplates.h"

namespace content {

void RegisterSelfAds() {
  selfads::RegisterSelfAdsArt();
  selfads::RegisterSelfAdsTemplates();
}

}  // namespace content
