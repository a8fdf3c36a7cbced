/*
 * Keeps the enabled listeners in the order they were enabled; one that is disabled and enabled
 * again goes to the end.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/EnabledComponents.h"

namespace engine {

const std::vector<AudioListener*>& AudioListener::allListeners() { return EnabledComponents<AudioListener>(); }
void AudioListener::OnEnable() { EnabledComponents<AudioListener>().push_back(this); }
void AudioListener::OnDisable() { std::erase(EnabledComponents<AudioListener>(), this); }

}  // namespace engine
