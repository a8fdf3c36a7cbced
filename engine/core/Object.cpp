/*
 * Gives each object a life token and a number, and passes destroy and keep requests on to the
 * engine.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}  // namespace

Object::Object() : life_(std::make_shared<LifeToken>()), instanceId_(nextInstanceId++) {}

// Handles share ownership of the token, so they can still read this flag after the object's memory
// is gone.
Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* object) {
  if (object && Engine::Exists()) Engine::Current().Destroy(object);
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  }
  if (go) Engine::Current().KeepAcrossLoads(*go);
}

}  // namespace engine
