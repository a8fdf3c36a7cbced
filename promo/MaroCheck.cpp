#include "promo/MaroCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "promo/GameR.h"

void MaroCheck::OnEnable() {
  // A copy on a node that removes itself checks nothing.
  if (checked_ || gameObject()->destroyPending()) return;
  checked_ = true;
  if (GameR::packageName == GameR::kUnsetPackage) engine::Log::Error("Package Name Not Set");
  if (!gameInterfaceSet || !gameInterfaceSet()) engine::Log::Error("GameInterface Not Set");
}
