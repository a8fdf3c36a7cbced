#include "content/Scenes.h"

#include "content/GarageScene.h"
#include "content/PoliceCarTemplate.h"
#include "content/RoadScenes.h"

namespace content {

void RegisterScenes() {
  RegisterGarageScene();
  RegisterRoadScenes();
  RegisterPoliceCar();
}

}  // namespace content
