/*
 * The first copy to wake stays for good; a later one destroys its node.
 */
#include "promo/LoadLevelUnDestroyMaro.h"

#include "engine/core/GameObject.h"

void LoadLevelUnDestroyMaro::Awake() {
  if (Instance) {
    engine::Object::Destroy(gameObject());
    return;
  }
  Instance = gameObject();
  engine::Object::DontDestroyOnLoad(gameObject());
}
