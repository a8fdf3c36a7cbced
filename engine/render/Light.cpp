/*
 * Keeps the enabled lights in a shared list, in the order in which they were enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/EnabledComponents.h"

namespace engine {

const std::vector<Light*>& Light::allLights() { return EnabledComponents<Light>(); }
void Light::OnEnable() { EnabledComponents<Light>().push_back(this); }
void Light::OnDisable() { std::erase(EnabledComponents<Light>(), this); }

}  // namespace engine
