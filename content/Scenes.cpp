/*
 * Runs the registration functions in turn, the garage first because the order of registration
 * gives scenes their build indices.
 */
#include "content/Scenes.h"

#include "content/GarageScene.h"
#include "content/PoliceCarTemplate.h"
#include "content/RoadScenes.h"
#include "content/ads/AdsTemplates.h"
#include "content/selfads/SelfAds.h"

namespace content {

void RegisterScenes() {
  RegisterGarageScene();
  RegisterRoadScenes();
  RegisterPoliceCar();
  RegisterSelfAds();
  ads::RegisterAdsTemplates();
}

}  // namespace content
