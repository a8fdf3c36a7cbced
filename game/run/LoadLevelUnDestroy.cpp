/*
 * The first instance marks its object as kept; each later one destroys its own.
 */
#include "game/run/LoadLevelUnDestroy.h"

#include "engine/core/GameObject.h"

void LoadLevelUnDestroy::Awake() {
  if (kept) {
    engine::Object::Destroy(gameObject());
    return;
  }
  kept = gameObject();
  engine::Object::DontDestroyOnLoad(gameObject());
}
